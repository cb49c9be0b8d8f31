// The game's music: every content/music/NAME.txt note list is written as
// NAME.mid (General MIDI, format 1). The pieces the game starts by name must
// all be there.
#include <algorithm>

#include "content.h"
#include "music_score.h"

namespace content {
namespace {

// Every piece the game plays: the title, the world map, the levels and the
// level-clear jingle.
const char* const kGamePieces[] = {"theme", "town", "newgim2", "clear"};

}  // namespace

void BuildMusic(const Paths& p) {
  const auto names = SourceNames(p, "music", ".txt");
  for (const char* want : kGamePieces)
    if (std::find(names.begin(), names.end(), want) == names.end())
      throw Error(std::string("music/") + want + ".txt is missing (the game plays " + want + ".mid)");
  for (const std::string& name : names) {
    const std::string rel = "music/" + name + ".txt";
    const music::Score score = music::ParseScore(ReadSource(p, rel), rel);
    WriteOutput(p, name + ".mid", music::EncodeMidi(score));
  }
}

}  // namespace content
