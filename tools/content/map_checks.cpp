#include "map_checks.h"

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

#include "actors/dude_kinds.h"
#include "base/text.h"
#include "content.h"
#include "game/levels.h"
#include "platform/files.h"
#include "world/numbers.h"

namespace content {
namespace {

const char kWorldMap[] = "overmap";

using base::Lower;

struct Cell {
  int x, y;
  int16_t status;
  std::string text;
};

// Cells with an item, in grid order, with their texts.
std::vector<Cell> Items(const world::MapData& m) {
  std::vector<Cell> out;
  size_t next = 0;
  for (int y = 0; y <= m.y_max; ++y)
    for (int x = 0; x <= m.x_max; ++x) {
      const int16_t s = m.item[m.Index(x, y)];
      if (s == world::kItemNothing) continue;
      out.push_back(Cell{x, y, s, next < m.item_texts.size() ? m.item_texts[next++] : std::string()});
    }
  return out;
}

bool Inside(const world::MapData& m, int x, int y) { return x >= 0 && y >= 0 && x <= m.x_max && y <= m.y_max; }
int16_t ClipAt(const world::MapData& m, int x, int y) { return m.clip[m.Index(x, y)]; }
// A cell the hero can be in: inside the map and not solid.
bool Open(const world::MapData& m, int x, int y) { return Inside(m, x, y) && !world::IsSolidClip(ClipAt(m, x, y)); }

// The name of a door or pipe: the text before the first ",", the whole text
// when there is none or it is the first character.
std::string NameOf(const std::string& text) {
  const size_t comma = text.find(',');
  return comma == std::string::npos || comma == 0 ? text : text.substr(0, comma);
}

struct Target {
  std::string map;       // lower case; "" = the same map
  std::string location;  // door or pipe name
};

// Splits a door or pipe target the way the game does; false when the game
// would call it a bad target or look for it outside the default folder.
bool SplitTarget(const std::string& target, Target& out) {
  const size_t colon = target.find(':');
  if (colon == std::string::npos) {
    out = Target{"", target};
    return !target.empty();
  }
  const std::string map_part = target.substr(0, colon), location = target.substr(colon + 1);
  if (map_part.empty() || location.empty()) return false;
  const size_t slash = map_part.rfind('\\');
  if (slash == std::string::npos || slash == 0) return false;
  const std::string folder = map_part.substr(0, slash);
  std::string file = map_part.substr(slash + 1);
  if (file.empty()) return false;
  if (file.size() > 4 && Lower(file.substr(file.size() - 4)) == ".qgm") file.resize(file.size() - 4);
  if (Lower(folder) != "default") return false;
  out = Target{Lower(file), location};
  return true;
}

// The kind a Monster text names, or -1: what the game itself reads.
int MonsterKind(const std::string& text) { return actors::KindFromName(text); }

bool HeroKind(int kind) { return actors::HasFlag(static_cast<int16_t>(kind), actors::kPlayerForm); }

// The cells a hero needs to be free when it comes out of a pipe, by the
// pipe's direction digit: beside the mouth for a level pipe (the cell the
// hero stands in and the one above it, for a grown hero), above a pipe one
// goes down into (the hero ends standing on it, centred on the pipe's two
// cells), below a pipe one jumps up into (the hero drops out of it).
std::vector<std::pair<int, int>> WayOut(const Cell& c) {
  const char d = c.text.size() > 1 ? c.text[0] : '\0';
  const int x = c.x, y = c.y;
  switch (d) {
    case '1':
      return {{x - 1, y}, {x - 1, y - 1}};
    case '3':
      return {{x + 1, y}, {x + 1, y - 1}};
    case '2':
      return {{x, y + 1}, {x, y + 2}, {x + 1, y + 1}, {x + 1, y + 2}};
    default:
      return {{x, y - 1}, {x, y - 2}, {x + 1, y - 1}, {x + 1, y - 2}};
  }
}

// ---- Red mushrooms under a one-cell ceiling.
//
// A small player that touches a red mushroom grows upwards into the row
// above it (actors::TouchRedShroom); when that cell is solid the player dies
// instead. Standing under a one-cell ceiling, that is what always happens.
// The rule the check uses to find where a red mushroom can be met:
//
// - A red mushroom starts in the cell of a monster named "redshroom" and in
//   the cell above every prize box holding "redshroom", walking right (its
//   start speed).
// - It walks along floors (a platform or solid cell below it), turns at a
//   solid cell in its way, and walks off ledges. Falling, it drops a row at
//   a time and may drift a column in the way it was walking with every row
//   (more than it really does: it is slow beside its fall), turning at a
//   wall; it is gone once it leaves the map. Blocks broken and boxes struck
//   on the way are not followed: the cells are as stored.
// - The player touches it with its body in the mushroom's column or the
//   one on either side, in the mushroom's row.
// - A cell there that is not solid, with a solid cell or a prize box (a
//   hidden one turns solid when struck) directly above it and a floor
//   directly below it, is a one-cell ceiling: a small player stands there
//   with its head against the cell above.
bool Solid(const world::MapData& m, int x, int y) { return Inside(m, x, y) && world::IsSolidClip(ClipAt(m, x, y)); }
bool Floor(const world::MapData& m, int x, int y) {
  return Inside(m, x, y) && (Solid(m, x, y) || ClipAt(m, x, y) == world::kClipPlatform);
}

bool OneCellCeiling(const world::MapData& m, int x, int y) {
  if (!Open(m, x, y) || !Floor(m, x, y + 1) || !Inside(m, x, y - 1)) return false;
  return Solid(m, x, y - 1) || m.item[m.Index(x, y - 1)] == world::kItemPrize;
}

// The cells a red mushroom starting at (x, y) walks and falls through.
std::vector<std::pair<int, int>> MushroomCells(const world::MapData& m, int x, int y) {
  struct State {
    int x, y, dir;
  };
  std::vector<char> seen(m.cells() * 2, 0);
  std::vector<std::pair<int, int>> cells;
  std::vector<State> todo;
  const auto go = [&](int sx, int sy, int dir) {
    if (!Open(m, sx, sy)) return;
    char& s = seen[m.Index(sx, sy) * 2 + (dir > 0)];
    if (s) return;
    s = 1;
    todo.push_back(State{sx, sy, dir});
  };
  go(x, y, actors::KindOf(actors::kRedShroom).start_speed < 0 ? -1 : 1);
  std::vector<char> listed(m.cells(), 0);
  while (!todo.empty()) {
    const State s = todo.back();
    todo.pop_back();
    if (!listed[m.Index(s.x, s.y)]) {
      listed[m.Index(s.x, s.y)] = 1;
      cells.emplace_back(s.x, s.y);
    }
    const int ahead = s.x + s.dir;
    if (Floor(m, s.x, s.y + 1)) {
      if (Solid(m, ahead, s.y)) go(s.x, s.y, -s.dir);
      else go(ahead, s.y, s.dir);  // off the map's side it is gone
    } else {
      go(s.x, s.y + 1, s.dir);
      if (Solid(m, ahead, s.y)) go(s.x, s.y + 1, -s.dir);
      else if (Open(m, ahead, s.y + 1)) go(ahead, s.y + 1, s.dir);
    }
  }
  return cells;
}

class Checker {
 public:
  explicit Checker(const MapSet& maps) : maps_(maps) {}

