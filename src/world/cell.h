#pragma once
// One cell of the map with all it holds: the three tile layers (and the
// middle layer as stored, which play changes back to), the clip as played
// and as stored, the item and its text, whether its monster may spawn, and
// its collision edges. The map shift, the editor's history, its selection
// and paste, and the map reader all go through it.
#include <cstdint>
#include <string>

#include "world/map_state.h"
#include "world/numbers.h"

namespace world {

struct Cell {
  int32_t Back = kEmptyTile;
  int32_t Middle = kEmptyTile;
  int32_t MiddleOrig = kEmptyTile;
  int32_t Front = kEmptyTile;
  int16_t Clip = kClipEmpty;
  int16_t ClipOrig = kClipEmpty;
  int16_t Item = kItemNothing;
  std::string Text;
  bool Spawn = true;
  CellEdge Edges{};

  bool operator==(const Cell& o) const {
    return Back == o.Back && Middle == o.Middle && MiddleOrig == o.MiddleOrig && Front == o.Front &&
           Clip == o.Clip && ClipOrig == o.ClipOrig && Item == o.Item && Text == o.Text && Spawn == o.Spawn &&
           Edges.Left == o.Edges.Left && Edges.Top == o.Edges.Top && Edges.Right == o.Edges.Right &&
           Edges.Bottom == o.Edges.Bottom;
  }
  // An empty cell: no tile, no clip, no item, its monster ready, no edges.
  bool Empty() const { return *this == Cell{}; }
};

// (x, y) must be a cell of the grids (0..499 each way); the grids clamp
// anything else to their edge.
Cell ReadCell(const MapState& m, int x, int y);
void WriteCell(MapState& m, int x, int y, const Cell& cell);
// Every value of one cell into another.
void CopyCell(MapState& m, int from_x, int from_y, int to_x, int to_y);
// The cell becomes an empty cell.
void EmptyCell(MapState& m, int x, int y);

}  // namespace world
