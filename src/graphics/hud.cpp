// The heads-up display (coins and lives) and the centre message.
#include <string>

#include "base/numeric.h"
#include "graphics/draw_internal.h"
#include "graphics/graphics.h"
#include "game/game.h"

namespace graphics {

void DrawHud(Game& g) {
  GfxState& s = g.gfx;
  const int32_t W = g.W(), H = g.H();
  if (s.HUDon) {
    const detail::Bounds screen = detail::ScreenBounds(g);
    for (int i = 0; i < 2; ++i) {
      const Rect& icon = s.DecalSrcRect[10 + i];
      detail::Sprite(g, s.SurfActor.get(), icon, i == 0 ? 10 : int64_t{W} - 100, 10, int64_t{icon.Right} - icon.Left,
                     int64_t{icon.Bottom} - icon.Top, false, screen);
    }
    DrawFontText(g, std::to_string(g.session.nCoins), 60, 22);
    DrawFontText(g, std::to_string(g.session.nLives), W - 50, 22);
  }
  if (!s.CenterText.empty()) {
    const int32_t x = base::Nearest32(W / 2.0 - static_cast<double>(s.CenterText.size()) * 8.0);
    const int32_t y = base::Nearest32(H / 2.0 - 10.0);
    DrawFontText(g, s.CenterText, x, y);
  }
}

void CountDownCenterText(Game& g) {
  // Runs on animation steps only, so a pause (which stops AnimCount) keeps
  // the message on screen.
  if (!game::AnimationStep(g)) return;
  GfxState& s = g.gfx;
  if (s.CenterTextLife >= 1) s.CenterTextLife -= 1;
  if (s.CenterTextLife == 0) s.CenterText.clear();
}

}  // namespace graphics