  void Run() {
    for (const char* needed : {"title", kWorldMap, "begin"})
      if (!maps_.count(needed)) throw Error(std::string("maps/") + needed + ".qvkmap is missing");
    for (const auto& [key, m] : maps_) CheckMap(key, m);
    CheckWorld();
  }

 private:
  [[noreturn]] void Fail(const NamedMap& m, const std::string& why) const {
    throw Error("maps/" + m.name + ": " + why);
  }
  [[noreturn]] void Fail(const NamedMap& m, const Cell& c, const std::string& why) const {
    Fail(m, "cell " + std::to_string(c.x) + "," + std::to_string(c.y) + ": " + why);
  }

  bool Has(const std::string& key, int16_t status, const std::string& location) const {
    for (const Cell& c : Items(maps_.at(key).data))
      if (c.status == status && Lower(NameOf(c.text)) == Lower(location)) return true;
    return false;
  }

  void CheckMap(const std::string& key, const NamedMap& nm) {
    const world::MapData& m = nm.data;
    const bool world = key == kWorldMap;
    if (!Has(key, world::kItemDoor, "start")) Fail(nm, "no door named \"start\"");
    for (const Cell& c : Items(m)) {
      if (c.text.find('|') != std::string::npos) Fail(nm, c, "an item text cannot hold '|'");
      switch (c.status) {
        case world::kItemMonster: CheckMonster(nm, c); break;
        case world::kItemDoor: CheckDoor(key, nm, c, world); break;
        case world::kItemPipe: CheckPipe(key, nm, c); break;
        case world::kItemPrize: {
          const std::string prize = Lower(c.text);
          if (!prize.empty() && prize != "coin" && prize != "redshroom" && prize != "greenshroom")
            Fail(nm, c, "a prize box holds \"redshroom\", \"greenshroom\" or \"coin\", not '" + c.text + "'");
          break;
        }
        case world::kItemBreakable:
          if (m.middle[m.Index(c.x, c.y)] >= world::kEmptyTile)
            Fail(nm, c, "a breakable block needs a middle-layer tile");
          break;
        default: break;
      }
    }
    if (!world) CheckRedMushrooms(nm);
  }

