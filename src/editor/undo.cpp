// The editor's undo and redo. A step holds the cells it changed (as they
// were and as they became), whole-map moves as the move itself plus the few
// cells it overwrote, and size, colour and texture-slot changes. Taking a
// step back writes a cell's old value only into the fields that still hold
// the value the step gave them, so what play did to the map since (a coin
// taken, a block broken) stays.
#include <algorithm>
#include <utility>

#include "editor/editor.h"
#include "game/game.h"
#include "editor/editor_state.h"
#include "graphics/graphics.h"
#include "world/numbers.h"
#include "world/world.h"

namespace editor {
namespace {

// Enough for any session; the oldest steps go first.
constexpr size_t kMaxSteps = 1000;
// Past this many bytes of steps the oldest go as well, however few that
// leaves (the newest is always kept): a fill or paste over a whole
// 500 x 500 map keeps some 14 MB.
constexpr size_t kMaxBytes = size_t{64} << 20;

size_t TextBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : size_t{0}; }

size_t StepBytes(const UndoStep& s) {
  size_t b = sizeof(UndoStep) + s.ops.capacity() * sizeof(UndoOp) +
             s.texts.capacity() * sizeof(std::pair<std::string, std::string>);
  for (const UndoOp& op : s.ops) {
    b += op.cells.capacity() * sizeof(CellDiff) + TextBytes(op.nameBefore) + TextBytes(op.nameAfter);
  }
  for (const auto& t : s.texts) b += TextBytes(t.first) + TextBytes(t.second);
  return b;
}

// The fixed-width values of a cell of the grids (its text is taken apart,
// when it has one). The history reads many cells at a time, so each grid is
// indexed once.
CellValues Read(const world::MapState& m, int x, int y) {
  const size_t i = static_cast<size_t>(y) * world::kGridSize + static_cast<size_t>(x);
  return CellValues{m.TexBack.Data()[i], m.TexMiddleOrig.Data()[i], m.TexMiddle.Data()[i],
                    m.TexFront.Data()[i], m.ClipOrig.Data()[i],    m.Clip.Data()[i],
                    m.ItemStatus.Data()[i], m.SpawnReady.Data()[i]};
}

template <typename T>
void SetIf(T& field, const T& from, const T& to) {
  if (field == from) field = to;
}

// Each field that still holds `from` gets `to`.
void WriteIf(world::MapState& m, const CellDiff& d, const CellValues& from, const CellValues& to,
             const std::pair<std::string, std::string>* text, bool back) {
  world::Cell c = world::ReadCell(m, d.X, d.Y);
  SetIf(c.Back, from.Back, to.Back);
  SetIf(c.MiddleOrig, from.MiddleOrig, to.MiddleOrig);
  SetIf(c.Middle, from.Middle, to.Middle);
  SetIf(c.Front, from.Front, to.Front);
  SetIf(c.ClipOrig, from.ClipOrig, to.ClipOrig);
  SetIf(c.Clip, from.Clip, to.Clip);
  SetIf(c.Item, from.Item, to.Item);
  SetIf(c.Spawn, from.Spawn, to.Spawn);
  if (text) SetIf(c.Text, back ? text->second : text->first, back ? text->first : text->second);
  world::WriteCell(m, d.X, d.Y, c);
}

UndoHistory& H(Game& g) { return g.editor.Undo; }

// Whether cell (x, y) is noted for the first time in the last kCells op.
bool FirstNote(UndoHistory& h, int x, int y) {
  constexpr size_t kBits = static_cast<size_t>(world::kGridSize) * world::kGridSize;
  if (h.seen.empty()) h.seen.assign((kBits + 63) / 64, 0);
  const size_t key = static_cast<size_t>(y) * world::kGridSize + static_cast<size_t>(x);
  uint64_t& word = h.seen[key / 64];
  const uint64_t bit = uint64_t{1} << (key % 64);
  if (word & bit) return false;
  word |= bit;
  h.seenAny = true;
  return true;
}

void ForgetNotes(UndoHistory& h) {
  if (h.seenAny) std::fill(h.seen.begin(), h.seen.end(), 0);
  h.seenAny = false;
}

// The cell as it is before the open step changes it, into op. Its text is
// kept only when it has one; an empty text that gets one is seen to when
// the op is sealed.
void Take(Game& g, UndoOp& op, int x, int y) {
  UndoHistory& h = H(g);
  CellDiff d;
  d.X = static_cast<int16_t>(x);
  d.Y = static_cast<int16_t>(y);
  d.Before = Read(g.map, x, y);
  const std::string& text = g.map.ItemInfo(x, y);
  if (!text.empty()) {
    d.Text = static_cast<int32_t>(h.current.texts.size());
    h.current.texts.emplace_back(text, std::string());
  }
  op.cells.push_back(d);
}

// The last op of the open step gets its "after" values: a later op of the
// same step may change the same cells again.
void Seal(Game& g) {
  UndoHistory& h = H(g);
  ForgetNotes(h);
  if (h.current.ops.empty()) return;
  UndoOp& op = h.current.ops.back();
  const world::MapState& m = g.map;
  switch (op.kind) {
    case UndoOp::Kind::kCells:
    case UndoOp::Kind::kShift:
      for (CellDiff& d : op.cells) {
        d.After = Read(m, d.X, d.Y);
        const std::string& text = m.ItemInfo(d.X, d.Y);
        if (d.Text >= 0) {
          h.current.texts[static_cast<size_t>(d.Text)].second = text;
        } else if (!text.empty()) {
          d.Text = static_cast<int32_t>(h.current.texts.size());
          h.current.texts.emplace_back(std::string(), text);
        }
      }
      break;
    case UndoOp::Kind::kSize:
      op.xAfter = m.X_MAX;
      op.yAfter = m.Y_MAX;
      break;
    case UndoOp::Kind::kColour:
      op.codeAfter = m.BGColorCode;
      op.rgbAfter[0] = m.R;
      op.rgbAfter[1] = m.G;
      op.rgbAfter[2] = m.B;
      break;
    case UndoOp::Kind::kTexture: break;
  }
}

UndoOp& NewOp(Game& g, UndoOp::Kind kind) {
  Seal(g);
  UndoHistory& h = H(g);
  h.current.ops.emplace_back();
  h.current.ops.back().kind = kind;
  return h.current.ops.back();
}

// Drops what did not change and keeps only the texts that did.
void Compact(UndoStep& step) {
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<UndoOp> ops;
  for (UndoOp& op : step.ops) {
    if (op.kind == UndoOp::Kind::kCells || op.kind == UndoOp::Kind::kShift) {
      // In place: a step of a whole map's cells is not copied again.
      size_t kept = 0;
      for (CellDiff& d : op.cells) {
        if (d.Text >= 0) {
          auto& t = step.texts[static_cast<size_t>(d.Text)];
          d.Text = -1;
          if (t.first != t.second) {
            d.Text = static_cast<int32_t>(texts.size());
            texts.push_back(std::move(t));
          }
        }
        if (d.Before != d.After || d.Text >= 0) op.cells[kept++] = d;
      }
      op.cells.resize(kept);
      op.cells.shrink_to_fit();
      if (op.kind == UndoOp::Kind::kCells && op.cells.empty()) continue;
    } else if (op.kind == UndoOp::Kind::kSize) {
      if (op.xBefore == op.xAfter && op.yBefore == op.yAfter) continue;
    } else if (op.kind == UndoOp::Kind::kColour) {
      if (op.codeBefore == op.codeAfter && std::equal(op.rgbBefore, op.rgbBefore + 3, op.rgbAfter)) continue;
    } else if (op.kind == UndoOp::Kind::kTexture) {
      if (op.nameBefore == op.nameAfter) continue;
    }
    ops.push_back(std::move(op));
  }
  texts.shrink_to_fit();
  ops.shrink_to_fit();
  step.ops = std::move(ops);
  step.texts = std::move(texts);
}

// The letters typed into one cell's text, one after another, as one step.
bool MergeInto(UndoStep& top, UndoStep& next) {
  if (top.ops.size() != 1 || next.ops.size() != 1) return false;
  UndoOp& a = top.ops[0];
  UndoOp& b = next.ops[0];
  if (a.kind != UndoOp::Kind::kCells || b.kind != UndoOp::Kind::kCells || a.cells.size() != 1 ||
      b.cells.size() != 1 || a.cells[0].X != b.cells[0].X || a.cells[0].Y != b.cells[0].Y) {
    return false;
  }
  CellDiff& da = a.cells[0];
  const CellDiff& db = b.cells[0];
  const bool text_a = da.Text >= 0, text_b = db.Text >= 0;
  std::string before = text_a ? top.texts[static_cast<size_t>(da.Text)].first
                              : (text_b ? next.texts[static_cast<size_t>(db.Text)].first : std::string());
  std::string after = text_b ? next.texts[static_cast<size_t>(db.Text)].second
                             : (text_a ? top.texts[static_cast<size_t>(da.Text)].second : std::string());
  da.After = db.After;
  top.texts.clear();
  da.Text = -1;
  if ((text_a || text_b) && before != after) {
    da.Text = 0;
    top.texts.emplace_back(std::move(before), std::move(after));
  }
  return true;
}

void ApplyTexture(Game& g, int16_t slot, const std::string& name) {
  if (name.empty()) {
    graphics::RemoveTexture(g, slot);
  } else {
    graphics::AddTexture(g, name, slot);
  }
}

void UndoOpBack(Game& g, const UndoStep& step, const UndoOp& op) {
  world::MapState& m = g.map;
  auto text_of = [&](const CellDiff& d) {
    return d.Text >= 0 ? &step.texts[static_cast<size_t>(d.Text)] : nullptr;
  };
  switch (op.kind) {
    case UndoOp::Kind::kShift:
      world::UnshiftMap(g, op.shift, op.shiftXMax, op.shiftYMax);
      [[fallthrough]];
    case UndoOp::Kind::kCells:
      for (const CellDiff& d : op.cells) WriteIf(m, d, d.After, d.Before, text_of(d), true);
      break;
    case UndoOp::Kind::kSize:
      m.X_MAX = op.xBefore;
      m.Y_MAX = op.yBefore;
      break;
    case UndoOp::Kind::kColour:
      m.BGColorCode = op.codeBefore;
      m.R = op.rgbBefore[0];
      m.G = op.rgbBefore[1];
      m.B = op.rgbBefore[2];
      break;
    case UndoOp::Kind::kTexture: ApplyTexture(g, op.slot, op.nameBefore); break;
  }
}

void RedoOp(Game& g, const UndoStep& step, const UndoOp& op) {
  world::MapState& m = g.map;
  switch (op.kind) {
    case UndoOp::Kind::kShift: RunShift(g, op.shift); break;
    case UndoOp::Kind::kCells:
      for (const CellDiff& d : op.cells) {
        WriteIf(m, d, d.Before, d.After, d.Text >= 0 ? &step.texts[static_cast<size_t>(d.Text)] : nullptr, false);
      }
      break;
    case UndoOp::Kind::kSize:
      m.X_MAX = op.xAfter;
      m.Y_MAX = op.yAfter;
      break;
    case UndoOp::Kind::kColour:
      m.BGColorCode = op.codeAfter;
      m.R = op.rgbAfter[0];
      m.G = op.rgbAfter[1];
      m.B = op.rgbAfter[2];
      break;
    case UndoOp::Kind::kTexture: ApplyTexture(g, op.slot, op.nameAfter); break;
  }
}

// After a step back or forward: the map is unchanged exactly at the depth
// of the last load or save. A change the history did not record (one made
// while at that depth) means that depth no longer matches.
void BeforeMove(Game& g) {
  UndoHistory& h = H(g);
  EndStep(g);
  g.editor.IsPainting = false;
  if (g.map.ChangeMade && h.savedDepth == static_cast<int64_t>(h.done.size())) h.savedDepth = -1;
}

void AfterMove(Game& g) {
  UndoHistory& h = H(g);
  world::UpdateCellEdges(g);
  g.map.ChangeMade = h.savedDepth != static_cast<int64_t>(h.done.size());
}

}  // namespace

