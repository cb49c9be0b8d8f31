// The game's maps: every content/maps/NAME.qvkmap (the text form of a map)
// is read, checked and written as NAME.qgm; the levels table levels.txt is
// checked against them and copied. Besides the form itself, the
// build checks textures that are not among the sheets and tiles beyond a
// sheet here, and what the game would only find out in play in
// map_checks.cpp.
#include <dirent.h>

#include <algorithm>
#include <map>

#include "base/text.h"
#include "content.h"
#include "map_checks.h"
#include "world/map_codec.h"
#include "world/map_text.h"

namespace content {
namespace {

using base::Lower;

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

void CheckTiles(const std::string& name, const world::MapData& m, const std::vector<SheetInfo>& sheets) {
  std::map<int, int> tiles_in_slot;  // slot -> number of tiles of its sheet
  for (const world::TextureEntry& t : m.textures) {
    const SheetInfo* sheet = nullptr;
    for (const SheetInfo& s : sheets)
      if (t.name == "\\default\\" + s.name) sheet = &s;
    if (!sheet) throw Error("maps/" + name + ": texture '" + t.name + "' is not one of the game's tile sheets");
    tiles_in_slot[t.slot] = (sheet->width / world::kCellPixels) * (sheet->height / world::kCellPixels);
  }
  const std::vector<int32_t>* layers[3] = {&m.back, &m.middle, &m.front};
  const char* layer_names[3] = {"back", "middle", "front"};
  for (int l = 0; l < 3; ++l)
    for (size_t i = 0; i < m.cells(); ++i) {
      const int32_t v = (*layers[l])[i];
      if (v == world::kEmptyTile) continue;
      const int x = static_cast<int>(i % m.columns()), y = static_cast<int>(i / m.columns());
      auto it = tiles_in_slot.find(world::SlotOf(v));
      const std::string where =
          "maps/" + name + ": " + layer_names[l] + " cell " + std::to_string(x) + "," + std::to_string(y) + ": ";
      if (it == tiles_in_slot.end())
        throw Error(where + "slot " + std::to_string(world::SlotOf(v)) + " has no texture");
      if (world::TileOf(v) >= it->second)
        throw Error(where + "tile " + std::to_string(world::TileOf(v)) + " is beyond its sheet");
    }
}

}  // namespace

void BuildMaps(const Paths& p, const std::vector<SheetInfo>& sheets) {
  MapSet maps;
  for (const std::string& name : MapSources(p)) {
    world::MapData m;
    std::string why;
    if (!world::MapFromText(ReadSource(p, "maps/" + name + ".qvkmap"), m, &why)) {
      throw Error("maps/" + name + ".qvkmap: " + why);
    }
    CheckTiles(name, m, sheets);
    if (maps.count(Lower(name))) throw Error("maps/" + name + ": two maps differ only in case");
    maps[Lower(name)] = NamedMap{name, std::move(m)};
  }
  CheckMaps(maps);
  // The levels table goes with the maps it names.
  const std::string levels = ReadSource(p, "levels.txt");
  CheckLevels(maps, levels);
  WriteOutput(p, "levels.txt", levels);
  for (const auto& [key, m] : maps) {
    std::string bytes, why;
    if (!world::EncodeMap(m.data, bytes, &why)) throw Error("maps/" + m.name + ": " + why);
    WriteOutput(p, m.name + ".qgm", bytes);
  }
}

}  // namespace content
