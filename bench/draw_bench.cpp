// One whole drawing pass of the world in the worst case the game allows,
// against a plain copy of the same number of pixels.
//
// DrawWorstCase: a 1024 x 768 screen full of cells whose back, middle and
// front layers all hold tiles (some of them scrolling) and which are all
// coins; 100 dudes and the armed player on screen; 35 particles and the full
// ring of 401 decals on screen; the HUD and a centre message.
// DrawWorstCaseOwnSheets: the same scene drawn from the game's own sheets and
// stuff.cfg (as built into default/), where DrawWorstCase uses noise-keyed
// sheets with made-up sprite rectangles.
// MemcpySamePixels: the yardstick. As many pixels as the pass writes, copied
// in the pass's shape: 64-pixel rows out of a tile sheet into a 1024 x 768
// screen that stays in cache, as the tile blits do.
// MemcpySamePixelsOneBlock: the same number of pixels as one block copy (12 MB
// from main memory: slower, and so a flattering yardstick).
// All report pixels per second, so their ratio is the pass's cost over a
// straight copy.
// DrawWorstCase/kernel:NAME and DrawWorstCaseOwnSheets/kernel:NAME: the same
// passes with the keyed copy made by a narrower form than the processor's
// best (what a processor without the wider instructions would get).
// OverviewWholeMap500/first and /kept: the editor's overview (Tab) of a
// 500 x 500 map whose three layers hold every tile of three sheets and
// which has a mark on every other cell of every fifth row, drawn whole on
// the 1024 x 768 screen: the first draw (every tile shrunk anew) and the
// draws after it (the shrunk tiles kept). Goal: under 8 ms. Their counters:
// draw_cpu_ms, the draw's processor time (the first draw's alone, without
// forgetting the tiles before it), and per_DrawWorstCase, that time over
// one DrawWorstCase pass's processor time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>

#include "bench_game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/overview.h"
#include "graphics/draw_internal.h"
#include "graphics/graphics.h"
#include "graphics/map_picture.h"
#include "input/control_states.h"
#include "platform/headless/headless.h"
#include "platform/keyed_copy.h"
#include "platform/platform.h"
#include "game/game.h"
#include "world/world.h"

namespace {

using platform::Rect;
using platform::Surface;

// A sheet with a picture in every 64 x 64 cell: mostly opaque with a
// scattering of transparent (black) pixels, as drawn art has.
std::unique_ptr<Surface> ArtSheet(int32_t w, int32_t h, uint16_t seed) {
  auto s = std::make_unique<Surface>(w, h);
  for (int32_t y = 0; y < h; ++y) {
    uint16_t* row = s->Row(y);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t v = static_cast<uint32_t>(x * 7 + y * 13 + seed) * 2654435761u;
      row[x] = (v >> 28) < 3 ? 0 : static_cast<uint16_t>((v >> 8) | 1);
    }
  }
  s->SetColorKey(true);
  return s;
}

struct WorstCase : BenchGame {

  explicit WorstCase(bool own_sheets) : BenchGame(own_sheets ? "" : "/tmp") {
    Game& g = *game;
    if (own_sheets) {
      std::string error;
      if (!graphics::InitSurfaces(g, &error)) {
        std::fprintf(stderr, "DrawWorstCaseOwnSheets: %s\n", error.c_str());
        std::abort();
      }
      graphics::LoadStuffConfig(g);
      static const char* const kSheets[] = {"ground.bmp", "blocks.bmp", "scenery.bmp"};
      for (int slot = 0; slot < 3; ++slot) {
        if (graphics::AddTexture(g, std::string("\\default\\") + kSheets[slot], static_cast<int16_t>(slot)) != slot) {
          std::fprintf(stderr, "DrawWorstCaseOwnSheets: cannot load %s\n", kSheets[slot]);
          std::abort();
        }
      }
    } else {
      NoiseSheets();
    }
    Scene();
  }

