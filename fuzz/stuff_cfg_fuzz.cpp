// Fuzzes the stuff.cfg reader with arbitrary bytes, then draws every dude
// kind, every particle kind and every decal kind with the rectangles it read,
// so that a rectangle that could make a blit read outside its sheet shows up
// under the address sanitizer. The screen is small: what is checked is where
// a rectangle meets the edges of its sheet and of the screen, and a small
// screen has every edge as near as a big one while each input copies far
// fewer pixels.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/graphics.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "game/game.h"
#include "shell/shell.h"

namespace {

// Two cells and a half across, not quite two down.
constexpr int32_t kScreenWidth = 160;
constexpr int32_t kScreenHeight = 120;

struct Harness {
  std::unique_ptr<platform::HeadlessHost> host;
  std::unique_ptr<Game> game;

  Harness() {
    platform::Options options;
    options.root = "/tmp";
    options.width = kScreenWidth;
    options.height = kScreenHeight;
    options.seed_given = true;
    std::string error;
    host = platform::CreateHeadlessPlatform(options, &error);
    if (!host) __builtin_trap();
    game = NewGame(&host->Get());
    Game& g = *game;
    g.gfx.ScreenWidth = kScreenWidth;
    g.gfx.ScreenHeight = kScreenHeight;
    // Files named by the seed corpus' tile lines, one of them twice.
    g.gfx.TexFileName[0] = "\\default\\tiles.bmp";
    g.gfx.TexFileName[2] = "\\default\\more.bmp";
    g.gfx.TexFileName[7] = "\\default\\tiles.bmp";
    auto sheet = [](int32_t w, int32_t h) {
      auto s = std::make_unique<platform::Surface>(w, h);
      s->Clear(0x7BEF);
      s->SetColorKey(true);
      return s;
    };
    g.gfx.SurfActor = sheet(200, 150);
    g.gfx.SurfPlayer = sheet(300, 130);
    g.gfx.SurfText = sheet(432, 40);
    // World pixel 0 at the screen's top left corner.
    g.map.camX = kScreenWidth / 2;
    g.map.camY = kScreenHeight / 2;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness h;
  Game& g = *h.game;
  graphics::ReadStuffConfig(g, std::string_view(reinterpret_cast<const char*>(data), size));

  graphics::GfxState& s = g.gfx;
  if (s.nextETP < 0 || s.nextETP > static_cast<int16_t>(s.SpecialTiles.size())) __builtin_trap();

  // Every dude kind at a few places around the screen edges: inside at the
  // top left, across the right and bottom edges, across the left edge and
  // across the top edge.
  const int16_t spots[4][2] = {{0, 0}, {2, 1}, {-1, 1}, {1, -1}};
  for (int k = 0; k <= 30; ++k) {
    actors::DudeInfo& d = g.dudes.Dude[k % 100 + 1];
    d.Kind = static_cast<int16_t>(k);
    d.X = spots[k % 4][0];
    d.Y = spots[k % 4][1];
    d.FineX = (k * 13) % world::kCellPixels;
    d.Speed = (k % 3) - 1;
  }
  g.dudes.nBaddies = 31;
  g.dudes.Dude[0].Kind = 15;
  g.player.AttackState = static_cast<int16_t>(size % 5);
  g.player.GoingRight = (size & 1) != 0;
  graphics::DrawDudes(g);

  for (int i = 0; i < 21; ++i) {
    // Columns 0..2 and rows 0..1: the last of each across the screen's edge.
    s.FXCell[i] = platform::Rect{i % 3, i % 2, i % 3, i % 2};
    s.FXKind[i] = static_cast<int16_t>(i);
  }
  s.nFX = 21;
  for (int i = 0; i < 51; ++i) {
    // Columns -1..2 and rows -1..1: across every edge.
    s.DecalCell[i] = platform::Rect{i % 4 - 1, i % 3 - 1, 0, 0};
    s.DecalKind[i] = static_cast<int16_t>(i);
  }
  s.nDecals = 51;
  graphics::DrawDecals(g);
  graphics::DrawFX(g);
  s.HUDon = true;
  graphics::DrawHud(g);
  graphics::PrintBitmapText(g, "FUZZ !?,.", -1, -1, false);
  return 0;
}
