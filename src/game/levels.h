#pragma once
// The levels table (default\levels.txt): each level's number and name, its
// map and the world map's door that leads into it. The slide's caption, the
// world map's label and marks, the level-clear picture and the kept
// progress read it.
//
// One level a line:
//   level NUMBER MAP DOOR NAME...
// NUMBER is shown as "WORLD NUMBER" ("1-3"), MAP is the map's file name
// without ".qgm" in the content folder, DOOR the world map's door, and the
// rest of the line the level's name, in the characters the bitmap font has.
// Blank lines and lines starting with '#' are skipped.
#include <string>
#include <string_view>
#include <vector>

struct Game;

namespace game {

struct Level {
  std::string number;  // "1-3"
  std::string map;     // "level3"
  std::string door;    // "level3"
  std::string name;    // "Deep Cavern"
};

// A map or door name of the table (and of the progress file): letters,
// digits, '_' and '-', at most 64 of them.
bool PlainLevelName(std::string_view name);

// The longest name the caption and the pictures have room for.
constexpr size_t kMaxLevelName = 24;

// A malformed line of a table: its number (from 1) and what is wrong.
struct LevelLineError {
  int line = 0;
  std::string why;
};

// Reads a table's text. A malformed line (or one repeating another line's
// number, map or door) is left out and named in errors.
std::vector<Level> ParseLevels(std::string_view text, std::vector<LevelLineError>* errors);

// Reads the table from the content folder into the session. A missing or
// unreadable table, and each malformed line, is one console line; the
// levels then have no names (the caption says "WORLD 1-1" as it always
// did) and nothing is marked.
void LoadLevels(Game& g);

// The level played on a map of the content folder ("level3.qgm" or
// "level3", any case); nullptr when the map is no level of the table.
const Level* LevelOfMap(const Game& g, std::string_view folder, std::string_view file);
// The level of a map name of the table ("level3", any case), or nullptr.
const Level* LevelNamed(const Game& g, std::string_view map);
// The level whose world-map door has this name (any case), or nullptr.
const Level* LevelOfDoor(const Game& g, std::string_view door);

// True when the level (by its map) is among the journey's finished levels.
bool Finished(const Game& g, const Level& level);

}  // namespace game