  void NoiseSheets() {
    Game& g = *game;
    graphics::GfxState& s = g.gfx;

    s.SurfActor = ArtSheet(640, 640, 1);
    s.SurfEdit2 = ArtSheet(64, 400, 2);
    s.SurfText = ArtSheet(432, 40, 3);
    s.SurfPlayer = ArtSheet(640, 256, 4);
    for (int slot = 0; slot < 3; ++slot) {
      s.TexFileName[slot] = "\\default\\sheet" + std::to_string(slot) + ".bmp";
      s.TexSurf[slot] = ArtSheet(640, 1600, static_cast<uint16_t>(10 + slot));
      s.TexDesc[slot] = Rect{0, 0, 640, 1600};
    }
    for (int tile = 0; tile < world::kTilesPerSheet; tile += 7) s.Behaviour(1, tile) = 200;  // scrolling
    for (int tile = 3; tile < world::kTilesPerSheet; tile += 7) s.Behaviour(2, tile) = 100;  // animated
    // Sprite rectangles: dudes 64 wide, 64 or 128 tall; the player's forms.
    for (int k = 0; k <= 30; ++k) s.DudeSrcRect[k] = Rect{0, (k % 4) * 64, 64, (k % 4) * 64 + (k % 3 == 0 ? 128 : 64)};
    s.DudeSrcRect[15] = Rect{0, 0, 64, 128};
    for (int k = 0; k <= 20; ++k) s.FXSrcRect[k] = Rect{0, 384, 32, 416};
    s.FXSrcRect[5] = Rect{256, 384, 320, 448};
    for (int k = 0; k <= 50; ++k) s.DecalSrcRect[k] = Rect{320, 384, 384, 448};
    s.DecalSrcRect[10] = Rect{0, 576, 32, 608};
    s.DecalSrcRect[11] = Rect{64, 576, 96, 608};
  }

  // The map, the camera, the dudes, particles, decals and the HUD.
  void Scene() {
    Game& g = *game;
    graphics::GfxState& s = g.gfx;
    world::MapState& m = g.map;
    m.X_MAX = 120;
    m.Y_MAX = 120;
    for (int c = 0; c <= m.X_MAX; ++c) {
      for (int r = 0; r <= m.Y_MAX; ++r) {
        m.TexBack(c, r) = world::MakeTile(0, (c * 3 + r) % world::kTilesPerSheet);
        m.TexMiddle(c, r) = world::MakeTile(1, (c + r * 5) % world::kTilesPerSheet);
        m.TexFront(c, r) = world::MakeTile(2, (c * 11 + r) % world::kTilesPerSheet);
        m.Clip(c, r) = world::kClipCoin;
      }
    }
    world::UpdateCellEdges(g);
    // Between cell boundaries, so partial cells line every edge.
    m.camX = 60 * world::kCellPixels + 23;
    m.camY = 60 * world::kCellPixels + 41;
    g.clock.AnimCount = 1;
    g.clock.SineOfTheTimes = 40;
    g.clock.FrameScale = 0;  // nothing is bumping

    // The player (armed, walking) and 100 dudes spread over the screen.
    const int left_cell = m.camX / world::kCellPixels - 8, top_cell = m.camY / world::kCellPixels - 6;
    actors::DudeInfo& p = g.dudes.Dude[0];
    p.Kind = 15;
    p.X = static_cast<int16_t>(left_cell + 8);
    p.Y = static_cast<int16_t>(top_cell + 5);
    p.Speed = 1;
    static const int16_t kKinds[] = {1, 2, 3, 7, 8, 9, 10, 11, 12, 18, 21, 4, 5, 6};
    for (int i = 1; i <= 100; ++i) {
      actors::DudeInfo& d = g.dudes.Dude[i];
      d.Kind = kKinds[i % 14];
      d.X = static_cast<int16_t>(left_cell + i % 16);
      d.Y = static_cast<int16_t>(top_cell + (i / 16) * 2);
      d.FineX = (i * 17) % world::kCellPixels;
      d.FineY = (i * 29) % world::kCellPixels;
      d.Speed = (i % 2) ? 1.5 : -1.5;
    }
    g.dudes.nBaddies = 100;

    // Every particle and every decal on screen.
    for (int i = 0; i < 35; ++i) {
      s.FXCell[i] = Rect{left_cell + 1 + i % 15, top_cell + 1 + i / 15, left_cell + 1 + i % 15, top_cell + 1 + i / 15};
      s.FXFine[i] = Rect{(i * 9) % world::kCellPixels, (i * 23) % world::kCellPixels, 0, 0};
      s.FXKind[i] = static_cast<int16_t>(i % 8);
    }
    s.nFX = 35;
    for (int i = 0; i < 401; ++i) {
      s.DecalCell[i] = Rect{left_cell + 1 + i % 16, top_cell + 1 + (i / 16) % 12, 0, 0};
      s.DecalFine[i] = Rect{(i * 13) % world::kCellPixels, (i * 31) % world::kCellPixels, 0, 0};
      int16_t kind = static_cast<int16_t>(i % 23);
      if (kind == 10 || kind == 11) kind = 0;
      s.DecalKind[i] = kind;
    }
    s.nDecals = 401;
    s.curDecal = 0;

    s.HUDon = true;
    g.session.nCoins = 123;
    g.session.nLives = 3;
    s.CenterText = "GAME PAUSED";
  }

