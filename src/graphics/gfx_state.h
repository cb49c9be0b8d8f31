#pragma once
// Surfaces, texture slots, sprite tables, particle and decal pools, the HUD.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/dude_kinds.h"
#include "platform/files.h"
#include "platform/rect.h"
#include "platform/surface.h"
#include "world/numbers.h"

namespace graphics {

using platform::Rect;
using platform::Surface;

constexpr int kTextureSlots = world::kTextureSlots;  // slots 0..253
constexpr int kNoSlot = world::kEmptySlot;          // 254 stands for no slot
constexpr int kTilesPerSheet = world::kTilesPerSheet;
constexpr int kMaxSheetWidth = 640;
constexpr int kMaxSheetHeight = 1600;
// The FX pool: at most 35 particles live at once, indices 0..34 (nFX of
// them); a creator that finds nFX = kMaxFX makes none (only the coin out of
// a box takes over the last one).
constexpr int kMaxFX = 35;
constexpr int kDecalPool = 401;     // decals 0..400

// The map picture's shrunk tiles (map_picture.cpp).
struct ShrunkTiles;

// A rule the editor applies when it paints a tile.
struct SpecialTile {
  int32_t Tile = 0;   // tile code
  int16_t Value = 0;  // rule value
};

struct GfxState {
  // The back buffer's size, read at start-up.
  int32_t ScreenWidth = 1024;
  int32_t ScreenHeight = 768;
  // The window: full-screen desktop or a window, sharp (whole-number) or
  // smooth scaling. Kept in the settings file.
  bool FullScreen = true;
  bool SharpPixels = false;
  bool WindowForced = false;  // a window for this run only (the command line)
  // Layers left out of the picture (the editor's F9..F12; the slide hides
  // them all while the screen is black).
  bool HideBack = false;
  bool HideFront = false;
  bool HideTop = false;
  bool HideDudes = false;

  // Fixed sheets.
  std::unique_ptr<Surface> SurfEdit;
  std::unique_ptr<Surface> SurfActor;
  std::unique_ptr<Surface> SurfEdit2;
  std::unique_ptr<Surface> SurfText;
  std::unique_ptr<Surface> SurfPlayer;
  std::unique_ptr<Surface> SurfPreview;
  std::string PlayerSheet = "player.bmp";  // the file SurfPlayer came from

  // Texture slots.
  std::array<std::string, kTextureSlots> TexFileName{};
  std::array<std::unique_ptr<Surface>, kTextureSlots> TexSurf{};
  std::array<Rect, kTextureSlots> TexDesc{};  // Right/Bottom hold the sheet's width and height
  // The file each slot's picture was read from, as it was then.
  struct SheetSource {
    std::string path;
    platform::FileStamp stamp;
  };
  std::array<SheetSource, kTextureSlots> TexSource{};
  // The pictures of slots emptied for a map being loaded: a slot of the new
  // map naming a file that has not changed since takes its picture from
  // here instead of reading it again (a level started again, the title
  // after a level that shares its sheets). Dropped once the map is in.
  struct SpareSheet {
    SheetSource source;
    std::unique_ptr<Surface> sheet;
  };
  std::vector<SpareSheet> SpareSheets;
  int16_t TexFile = 0;
  bool PreviewOn = false;
  // Counts every new picture in a texture slot or a fixed sheet (a load,
  // a removal, the reload after the display came back), so that what keeps
  // shrunk copies of the sheets knows to make them again.
  uint32_t SheetChanges = 0;
  std::shared_ptr<ShrunkTiles> Shrunk;
  // The bytes of the sheet file being loaded: one buffer kept for every
  // load, so that loading a map's sheets does not ask for memory per file.
  std::string SheetBytes;

  // stuff.cfg tables.
  std::array<int16_t, 16> FontExtraChars{};
  std::array<Rect, actors::kDudeKinds> DudeSrcRect{};
  std::array<Rect, 21> FXSrcRect{};
  std::array<Rect, 51> DecalSrcRect{};
  std::vector<int16_t> TileBehaviour = std::vector<int16_t>(kTextureSlots * kTilesPerSheet, 0);
  int32_t UsedPrizeBoxTex = world::kEmptyTile;
  std::array<SpecialTile, 100> SpecialTiles{};
  int16_t nextETP = 0;

  // FX particles.
  std::array<Rect, kMaxFX> FXCell{};
  std::array<Rect, kMaxFX> FXFine{};
  std::array<double, kMaxFX> FXSpeedX{};
  std::array<double, kMaxFX> FXSpeedY{};
  std::array<int16_t, kMaxFX> FXKind{};
  int16_t nFX = 0;

  // Decals.
  std::array<Rect, kDecalPool> DecalCell{};
  std::array<Rect, kDecalPool> DecalFine{};
  std::array<int16_t, kDecalPool> DecalKind{};
  int16_t nDecals = 0;
  int16_t curDecal = 0;
  int16_t DecalLimit = 400;

  // HUD and centre message.
  bool HUDon = false;
  std::string CenterText;
  int16_t CenterTextLife = 0;
  int32_t LightUpColor = 25855;  // RGB(255, 100, 0)

  int16_t& Behaviour(int slot, int tile) {
    return TileBehaviour[static_cast<size_t>(slot) * kTilesPerSheet + static_cast<size_t>(tile)];
  }
  int16_t Behaviour(int slot, int tile) const {
    return TileBehaviour[static_cast<size_t>(slot) * kTilesPerSheet + static_cast<size_t>(tile)];
  }
};

}  // namespace graphics
