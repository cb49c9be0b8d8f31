// The picture surfaces: the fixed sheets of the default folder, the 254
// texture slots holding the map's tile sheets, the player's sheet and the
// texture loader's preview.
#include <memory>
#include <string>

#include "actors/dude_kinds.h"
#include "graphics/graphics.h"
#include "game/game.h"
#include "game/folders.h"
#include "base/paths.h"

namespace graphics {

namespace {


// Reads a bitmap file (a game path) into a new surface with black as its
// transparent colour. With width and height above 0 the picture is
// stretched to that size.
std::unique_ptr<Surface> LoadSheet(Game& g, const std::string& path, int32_t width, int32_t height,
                                   std::string* error) {
  std::string& bytes = g.gfx.SheetBytes;
  if (!g.files().ReadAll(path, bytes, error)) return nullptr;
  std::unique_ptr<Surface> sheet = g.display().LoadBitmap(bytes, width, height, error);
  if (!sheet || !sheet->Valid()) {
    if (error) *error = "cannot use " + g.files().HostPath(path) + ": " + (error->empty() ? "not a bitmap" : *error);
    return nullptr;
  }
  sheet->SetColorKey(true);
  return sheet;
}

// The full path of a texture file by its stored name (game/folders.h). A
// name holding "?" cannot be stored in a map file (the map's texture list
// ends every name with one), and a name that climbs out of its folder is
// not a file of this game: neither is a loadable texture.
bool TexturePath(Game& g, const std::string& name, std::string& path) {
  std::string kept;
  return game::TextureFile(g, name, path, kept);
}

// The sheet of a texture slot's file, or nullptr when it cannot be loaded.
// The file is looked at before it is read, so that a change made while it
// is read is seen the next time.
std::unique_ptr<Surface> LoadSlotSheet(Game& g, const std::string& name, GfxState::SheetSource& source) {
  source = GfxState::SheetSource{};
  std::string path;
  if (!TexturePath(g, name, path)) return nullptr;
  source.path = path;
  source.stamp = g.files().Stamp(path);
  return LoadSheet(g, path, 0, 0, nullptr);
}

// A spare picture of the file a slot names, when that file has not changed
// since the picture was read from it.
std::unique_ptr<Surface> TakeSpareSheet(Game& g, const std::string& name, GfxState::SheetSource& source) {
  std::vector<GfxState::SpareSheet>& spares = g.gfx.SpareSheets;
  if (spares.empty()) return nullptr;
  std::string path;
  if (!TexturePath(g, name, path)) return nullptr;
  const platform::FileStamp now = g.files().Stamp(path);
  if (now.size < 0) return nullptr;
  for (auto it = spares.begin(); it != spares.end(); ++it) {
    if (it->source.path != path || !(it->source.stamp == now)) continue;
    std::unique_ptr<Surface> sheet = std::move(it->sheet);
    source = std::move(it->source);
    spares.erase(it);
    return sheet;
  }
  return nullptr;
}

}  // namespace

const char* PlayerSheetFor(int16_t kind) {
  if (kind == actors::kBatPlayer) return "player2.bmp";
  if (kind == actors::kMalletPlayer) return "player3.bmp";
  return "player.bmp";
}

bool InitSurfaces(Game& g, std::string* error) {
  GfxState& s = g.gfx;
  ++s.SheetChanges;
  s.SurfEdit.reset();
  s.SurfActor.reset();
  s.SurfEdit2.reset();
  s.SurfText.reset();
  s.SurfPlayer.reset();

  const std::string folder = game::ContentFolder(g);
  g.files().SetCurrentFolder(folder);
  const std::string player = PlayerSheetFor(g.dudes.Dude[0].Kind);
  struct Fixed {
    std::unique_ptr<Surface>* target;
    std::string file;
  };
  const Fixed fixed[] = {
      {&s.SurfEdit, "edit.bmp"},  {&s.SurfActor, "actor.bmp"}, {&s.SurfEdit2, "edit.bmp"},
      {&s.SurfText, "text.bmp"},  {&s.SurfPlayer, player},
  };
  for (const Fixed& f : fixed) {
    std::string why;
    *f.target = LoadSheet(g, base::JoinPath(folder, f.file), 0, 0, &why);
    if (!*f.target) {
      if (error) *error = why;  // the file and what is wrong with it
      return false;
    }
  }
  s.PlayerSheet = player;

  // Tile sheets come back from their files. A file that has gone since it
  // was loaded leaves its slot named but without a picture: the map keeps
  // referring to it (and can still be saved), and its cells show the
  // missing-texture marker. Spare pictures went with the display.
  s.SpareSheets.clear();
  for (int slot = 0; slot < kTextureSlots; ++slot) {
    const std::string& name = s.TexFileName[slot];
    if (name.size() <= 1) continue;
    s.TexSurf[slot].reset();
    s.TexDesc[slot] = Rect{};
    s.TexSurf[slot] = LoadSlotSheet(g, name, s.TexSource[slot]);
    if (s.TexSurf[slot]) {
      s.TexDesc[slot] = Rect{0, 0, s.TexSurf[slot]->Width(), s.TexSurf[slot]->Height()};
    } else {
      game::Log(g, "Texture file could not be reloaded: '" + name + "'");
    }
  }
  return true;
}

void ReleaseSurfaces(Game& g) {
  GfxState& s = g.gfx;
  s.SurfEdit.reset();
  s.SurfActor.reset();
  s.SurfEdit2.reset();
  s.SurfText.reset();
  s.SurfPlayer.reset();
  s.SurfPreview.reset();
  s.PreviewOn = false;
}

int16_t AddTexture(Game& g, const std::string& name, int16_t slot) {
  GfxState& s = g.gfx;
  ++s.SheetChanges;
  g.map.ChangeMade = true;

  if (!name.empty()) {
    for (int d = 0; d < kTextureSlots; ++d) {
      if (s.TexFileName[d] == name) {
        if (slot >= 0) {
          game::Log(g, "WARNING: Duplicate texture file in slot " + std::to_string(d) + "! '" + name + "'");
        }
        break;
      }
    }
  }

  int chosen = kNoSlot;
  if (slot == -1) {
    for (int i = 0; i < kTextureSlots; ++i) {
      if (s.TexFileName[i].empty()) {
        chosen = i;
        break;
      }
    }
  } else if (slot >= 0 && slot < kTextureSlots) {
    chosen = slot;
    s.TexSurf[chosen].reset();
    s.TexDesc[chosen] = Rect{};
  }
  // A slot number outside the table (a damaged map) is treated as no slot.
  if (chosen == kNoSlot) {
    game::Notice(g, "No available slot!");
    return s.TexFile;
  }

  // The slot gets a new owner: a name the map kept for a missing bitmap no
  // longer belongs to it.
  g.map.KeptTexName[chosen].clear();
  s.TexFileName[chosen] = name;
  s.TexSurf[chosen].reset();
  s.TexDesc[chosen] = Rect{};
  std::unique_ptr<Surface> sheet = TakeSpareSheet(g, name, s.TexSource[chosen]);
  if (!sheet) sheet = LoadSlotSheet(g, name, s.TexSource[chosen]);
  if (!sheet) {
    s.TexFileName[chosen].clear();
    return -1;
  }
  s.TexDesc[chosen] = Rect{0, 0, sheet->Width(), sheet->Height()};
  if (sheet->Width() > kMaxSheetWidth || sheet->Height() > kMaxSheetHeight) {
    game::Notice(g, "Max bitmap size 640 x 1600 !");
  }
  s.TexSurf[chosen] = std::move(sheet);
  return static_cast<int16_t>(chosen);
}

void RemoveTexture(Game& g, int16_t slot) {
  GfxState& s = g.gfx;
  ++s.SheetChanges;
  g.map.ChangeMade = true;
  if (slot < 0 || slot >= kTextureSlots) {
    game::Notice(g, "Can't remove: internal.");
    return;
  }
  int other = -1;
  for (int i = 0; i < kTextureSlots; ++i) {
    if (i != slot && s.TexFileName[i].size() > 1) {
      other = i;
      break;
    }
  }
  if (other < 0) {
    game::Notice(g, "Can't remove: last file.");
    return;
  }
  s.TexFileName[slot].clear();
  g.map.KeptTexName[slot].clear();
  s.TexSurf[slot].reset();
  s.TexSource[slot] = GfxState::SheetSource{};
  s.TexDesc[slot] = Rect{};
  s.TexFile = static_cast<int16_t>(other);
}

void ClearTextures(Game& g) {
  GfxState& s = g.gfx;
  ++s.SheetChanges;
  for (int i = 0; i < kTextureSlots; ++i) {
    if (s.TexSurf[i] && s.TexSource[i].stamp.size >= 0) {
      s.SpareSheets.push_back(GfxState::SpareSheet{std::move(s.TexSource[i]), std::move(s.TexSurf[i])});
    }
    s.TexFileName[i].clear();
    s.TexSurf[i].reset();
    s.TexSource[i] = GfxState::SheetSource{};
    s.TexDesc[i] = Rect{};
  }
  s.TexFile = kNoSlot;
}

void DropSpareSheets(Game& g) { g.gfx.SpareSheets.clear(); }

bool LoadPlayerSheet(Game& g, const std::string& file) {
  GfxState& s = g.gfx;
  s.SurfPlayer.reset();
  const std::string folder = game::ContentFolder(g);
  g.files().SetCurrentFolder(folder);
  s.SurfPlayer = LoadSheet(g, base::JoinPath(folder, file), 0, 0, nullptr);
  s.PlayerSheet = file;
  return s.SurfPlayer != nullptr;
}

void LoadPreview(Game& g, const std::string& path) {
  GfxState& s = g.gfx;
  s.SurfPreview.reset();
  s.PreviewOn = false;
  std::string bytes;
  if (!g.files().ReadAll(path, bytes)) return;
  std::unique_ptr<Surface> full = g.display().LoadBitmap(bytes, 0, 0, nullptr);
  if (!full || !full->Valid()) return;
  const int64_t w = full->Width(), h = full->Height();
  full.reset();
  // Fit into 128 x 128 keeping the proportions; a very thin picture still
  // keeps one row or column.
  int64_t nw = 128, nh = 128;
  if (h < w) {
    nh = h * 128 / w;
  } else {
    nw = w * 128 / h;
  }
  if (nw < 1) nw = 1;
  if (nh < 1) nh = 1;
  s.SurfPreview = g.display().LoadBitmap(bytes, static_cast<int32_t>(nw), static_cast<int32_t>(nh), nullptr);
  if (!s.SurfPreview || !s.SurfPreview->Valid()) {
    s.SurfPreview.reset();
    return;
  }
  s.SurfPreview->SetColorKey(true);
  s.PreviewOn = true;
}

void ApplyWindowMode(Game& g) {
  const GfxState& s = g.gfx;
  if (g.platform && g.platform->display) g.display().SetWindowMode(s.FullScreen && !s.WindowForced, s.SharpPixels);
}

void ToggleFullScreen(Game& g) {
  GfxState& s = g.gfx;
  // A window asked for on the command line is what the toggle leaves.
  s.FullScreen = s.WindowForced ? true : !s.FullScreen;
  s.WindowForced = false;
  ApplyWindowMode(g);
}

}  // namespace graphics
