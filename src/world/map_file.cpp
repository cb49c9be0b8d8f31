// The map reader and writer of the game: LoadMap replaces the current map
// with a .qgm file, SaveMap writes the current map.
//
// A load reads and checks the whole file before it changes anything: a file
// that cannot be read or is not a valid map shows only the notice
// "Invalid File." (the reason is not shown; `qvk-map check` names it) and
// leaves the current map, its textures, the dudes and the player exactly as
// they were. A load empties every cell outside the new map's size.
//
// A save builds the whole file first and hands it to the file layer, which
// writes a temporary file beside the target and renames it over the target,
// so a failed save never costs the previous file.
#include <algorithm>

#include "actors/actors.h"
#include "graphics/graphics.h"
#include "player/player.h"
#include "base/text.h"
#include "game/folders.h"
#include "game/game.h"
#include "game/levels.h"
#include "world/cell.h"
#include "world/map_codec.h"
#include "world/world.h"
#include "base/paths.h"

namespace world {

namespace {

// The file in the folder; a file given as a full path is taken as it is.
std::string MapPath(const std::string& folder, const std::string& file) {
  if (!file.empty() && (file[0] == '\\' || file[0] == '/')) return file;
  return base::JoinPath(folder, file);
}

// Fills one texture slot from a map's texture list. The name is made full
// below its folder (the application folder, or the maker's for a name with
// game::kMakerTextureMark) the way the bitmap loader will resolve it ("."
// and ".." resolved); a name that then lies outside that folder is never
// handed to the loader: it is treated like a bitmap that cannot be loaded.
// A slot whose bitmap cannot be loaded stays empty, and the map's own name
// for it is kept (KeptTexName) so that saving the map writes it again: the
// level maker may only be missing the file for now. (A hand-made file that
// names a slot twice, the second time with a name outside the folder, keeps
// the first entry's bitmap in the slot.)
void FillTextureSlot(Game& g, const TextureEntry& entry) {
  std::string path, name;
  MapState& m = g.map;
  if (!game::TextureFile(g, entry.name, path, name)) {
    const bool no_maker = game::MakerTextureName(entry.name) && game::MakerFolder(g).empty();
    game::Log(g, std::string(no_maker ? "WARNING: No folder of your maps for the texture file in slot "
                                      : "WARNING: Texture file outside the game folder in slot ") +
                    std::to_string(entry.slot) + "! '" + entry.name + "'");
    m.KeptTexName[entry.slot] = entry.name;
    return;
  }
  if (graphics::AddTexture(g, name, entry.slot) != entry.slot) {
    m.KeptTexName[entry.slot] = name;
    game::Log(g, "WARNING: Texture file missing or not a bitmap in slot " + std::to_string(entry.slot) + "! '" +
                    name + "'");
  }
}

void ApplyColour(Game& g, const MapData& data) {
  MapState& m = g.map;
  m.R = data.R;
  m.G = data.G;
  m.B = data.B;
  for (int i = 0; i < static_cast<int>(g.map.ColorPreset.size()); ++i) {
    const ColorProperties& c = g.map.ColorPreset[i];
    if (c.R == m.R && c.G == m.G && c.B == m.B) {
      m.BGColorCode = i;
      return;
    }
  }
  m.customR = m.R;
  m.customG = m.G;
  m.customB = m.B;
  m.BGColorCode = -1;
}

// Empties every cell outside the map's size in every grid, as a fresh grid
// has it: nothing of an earlier, larger map may come back when X_MAX or
// Y_MAX is raised, nor be written by a save.
void ClearOutsideMap(MapState& m) {
  const int xmax = m.X_MAX, ymax = m.Y_MAX;
  const int ux = m.UsedXMax, uy = m.UsedYMax;
  // Grid by grid, each with its value of the empty cell.
  const Cell empty;
  m.TexBack.FillOutside(xmax, ymax, empty.Back, ux, uy);
  m.TexMiddleOrig.FillOutside(xmax, ymax, empty.MiddleOrig, ux, uy);
  m.TexMiddle.FillOutside(xmax, ymax, empty.Middle, ux, uy);
  m.TexFront.FillOutside(xmax, ymax, empty.Front, ux, uy);
  m.ClipOrig.FillOutside(xmax, ymax, empty.ClipOrig, ux, uy);
  m.Clip.FillOutside(xmax, ymax, empty.Clip, ux, uy);
  m.ItemStatus.FillOutside(xmax, ymax, empty.Item, ux, uy);
  m.ItemInfo.FillOutside(xmax, ymax, empty.Text, ux, uy);
  m.SpawnReady.FillOutside(xmax, ymax, empty.Spawn, ux, uy);
  m.CellEdges.FillOutside(xmax, ymax, empty.Edges, ux, uy);
  m.UsedXMax = static_cast<int16_t>(std::clamp(xmax, 0, kGridSize - 1));
  m.UsedYMax = static_cast<int16_t>(std::clamp(ymax, 0, kGridSize - 1));
}

// Copies the stored grids of a checked map into the game's grids.
void ApplyGrids(Game& g, const MapData& data) {
  MapState& m = g.map;
  NoteUsedExtent(m);  // the size the old map was left at
  m.X_MAX = data.x_max;
  m.Y_MAX = data.y_max;
  size_t next_text = 0;
  for (int y = 0; y <= data.y_max; ++y) {
    const size_t from = data.Index(0, y);
    const size_t to = static_cast<size_t>(y) * kGridSize;
    const size_t n = static_cast<size_t>(data.columns());
    std::copy_n(data.back.data() + from, n, m.TexBack.Data() + to);
    std::copy_n(data.middle.data() + from, n, m.TexMiddleOrig.Data() + to);
    std::copy_n(data.front.data() + from, n, m.TexFront.Data() + to);
    std::copy_n(data.clip.data() + from, n, m.ClipOrig.Data() + to);
    std::copy_n(data.item.data() + from, n, m.ItemStatus.Data() + to);
    std::string* info = m.ItemInfo.Data() + to;
    for (size_t x = 0; x < n; ++x) {
      if (data.item[from + x] != kItemNothing && next_text < data.item_texts.size()) {
        info[x] = data.item_texts[next_text++];
      } else {
        info[x].clear();
      }
    }
  }
  ClearOutsideMap(m);
}

bool SaveFailed(Game& g, const std::string& why) {
  game::Log(g, "Save failed: " + why);
  game::Notice(g, "Save failed: " + why);
  return false;
}

// The current map as the writer stores it: the stored grids (not the live
// ones), every slot with a name longer than 4 characters.
bool BuildMapData(const Game& g, MapData& data, std::string* error) {
  const MapState& m = g.map;
  if (m.X_MAX < 0 || m.X_MAX > kMaxMapIndex || m.Y_MAX < 0 || m.Y_MAX > kMaxMapIndex) {
    *error = "the map size is outside 1x1.." + std::to_string(kGridSize) + "x" + std::to_string(kGridSize);
    return false;
  }
  for (int s = 0; s <= kLastTextureSlot; ++s) {
    const std::string& name = g.gfx.TexFileName[s].empty() ? m.KeptTexName[s] : g.gfx.TexFileName[s];
    if (name.size() > 4) data.textures.push_back(TextureEntry{static_cast<int16_t>(s), name});
  }
  data.R = m.R;
  data.G = m.G;
  data.B = m.B;
  data.Resize(m.X_MAX, m.Y_MAX);
  for (int y = 0; y <= m.Y_MAX; ++y) {
    const size_t to = data.Index(0, y);
    const size_t from = static_cast<size_t>(y) * kGridSize;
    const size_t n = static_cast<size_t>(data.columns());
    std::copy_n(m.TexBack.Data() + from, n, data.back.data() + to);
    std::copy_n(m.TexMiddleOrig.Data() + from, n, data.middle.data() + to);
    std::copy_n(m.TexFront.Data() + from, n, data.front.data() + to);
    std::copy_n(m.ClipOrig.Data() + from, n, data.clip.data() + to);
    std::copy_n(m.ItemStatus.Data() + from, n, data.item.data() + to);
    for (size_t x = 0; x < n; ++x)
      if (m.ItemStatus.Data()[from + x] != kItemNothing) data.item_texts.push_back(m.ItemInfo.Data()[from + x]);
  }
  return true;
}

}  // namespace

bool LoadMap(Game& g, const std::string& folder, const std::string& file, const std::string& location) {
  platform::Files& files = g.files();
  const std::string path = MapPath(folder, file);
  if (!files.FolderExists(folder) || !files.FileExists(path)) {
    game::Log(g, "Couldn't find '" + file + "' in directory '" + folder + "'.");
    return false;
  }

  // The whole file is read and checked before anything changes.
  std::string bytes, why;
  MapData data;
  DecodeStart start;
  start.slot = g.map.ReaderSlot;
  start.R = g.map.R;
  start.G = g.map.G;
  start.B = g.map.B;
  if (!files.ReadAll(path, bytes, &why) || !DecodeMap(bytes, start, data, &why)) {
    game::Notice(g, "Invalid File.");
    return false;
  }

  MapState& m = g.map;
  m.MapName = file;
  const std::string full = files.FullPath(path);
  m.MapFolder = full.substr(0, std::max<size_t>(full.rfind('\\'), 1));
  files.SetCurrentFolder(folder);

  g.session.OverMap = false;
  graphics::ClearTextures(g);
  player::LeaveMap(g);
  g.dudes.MouseDude = -1;
  g.gfx.nDecals = 0;
  g.gfx.curDecal = 0;

  // Every map visited since the title, by folder and file as given.
  game::VisitMap(g, folder + base::kSeparator + file);  // the folder text as given, joined as it is
  // A level of the table begins its visit (another map counts for the level
  // it was entered from); the checkpoints start over with every map.
  const game::Level* level = game::LevelOfMap(g, folder, file);
  m.LevelMap = level ? level->map : std::string();
  if (level && !base::EqualsIgnoreCase(level->map, g.session.Visit.level)) {
    g.session.Visit = game::LevelVisit{level->map, g.session.nCoins, 0, 0};
  }
  m.CheckpointX = m.CheckpointY = m.CheckColumn = -1;

  // Texture slots in file order; a later entry for a slot replaces an
  // earlier one.
  for (std::string& kept : m.KeptTexName) kept.clear();
  for (const TextureEntry& entry : data.textures) FillTextureSlot(g, entry);
  graphics::DropSpareSheets(g);
  m.ChangeMade = false;

  ApplyColour(g, data);
  ApplyGrids(g, data);
  m.ReaderSlot = EndSlot(data);

  actors::ClearDudes(g);
  graphics::LoadStuffConfig(g);
  g.dudes.nBaddies = 0;
  g.gfx.nFX = 0;

  actors::ResetSpawnFlags(g);
  ResetLiveGrids(g);
  UpdateCellEdges(g);

  // A pipe asked about belongs to the map left behind.
  m.PipeAsked = false;
  if (location == "|") {
    PlaceAtExitPipe(g);
  } else {
    // Any other load (the console, the editor, a door) ends a passage
    // through a pipe the player was in.
    m.AntiGimbo = false;
    m.PipeGoesTo.clear();
    m.PipeDistance = 0;
    LocatePlayer(g, g.dudes.Dude[0].Kind, location);
  }
  actors::SpawnAllMonsters(g, 3);
  // The editor forgets its history and grab; the name box shows the file.
  game::Announce(g, game::Event::kMapLoaded);
  game::Log(g, "Successfully loaded '" + file + "'.");
  return true;
}

bool SaveMap(Game& g, const std::string& folder, const std::string& file) {
  MapData data;
  std::string bytes, why;
  if (!BuildMapData(g, data, &why) || !EncodeMap(data, bytes, &why)) return SaveFailed(g, why);

  platform::Files& files = g.files();
  if (!files.SetCurrentFolder(folder)) return SaveFailed(g, "the folder '" + folder + "' does not exist");
  // A read-only map is overwritten: its attributes are cleared first.
  if (files.FileExists(file)) files.ClearAttributes(file);
  if (!files.WriteAll(file, bytes, &why)) return SaveFailed(g, why);

  g.map.ChangeMade = false;
  g.map.MapFolder = files.CurrentFolder();
  game::Announce(g, game::Event::kMapSaved);
  game::Notice(g, "File Saved.");
  return true;
}

}  // namespace world
