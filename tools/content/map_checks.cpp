#include "map_checks.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <set>
#include <vector>

#include "content.h"

namespace content {
namespace {

constexpr int16_t kMonster = 1, kDoor = 2, kPipe = 3, kPrize = 4, kBreakable = 5;
constexpr int32_t kNoTile = 254000;
const char kWorldMap[] = "overmap";

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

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
      if (s != 0) out.push_back(Cell{x, y, s, next < m.item_texts.size() ? m.item_texts[next++] : std::string()});
    }
  return out;
}

bool Inside(const world::MapData& m, int x, int y) { return x >= 0 && y >= 0 && x <= m.x_max && y <= m.y_max; }
int16_t ClipAt(const world::MapData& m, int x, int y) { return m.clip[m.Index(x, y)]; }
// Solid for the hero: clip 2, and 4 and 5, which the game turns into 2.
bool Solid(int16_t clip) { return clip == 2 || clip == 4 || clip == 5; }
// A cell the hero can be in: inside the map and not solid.
bool Open(const world::MapData& m, int x, int y) { return Inside(m, x, y) && !Solid(ClipAt(m, x, y)); }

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

// The kind a Monster text names, or -1.
int MonsterKind(const std::string& text) {
  static const std::map<std::string, int> names = {{"pulvik", 1},   {"greentessle", 7}, {"redtessle", 8},
                                                   {"redshroom", 5}, {"greenshroom", 4}, {"pbutton", 18},
                                                   {"dramok", 20}};
  const auto it = names.find(Lower(text));
  if (it != names.end()) return it->second;
  if (text.empty() || text.size() > 2) return -1;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  const int kind = std::stoi(text);
  return kind <= 30 ? kind : -1;
}

bool HeroKind(int kind) { return kind == 0 || kind == 3 || kind == 6 || kind == 15 || kind == 25; }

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
    if (!Has(key, kDoor, "start")) Fail(nm, "no door named \"start\"");
    for (const Cell& c : Items(m)) {
      if (c.text.find('|') != std::string::npos) Fail(nm, c, "an item text cannot hold '|'");
      switch (c.status) {
        case kMonster: CheckMonster(nm, c); break;
        case kDoor: CheckDoor(key, nm, c, world); break;
        case kPipe: CheckPipe(key, nm, c); break;
        case kPrize: {
          const std::string prize = Lower(c.text);
          if (!prize.empty() && prize != "coin" && prize != "redshroom" && prize != "greenshroom")
            Fail(nm, c, "a prize box holds \"redshroom\", \"greenshroom\" or \"coin\", not '" + c.text + "'");
          break;
        }
        case kBreakable:
          if (m.middle[m.Index(c.x, c.y)] >= kNoTile) Fail(nm, c, "a breakable block needs a middle-layer tile");
          break;
        default: break;
      }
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
    } else if (Solid(ClipAt(m, c.x, c.y))) {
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
           "map '" + maps_.at(target_map).name + "' has no " + (c.status == kDoor ? "door" : "pipe") + " named '" +
               t.location + "'");
    }
  }

  void CheckDoor(const std::string& key, const NamedMap& nm, const Cell& c, bool world) {
    const world::MapData& m = nm.data;
    if (Solid(ClipAt(m, c.x, c.y))) Fail(nm, c, "a door must not be solid");
    if (!world) {
      // The hero is put at a door: a small hero in its cell, a grown one a
      // cell higher, standing on what is below.
      if (!Inside(m, c.x, c.y + 1) || ClipAt(m, c.x, c.y + 1) == 0 || ClipAt(m, c.x, c.y + 1) == 3)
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
      if (c.status == kDoor) doors.push_back(c);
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
        if (d.status == kDoor && k != std::string::npos && d.text.find(':', k) != std::string::npos) exit = true;
      }
      if (!exit) Fail(level, "a level needs a door that leads on to another map (its exit)");
    }
  }

  const MapSet& maps_;
};

}  // namespace

void CheckMaps(const MapSet& maps) { Checker(maps).Run(); }

}  // namespace content
