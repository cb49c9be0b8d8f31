// Particles and decals: their motion, their creation and their drawing.
// Particles live in a small pool kept contiguous (a removed one makes the
// later ones move down); blood that lands becomes a decal in a ring that
// overwrites its oldest marks.
#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "base/numeric.h"
#include "graphics/draw_internal.h"
#include "graphics/graphics.h"
#include "game/game.h"
#include "world/world.h"

namespace graphics {

namespace {

constexpr int kCell = world::kCellPixels;
constexpr int kParticleSize = 32;      // a particle's box; SpawnFX scatters it by up to this much
constexpr int kCoinSize = 64;          // the box coin's box
constexpr double kFXGravity = 0.5;     // added to the downward speed per frame at FrameScale 1
constexpr double kPixelsPerUnit = 10;  // one unit of speed is 10 pixels a frame
constexpr double kCoinGone = 1;        // a box coin falling faster than this is gone
constexpr double kBounceFrom = 1;      // debris falling at least this fast bounces
// A particle lands on a floor when its bottom edge is between these depths
// into the floor cell, and sticks in a wall when both its top corners are
// inside solid cells.
constexpr int kLandFrom = 16;
constexpr int kLandUntil = 48;
// Floor marks reach 16 pixels beyond the drop on both sides and are placed
// 5 pixels above the floor's surface to 2 below it.
constexpr int kFloorMarkSpread = 16;
constexpr int kFloorMarkRise = 5;
constexpr int kFloorMarkJitter = 8;
constexpr int kFloorMarkHeight = 32;
// A drop within this many pixels of a mark's centre (both ways) lands on it.
constexpr int64_t kMergeReach = 24;
// A drop coming down by an enlarged mark waits a frame this often.
constexpr double kHoldChance = 0.2;


// The live clip value of a cell; cells outside the map are empty.
int ClipAt(const Game& g, int64_t x, int64_t y) {
  if (x < 0 || y < 0 || x > g.map.X_MAX || y > g.map.Y_MAX) return world::kClipEmpty;
  return g.map.Clip(static_cast<int>(x), static_cast<int>(y));
}

// Clip values a particle can come to rest on: platforms and solid cells
// (not coins, and not a block that is bouncing).
bool Catches(int clip) {
  return clip == world::kClipPlatform || clip == world::kClipSolid || (clip >= world::kClipSolid4 && clip <= 9);
}

// Centre of a box held as cells plus offsets, in world pixels.
int64_t Centre(int32_t cell_a, int32_t cell_b, int32_t fine_a, int32_t fine_b) {
  return base::IntDiv((int64_t{cell_a} + cell_b) * kCell + fine_a + fine_b, 2);
}

int32_t Narrow(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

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
  x = world::ScreenX(g, world::WorldPixel(cell.Left, fine.Left));
  y = world::ScreenY(g, world::WorldPixel(cell.Top, fine.Top));
}

}  // namespace

void NormaliseFX(Game& g, int i) {
  if (i < 0 || i >= kMaxFX) return;
  Rect& c = g.gfx.FXCell[static_cast<size_t>(i)];
  Rect& f = g.gfx.FXFine[static_cast<size_t>(i)];
  const auto fit = [](int32_t& cell, int32_t& fine) {
    if (fine > kCell) {
      cell += 1;
      fine -= kCell;
    } else if (fine < 0) {
      cell -= 1;
      fine += kCell;
    }
  };
  fit(c.Left, f.Left);
  fit(c.Top, f.Top);
  fit(c.Right, f.Right);
  fit(c.Bottom, f.Bottom);
}

void RemoveFX(Game& g, int i) {
  GfxState& s = g.gfx;
  const int live = std::clamp<int>(s.nFX, 0, kMaxFX);
  if (i < 0 || i >= live) return;
  for (int j = i + 1; j < live; ++j) {
    const auto to = static_cast<size_t>(j - 1), from = static_cast<size_t>(j);
    s.FXCell[to] = s.FXCell[from];
    s.FXFine[to] = s.FXFine[from];
    s.FXSpeedX[to] = s.FXSpeedX[from];
    s.FXSpeedY[to] = s.FXSpeedY[from];
    s.FXKind[to] = s.FXKind[from];
  }
  s.nFX = static_cast<int16_t>(live - 1);
}

bool SpawnFX(Game& g, int16_t x, int16_t y, double fine_x, double fine_y, double speed, double fall, int16_t kind) {
  GfxState& s = g.gfx;
  if (s.nFX < 0) s.nFX = 0;
  if (s.nFX >= kMaxFX) return false;
  const int i = s.nFX;
  const auto at = static_cast<size_t>(i);
  const int32_t left = Narrow(int64_t{base::Nearest32(fine_x)} + base::Nearest(g.Rnd() * kParticleSize));
  const int32_t top = Narrow(int64_t{base::Nearest32(fine_y)} + base::Nearest(g.Rnd() * kParticleSize));
  s.FXCell[at] = Rect{x, y, x, y};
  s.FXFine[at] = Rect{left, top, Narrow(int64_t{left} + kParticleSize), Narrow(int64_t{top} + kParticleSize)};
  s.FXSpeedX[at] = speed;
  s.FXSpeedY[at] = fall;
  s.FXKind[at] = kind;
  NormaliseFX(g, i);
  s.nFX = static_cast<int16_t>(i + 1);
  return true;
}

void SpawnBoxCoin(Game& g, int16_t x, int16_t y) {
  GfxState& s = g.gfx;
  if (s.nFX < 0) s.nFX = 0;
  // A full pool gives up its last particle: the coin always shows.
  const int i = s.nFX >= kMaxFX ? kMaxFX - 1 : s.nFX;
  const auto at = static_cast<size_t>(i);
  s.FXCell[at] = Rect{x, y, x, y};
  s.FXFine[at] = Rect{0, 0, kCoinSize, kCoinSize};
  s.FXSpeedX[at] = 0;
  s.FXSpeedY[at] = -2;
  s.FXKind[at] = kCoinFX;
  s.nFX = static_cast<int16_t>(i + 1);
}

void UpdateFX(Game& g) {
  GfxState& s = g.gfx;
  const double scale = g.clock.FrameScale;
  if (s.nFX > kMaxFX) s.nFX = kMaxFX;
  int i = 0;
  while (i < s.nFX) {
    const auto at = static_cast<size_t>(i);
    const double dx = scale * kPixelsPerUnit * s.FXSpeedX[at];
    const double dy = scale * kPixelsPerUnit * s.FXSpeedY[at];
    Rect& f = s.FXFine[at];
    f.Left = base::Nearest32(f.Left + dx);
    f.Right = base::Nearest32(f.Right + dx);
    f.Top = base::Nearest32(f.Top + dy);
    f.Bottom = base::Nearest32(f.Bottom + dy);
    NormaliseFX(g, i);
    s.FXSpeedY[at] += scale * kFXGravity;
    const Rect& c = s.FXCell[at];
    // Above the map a particle flies on: it falls back in.
    const bool gone = (s.FXKind[at] == kCoinFX && s.FXSpeedY[at] > kCoinGone) || c.Bottom > g.map.Y_MAX ||
                      c.Left < 0 || c.Right > g.map.X_MAX;
    if (gone) {
      RemoveFX(g, i);
    } else {
      ++i;
    }
  }
}

bool MergeDecal(Game& g, int i, bool& held) {
  held = false;
  if (i < 0 || i >= kMaxFX) return false;
  GfxState& s = g.gfx;
  const Rect& pc = s.FXCell[static_cast<size_t>(i)];
  const Rect& pf = s.FXFine[static_cast<size_t>(i)];
  const int64_t px = Centre(pc.Left, pc.Right, pf.Left, pf.Right);
  const int64_t py = Centre(pc.Top, pc.Bottom, pf.Top, pf.Bottom);
  const int last = std::min<int>({s.nDecals - 1, s.DecalLimit, kDecalPool - 1});
  for (int d = 0; d <= last; ++d) {
    const auto at = static_cast<size_t>(d);
    int16_t& kind = s.DecalKind[at];
    const bool small = SmallMark(kind);
    if (!small && !EnlargedMark(kind)) continue;
    const Rect& dc = s.DecalCell[at];
    const Rect& df = s.DecalFine[at];
    const int64_t dx = Centre(dc.Left, dc.Right, df.Left, df.Right) - px;
    const int64_t dy = Centre(dc.Top, dc.Bottom, df.Top, df.Bottom) - py;
    if (dx <= -kMergeReach || dx >= kMergeReach || dy <= -kMergeReach || dy >= kMergeReach) continue;
    if (small) {
      kind = static_cast<int16_t>(kind + kEnlarged);
      return true;
    }
    if (g.Rnd() < kHoldChance) {
      held = true;
      return false;
    }
  }
  return false;
}

void LandFX(Game& g) {
  GfxState& s = g.gfx;
  if (s.nFX > kMaxFX) s.nFX = kMaxFX;
  int i = 0;
  while (i < s.nFX) {
    const auto at = static_cast<size_t>(i);
    const Rect c = s.FXCell[at];
    const Rect f = s.FXFine[at];
    const int16_t kind = s.FXKind[at];
    if (c.Top < 0 || c.Bottom <= 0 || c.Left < 0 || c.Right > g.map.X_MAX) {
      ++i;
      continue;
    }
    if (!Catches(ClipAt(g, c.Left, c.Bottom)) || !Catches(ClipAt(g, c.Right, c.Bottom)) || f.Bottom <= kLandFrom) {
      ++i;
      continue;
    }
    const bool covered = ClipAt(g, c.Left, int64_t{c.Bottom} - 1) == world::kClipSolid ||
                         ClipAt(g, c.Right, int64_t{c.Bottom} - 1) == world::kClipSolid;
    bool held = false;
    bool marked = false;
    if (!covered && f.Bottom < kLandUntil) {
      // On a floor.
      if (s.FXSpeedY[at] <= 0) {
        ++i;
        continue;
      }
      if (kind == kBloodFX) {
        audio::PlaySplat(g);
        if (!MergeDecal(g, i, held) && !held) {
          const int32_t top = base::Floor32(g.Rnd() * kFloorMarkJitter) - kFloorMarkRise;
          int16_t mark = static_cast<int16_t>(std::floor(g.Rnd() * (kFloorMarks + 1)));
          if (mark == 0) mark = kFirstFloorMark;
          AddDecal(g, mark, Rect{c.Left, c.Bottom, c.Right, c.Bottom},
                   Rect{Narrow(int64_t{f.Left} - kFloorMarkSpread), top, Narrow(int64_t{f.Right} + kFloorMarkSpread),
                        top + kFloorMarkHeight});
          marked = true;
        }
      }
      if (held) {
        ++i;
        continue;
      }
      if (kind >= kFirstDebrisFX && kind <= kLastDebrisFX && s.FXSpeedY[at] >= kBounceFrom) {
        s.FXSpeedY[at] = -s.FXSpeedY[at] / 2;
        ++i;
      } else {
        RemoveFX(g, i);
      }
    } else if (ClipAt(g, c.Left, c.Top) == world::kClipSolid && ClipAt(g, c.Right, c.Top) == world::kClipSolid) {
      // Inside a wall.
      if (kind == kBloodFX && !MergeDecal(g, i, held) && !held) {
        const auto mark = static_cast<int16_t>(std::floor(g.Rnd() * kWallMarks) + kFirstWallMark);
        AddDecal(g, mark, c, f);
        audio::PlaySplat(g);
        marked = true;
      }
      if (held) {
        ++i;
        continue;
      }
      RemoveFX(g, i);
    } else {
      ++i;
    }
    // One new mark a frame: the rest of the drops land on later frames.
    if (marked) return;
  }
}

void MoveFX(Game& g) {
  UpdateFX(g);
  LandFX(g);
}

void AddDecal(Game& g, int16_t kind, const Rect& cells, const Rect& fine) {
  GfxState& s = g.gfx;
  // The ring runs over indices 0..DecalLimit, never beyond the pool.
  const int last = std::clamp<int>(s.DecalLimit, 0, kDecalPool - 1);
  if (s.curDecal < 0 || s.curDecal > last) s.curDecal = 0;
  const size_t at = static_cast<size_t>(s.curDecal);
  s.DecalCell[at] = cells;
  s.DecalFine[at] = fine;
  s.DecalKind[at] = kind;
  s.curDecal = static_cast<int16_t>(s.curDecal + 1 > last ? 0 : s.curDecal + 1);
  if (s.nDecals < last + 1) s.nDecals += 1;
}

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
  const int live = std::min<int>(s.nFX, kMaxFX);
  const int anim = ((g.clock.AnimCount % 4) + 4) % 4;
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
      if (kind == 0 && (g.clock.FINEAnimCount == 2 || g.clock.FINEAnimCount == 3)) {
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
