// The game's maps: every content/maps/NAME.qvkmap (the text form of a map)
// is read, checked and written as NAME.qgm. Besides the form itself, the
// build checks what the game would only find out in play: textures that
// are not among the sheets, tiles beyond a sheet, monsters with unknown
// names, doors and pipes that lead nowhere, a map without its "start".
#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "content.h"
#include "world/map_codec.h"
#include "world/map_text.h"

namespace content {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> MapSources(const Paths& p) {
  const std::string folder = p.source + "/maps";
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) throw Error("cannot open the map folder '" + folder + "'");
  while (dirent* e = ::readdir(dir)) {
    std::string n = e->d_name;
    const std::string ext = ".qvkmap";
    if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0) {
      names.push_back(n.substr(0, n.size() - ext.size()));
    }
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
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

std::string NameOf(const std::string& text) {
  const size_t comma = text.find(',');
  return comma == std::string::npos || comma == 0 ? text : text.substr(0, comma);
}

struct Target {
  std::string map;       // "" = the same map
  std::string location;  // door or pipe name
};

// Splits a door or pipe target the way the game does; false when the game
// would call it a bad target.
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

bool KnownMonster(const std::string& text) {
  static const std::set<std::string> names = {"pulvik",      "greentessle", "redtessle", "redshroom",
                                              "greenshroom", "pbutton",     "dramok"};
  if (names.count(Lower(text))) return true;
  if (text.empty() || text.size() > 2) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  return std::stoi(text) <= 30;
}

void CheckTiles(const std::string& name, const world::MapData& m, const std::vector<SheetInfo>& sheets) {
  std::map<int, int> tiles_in_slot;  // slot -> number of tiles of its sheet
  for (const world::TextureEntry& t : m.textures) {
    const SheetInfo* sheet = nullptr;
    for (const SheetInfo& s : sheets)
      if (t.name == "\\default\\" + s.name) sheet = &s;
    if (!sheet) throw Error("maps/" + name + ": texture '" + t.name + "' is not one of the game's tile sheets");
    tiles_in_slot[t.slot] = (sheet->width / 64) * (sheet->height / 64);
  }
  const std::vector<int32_t>* layers[3] = {&m.back, &m.middle, &m.front};
  const char* layer_names[3] = {"back", "middle", "front"};
  for (int l = 0; l < 3; ++l)
    for (size_t i = 0; i < m.cells(); ++i) {
      const int32_t v = (*layers[l])[i];
      if (v == 254000) continue;
      const int x = static_cast<int>(i % m.columns()), y = static_cast<int>(i / m.columns());
      auto it = tiles_in_slot.find(v / 1000);
      const std::string where =
          "maps/" + name + ": " + layer_names[l] + " cell " + std::to_string(x) + "," + std::to_string(y) + ": ";
      if (it == tiles_in_slot.end()) throw Error(where + "slot " + std::to_string(v / 1000) + " has no texture");
      if (v % 1000 >= it->second) throw Error(where + "tile " + std::to_string(v % 1000) + " is beyond its sheet");
    }
}

}  // namespace

void BuildMaps(const Paths& p, const std::vector<SheetInfo>& sheets) {
  std::map<std::string, world::MapData> maps;  // by lower-case name
  std::map<std::string, std::string> names;    // lower-case -> as written
  for (const std::string& name : MapSources(p)) {
    world::MapData m;
    std::string why;
    if (!world::MapFromText(ReadSource(p, "maps/" + name + ".qvkmap"), m, &why)) {
      throw Error("maps/" + name + ".qvkmap: " + why);
    }
    CheckTiles(name, m, sheets);
    if (maps.count(Lower(name))) throw Error("maps/" + name + ": two maps differ only in case");
    maps[Lower(name)] = std::move(m);
    names[Lower(name)] = name;
  }
  for (const char* needed : {"title", "overmap", "begin"})
    if (!maps.count(needed)) throw Error(std::string("maps/") + needed + ".qvkmap is missing");

  // Doors, pipes, monsters and starts.
  auto has = [&](const std::string& map, int16_t status, const std::string& location) {
    for (const Cell& c : Items(maps.at(map)))
      if (c.status == status && Lower(NameOf(c.text)) == Lower(location)) return true;
    return false;
  };
  for (const auto& [key, m] : maps) {
    const std::string& name = names[key];
    if (!has(key, 2, "start")) throw Error("maps/" + name + ": no door named \"start\"");
    for (const Cell& c : Items(m)) {
      const std::string where = "maps/" + name + ": cell " + std::to_string(c.x) + "," + std::to_string(c.y) + ": ";
      if (c.text.find('|') != std::string::npos) throw Error(where + "an item text cannot hold '|'");
      if (c.status == 1 && !KnownMonster(c.text)) throw Error(where + "no such monster: '" + c.text + "'");
      if (c.status != 2 && c.status != 3) continue;
      const size_t comma = c.text.find(',');
      if (comma == std::string::npos) {
        if (c.status == 3) throw Error(where + "a pipe needs 'name,target'");
        continue;  // a door that is only a location
      }
      Target t;
      if (!SplitTarget(c.text.substr(comma + 1), t)) throw Error(where + "bad target '" + c.text + "'");
      const std::string target_map = t.map.empty() ? key : t.map;
      if (!maps.count(target_map)) throw Error(where + "no map '" + t.map + "' among the game's maps");
      if (!has(target_map, c.status, t.location)) {
        throw Error(where + "map '" + names[target_map] + "' has no " + (c.status == 2 ? "door" : "pipe") +
                    " named '" + t.location + "'");
      }
    }
  }

  for (const auto& [key, m] : maps) {
    std::string bytes, why;
    if (!world::EncodeMap(m, bytes, &why)) throw Error("maps/" + names[key] + ": " + why);
    WriteOutput(p, names[key] + ".qgm", bytes);
  }
}

}  // namespace content
