// One frame's update of the dudes in the worst case the game allows, to set
// beside DrawWorstCase (the drawing pass of a frame): the update should cost
// at most a tenth of it.
//
// UpdateWorstCase: the game update of a frame (spawn ring and re-arm ring, removal of a far dude, the motion pass, the
// collision pass over every dude, the camera, the contact pass) with the
// table full: 100 dudes of mixed kinds (walkers, resting and sliding shells,
// bodies, mushrooms, a chain) crowded around the camera so that many pairs
// touch, on a map whose every cell is solid ground, a wall or a platform and
// a Monster cell (so the spawn ring tries every cell it passes). Bodies
// burst and the table changes during a frame, so each iteration starts from
// the same saved table: the copy of 101 records is part of the time.
#include <benchmark/benchmark.h>

#include "bench_game.h"

#include <memory>
#include <string>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "player/player.h"
#include "shell/shell.h"
#include "world/world.h"

namespace {

struct UpdateScene : BenchGame {
  actors::DudeTable start;

  UpdateScene() {
    Game& g = *game;

    // Rows of solid ground every fourth row with gaps, walls standing on
    // them, platforms in the rows between; every cell a Monster cell.
    world::MapState& m = g.map;
    m.X_MAX = 120;
    m.Y_MAX = 120;
    for (int c = 0; c <= m.X_MAX; ++c) {
      for (int r = 0; r <= m.Y_MAX; ++r) {
        int16_t clip = world::kClipEmpty;
        if (r % 4 == 3 && c % 9 != 0) clip = world::kClipSolid;
        if (r % 4 == 2 && c % 7 == 0) clip = world::kClipSolid;
        if (r % 4 == 1 && c % 2 == 0) clip = world::kClipPlatform;
        m.Clip(c, r) = clip;
        m.ItemStatus(c, r) = world::kItemMonster;
        m.ItemInfo(c, r) = "pulvik";
      }
    }
    world::UpdateCellEdges(g);
    m.camX = 60 * world::kCellPixels + 23;
    m.camY = 60 * world::kCellPixels + 41;

    // The sprite sizes of the game's own stuff.cfg: one cell, the big
    // player forms two cells tall.
    for (int k = 0; k < actors::kDudeKinds; ++k) g.gfx.DudeSrcRect[k] = platform::Rect{0, 0, 64, 64};
    for (int16_t k : {actors::kBigPlayer, actors::kBatPlayer, actors::kMalletPlayer}) {
      g.gfx.DudeSrcRect[k] = platform::Rect{0, 0, 64, 128};
    }

    g.clock.mlngElapsed = 40;  // the longest frame: the largest steps
    g.clock.FrameScale = 40 / 63.0;
    g.clock.AnimCount = 1;     // an animation step: chain heads may lunge
    g.clock.LastAC = 0;

    actors::DudeTable& t = g.dudes;
    const int left = 60 - 6, top = 60 - 5;
    actors::DudeInfo& p = t.Dude[0];
    p.Kind = actors::kBigPlayer;
    p.X = 60;
    p.Y = 60;
    p.Speed = 1;
    p.FromX = -1;
    p.FromY = -1;
    // A chain first (links 1..4, head 5), then 95 others of mixed kinds.
    actors::CreateDude(g, 58, 57, actors::kChainHead, actors::kCreateForced);
    static const int16_t kKinds[] = {actors::kPulvik,      actors::kGreenTessle, actors::kRedTessle,
                                     actors::kGreenShell,  actors::kRedShell,    actors::kGreenSlider,
                                     actors::kRedSlider,   actors::kBody,        actors::kGreenShroom,
                                     actors::kRedShroom,   actors::kPButton,     actors::kDramok};
    for (int i = t.nBaddies + 1; i <= 100; ++i) {
      actors::DudeInfo& d = t.Dude[i];
      d.Kind = kKinds[i % 12];
      d.X = static_cast<int16_t>(left + i % 12);
      d.Y = static_cast<int16_t>(top + (i / 12) % 10);
      d.FromX = d.X;
      d.FromY = d.Y;
      d.FineX = (i * 17) % world::kCellPixels;
      d.FineY = (i * 29) % world::kCellPixels;
      d.Speed = (i % 2) ? 1.5 : -1.5;
      d.Fall = (i % 3) - 1.0;
      if (d.Kind == actors::kBody) {
        // Coming down onto solid ground, away from its gaps: it bursts.
        while (d.Y % 4 != 1) ++d.Y;
        while (d.X % 9 == 0 || (d.X + 1) % 9 == 0) ++d.X;
        d.FineY = 60;
        d.Fall = 2;
      }
      d.StoreOld();
    }
    t.nBaddies = 100;
    start = t;
  }

  // The update steps of a game frame that concern the dudes, in the
  // frame's order.
  void Update() {
    Game& g = *game;
    g.dudes = start;
    g.player.HasShell = 0;
    shell::GameUpdate(g);
    g.map.camX = 60 * world::kCellPixels + 23;
    g.map.camY = 60 * world::kCellPixels + 41;
  }
};

void UpdateWorstCase(benchmark::State& state) {
  static UpdateScene scene;
  // What one frame of the scene does: bodies burst, dudes knocked over by
  // shells, dudes left at the end of the frame.
  auto& plays = scene.game->audio.PlayCount;
  const uint32_t squish = plays[static_cast<size_t>(audio::Sfx::kSquish)];
  const uint32_t bop = plays[static_cast<size_t>(audio::Sfx::kBop)];
  scene.Update();
  state.counters["bursts"] = plays[static_cast<size_t>(audio::Sfx::kSquish)] - squish;
  state.counters["knocked"] = plays[static_cast<size_t>(audio::Sfx::kBop)] - bop;
  state.counters["dudes_after"] = scene.game->dudes.nBaddies;
  for (auto _ : state) {
    scene.Update();
    benchmark::DoNotOptimize(scene.game->dudes.Dude.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(UpdateWorstCase)->Unit(benchmark::kMicrosecond);

}  // namespace
