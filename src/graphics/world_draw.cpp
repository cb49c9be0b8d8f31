// Drawing the world: background, the three tile layers with animated and
// scrolling tiles, coins, struck blocks bumping, the dudes and the player,
// and the editor's markers inside the world view.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actors/dude_kinds.h"
#include "base/numeric.h"
#include "graphics/draw_internal.h"
#include "graphics/graphics.h"
#include "game/game.h"
#include "world/world.h"

namespace graphics {

using detail::Bounds;

namespace {


// AnimCount as an index of the four-step tables (it is 0..3 unless someone
// assigned it from the console).
int AnimStep(const Game& g) { return ((g.clock.AnimCount % 4) + 4) % 4; }

// The walking cycle 0, 1, 2, 1.
int WalkFrame(const Game& g) {
  static constexpr int kCycle[4] = {0, 1, 2, 1};
  return kCycle[AnimStep(g)];
}

// Rectangle sides come from stuff.cfg and may be anything: sums are made in
// 64 bits and brought back into range.
int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

Rect Shifted(Rect r, int64_t frames) {
  r.Left = Clamp32(r.Left + frames * 64);
  r.Right = Clamp32(r.Right + frames * 64);
  return r;
}

// Screen position of a world point without the slide amounts (the player,
// the dude label and the block markers are placed this way).
int64_t UnslidX(const Game& g, double world_x) { return base::Nearest(world_x - g.map.camX + g.W() / 2.0); }
int64_t UnslidY(const Game& g, double world_y) { return base::Nearest(world_y - g.map.camY + g.H() / 2.0); }

// The visible columns and rows, kept inside the grids.
struct CellRange {
  int left, top, right, bottom;
};
CellRange Visible(const Game& g) {
  const world::MapState& m = g.map;
  const int last = world::kGridSize - 1;
  return CellRange{std::clamp<int>(m.VisLeft, 0, last), std::clamp<int>(m.VisTop, 0, last),
                   std::clamp<int>(m.VisRight, -1, last), std::clamp<int>(m.VisBottom, -1, last)};
}

// Bump values above kClipBump rise, those above this settle back.
constexpr int kBumpSettling = 20000;

// The bump of a struck block in the middle layer: returns how far its tile
// is drawn below the cell and moves the animation one frame on. Values above
// 10000 rise (the tile goes up until t is 100 or less), above 20000 they
// settle back; at 3100 the block is solid again.
int64_t BumpStep(Game& g, int c, int r) {
  int16_t& v = g.map.Clip(c, r);
  const double scale = g.clock.FrameScale;
  if (v > world::kClipBump && v <= kBumpSettling) {
    const int64_t t = v % world::kClipBump;
    const int64_t shift = t / 100 - 32;
    // Never below 0, so the stored value stays in range whatever the scale
    // (a real frame scale is at most 40/63 and cannot get there anyway).
    const int64_t next = std::max<int64_t>(base::Nearest(t - std::floor(t * scale)), 0);
    v = static_cast<int16_t>(next <= 100 ? next + kBumpSettling : next + world::kClipBump);
    return shift;
  }
  if (v > kBumpSettling) {
    const int64_t t = v % kBumpSettling;
    const int64_t shift = t / 100 - 32;
    const int64_t next = base::Nearest(std::floor(t * scale) + t);
    if (next >= 3100) {
      v = world::kClipSolid;
      world::UpdateCellEdges(g);
    } else {
      v = static_cast<int16_t>(next + kBumpSettling);
    }
    return shift;
  }
  return 0;
}

// Kinds drawn by DrawPlayer from the player's sheet.
// The mallet form shows the actor sheet's picture while it changes size.
bool DrawnAsPlayer(const Game& g, int16_t kind) {
  if (!actors::HasFlag(kind, actors::kDrawnFromPlayerSheet)) return false;
  return kind != actors::kMalletPlayer || g.player.MaryJaneCount == 0;
}

// A dude drawn from "actor.bmp" with its animation frame and facing.
void DrawActorDude(Game& g, int index, const Bounds& screen) {
  const actors::DudeInfo& d = g.dudes.Dude[index];
  const int16_t k = d.Kind;
  if (!actors::IsKind(k)) return;
  const Rect base = g.gfx.DudeSrcRect[k];
  Rect src = base;
  int64_t frame = 0;
  bool mirrored = false;
  const int anim = AnimStep(g);
  switch (actors::KindOf(k).frames) {
    case actors::FrameRule::kStill:
      break;
    case actors::FrameRule::kTwoStep:
      frame = anim % 2;
      break;
    case actors::FrameRule::kAnimCount:
      frame = g.clock.AnimCount;
      break;
    case actors::FrameRule::kSmallPlayer: {
      const int16_t mj = g.player.MaryJaneCount;
      if (mj != 0) {
        if (std::abs(mj) == 1) src = Rect{320, 256, 384, 384};
        else if (std::abs(mj) == 2) src = Rect{256, 256, 320, 384};
      } else if (d.Fall <= -1) {
        frame = 3;
      } else if (d.Fall < 0) {
        frame = 4;
      } else if (d.Speed != 0) {
        frame = WalkFrame(g);
      }
      mirrored = !g.player.GoingRight;
      break;
    }
    case actors::FrameRule::kWalkerFacing:
      frame = anim % 2;
      mirrored = d.Speed < 0;
      break;
    case actors::FrameRule::kShellPicture:
      // A resting shell keeps its picture number in Speed.
      frame = (d.Speed >= 0 && d.Speed <= 3) ? base::Nearest(d.Speed) : 0;
      break;
    case actors::FrameRule::kBlinking:
      frame = (anim == 1 || anim == 3) ? 1 : 0;
      break;
    case actors::FrameRule::kChainHead:
      frame = (d.Fall > 0.2 || (std::abs(d.Speed) <= 2 && (anim == 1 || anim == 2))) ? 1 : 0;
      mirrored = d.LookingRight;
      break;
  }
  src = Shifted(src, frame);
  if (k == actors::kSmallPlayer && g.session.OverMap && g.map.SlideAway == world::kNoSlide) {
    // Walking on the world map.
    src = Shifted(src, WalkFrame(g));
    src.Right = Clamp32(int64_t{src.Left} + 64);
  }
  const int64_t x = world::ScreenX(g, world::WorldPixel(d.X, d.FineX));
  const int64_t y = world::ScreenY(g, world::WorldPixel(d.Y, d.FineY));
  detail::Sprite(g, g.gfx.SurfActor.get(), src, x, y, int64_t{base.Right} - base.Left,
                 int64_t{base.Bottom} - base.Top, mirrored, screen);
}

void CellPass(Game& g, bool front, bool markers) {
  const CellRange v = Visible(g);
  const Bounds screen = detail::ScreenBounds(g);
  world::MapState& m = g.map;
  const GfxState& e = g.gfx;
  const bool coins = !e.HideDudes && g.dudes.POWcount == 0;
  const platform::Rect coin{192, 192, 256, 256};
  for (int c = v.left; c <= v.right; ++c) {
    const int64_t x = world::ScreenX(g, world::WorldPixel(c));
    for (int r = v.top; r <= v.bottom; ++r) {
      const int64_t y = world::ScreenY(g, world::WorldPixel(r));
      if (!front) {
        if (!e.HideBack) detail::DrawTile(g, m.TexBack(c, r), x, y);
        const int32_t middle = m.TexMiddle(c, r);
        if (middle < world::kEmptyTile && !e.HideFront) {
          const int64_t shift = BumpStep(g, c, r);
          detail::DrawTile(g, middle, x, y + shift);
        }
        if (coins && m.Clip(c, r) == world::kClipCoin) {
          detail::Sprite(g, g.gfx.SurfActor.get(), coin, x, y, 64, 64, false, screen);
        }
      } else {
        if (!e.HideTop) detail::DrawTile(g, m.TexFront(c, r), x, y);
        if (markers) {
          const int16_t clip = m.Clip(c, r);
          Rect src;
          // Coins (3) and bumping blocks get no marker.
          if (clip == world::kClipPlatform) src = Rect{0, 64, 32, 96};
          else if (world::IsSolidClip(clip)) src = Rect{0, 0, 32, 32};
          else continue;
          detail::Sprite(g, g.gfx.SurfEdit2.get(), src, UnslidX(g, world::WorldPixel(c)) + 16,
                         UnslidY(g, world::WorldPixel(r)) + 16, 32, 32, false, screen);
        }
      }
    }
  }
}

}  // namespace

namespace detail {

void DrawTile(Game& g, int32_t code, int64_t x, int64_t y) {
  // Codes of 254000 and above are empty cells; a negative code (only a
  // damaged grid holds one) draws nothing either.
  if (code >= world::kEmptyTile || code < 0) return;
  const int32_t slot = world::SlotOf(code);
  const int32_t tile = world::TileOf(code);
  GfxState& s = g.gfx;
  const Bounds screen = ScreenBounds(g);
  const Surface* sheet = s.TexSurf[slot].get();
  if (s.TexFileName[slot].size() < 5 || sheet == nullptr) {
    // No file in the slot, or its file could not be loaded.
    Sprite(g, s.SurfEdit2.get(), Rect{16, 112, 32, 128}, x, y, 16, 16, false, screen);
    return;
  }
  Sprite(g, sheet, TileSourceRect(g, slot, tile), x, y, world::kCellPixels, world::kCellPixels, false, screen);
}

}  // namespace detail

Rect TileSourceRect(const Game& g, int32_t slot, int32_t tile) {
  int32_t behaviour = 0;
  if (slot >= 0 && slot < kTextureSlots && tile >= 0 && tile < kTilesPerSheet) {
    behaviour = g.gfx.Behaviour(slot, tile) / 100;
  }
  if (behaviour == 1 && (g.clock.AnimCount == 0 || g.clock.AnimCount == 1)) tile += 1;
  if (tile < 0) tile = 0;
  const int32_t left =
      (tile % world::kTilesPerRow) * world::kCellPixels + (behaviour == 2 ? g.clock.SineOfTheTimes : 0);
  const int32_t top = (tile / world::kTilesPerRow) * world::kCellPixels;
  return Rect{left, top, left + world::kCellPixels, top + world::kCellPixels};
}

void DrawBackground(Game& g) {
  const int64_t l = -int64_t{base::Nearest32(g.map.HorizSlideAmount)};
  const int64_t t = -int64_t{base::Nearest32(g.map.VertSlideAmount)};
  FillBack(g, Rect{Clamp32(l), Clamp32(t), Clamp32(l + g.W()), Clamp32(t + g.H())}, g.map.BGColor);
}

void DrawBackAndMiddle(Game& g) { CellPass(g, false, false); }

void DrawFront(Game& g, bool clip_markers) { CellPass(g, true, clip_markers); }

void DrawPlayer(Game& g, int16_t index, bool in_pipe) {
  if (index < 0 || index >= actors::kMaxDudes) return;
  const actors::DudeInfo& d = g.dudes.Dude[index];
  const actors::DudeInfo& player = g.dudes.Dude[0];
  const int16_t k = d.Kind;
  if (!actors::IsKind(k)) return;
  const Rect base = g.gfx.DudeSrcRect[k];
  const int64_t base_w = int64_t{base.Right} - base.Left;
  const int64_t px = UnslidX(g, world::WorldPixel(d.X, d.FineX));
  const int64_t py = UnslidY(g, world::WorldPixel(d.Y, d.FineY));
  const world::MapState& m = g.map;

  bool mirrored = !g.player.GoingRight;
  Bounds bounds = detail::ScreenBounds(g);
  if (in_pipe) {
    if (m.Piping == world::kPipeRight) mirrored = false;
    else if (m.Piping == world::kPipeLeft) mirrored = true;
    // The pipe cell's edges on screen: the player is hidden beyond the edge
    // it is entering through, or has not yet come out of.
    const int64_t L = UnslidX(g, world::WorldPixel(m.nowPipeX)), R = L + world::kCellPixels;
    const int64_t T = UnslidY(g, world::WorldPixel(m.nowPipeY)), B = T + world::kCellPixels;
    const bool entering = !m.PipeGoesTo.empty();
    if (m.Piping == world::kPipeRight) {
      if (entering) bounds.right = std::min(bounds.right, L);
      else bounds.left = std::max(bounds.left, R);
    } else if (m.Piping == world::kPipeUp) {
      if (entering) bounds.top = std::max(bounds.top, B);
      else bounds.bottom = std::min(bounds.bottom, T);
    } else if (m.Piping == world::kPipeLeft) {
      if (entering) bounds.left = std::max(bounds.left, R);
      else bounds.right = std::min(bounds.right, L);
    } else if (m.Piping == world::kPipeDown) {
      if (entering) bounds.bottom = std::min(bounds.bottom, T);
      else bounds.top = std::max(bounds.top, B);
    }
  }
  const Surface* sheet = g.gfx.SurfPlayer.get();
  const int walk = WalkFrame(g);
  const bool moving = d.Speed != 0 || player.Fall < 0;

  // Upper piece: the base's upper 64 rows.
  {
    const Rect src{base.Left, base.Top, base.Right, Clamp32(int64_t{base.Top} + 64)};
    int frame = 0;
    if (!in_pipe) frame = d.Fall <= -1 ? 1 : (d.Fall < 0 ? 2 : 0);
    detail::Sprite(g, sheet, Shifted(src, frame), px, k == actors::kSmallPlayer ? py : py + 16, base_w, 64, mirrored, bounds);
  }
  // Lower piece: the next 64 rows (the small form has none).
  if (k != actors::kSmallPlayer) {
    const Rect src{base.Left, Clamp32(int64_t{base.Top} + 64), base.Right, Clamp32(int64_t{base.Top} + 128)};
    int frame = 0;
    if (moving) frame = player.Fall >= 0 ? walk : 3;
    detail::Sprite(g, sheet, Shifted(src, frame), px, py + 64, base_w, 64, mirrored, bounds);
  }
  // Overlay piece of the armed forms: the base 256 pixels to the right, or a
  // 128 x 64 swing while attacking.
  if (actors::HasFlag(k, actors::kArmed)) {
    Rect src = Shifted(base, 4);
    int64_t dl = px, dt = py, dw = base_w, dh = int64_t{base.Bottom} - base.Top;
    const int16_t attack = g.player.AttackState;
    if (attack >= 1 && attack <= 4) {
      const int64_t o = int64_t{base.Left} + 256;
      const auto swing = [&](bool lower_rows) {
        src.Left = Clamp32(o + 192);
        src.Right = Clamp32(o + 320);
        if (lower_rows) src.Top = Clamp32(int64_t{src.Bottom} - 64);
        else src.Bottom = Clamp32(int64_t{src.Top} + 64);
      };
      const bool bat = k == actors::kBatPlayer;
      if ((bat && (attack == 1 || attack == 2)) || (!bat && attack == 3)) {
        swing(true);
        dt = py + 64;
        if (mirrored) dl = px - 64;
      } else if (bat) {  // attack 3 or 4
        swing(false);
        dt = py + 32;
        if (!mirrored) dl = px - 64;
      } else if (attack == 2) {  // the mallet
        swing(false);
        dt = py + 64;
        if (mirrored) dl = px - 64;
      }
      dw = 128;
      dh = 64;
    } else if (attack == 0 && moving) {
      src = Shifted(src, player.Fall >= 0 ? walk : 2);
    }
    detail::Sprite(g, sheet, src, dl, dt, dw, dh, mirrored, bounds);
  }
}

void DrawDudes(Game& g) {
  const Bounds screen = detail::ScreenBounds(g);
  const int first = std::max<int>(g.clock.FirstUpdatedDude, 0);
  const int last = std::min<int>(g.dudes.nBaddies, actors::kMaxDudes - 1);
  for (int i = first; i <= last; ++i) {
    if (DrawnAsPlayer(g, g.dudes.Dude[i].Kind)) {
      DrawPlayer(g, static_cast<int16_t>(i), false);
    } else {
      DrawActorDude(g, i, screen);
    }
  }
}

void DrawDudeLabel(Game& g) {
  const int32_t index = g.dudes.MouseDude;
  if (!g.session.EditMode || index < 0 || index >= actors::kMaxDudes) return;
  const actors::DudeInfo& d = g.dudes.Dude[index];
  // Kept far enough from the ends of the range for the offsets below.
  const int32_t x = Clamp32(std::clamp<int64_t>(UnslidX(g, world::WorldPixel(d.X, d.FineX)), -1000000, 1000000));
  const int32_t y = Clamp32(std::clamp<int64_t>(UnslidY(g, world::WorldPixel(d.Y, d.FineY)), -1000000, 1000000));
  const std::string lines[3] = {"Dude: " + std::to_string(index), "Kind: " + std::to_string(d.Kind),
                                "From: " + std::to_string(d.FromX) + ", " + std::to_string(d.FromY)};
  for (int i = 0; i < 3; ++i) {
    const int32_t n = 12 * i;
    PrintText(g, lines[i], x, y + n, RGB(0, 0, 0));
    PrintText(g, lines[i], x - 1, y + n - 1, RGB(255, 255, 255));
  }
}

}  // namespace graphics
