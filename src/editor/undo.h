#pragma once
// The editor's undo and redo history: each step is a short list of
// operations, and each operation keeps only what it changed (the cells as
// they were and as they became), so no step ever copies a grid.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "world/cell.h"
#include "world/world.h"

namespace editor {

// What the history keeps of a cell (a world::Cell): its values of fixed
// width. Its text is kept apart, and only when it changed; its edges are
// worked out again after every step.
struct CellValues {
  int32_t Back = 0;
  int32_t MiddleOrig = 0;
  int32_t Middle = 0;
  int32_t Front = 0;
  int16_t ClipOrig = 0;
  int16_t Clip = 0;
  int16_t Item = 0;
  bool Spawn = true;
  bool operator==(const CellValues&) const = default;
  static CellValues Of(const world::Cell& c) {
    return CellValues{c.Back, c.MiddleOrig, c.Middle, c.Front, c.ClipOrig, c.Clip, c.Item, c.Spawn};
  }
};

// One cell before and after; Text indexes the step's texts when the item
// text changed too (-1: it did not).
struct CellDiff {
  int16_t X = 0;
  int16_t Y = 0;
  CellValues Before;
  CellValues After;
  int32_t Text = -1;
};

using world::MapShift;

struct UndoOp {
  enum class Kind : uint8_t { kCells, kShift, kSize, kColour, kTexture };
  Kind kind = Kind::kCells;
  // kCells: the changed cells. kShift: the cells the move overwrote that
  // moving back cannot bring back.
  std::vector<CellDiff> cells;
  // kShift: the move and the map size it ran at.
  MapShift shift = MapShift::kColumnsRight;
  int16_t shiftXMax = 0;
  int16_t shiftYMax = 0;
  // kSize: X_MAX and Y_MAX before and after.
  int16_t xBefore = 0, yBefore = 0, xAfter = 0, yAfter = 0;
  // kColour: the code and the colour in use before and after.
  int32_t codeBefore = 0, codeAfter = 0;
  double rgbBefore[3] = {0, 0, 0};
  double rgbAfter[3] = {0, 0, 0};
  // kTexture: a slot's file name before and after.
  int16_t slot = 0;
  std::string nameBefore, nameAfter;
};

struct UndoStep {
  std::vector<UndoOp> ops;
  // Item texts before and after, for the cells whose text changed.
  std::vector<std::pair<std::string, std::string>> texts;
  // Consecutive steps with the same non-zero key become one (the letters of
  // one item text).
  uint64_t mergeKey = 0;
};

struct UndoHistory {
  std::vector<UndoStep> done;
  std::vector<UndoStep> undone;
  // The bytes the steps of both lists hold (what HistoryBytes counts of
  // them), kept as they come and go.
  size_t bytes = 0;
  // The step being recorded (open while open is true), and which cells of
  // its last kCells op were already taken as they were before it: one bit
  // per cell of the grids (made on the first note), so that noting a cell
  // costs the same however many a step notes.
  bool open = false;
  UndoStep current;
  std::vector<uint64_t> seen;
  bool seenAny = false;
  // The depth of `done` that matches the map as last loaded or saved; -1
  // when no depth does any more.
  int64_t savedDepth = 0;
  // Bumped whenever an item text starts being typed, so that each typing
  // is one step.
  uint32_t typingSession = 0;
};

}  // namespace editor