  // The drawing pass of a frame, in its order, as far as the world goes.
  void Pass() {
    Game& g = *game;
    graphics::DrawBackground(g);
    world::ClampCamera(g);
    world::ComputeVisibleCells(g);
    graphics::DrawBackAndMiddle(g);
    graphics::DrawDecals(g);
    graphics::DrawDudes(g);
    graphics::DrawFX(g);
    graphics::DrawFront(g);
    graphics::DrawHud(g);
  }

  uint64_t PixelsOfOnePass() {
    graphics::detail::PixelsDrawn() = 0;
    Pass();
    return graphics::detail::PixelsDrawn();
  }
};

WorstCase& NoiseScene() {
  static WorstCase scene(false);
  return scene;
}

WorstCase& OwnScene() {
  static WorstCase scene(true);
  return scene;
}

void RunPass(benchmark::State& state, WorstCase& scene) {
  const uint64_t pixels = scene.PixelsOfOnePass();
  for (auto _ : state) {
    scene.Pass();
    benchmark::DoNotOptimize(scene.game->display().Back().Pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixels));
  state.counters["pixels"] = static_cast<double>(pixels);
}

void DrawWorstCase(benchmark::State& state) { RunPass(state, NoiseScene()); }
BENCHMARK(DrawWorstCase)->Unit(benchmark::kMicrosecond);

void DrawWorstCaseOwnSheets(benchmark::State& state) { RunPass(state, OwnScene()); }
BENCHMARK(DrawWorstCaseOwnSheets)->Unit(benchmark::kMicrosecond);

// The passes again with each narrower form of the keyed copy.
void RunPassWith(benchmark::State& state, WorstCase& scene, platform::CopyKernel kernel) {
  const platform::CopyKernel was = platform::ActiveCopyKernel();
  platform::UseCopyKernel(kernel);
  RunPass(state, scene);
  platform::UseCopyKernel(was);
}