void BeginStep(Game& g, uint64_t merge_key) {
  EndStep(g);
  UndoHistory& h = H(g);
  h.open = true;
  h.current = UndoStep{};
  h.current.mergeKey = merge_key;
  ForgetNotes(h);
}

void NoteCell(Game& g, int x, int y) {
  UndoHistory& h = H(g);
  if (!h.open || !world::Grid<int>::InRange(x, y)) return;
  if (h.current.ops.empty() || h.current.ops.back().kind != UndoOp::Kind::kCells) NewOp(g, UndoOp::Kind::kCells);
  if (!FirstNote(h, x, y)) return;
  Take(g, h.current.ops.back(), x, y);
}

void ExpectCells(Game& g, size_t n) {
  UndoHistory& h = H(g);
  if (!h.open) return;
  if (h.current.ops.empty() || h.current.ops.back().kind != UndoOp::Kind::kCells) NewOp(g, UndoOp::Kind::kCells);
  std::vector<CellDiff>& cells = h.current.ops.back().cells;
  cells.reserve(cells.size() + n);
}

void NoteShift(Game& g, MapShift shift) {
  UndoHistory& h = H(g);
  if (!h.open) return;
  UndoOp& op = NewOp(g, UndoOp::Kind::kShift);
  const int X = std::clamp<int>(g.map.X_MAX, 0, world::kMaxMapIndex);
  const int Y = std::clamp<int>(g.map.Y_MAX, 0, world::kMaxMapIndex);
  op.shift = shift;
  op.shiftXMax = static_cast<int16_t>(X);
  op.shiftYMax = static_cast<int16_t>(Y);
  // The cells the move writes over that moving back does not rewrite: the
  // line it pushes out of the map's width or height, and the part of the
  // emptied line outside the rows or columns it moves.
  auto column = [&](int x, int from, int to) {
    for (int y = from; y <= to; ++y) Take(g, op, x, y);
  };
  auto row = [&](int y, int from, int to) {
    for (int x = from; x <= to; ++x) Take(g, op, x, y);
  };
  switch (shift) {
    case MapShift::kColumnsRight: column(X, 0, Y); column(0, Y + 1, world::kMaxMapIndex); break;
    case MapShift::kColumnsLeft: column(0, 0, Y); column(X, Y + 1, world::kMaxMapIndex); break;
    case MapShift::kRowsDown: row(Y, 0, X); row(0, X + 1, world::kMaxMapIndex); break;
    case MapShift::kRowsUp: row(0, 0, X); row(Y, X + 1, world::kMaxMapIndex); break;
  }
}

