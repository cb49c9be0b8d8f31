// The whole-map moves by one cell, as the editor's world panel makes them
// when a column or row is added or taken away at the left or top: every
// grid moves, and the dudes, the decals and (rows only) the camera go with
// the cells.
#include <algorithm>

#include "actors/actors.h"
#include "game/game.h"
#include "world/cell.h"
#include "world/world.h"

namespace world {
namespace {

int XMax(const Game& g) { return std::clamp<int>(g.map.X_MAX, 0, kMaxMapIndex); }
int YMax(const Game& g) { return std::clamp<int>(g.map.Y_MAX, 0, kMaxMapIndex); }

// Dudes and decal boxes by (dx, dy) cells; the camera goes with rows.
void MoveThings(Game& g, int dx, int dy) {
  const int last_dude = std::min<int>(g.dudes.nBaddies, actors::kMaxDudes - 1);
  for (int i = 0; i <= last_dude; ++i) {
    actors::DudeInfo& d = g.dudes.Dude[i];
    d.X = static_cast<int16_t>(d.X + dx);
    d.XOld = static_cast<int16_t>(d.XOld + dx);
    d.Y = static_cast<int16_t>(d.Y + dy);
    d.YOld = static_cast<int16_t>(d.YOld + dy);
  }
  graphics::GfxState& s = g.gfx;
  const int decals = std::min<int>({s.nDecals, s.DecalLimit + 1, graphics::kDecalPool});
  for (int i = 0; i < decals; ++i) {
    platform::Rect& r = s.DecalCell[static_cast<size_t>(i)];
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
  }
  g.map.camY += dy * kCellPixels;
}

// Columns 0..x_max-1 one to the right (rows 0..y_max), or back.
void ColumnsRight(MapState& m, int x_max, int y_max) {
  for (int x = x_max - 1; x >= 0; --x)
    for (int y = 0; y <= y_max; ++y) CopyCell(m, x, y, x + 1, y);
}
void ColumnsLeft(MapState& m, int x_max, int y_max) {
  for (int x = 0; x < x_max; ++x)
    for (int y = 0; y <= y_max; ++y) CopyCell(m, x + 1, y, x, y);
}
void RowsDown(MapState& m, int x_max, int y_max) {
  for (int y = y_max - 1; y >= 0; --y)
    for (int x = 0; x <= x_max; ++x) CopyCell(m, x, y, x, y + 1);
}
void RowsUp(MapState& m, int x_max, int y_max) {
  for (int y = 0; y < y_max; ++y)
    for (int x = 0; x <= x_max; ++x) CopyCell(m, x, y + 1, x, y);
}

}  // namespace

void ShiftMap(Game& g, MapShift shift) {
  MapState& m = g.map;
  const int X = XMax(g), Y = YMax(g);
  switch (shift) {
    case MapShift::kColumnsRight:
      ColumnsRight(m, X, Y);
      for (int y = 0; y < kGridSize; ++y) EmptyCell(m, 0, y);
      MoveThings(g, 1, 0);
      break;
    case MapShift::kColumnsLeft:
      ColumnsLeft(m, X, Y);
      for (int y = 0; y < kGridSize; ++y) EmptyCell(m, X, y);
      MoveThings(g, -1, 0);
      break;
    case MapShift::kRowsUp:
      RowsUp(m, X, Y);
      for (int x = 0; x < kGridSize; ++x) EmptyCell(m, x, Y);
      MoveThings(g, 0, -1);
      break;
    case MapShift::kRowsDown:
      RowsDown(m, X, Y);
      for (int x = 0; x < kGridSize; ++x) EmptyCell(m, x, 0);
      MoveThings(g, 0, 1);
      break;
  }
}

void UnshiftMap(Game& g, MapShift shift, int16_t x_max, int16_t y_max) {
  const int X = std::clamp<int>(x_max, 0, kMaxMapIndex);
  const int Y = std::clamp<int>(y_max, 0, kMaxMapIndex);
  switch (shift) {
    case MapShift::kColumnsRight: ColumnsLeft(g.map, X, Y); MoveThings(g, -1, 0); break;
    case MapShift::kColumnsLeft: ColumnsRight(g.map, X, Y); MoveThings(g, 1, 0); break;
    case MapShift::kRowsUp: RowsDown(g.map, X, Y); MoveThings(g, 0, 1); break;
    case MapShift::kRowsDown: RowsUp(g.map, X, Y); MoveThings(g, 0, -1); break;
  }
}

}  // namespace world
