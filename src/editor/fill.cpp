// The flood fill: Ctrl+Shift and a right click paint the brush into every
// cell of the map reached from the clicked one through its four neighbours
// while they hold the clicked cell's value in the brush's layer. The region
// is found first (an explicit stack, so a 500 x 500 map needs no deep
// recursion), then painted cell by cell as a click paints, and the cell
// edges and the blood are seen to once at the end.
#include <algorithm>
#include <utility>
#include <vector>

#include "actors/actors.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/paint.h"
#include "game/game.h"
#include "graphics/gfx_state.h"
#include "graphics/graphics.h"
#include "world/numbers.h"
#include "world/world.h"

namespace editor {
namespace {

// What makes two cells alike for the fill: the tile of the layer, and on
// the middle layer the clip and the item status too (a coin block and a
// plain block of the same tile are different things to a level maker).
struct Value {
  int32_t tile = 0;
  int16_t clip = 0;
  int16_t item = 0;
  bool operator==(const Value&) const = default;
};

}  // namespace

int64_t FillRegion(Game& g, int x0, int y0, int16_t shift) {
  const int16_t layer = g.editor.PopularLayer;
  if (layer < -1 || layer > 1 || !world::InMap(g, x0, y0) || BrushLayerHidden(g)) return 0;
  world::MapState& m = g.map;
  const int w = std::clamp<int>(m.X_MAX, 0, world::kMaxMapIndex) + 1;
  const int h = std::clamp<int>(m.Y_MAX, 0, world::kMaxMapIndex) + 1;
  // The grids are rows of kGridSize cells.
  const int32_t* tiles = (layer == -1 ? m.TexBack : layer == 1 ? m.TexFront : m.TexMiddle).Data();
  const int16_t* clips = m.Clip.Data();
  const int16_t* items = m.ItemStatus.Data();
  auto value = [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * world::kGridSize + static_cast<size_t>(x);
    return layer == 0 ? Value{tiles[i], clips[i], items[i]} : Value{tiles[i], 0, 0};
  };

  // The region: `in` marks the cells found, numbered y * w + x.
  const Value target = value(x0, y0);
  std::vector<uint8_t> in(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  std::vector<int32_t> stack;
  int64_t count = 0;
  auto reach = [&](int x, int y) {
    const size_t k = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    if (in[k] || !(value(x, y) == target)) return;
    in[k] = 1;
    stack.push_back(static_cast<int32_t>(k));
  };
  // The row's neighbours are taken last, so that the search runs along the
  // rows, the way the grids lie in memory.
  reach(x0, y0);
  while (!stack.empty()) {
    const int32_t k = stack.back();
    stack.pop_back();
    count += 1;
    const int x = k % w, y = k / w;
    if (y > 0) reach(x, y - 1);
    if (y + 1 < h) reach(x, y + 1);
    if (x > 0) reach(x - 1, y);
    if (x + 1 < w) reach(x + 1, y);
  }

  // Painted row by row: noting and painting read and write nine grids, and
  // in the grids' own order each cell's values come from the same few
  // memory lines as its neighbours'.
  BeginStep(g);
  ExpectCells(g, static_cast<size_t>(count));
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = in.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) {
      if (!row[x]) continue;
      NoteCell(g, x, y);
      PutBrush(g, x, y, shift);
    }
  }
  if (layer == 0) {
    if (BrushKnocksOff(g)) {
      KnockOffDecals(g, [&](int x, int y) { return x < w && y < h && in[static_cast<size_t>(y) * w + x]; });
    }
    world::UpdateCellEdges(g);
  }
  EndStep(g);
  g.map.ChangeMade = true;
  return count;
}

void KnockOffDecals(Game& g, const std::function<bool(int, int)>& cleared) {
  const graphics::GfxState& s = g.gfx;
  const int last = std::min<int>({s.nDecals - 1, s.DecalLimit, graphics::kDecalPool - 1});
  std::vector<std::pair<int, int>> cells;
  for (int d = 0; d <= last; ++d) {
    if (s.DecalKind[static_cast<size_t>(d)] == graphics::kRemovedDecal) continue;
    const platform::Rect& c = s.DecalCell[static_cast<size_t>(d)];
    for (const int x : {c.Left, c.Right}) {
      for (const int y : {c.Top, c.Bottom}) {
        if (world::InMap(g, x, y) && cleared(x, y)) cells.emplace_back(x, y);
      }
    }
  }
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  for (const auto& [x, y] : cells) actors::BumpCell(g, x, y, true);
}

}  // namespace editor