  void CheckRedMushrooms(const NamedMap& nm) {
    const world::MapData& m = nm.data;
    for (const Cell& c : Items(m)) {
      const bool monster = c.status == world::kItemMonster && MonsterKind(c.text) == actors::kRedShroom;
      const bool box = c.status == world::kItemPrize && Lower(c.text) == "redshroom";
      if (!monster && !box) continue;
      const int y = box ? c.y - 1 : c.y;
      for (const auto& [mx, my] : MushroomCells(m, c.x, y))
        for (int px = mx - 1; px <= mx + 1; ++px)
          if (OneCellCeiling(m, px, my))
            Fail(nm, c,
                 std::string("the red mushroom of this ") + (box ? "box" : "cell") + " can be met in cell " +
                     std::to_string(px) + "," + std::to_string(my) +
                     ", under a one-cell ceiling: a small player growing there dies");
    }
  }

  void CheckMonster(const NamedMap& nm, const Cell& c) {
    const world::MapData& m = nm.data;
    const int kind = MonsterKind(c.text);
    if (kind < 0) Fail(nm, c, "no such monster: '" + c.text + "'");
    if (HeroKind(kind)) Fail(nm, c, "monster " + c.text + " is a form of the hero");
    if (kind == 21) {
      // A chain's cell is its anchor; the head and links start in the cell above.
      if (!Open(m, c.x, c.y - 1)) Fail(nm, c, "a chain needs a free cell above its anchor");
    } else if (world::IsSolidClip(ClipAt(m, c.x, c.y))) {
      Fail(nm, c, "monster '" + c.text + "' would start inside a solid cell");
    }
  }

  void CheckTarget(const std::string& key, const NamedMap& nm, const Cell& c, const std::string& target) {
    Target t;
    if (!SplitTarget(target, t)) Fail(nm, c, "bad target '" + c.text + "'");
    const std::string target_map = t.map.empty() ? key : t.map;
    if (!maps_.count(target_map)) Fail(nm, c, "no map '" + t.map + "' among the game's maps");
    if (target_map == kWorldMap)
      Fail(nm, c, "'" + c.text + "' leads into the world map, which a door or pipe loads as an ordinary map");
    if (!Has(target_map, c.status, t.location)) {
      Fail(nm, c,
           "map '" + maps_.at(target_map).name + "' has no " + (c.status == world::kItemDoor ? "door" : "pipe") +
               " named '" + t.location + "'");
    }
  }

  void CheckDoor(const std::string& key, const NamedMap& nm, const Cell& c, bool world) {
    const world::MapData& m = nm.data;
    if (world::IsSolidClip(ClipAt(m, c.x, c.y))) Fail(nm, c, "a door must not be solid");
    if (!world) {
      // The hero is put at a door: a small hero in its cell, a grown one a
      // cell higher, standing on what is below.
      if (!Inside(m, c.x, c.y + 1) || ClipAt(m, c.x, c.y + 1) == world::kClipEmpty ||
          ClipAt(m, c.x, c.y + 1) == world::kClipCoin)
        Fail(nm, c, "door '" + NameOf(c.text) + "' has no floor under it");
      if (!Open(m, c.x, c.y - 1)) Fail(nm, c, "door '" + NameOf(c.text) + "' has no room above it for a grown hero");
    }
    const size_t comma = c.text.find(',');
    if (comma != std::string::npos) CheckTarget(key, nm, c, c.text.substr(comma + 1));
  }

  void CheckPipe(const std::string& key, const NamedMap& nm, const Cell& c) {
    const size_t comma = c.text.find(',');
    if (comma == std::string::npos) Fail(nm, c, "a pipe needs 'name,target'");
    CheckTarget(key, nm, c, c.text.substr(comma + 1));
    for (const auto& [x, y] : WayOut(c))
      if (!Open(nm.data, x, y))
        Fail(nm, c,
             "pipe '" + NameOf(c.text) + "' lets the hero out into cell " + std::to_string(x) + "," +
                 std::to_string(y) + ", which is solid or off the map");
  }

