// Particles and decals. Their motion, landing and creation arrive with the
// effects; drawing them is already here, so the world pass is complete.
#include <algorithm>

#include "graphics/draw_internal.h"
#include "graphics/graphics.h"
#include "shell/game.h"
#include "world/world.h"

namespace graphics {

namespace {

// The size a decal of a kind is clipped with on screen (the HUD icons 10 and
// 11 and kinds beyond the table use their own rectangle's size).
void DecalClipSize(int16_t kind, const Rect& src, int64_t& w, int64_t& h) {
  if (kind == 0 || kind == 21 || kind == 22) {
    w = 64, h = 64;
  } else if ((kind >= 1 && kind <= 3) || (kind >= 12 && kind <= 14)) {
    w = 64, h = 32;
  } else if ((kind >= 4 && kind <= 9) || (kind >= 15 && kind <= 20)) {
    w = 32, h = 32;
  } else {
    w = int64_t{src.Right} - src.Left;
    h = int64_t{src.Bottom} - src.Top;
  }
}

// Screen corner of a pool rectangle held as cells plus offsets.
void PoolCorner(const Game& g, const Rect& cell, const Rect& fine, int64_t& x, int64_t& y) {
  x = world::ScreenX(g, cell.Left * 64.0 + fine.Left);
  y = world::ScreenY(g, cell.Top * 64.0 + fine.Top);
}

}  // namespace

void MoveFX(Game&) {}

void SpawnFX(Game&, int16_t, int16_t, double, double, double, double, int16_t) {}

void DrawDecals(Game& g) {
  GfxState& s = g.gfx;
  const detail::Bounds screen = detail::ScreenBounds(g);
  const int last = std::min<int>(s.DecalLimit, kDecalPool - 1);
  for (int d = 0; d < s.nDecals && d <= last; ++d) {
    const int16_t kind = s.DecalKind[d];
    if (kind < 0 || kind >= static_cast<int>(s.DecalSrcRect.size())) continue;  // -1: removed
    const Rect& src = s.DecalSrcRect[kind];
    int64_t x = 0, y = 0, w = 0, h = 0;
    PoolCorner(g, s.DecalCell[d], s.DecalFine[d], x, y);
    DecalClipSize(kind, src, w, h);
    detail::Sprite(g, s.SurfActor.get(), src, x, y, w, h, false, screen);
  }
}

void DrawFX(Game& g) {
  GfxState& s = g.gfx;
  const detail::Bounds screen = detail::ScreenBounds(g);
  const int live = std::min<int>(s.nFX, kMaxFX + 1);
  const int anim = ((g.shell.AnimCount % 4) + 4) % 4;
  for (int i = 0; i < live; ++i) {
    const int16_t kind = s.FXKind[i];
    if (kind < 0 || kind >= static_cast<int>(s.FXSrcRect.size())) continue;
    const Rect& base = s.FXSrcRect[kind];
    int64_t left = base.Left, top = base.Top, size = 32;
    if (kind == 5) {
      // The coin out of a box: two 64-pixel frames.
      size = 64;
      if (anim == 1 || anim == 3) left += 64;
    } else {
      // Four 32-pixel frames in a 2 x 2 block.
      left += (anim % 2) * 32;
      top += (anim / 2) * 32;
      if (kind == 0 && (g.shell.FINEAnimCount == 2 || g.shell.FINEAnimCount == 3)) {
        left += 128;
        top += 128;
      }
    }
    const auto narrow = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    const Rect src{narrow(left), narrow(top), narrow(left + size), narrow(top + size)};
    int64_t x = 0, y = 0;
    PoolCorner(g, s.FXCell[i], s.FXFine[i], x, y);
    detail::Sprite(g, s.SurfActor.get(), src, x, y, size, size, false, screen);
  }
}

}  // namespace graphics