void NoteSize(Game& g, int16_t x_before, int16_t y_before) {
  if (!H(g).open) return;
  UndoOp& op = NewOp(g, UndoOp::Kind::kSize);
  op.xBefore = x_before;
  op.yBefore = y_before;
}

void NoteColour(Game& g, int32_t code_before, double r, double gr, double b) {
  if (!H(g).open) return;
  UndoOp& op = NewOp(g, UndoOp::Kind::kColour);
  op.codeBefore = code_before;
  op.rgbBefore[0] = r;
  op.rgbBefore[1] = gr;
  op.rgbBefore[2] = b;
}

void EndStep(Game& g) {
  UndoHistory& h = H(g);
  if (!h.open) return;
  Seal(g);
  h.open = false;
  UndoStep step = std::move(h.current);
  h.current = UndoStep{};
  Compact(step);
  if (step.ops.empty()) return;
  const int64_t depth = static_cast<int64_t>(h.done.size());
  if (step.mergeKey != 0 && !h.done.empty() && h.undone.empty() && h.done.back().mergeKey == step.mergeKey &&
      h.savedDepth != depth) {
    const size_t before = StepBytes(h.done.back());
    if (MergeInto(h.done.back(), step)) {
      h.bytes = h.bytes - std::min(h.bytes, before) + StepBytes(h.done.back());
      return;
    }
  }
  // A new change after steps back: the steps forward are gone, and with
  // them the saved state if it lay among them.
  if (h.savedDepth > depth) h.savedDepth = -1;
  for (const UndoStep& u : h.undone) h.bytes -= std::min(h.bytes, StepBytes(u));
  h.undone.clear();
  h.bytes += StepBytes(step);
  h.done.push_back(std::move(step));
  while (h.done.size() > kMaxSteps || (h.bytes > kMaxBytes && h.done.size() > 1)) {
    h.bytes -= std::min(h.bytes, StepBytes(h.done.front()));
    h.done.erase(h.done.begin());
    h.savedDepth = h.savedDepth > 0 ? h.savedDepth - 1 : -1;
  }
}

