// Test play of the largest map: what Ctrl+T and Esc cost in the editor.
//
// The map: 500 x 500 cells, every cell of the three layers holding a tile,
// a solid floor every fifth row with a monster cell on every other cell of
// it, an item text on each (the grids as full as a map can make them).
//
// TestPlaySnapshot500   the snapshot taken and put back: every grid of the
//                       map copied out and in, the dudes, the player, the
//                       session, the particles and decals, the music.
// TestPlayInAndOut500   Ctrl+T and Esc whole: the snapshot, the map made
//                       ready for play (live grids, cell edges, spawn flags,
//                       the player at its door, the monsters near it out),
//                       and the way back.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_game.h"

#include "actors/dude_kinds.h"
#include "game/game.h"
#include "input/input_state.h"
#include "shell/shell_state.h"
#include "shell/test_play.h"
#include "world/numbers.h"
#include "world/world.h"

namespace {

struct FullMap : BenchGame {
  FullMap() {
    Game& g = *game;
    world::MapState& m = g.map;
    m.X_MAX = world::kMaxMapIndex;
    m.Y_MAX = world::kMaxMapIndex;
    for (int c = 0; c <= m.X_MAX; ++c) {
      for (int r = 0; r <= m.Y_MAX; ++r) {
        m.TexBack(c, r) = world::MakeTile(0, (c * 3 + r) % world::kTilesPerSheet);
        m.TexMiddle(c, r) = m.TexMiddleOrig(c, r) = world::MakeTile(1, (c + r * 7) % world::kTilesPerSheet);
        m.TexFront(c, r) = world::MakeTile(2, (c * 11 + r * 13) % world::kTilesPerSheet);
        if (r % 5 == 0) m.Clip(c, r) = m.ClipOrig(c, r) = world::kClipSolid;
        if (r % 5 == 4 && c % 2 == 0) {
          m.ItemStatus(c, r) = world::kItemMonster;
          m.ItemInfo(c, r) = "pulvik";
        }
      }
    }
    m.ItemStatus(250, 249) = world::kItemDoor;
    m.ItemInfo(250, 249) = "start";
    world::UpdateCellEdges(g);
    g.session.EditMode = true;
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
  }
};

FullMap& Map() {
  static FullMap map;
  return map;
}

void TestPlaySnapshot500(benchmark::State& state) {
  Game& g = *Map().game;
  for (auto _ : state) {
    auto snapshot = shell::TakeSnapshot(g);
    shell::RestoreSnapshot(g, *snapshot);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(TestPlaySnapshot500)->Unit(benchmark::kMillisecond);

void TestPlayInAndOut500(benchmark::State& state) {
  Game& g = *Map().game;
  for (auto _ : state) {
    shell::StartTestPlay(g, false);
    if (!g.session.TestPlay) state.SkipWithError("the test did not start");
    shell::EndTestPlay(g);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(TestPlayInAndOut500)->Unit(benchmark::kMillisecond);

}  // namespace
