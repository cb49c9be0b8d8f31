// The editor's selection: a rectangle of cells drawn with Ctrl+Shift and
// the left button, copied (Ctrl+C), cut (Ctrl+X) or emptied (Delete), and
// the clipboard pasted (Ctrl+V) where a click puts it. Cut, Delete and a
// paste are each one step of the history. The dudes that stand in the cells
// go with them; the history, which leaves play alone, does not bring them
// back.
#include "editor/selection.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/paint.h"
#include "game/game.h"
#include "game/report.h"
#include "world/numbers.h"
#include "world/world.h"

namespace editor {
namespace {

using actors::DudeInfo;

// A chain's links lie just below its head in the dude table.
constexpr int kLinks = 4;
// Records 1..100 of the table are the dudes besides the player.
constexpr int kLastRecord = actors::kMaxDudes - 1;

SelectionState& S(Game& g) { return g.editor.Selection; }

// Record `head` is a chain head with its four links below it.
bool WholeChain(const actors::DudeTable& t, int head) {
  if (head - kLinks < 1 || t.Dude[static_cast<size_t>(head)].Kind != actors::kChainHead) return false;
  for (int k = 1; k <= kLinks; ++k) {
    if (t.Dude[static_cast<size_t>(head - k)].Kind != actors::kChainLink) return false;
  }
  return true;
}

// Records first..last of the table: one dude, or a chain's links and head.
struct Run {
  int first, last;
};

// The dudes standing in r, in table order. A dude stands in the cell it is
// at; a chain goes with its head, so its links never go alone.
std::vector<Run> DudesIn(const Game& g, const CellRect& r) {
  const actors::DudeTable& t = g.dudes;
  const int last = std::clamp<int>(t.nBaddies, 0, kLastRecord);
  std::vector<bool> link_of_chain(static_cast<size_t>(last) + 1, false);
  for (int i = 1; i <= last; ++i) {
    if (!WholeChain(t, i)) continue;
    for (int k = 1; k <= kLinks; ++k) link_of_chain[static_cast<size_t>(i - k)] = true;
  }
  std::vector<Run> runs;
  for (int i = 1; i <= last; ++i) {
    const DudeInfo& d = t.Dude[static_cast<size_t>(i)];
    if (link_of_chain[static_cast<size_t>(i)] || !r.Contains(d.X, d.Y)) continue;
    runs.push_back(WholeChain(t, i) ? Run{i - kLinks, i} : Run{i, i});
  }
  return runs;
}

// Moves a dude's cells (where it is, where it was, where it came from) by
// (dx, dy).
DudeInfo Moved(DudeInfo d, int dx, int dy) {
  auto add = [](int16_t& v, int by) { v = static_cast<int16_t>(v + by); };
  add(d.X, dx);
  add(d.XOld, dx);
  add(d.FromX, dx);
  add(d.Y, dy);
  add(d.YOld, dy);
  add(d.FromY, dy);
  return d;
}

// The dudes standing in r leave the table (the last records first, so that
// the earlier numbers still hold).
int RemoveDudesIn(Game& g, const CellRect& r) {
  std::vector<int> records;
  for (const Run& run : DudesIn(g, r)) {
    for (int i = run.first; i <= run.last; ++i) records.push_back(i);
  }
  std::sort(records.rbegin(), records.rend());
  for (int i : records) actors::RemoveDude(g, i);
  return static_cast<int>(records.size());
}

// A cell that painting would knock the blood off: no tile in the middle
// layer, or a clip that does not block.
bool Clear(const world::Cell& c) { return c.Middle >= world::kEmptyTile || c.Clip < world::kClipSolid; }

// The map after cells of r changed: their blood, the edges of every cell.
void AfterCells(Game& g, const CellRect& r, const std::function<bool(int, int)>& cleared) {
  KnockOffDecals(g, [&](int x, int y) { return r.Contains(x, y) && cleared(x, y); });
  world::UpdateCellEdges(g);
  g.map.ChangeMade = true;
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The clipboard's dudes that land in the map, added after the others while
// the table has room; a chain goes in whole or not at all. Returns how many
// records found no room.
size_t PasteDudes(Game& g, const Clipboard& c, int ax, int ay) {
  actors::DudeTable& t = g.dudes;
  t.nBaddies = static_cast<int16_t>(std::clamp<int>(t.nBaddies, 0, kLastRecord));
  size_t left_out = 0;
  size_t i = 0;
  while (i < c.dudes.size()) {
    size_t n = 1;
    if (i + kLinks < c.dudes.size() && c.dudes[i + kLinks].Kind == actors::kChainHead) {
      bool links = true;
      for (size_t k = 0; k < kLinks; ++k) links = links && c.dudes[i + k].Kind == actors::kChainLink;
      if (links) n = kLinks + 1;
    }
    // The head stands for its chain, as when it was copied.
    const DudeInfo& key = c.dudes[i + n - 1];
    if (!world::InMap(g, ax + key.X, ay + key.Y)) {
      i += n;
      continue;
    }
    if (t.nBaddies + static_cast<int>(n) > kLastRecord) {
      left_out += n;
      i += n;
      continue;
    }
    for (size_t k = 0; k < n; ++k) {
      t.nBaddies += 1;
      t.Dude[static_cast<size_t>(t.nBaddies)] = Moved(c.dudes[i + k], ax, ay);
    }
    i += n;
  }
  return left_out;
}

}  // namespace

CellRect Span(int x0, int y0, int x1, int y1) {
  return CellRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

CellRect InsideMap(const Game& g, const CellRect& r) {
  const int xmax = std::clamp<int>(g.map.X_MAX, 0, world::kMaxMapIndex);
  const int ymax = std::clamp<int>(g.map.Y_MAX, 0, world::kMaxMapIndex);
  if (r.Empty()) return CellRect{};
  CellRect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, xmax), std::min(r.bottom, ymax)};
  return c.Empty() ? CellRect{} : c;
}

void BeginSelect(Game& g, int x, int y) {
  SelectionState& s = S(g);
  s.dragging = true;
  s.anchorX = x;
  s.anchorY = y;
  s.rect = Span(x, y, x, y);
}

void DragSelect(Game& g, float sx, float sy) {
  SelectionState& s = S(g);
  const CellPoint c = CellAt(g, sx, sy);
  const int x = std::clamp<int>(c.column, 0, std::clamp<int>(g.map.X_MAX, 0, world::kMaxMapIndex));
  const int y = std::clamp<int>(c.row, 0, std::clamp<int>(g.map.Y_MAX, 0, world::kMaxMapIndex));
  s.rect = Span(s.anchorX, s.anchorY, x, y);
}

void EndSelectDrag(Game& g) { S(g).dragging = false; }

namespace {

// The selected cells and their dudes into the clipboard, said in the console
// with the verb.
bool Copy(Game& g, const char* verb) {
  SelectionState& s = S(g);
  const CellRect r = InsideMap(g, s.rect);
  if (r.Empty()) return false;
  Clipboard c;
  c.width = r.Width();
  c.height = r.Height();
  c.cells.reserve(static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) c.cells.push_back(world::ReadCell(g.map, x, y));
  }
  for (const Run& run : DudesIn(g, r)) {
    for (int i = run.first; i <= run.last; ++i) {
      c.dudes.push_back(Moved(g.dudes.Dude[static_cast<size_t>(i)], -r.left, -r.top));
    }
  }
  game::Log(g, std::string(verb) + " " + std::to_string(c.width) + " x " + std::to_string(c.height) + " cells and " +
                   Plural(c.dudes.size(), "dude.", "dudes."));
  s.clip = std::move(c);
  return true;
}

}  // namespace

