/*
 * Reads the level table from the content folder and answers which level a map file, map name or
 * door belongs to. ParseLevels checks each "level NUMBER MAP DOOR NAME" line on its own and
 * reports each rejected line with its one-based number instead of stopping. LoadLevels logs those
 * reports and keeps the accepted levels in the session. The lookups compare names ignoring case
 * and return pointers into session.Levels, which the next LoadLevels clears. Finished matches a
 * level's map against the session's list of finished maps.
 */
#include "game/levels.h"

#include <algorithm>

#include "base/paths.h"
#include "base/text.h"
#include "game/folders.h"
#include "game/game.h"
#include "platform/files.h"

namespace game {
namespace {

constexpr const char* kTableFile = "levels.txt";
// A table is a few lines; anything bigger is not one.
constexpr int64_t kMaxTableBytes = 64 * 1024;
// A level number is at most this many characters, dashes included.
constexpr size_t kMaxNumber = 8;

// A level number: digits, with '-' between them ("1-3").
bool LevelNumber(std::string_view s) {
  // "1-3" passes; "-1", "1-", an empty string and anything over eight characters fail.
  if (s.empty() || s.size() > kMaxNumber || s.front() == '-' || s.back() == '-') return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

// What the bitmap font draws: letters (drawn upper case), digits, the space
// and its punctuation.
bool FontText(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view(" .,!?:-'\"()/+").find(c) != std::string_view::npos;
  });
}

std::string WithoutMapExtension(std::string_view file) {
  // Only a trailing ".qgm", in any case, is dropped, and only when something comes before it:
  // "a.QGM" gives "a", while ".qgm" stays as it is.
  if (file.size() > 4 && base::EqualsIgnoreCase(file.substr(file.size() - 4), ".qgm")) file.remove_suffix(4);
  return std::string(file);
}

}  // namespace

bool PlainLevelName(std::string_view s) {
  // An empty name or one over 64 characters fails before its characters are looked at.
  if (s.empty() || s.size() > 64) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::vector<Level> ParseLevels(std::string_view text, std::vector<LevelLineError>* errors) {
  std::vector<Level> levels;
  const std::vector<std::string> lines = platform::Files::SplitLines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    const std::vector<std::string_view> words = base::Words(line);
    // Blank lines and lines whose first word starts with '#' are skipped and reported as no error.
    if (words.empty() || words[0][0] == '#') continue;
    auto bad = [&](const std::string& why) {
      if (errors) errors->push_back(LevelLineError{static_cast<int>(n + 1), why});
    };
    // Extra words are allowed: from the fifth word on, they all form the name.
    if (words[0] != "level" || words.size() < 5) {
      bad("expected: level NUMBER MAP DOOR NAME");
      continue;
    }
    if (!LevelNumber(words[1])) {
      bad("the number '" + std::string(words[1]) + "' is not digits with '-' between them");
      continue;
    }
    if (!PlainLevelName(words[2]) || !PlainLevelName(words[3])) {
      bad("a map or door name is letters, digits, '_' and '-'");
      continue;
    }
    // The name: the rest of the line from its first word, as written.
    const std::string name(base::Trim(line.substr(static_cast<size_t>(words[4].data() - line.data()))));
    // An earlier level clashes on the same number, compared exactly, or on the same map or door
    // ignoring case. For example, once "level 1 a d X" is kept, "level 2 A e Y" is rejected.
    const auto same = [&](const Level& l) {
      return l.number == words[1] || base::EqualsIgnoreCase(l.map, words[2]) ||
             base::EqualsIgnoreCase(l.door, words[3]);
    };
    // The checks run in order and only the first one that fails is reported, so an overlong name
    // never gets the font error as well.
    if (name.size() > kMaxLevelName) {
      bad("the name is longer than " + std::to_string(kMaxLevelName) + " characters");
    } else if (!FontText(name)) {
      bad("the name holds a character the game's font does not have");
    } else if (std::any_of(levels.begin(), levels.end(), same)) {
      bad("the number, map or door of an earlier level");
    } else {
      // Of several clashing lines, only the first is kept.
      levels.push_back(Level{std::string(words[1]), std::string(words[2]), std::string(words[3]), name});
    }
  }
  return levels;
}

void LoadLevels(Game& g) {
  SessionState& s = g.session;
  s.Levels.clear();
  // The table is read only from the game's content folder.
  const std::string path = base::JoinPath(ContentFolder(g), kTableFile);
  std::string text, why;
  // Levels was cleared above, so a failed read leaves it empty and every lookup finds nothing.
  if (!g.files().ReadAll(path, text, &why, kMaxTableBytes)) {
    Log(g, std::string("The levels have no names: ") + kTableFile + " cannot be read (" + why + ").");
    return;
  }
  std::vector<LevelLineError> errors;
  s.Levels = ParseLevels(text, &errors);
  for (const LevelLineError& e : errors) {
    Log(g, std::string(kTableFile) + " line " + std::to_string(e.line) + " skipped: " + e.why);
  }
}

const Level* LevelOfMap(const Game& g, std::string_view folder, std::string_view file) {
  // Only maps in the content folder itself have levels. Full paths are compared ignoring case, so
  // a map elsewhere with the same file name gets none.
  if (!base::EqualsIgnoreCase(g.platform->files->FullPath(folder), g.platform->files->FullPath(ContentFolder(g)))) {
    return nullptr;
  }
  // The file name, without its ".qgm", is matched against the map column.
  return LevelNamed(g, WithoutMapExtension(file));
}

const Level* LevelNamed(const Game& g, std::string_view map) {
  // The first match is returned; ParseLevels already keeps map names unique, ignoring case.
  for (const Level& l : g.session.Levels)
    if (base::EqualsIgnoreCase(l.map, map)) return &l;
  return nullptr;
}

const Level* LevelOfDoor(const Game& g, std::string_view door) {
  for (const Level& l : g.session.Levels)
    if (base::EqualsIgnoreCase(l.door, door)) return &l;
  return nullptr;
}

// The session's Finished list holds map names; a level counts as finished when its map is among
// them, ignoring case.
bool Finished(const Game& g, const Level& level) {
  const std::vector<std::string>& done = g.session.Finished;
  return std::any_of(done.begin(), done.end(), [&](const std::string& m) { return base::EqualsIgnoreCase(m, level.map); });
}

}  // namespace game
