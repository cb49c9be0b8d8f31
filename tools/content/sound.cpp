// The game's sound effects: every content/sounds/NAME.txt recipe is rendered
// to NAME.wav (11025 Hz, mono, 16-bit PCM). The game cannot start without
// any of the sounds it loads, so a missing one stops the build.
#include <dirent.h>

#include <algorithm>

#include "content.h"
#include "sound_synth.h"

namespace content {
namespace {

// Every sound the game loads at start-up.
const char* const kGameSounds[] = {"squish1", "hit1",   "splat1",     "sprout1", "explode1", "juice1",
                                   "grow1",   "shrink1", "coin1",     "bump1",   "bop1",     "crack1",
                                   "bat1",    "chainsnap1", "chains1", "chains2", "wind1",    "crunch1"};

}  // namespace

std::vector<std::string> SourceNames(const Paths& p, const std::string& folder_name, const std::string& ext) {
  const std::string folder = p.source + "/" + folder_name;
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) throw Error("cannot open the folder '" + folder + "'");
  while (dirent* e = ::readdir(dir)) {
    std::string n = e->d_name;
    if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0)
      names.push_back(n.substr(0, n.size() - ext.size()));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

void BuildSounds(const Paths& p) {
  const auto names = SourceNames(p, "sounds", ".txt");
  for (const char* want : kGameSounds)
    if (std::find(names.begin(), names.end(), want) == names.end())
      throw Error(std::string("sounds/") + want + ".txt is missing (the game loads " + want + ".wav)");
  for (const std::string& name : names) {
    const std::string rel = "sounds/" + name + ".txt";
    const sound::Recipe recipe = sound::ParseRecipe(ReadSource(p, rel), rel);
    std::vector<int16_t> samples;
    try {
      samples = sound::Render(recipe);
    } catch (const Error& e) {
      throw Error(rel + ": " + e.what());
    }
    WriteOutput(p, name + ".wav", sound::EncodeWav(samples, sound::kRate));
  }
}

}  // namespace content