const bool kNarrowerKernels = [] {
  using platform::CopyKernel;
  for (CopyKernel k : {CopyKernel::kAvx2, CopyKernel::kSse2, CopyKernel::kScalar}) {
    if (k >= platform::BestCopyKernel() || !platform::CopyKernelSupported(k)) continue;
    const std::string suffix = std::string("/kernel:") + platform::CopyKernelName(k);
    benchmark::RegisterBenchmark(("DrawWorstCase" + suffix).c_str(),
                                 [k](benchmark::State& state) { RunPassWith(state, NoiseScene(), k); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("DrawWorstCaseOwnSheets" + suffix).c_str(),
                                 [k](benchmark::State& state) { RunPassWith(state, OwnScene(), k); })
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

void MemcpySamePixels(benchmark::State& state) {
  const uint64_t pixels = NoiseScene().PixelsOfOnePass();
  constexpr int kRow = 64, kSheetW = 640, kSheetH = 1600, kScreenW = 1024, kScreenH = 768;
  std::vector<uint16_t> sheet(static_cast<size_t>(kSheetW) * kSheetH, 0x1234);
  std::vector<uint16_t> screen(static_cast<size_t>(kScreenW) * kScreenH, 0);
  const uint64_t rows = pixels / kRow;
  for (auto _ : state) {
    // Walk the screen in 64 x 64 cells and the sheet in 64 x 64 tiles, one
    // 64-pixel row at a time.
    int sx = 0, sy = 0, dx = 0, dy = 0, line = 0;
    for (uint64_t r = 0; r < rows; ++r) {
      std::memcpy(&screen[static_cast<size_t>(dy + line) * kScreenW + dx],
                  &sheet[static_cast<size_t>(sy + line) * kSheetW + sx], kRow * sizeof(uint16_t));
      if (++line == kRow) {
        line = 0;
        if ((sx += kRow) == kSheetW) sx = 0, sy = (sy + kRow) % kSheetH;
        if ((dx += kRow) == kScreenW) dx = 0, dy = (dy + kRow) % kScreenH;
      }
    }
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rows * kRow));
  state.counters["pixels"] = static_cast<double>(rows * kRow);
}
BENCHMARK(MemcpySamePixels)->Unit(benchmark::kMicrosecond);

void MemcpySamePixelsOneBlock(benchmark::State& state) {
  const uint64_t pixels = NoiseScene().PixelsOfOnePass();
  std::vector<uint16_t> from(pixels, 0x1234), to(pixels, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), pixels * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pixels));
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(MemcpySamePixelsOneBlock)->Unit(benchmark::kMicrosecond);

// ---- The editor's overview of the largest map.

struct WholeMap : BenchGame {
  WholeMap() {
    Game& g = *game;
    graphics::GfxState& s = g.gfx;
    for (int slot = 0; slot < 3; ++slot) {
      s.TexFileName[slot] = "\\default\\sheet" + std::to_string(slot) + ".bmp";
      s.TexSurf[slot] = ArtSheet(640, 1600, static_cast<uint16_t>(20 + slot));
      s.TexDesc[slot] = Rect{0, 0, 640, 1600};
    }
    s.SurfEdit2 = ArtSheet(64, 400, 2);
    world::MapState& m = g.map;
    m.X_MAX = world::kMaxMapIndex;
    m.Y_MAX = world::kMaxMapIndex;
    for (int c = 0; c <= m.X_MAX; ++c) {
      for (int r = 0; r <= m.Y_MAX; ++r) {
        m.TexBack(c, r) = world::MakeTile(0, (c * 3 + r) % world::kTilesPerSheet);
        m.TexMiddle(c, r) = world::MakeTile(1, (c + r * 7) % world::kTilesPerSheet);
        m.TexFront(c, r) = world::MakeTile(2, (c * 11 + r * 13) % world::kTilesPerSheet);
        if (r % 5 == 4 && c % 2 == 0) m.ItemStatus(c, r) = static_cast<int16_t>(1 + (c / 2) % 5);
      }
    }
    m.BGColor = 0x1234;
    m.camX = 16000;
    m.camY = 16000;
    g.map.MapName = "big.qgm";
    input::Redirect(g, input::state::kOverview);
  }
  void Draw() { editor::DrawOverview(*game); }
};

WholeMap& BigMap() {
  static WholeMap map;
  return map;
}

// The thread's processor time in microseconds: on a machine shared with
// other work it is what the code itself costs.
double CpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// One DrawWorstCase pass, in microseconds of processor time: the best mean
// of a few batches.
double WorstCasePassUs() {
  static const double us = [] {
    WorstCase& scene = NoiseScene();
    double best = 1e300;
    for (int batch = 0; batch < 5; ++batch) {
      const double start = CpuUs();
      for (int i = 0; i < 20; ++i) scene.Pass();
      best = std::min(best, (CpuUs() - start) / 20);
    }
    return best;
  }();
  return us;
}

void RunOverview(benchmark::State& state, bool first) {
  WholeMap& map = BigMap();
  map.Draw();  // the first of all draws may meet a cold cache of the machine: not counted
  double total_us = 0;
  for (auto _ : state) {
    if (first) graphics::ForgetShrunkTiles(*map.game);
    const double start = CpuUs();
    map.Draw();
    total_us += CpuUs() - start;
    benchmark::DoNotOptimize(map.game->display().Back().Pixels().data());
    benchmark::ClobberMemory();
  }
  const double mean_us = total_us / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["draw_cpu_ms"] = mean_us / 1000;
  state.counters["per_DrawWorstCase"] = mean_us / WorstCasePassUs();
}

void OverviewWholeMap500First(benchmark::State& state) { RunOverview(state, true); }
BENCHMARK(OverviewWholeMap500First)->Name("OverviewWholeMap500/first")->Unit(benchmark::kMillisecond);

void OverviewWholeMap500Kept(benchmark::State& state) { RunOverview(state, false); }
BENCHMARK(OverviewWholeMap500Kept)->Name("OverviewWholeMap500/kept")->Unit(benchmark::kMillisecond);

}  // namespace
