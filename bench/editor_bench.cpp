// The editor's flood fill over the whole largest map, as Ctrl+Shift and a
// right click run it: the region found, every cell noted in the history and
// painted as a click paints it, the cell edges worked out once, the step
// closed. The goal is one frame (16 ms).
//
// Fill500/layer:back     500 x 500 cells of the back layer: the tile alone.
// Fill500/layer:middle   the middle layer with the game's own stuff.cfg: the
//                        tile, the clip and the item of every cell, its tile
//                        rules looked up, and the cell edges of the map.
// Paste500               a 500 x 500 clipboard pasted over the whole map:
//                        every cell noted and written, one step.
#include <benchmark/benchmark.h>

#include "bench_game.h"

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor/paint.h"
#include "editor/selection.h"
#include "graphics/graphics.h"
#include "platform/keymap.h"
#include "world/numbers.h"
#include "world/world.h"

namespace {

void Fill500(benchmark::State& state) {
  BenchGame bench("");
  Game& g = *bench.game;
  graphics::LoadStuffConfig(g);
  g.map.X_MAX = g.map.Y_MAX = world::kMaxMapIndex;
  world::UpdateCellEdges(g);
  g.editor.PopularLayer = static_cast<int16_t>(state.range(0));
  g.editor.PopularClip = world::kClipSolid;
  int32_t tile = 1;
  int64_t cells = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The history of the last round is dropped, so that every round pays
    // for its own step only.
    editor::ClearHistory(g);
    tile = 3 - tile;
    g.editor.PopularTex = tile;
    state.ResumeTiming();
    cells = editor::FillRegion(g, 250, 250, platform::kCtrlBit | platform::kShiftBit);
  }
  if (cells != int64_t{world::kGridSize} * world::kGridSize) state.SkipWithError("the fill missed cells");
  state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(Fill500)->ArgName("layer")->Arg(-1)->Arg(0)->Unit(benchmark::kMillisecond);

void Paste500(benchmark::State& state) {
  BenchGame bench("");
  Game& g = *bench.game;
  g.map.X_MAX = g.map.Y_MAX = world::kMaxMapIndex;
  for (int y = 0; y <= world::kMaxMapIndex; ++y) {
    for (int x = 0; x <= world::kMaxMapIndex; ++x) {
      g.map.TexBack(x, y) = (x + y) % 200;
      g.map.Clip(x, y) = g.map.ClipOrig(x, y) = static_cast<int16_t>((x * y) % 3);
    }
  }
  world::UpdateCellEdges(g);
  g.editor.Selection.rect = editor::Span(0, 0, world::kMaxMapIndex, world::kMaxMapIndex);
  editor::CopySelection(g);
  for (auto _ : state) {
    state.PauseTiming();
    // The history of the last round is dropped, and the map made to differ
    // from the clipboard in every cell.
    editor::ClearHistory(g);
    for (int y = 0; y <= world::kMaxMapIndex; ++y)
      for (int x = 0; x <= world::kMaxMapIndex; ++x) g.map.TexBack(x, y) += 1;
    state.ResumeTiming();
    editor::PlacePaste(g, 0, 0);
  }
}
BENCHMARK(Paste500)->Unit(benchmark::kMillisecond);

}  // namespace