void TextureSlotChanged(Game& g, int16_t slot, const std::string& name_before) {
  if (slot < 0 || slot >= world::kTextureSlots) return;
  BeginStep(g);
  UndoOp& op = NewOp(g, UndoOp::Kind::kTexture);
  op.slot = slot;
  op.nameBefore = name_before;
  op.nameAfter = g.gfx.TexFileName[static_cast<size_t>(slot)];
  EndStep(g);
}

void Undo(Game& g) {
  BeforeMove(g);
  UndoHistory& h = H(g);
  if (h.done.empty()) return;
  UndoStep step = std::move(h.done.back());
  h.done.pop_back();
  for (auto op = step.ops.rbegin(); op != step.ops.rend(); ++op) UndoOpBack(g, step, *op);
  h.undone.push_back(std::move(step));
  AfterMove(g);
}

void Redo(Game& g) {
  BeforeMove(g);
  UndoHistory& h = H(g);
  if (h.undone.empty()) return;
  UndoStep step = std::move(h.undone.back());
  h.undone.pop_back();
  for (const UndoOp& op : step.ops) RedoOp(g, step, op);
  h.done.push_back(std::move(step));
  AfterMove(g);
}

void ClearHistory(Game& g) {
  UndoHistory& h = H(g);
  h.done.clear();
  h.undone.clear();
  h.open = false;
  h.current = UndoStep{};
  ForgetNotes(h);
  std::vector<uint64_t>().swap(h.seen);
  h.bytes = 0;
  h.savedDepth = 0;
}

void MarkSaved(Game& g) {
  EndStep(g);
  H(g).savedDepth = static_cast<int64_t>(H(g).done.size());
}

size_t HistoryBytes(const Game& g) {
  const UndoHistory& h = g.editor.Undo;
  size_t n = sizeof(UndoHistory) + h.seen.capacity() * sizeof(uint64_t);
  n += (h.done.capacity() + h.undone.capacity()) * sizeof(UndoStep);
  for (const UndoStep& s : h.done) n += StepBytes(s) - sizeof(UndoStep);
  for (const UndoStep& s : h.undone) n += StepBytes(s) - sizeof(UndoStep);
  if (h.open) n += StepBytes(h.current);
  return n;
}

}  // namespace editor
