/*
 * Moves whole cells in and out of the map's ten grids (three tile layers, the stored middle layer,
 * the played and stored clip, item, text, spawn flag and edges). ReadCell and WriteCell pair field
 * for field, so a cell read and written back leaves the map unchanged. CopyCell moves values grid
 * to grid without building a Cell. EmptyCell writes a default Cell.
 */
#include "world/cell.h"

namespace world {

Cell ReadCell(const MapState& m, int x, int y) {
  Cell c;
  c.Back = m.TexBack(x, y);
  c.Middle = m.TexMiddle(x, y);
  c.MiddleOrig = m.TexMiddleOrig(x, y);
  c.Front = m.TexFront(x, y);
  c.Clip = m.Clip(x, y);
  c.ClipOrig = m.ClipOrig(x, y);
  c.Item = m.ItemStatus(x, y);
  c.Text = m.ItemInfo(x, y);
  c.Spawn = m.SpawnReady(x, y);
  c.Edges = m.CellEdges(x, y);
  return c;
}

void WriteCell(MapState& m, int x, int y, const Cell& c) {
  m.TexBack(x, y) = c.Back;
  m.TexMiddle(x, y) = c.Middle;
  m.TexMiddleOrig(x, y) = c.MiddleOrig;
  m.TexFront(x, y) = c.Front;
  m.Clip(x, y) = c.Clip;
  m.ClipOrig(x, y) = c.ClipOrig;
  m.ItemStatus(x, y) = c.Item;
  m.ItemInfo(x, y) = c.Text;
  m.SpawnReady(x, y) = c.Spawn;
  m.CellEdges(x, y) = c.Edges;
}

void CopyCell(MapState& m, int from_x, int from_y, int to_x, int to_y) {
  // A cell copied onto itself has nothing to change, so it returns at once.
  if (from_x == to_x && from_y == to_y) return;
  m.TexBack(to_x, to_y) = m.TexBack(from_x, from_y);
  m.TexMiddle(to_x, to_y) = m.TexMiddle(from_x, from_y);
  m.TexMiddleOrig(to_x, to_y) = m.TexMiddleOrig(from_x, from_y);
  m.TexFront(to_x, to_y) = m.TexFront(from_x, from_y);
  m.Clip(to_x, to_y) = m.Clip(from_x, from_y);
  m.ClipOrig(to_x, to_y) = m.ClipOrig(from_x, from_y);
  m.ItemStatus(to_x, to_y) = m.ItemStatus(from_x, from_y);
  m.ItemInfo(to_x, to_y) = m.ItemInfo(from_x, from_y);
  m.SpawnReady(to_x, to_y) = m.SpawnReady(from_x, from_y);
  m.CellEdges(to_x, to_y) = m.CellEdges(from_x, from_y);
}

void EmptyCell(MapState& m, int x, int y) {
  // Built once from Cell's defaults: no tile, no clip, no item, no text, spawn ready, no edges.
  static const Cell kEmpty;
  WriteCell(m, x, y, kEmpty);
}

}  // namespace world
