#pragma once
// The editor's rectangle of selected cells, the clipboard that Ctrl+C and
// Ctrl+X fill, and the paste that follows the mouse until a click places
// it. The clipboard belongs to the editor, not to the map: it outlives
// loading another map, so pieces move from map to map.
#include <cstdint>
#include <vector>

#include "actors/actors_state.h"
#include "game/report.h"
#include "world/cell.h"

struct Game;

namespace editor {

// A rectangle of cells, both corners included; empty when right < left or
// bottom < top.
struct CellRect {
  int32_t left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
  int32_t Width() const { return Empty() ? 0 : right - left + 1; }
  int32_t Height() const { return Empty() ? 0 : bottom - top + 1; }
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool operator==(const CellRect&) const = default;
};

// The rectangle two corner cells span, whichever way the drag went.
CellRect Span(int x0, int y0, int x1, int y1);
// The part of r inside the map (0..X_MAX, 0..Y_MAX).
CellRect InsideMap(const Game& g, const CellRect& r);

// What was copied: the cells row by row with every value they hold, and the
// dudes that stood in them, their cells (X, Y, the old ones and the cell
// they came from) counted from the rectangle's top-left corner. A chain is
// kept whole: its four links, then its head.
struct Clipboard {
  int32_t width = 0, height = 0;
  std::vector<world::Cell> cells;
  std::vector<actors::DudeInfo> dudes;
  bool Empty() const { return cells.empty(); }
  const world::Cell& At(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
};

struct SelectionState {
  // A Ctrl+Shift drag is drawing the rectangle from this corner.
  bool dragging = false;
  int32_t anchorX = 0, anchorY = 0;
  // The selected cells (empty: nothing is selected).
  CellRect rect;
  // Ctrl+V was pressed: the clipboard is shown at the mouse until a left
  // click places it, or a right click or Esc drops it.
  bool pasting = false;
  Clipboard clip;
};

// ---- The mouse (mouse.cpp routes here).
// Ctrl+Shift and a left press on cell (x, y): a new one-cell selection that
// the drag stretches.
void BeginSelect(Game& g, int x, int y);
// The drag goes on over screen point (sx, sy); the corner stays in the map.
void DragSelect(Game& g, float sx, float sy);
void EndSelectDrag(Game& g);
// The clipboard's top-left cell lands on (x, y): the cells that fall inside
// the map are written (one step of the history), the dudes that fit in the
// map and the dude table are added, and the preview ends.
void PlacePaste(Game& g, int x, int y);

// ---- The keys. Each returns false when it had nothing to act on.
// Ctrl+C: the selected cells and their dudes into the clipboard.
bool CopySelection(Game& g);
// Ctrl+X: copied, then emptied as Delete does.
bool CutSelection(Game& g);
// Delete: the selected cells become empty cells and their dudes are
// removed (the player stays); one step of the history.
bool DeleteSelection(Game& g);
// Ctrl+V: the preview of the clipboard follows the mouse.
bool StartPaste(Game& g);
// Esc: drops the paste preview, or else the selection.
bool DropSelection(Game& g);

// A map loaded drops the selection and the preview (the clipboard stays); a
// map made smaller cuts the selection to it.
void SelectionOnEvent(Game& g, game::Event event);

// ---- Drawing (edit mode): the selection's frame and the paste preview.
void DrawSelection(Game& g);

}  // namespace editor