bool CopySelection(Game& g) { return Copy(g, "Copied"); }

bool DeleteSelection(Game& g) {
  const CellRect r = InsideMap(g, S(g).rect);
  if (r.Empty()) return false;
  BeginStep(g);
  ExpectCells(g, static_cast<size_t>(r.Width()) * static_cast<size_t>(r.Height()));
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      NoteCell(g, x, y);
      world::EmptyCell(g.map, x, y);
    }
  }
  AfterCells(g, r, [](int, int) { return true; });
  EndStep(g);
  RemoveDudesIn(g, r);
  return true;
}

bool CutSelection(Game& g) { return Copy(g, "Cut") && DeleteSelection(g); }

bool StartPaste(Game& g) {
  SelectionState& s = S(g);
  if (s.clip.Empty()) {
    game::Log(g, "Nothing to paste: select cells with Ctrl+Shift and the left button, then Ctrl+C.");
    return false;
  }
  s.pasting = true;
  return true;
}

void PlacePaste(Game& g, int ax, int ay) {
  SelectionState& s = S(g);
  s.pasting = false;
  const Clipboard& c = s.clip;
  if (c.Empty()) return;
  const CellRect r = InsideMap(g, CellRect{ax, ay, ax + c.width - 1, ay + c.height - 1});
  if (r.Empty()) return;
  BeginStep(g);
  ExpectCells(g, static_cast<size_t>(r.Width()) * static_cast<size_t>(r.Height()));
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      NoteCell(g, x, y);
      world::WriteCell(g.map, x, y, c.At(x - ax, y - ay));
    }
  }
  AfterCells(g, r, [&](int x, int y) { return Clear(c.At(x - ax, y - ay)); });
  EndStep(g);
  // The pasted cells are the selection now, ready to be moved on.
  s.rect = r;
  const size_t left_out = PasteDudes(g, c, ax, ay);
  if (left_out > 0) {
    game::Log(g, Plural(left_out, "dude was", "dudes were") + " left out: the dude table holds " +
                     std::to_string(kLastRecord) + " besides the player.");
  }
}

bool DropSelection(Game& g) {
  SelectionState& s = S(g);
  s.dragging = false;
  if (s.pasting) {
    s.pasting = false;
    return true;
  }
  if (!s.rect.Empty()) {
    s.rect = CellRect{};
    return true;
  }
  return false;
}

void SelectionOnEvent(Game& g, game::Event event) {
  SelectionState& s = S(g);
  if (event == game::Event::kMapLoaded) {
    // The rectangle was the old map's; the clipboard stays.
    s.rect = CellRect{};
    s.dragging = false;
    s.pasting = false;
  } else if (event == game::Event::kMapSizeChecked) {
    s.rect = InsideMap(g, s.rect);
  }
}

}  // namespace editor
