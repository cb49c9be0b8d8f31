#pragma once
// The numbers of the world that the game, its tools and its tests share: the
// cell and the grid, the tile code of the three layers, and the clip and item
// status values of a cell. Header-only and free of game state, so that the
// content builder can use it too.
#include <cstdint>

namespace world {

// ---- Cells and the grid.
constexpr int kCellPixels = 64;               // a cell is 64 x 64 pixels; a tile is one cell
constexpr int kGridSize = 500;                // cells per side of every grid
constexpr int kMaxMapIndex = kGridSize - 1;   // X_MAX and Y_MAX are 0..499

// World pixel of a cell's left or top side plus an offset inside the cell,
// in floating point as the camera and the drawing need it.
constexpr double WorldPixel(double cell, double fine = 0.0) { return cell * kCellPixels + fine; }

// ---- Tile codes: slot * 1000 + tile.
constexpr int32_t kSlotScale = 1000;          // one slot's share of a tile code
constexpr int kLastTextureSlot = 253;         // texture slots are 0..253
constexpr int kTextureSlots = kLastTextureSlot + 1;
constexpr int kEmptySlot = 254;               // no slot: the slot of the empty cell
constexpr int kLastTile = 249;                // tiles of a slot are 0..249
constexpr int kTilesPerSheet = kLastTile + 1;
constexpr int kTilesPerRow = 10;              // tiles per row of a sheet
constexpr int32_t kEmptyTile = kEmptySlot * kSlotScale;  // 254000: no tile in a layer cell

// Slot and tile of a code, and the code of a slot and tile. Division
// truncates, as everywhere in the game: a negative code (only a damaged grid
// holds one) gives a slot of 0 or below and a tile of 0 or below.
constexpr int32_t SlotOf(int32_t code) { return code / kSlotScale; }
constexpr int64_t SlotOf(int64_t code) { return code / kSlotScale; }
constexpr int32_t TileOf(int32_t code) { return code % kSlotScale; }
constexpr int64_t TileOf(int64_t code) { return code % kSlotScale; }
constexpr int32_t MakeTile(int32_t slot, int32_t tile) { return slot * kSlotScale + tile; }

// ---- Clip status of a cell.
enum ClipStatus : int16_t {
  kClipEmpty = 0,
  kClipPlatform = 1,  // only its top edge blocks
  kClipSolid = 2,
  kClipCoin = 3,      // collected on contact, no collision
  kClipSolid4 = 4,    // 4 and 5 are read from files as solid and become 2
  kClipSolid5 = 5,    // when the cell edges are computed
};
// Live clip values above this mark a struck block in its bump animation.
constexpr int kClipBump = 10000;
// A struck box or block starts its bump animation with this live clip value;
// the animation ends by making the cell solid.
constexpr int16_t kBumpStart = kClipBump + 3200;

// A solid cell as stored: 2, or 4 and 5, which the cell edges turn into 2.
// A bumping block is not one of them (the collision tests have their own rule).
constexpr bool IsSolidClip(int clip) { return clip == kClipSolid || clip == kClipSolid4 || clip == kClipSolid5; }

// ---- Item status of a cell (its text is ItemInfo).
enum ItemStatusCode : int16_t {
  kItemNothing = 0,
  kItemMonster = 1,
  kItemDoor = 2,
  kItemPipe = 3,
  kItemPrize = 4,
  kItemBreakable = 5,
};

// The highest clip or item status a map file may hold.
constexpr int kLastStatus = 5;

// ---- The shared wave of the frame runs through one turn of this angle.
constexpr double kTwoPi = 6.283185308;

}  // namespace world
