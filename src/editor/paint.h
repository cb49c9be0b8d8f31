#pragma once
// The brush written into cells: what a click paints (mouse.cpp) and the
// flood fill that paints a whole region the same way (fill.cpp).
#include <cstdint>
#include <functional>

struct Game;

namespace editor {

// The brush's layer is hidden, so a click leaves it alone.
bool BrushLayerHidden(const Game& g);
// The brush into one cell of its layer: the tile, and on the middle layer
// (unless Shift alone is held) the clip, the item, its text when the brush
// has an item, and the tile rules of stuff.cfg. The caller notes the cell
// in the history before and works out the cell edges after.
void PutBrush(Game& g, int x, int y, int16_t shift);
// Painting the brush's tile into the middle layer knocks the blood off the
// cells (an empty tile or one that does not block).
bool BrushKnocksOff(const Game& g);

// Ctrl+Shift and a right click on (x, y): the four-way connected cells of
// the map that hold the same value as (x, y) in the brush's layer take the
// brush as a click paints it, in one step of the history. The same value:
// the tile on the back and front layers; on the middle layer the tile, the
// clip and the item status together. A hidden layer is left alone.
// Returns the number of cells painted.
int64_t FillRegion(Game& g, int x, int y, int16_t shift);

// Knocks the blood off the map's cells for which `cleared` holds, once per
// cell, as painting a clear cell does. Only the cells decals sit at are
// asked, so a region of any size costs no more than the decals do.
void KnockOffDecals(Game& g, const std::function<bool(int, int)>& cleared);

}  // namespace editor