  // The world map: its paths (every cell that is not solid) must join
  // "start" to every entrance, and each entrance's level needs a way out.
  void CheckWorld() {
    const NamedMap& nm = maps_.at(kWorldMap);
    const world::MapData& m = nm.data;
    std::vector<Cell> doors;
    for (const Cell& c : Items(m))
      if (c.status == world::kItemDoor) doors.push_back(c);
    const auto start = std::find_if(doors.begin(), doors.end(), [](const Cell& c) { return Lower(NameOf(c.text)) == "start"; });
    std::vector<char> seen(m.cells(), 0);
    std::deque<std::pair<int, int>> todo{{start->x, start->y}};
    seen[m.Index(start->x, start->y)] = 1;
    while (!todo.empty()) {
      const auto [x, y] = todo.front();
      todo.pop_front();
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (Open(m, nx, ny) && !seen[m.Index(nx, ny)]) {
          seen[m.Index(nx, ny)] = 1;
          todo.emplace_back(nx, ny);
        }
      }
    }
    for (const Cell& c : doors) {
      const size_t comma = c.text.find(',');
      if (comma == std::string::npos) continue;
      if (!seen[m.Index(c.x, c.y)]) Fail(nm, c, "no path leads from \"start\" to the entrance '" + NameOf(c.text) + "'");
      Target t;
      SplitTarget(c.text.substr(comma + 1), t);  // checked with the doors
      if (t.map.empty()) continue;
      const NamedMap& level = maps_.at(t.map);
      bool exit = false;
      for (const Cell& d : Items(level.data)) {
        const size_t k = d.text.find(',');
        if (d.status == world::kItemDoor && k != std::string::npos && d.text.find(':', k) != std::string::npos)
          exit = true;
      }
      if (!exit) Fail(level, "a level needs a door that leads on to another map (its exit)");
    }
  }

  const MapSet& maps_;
};

}  // namespace

void CheckMaps(const MapSet& maps) { Checker(maps).Run(); }

void CheckLevels(const MapSet& maps, const std::string& table) {
  std::vector<game::LevelLineError> errors;
  const std::vector<game::Level> levels = game::ParseLevels(table, &errors);
  if (!errors.empty()) throw Error("levels.txt line " + std::to_string(errors[0].line) + ": " + errors[0].why);
  // The line of each level, for the messages.
  std::vector<int> lines;
  {
    int n = 0;
    for (const std::string& line : platform::Files::SplitLines(table)) {
      ++n;
      const std::vector<std::string_view> words = base::Words(line);
      if (!words.empty() && words[0] == "level") lines.push_back(n);
    }
  }
  const auto fail = [&](size_t i, const std::string& why) {
    throw Error("levels.txt line " + std::to_string(lines[i]) + ": " + why);
  };
  const world::MapData& world_map = maps.at(kWorldMap).data;
  for (size_t i = 0; i < levels.size(); ++i) {
    const game::Level& l = levels[i];
    const auto it = maps.find(Lower(l.map));
    if (it == maps.end()) fail(i, "no map '" + l.map + "' among the game's maps");
    if (it->first == kWorldMap) fail(i, "the world map is not a level");
    bool exit = false;
    for (const Cell& c : Items(it->second.data)) {
      const size_t comma = c.text.find(',');
      Target t;
      if (c.status == world::kItemDoor && Lower(NameOf(c.text)) == "exit" && comma != std::string::npos &&
          SplitTarget(c.text.substr(comma + 1), t) && !t.map.empty() && t.map != it->first)
        exit = true;
    }
    if (!exit) fail(i, "map '" + l.map + "' has no door named \"exit\" into another map");
    bool door = false;
    for (const Cell& c : Items(world_map)) {
      if (c.status != world::kItemDoor || Lower(NameOf(c.text)) != Lower(l.door)) continue;
      const size_t comma = c.text.find(',');
      Target t;
      if (comma == std::string::npos || !SplitTarget(c.text.substr(comma + 1), t) || t.map != it->first ||
          Lower(t.location) != "start")
        fail(i, "the world map's door '" + l.door + "' does not lead into " + l.map + "'s \"start\"");
      door = true;
    }
    if (!door) fail(i, "the world map has no door named '" + l.door + "'");
  }
  for (const Cell& c : Items(world_map)) {
    if (c.status != world::kItemDoor || c.text.find(',') == std::string::npos) continue;
    const bool listed = std::any_of(levels.begin(), levels.end(),
                                    [&](const game::Level& l) { return Lower(l.door) == Lower(NameOf(c.text)); });
    if (!listed) throw Error("levels.txt: the world map's entrance '" + NameOf(c.text) + "' is no level of the table");
  }
}

}  // namespace content
