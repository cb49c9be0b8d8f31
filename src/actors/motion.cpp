// Motion and collision of the dudes, the player included: gravity and
// velocity, then four sample points of each dude tested against the map's
// clip grid and cell edges (landing, walls, head bumps), and the bodies that
// burst when they come down on flat ground.
#include <algorithm>
#include <cmath>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "base/numeric.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "player/player.h"
#include "world/numbers.h"
#include "world/world.h"

namespace actors {
namespace {

constexpr double kGravity = 0.5;        // added to Fall per frame at FrameScale 1
constexpr double kMaxFall = 6;          // Fall stays within -6..6
constexpr double kPixelsPerUnit = 10;   // one unit of Speed or Fall is 10 pixels a frame
// The most a dude drops in one frame: well under a cell, so that a falling
// dude cannot pass through a floor between two frames.
constexpr double kMaxDrop = 24;
constexpr double kRestBelow = 0.5;      // a sliding shell slower than this comes to rest
constexpr int kShellPictures = 4;       // a resting shell's Speed is its picture 0..3

// The body tested against the map is the sprite box inset by 10 pixels at
// the sides and 16 at the top.
constexpr double kSideInset = 10;
constexpr double kTopInset = 16;
constexpr double kCell = world::kCellPixels;
// Where a dude is put against a wall on its left or right, and under a ceiling.
constexpr double kAgainstLeftWall = kCell - kSideInset;  // 54
constexpr double kAgainstRightWall = kSideInset;         // 10
constexpr double kUnderCeiling = kCell - kTopInset;       // 48
// A dude came down onto a cell when its old bottom was in a row above it or
// no more than this many pixels into it.
constexpr double kFromAboveSlack = 4;

// A landed body counts its left part as standing when at least 40 of its
// pixels are over the next column, and its right part as standing when at
// most 24 pixels hang over the column to its right.
constexpr double kLeftOverhangOk = 40;
constexpr double kRightOverhangOk = 24;

// Where a held dude is carried, relative to the player's corner.
constexpr double kCarrySmallX = 16, kCarrySmallY = 2;
constexpr double kCarryBigX = 28, kCarryBigY = 20;

// Clip values that collide: anything above 0 but a coin (platforms, solid
// cells, bumping blocks).
bool Collides(int clip) { return clip > 0 && clip != world::kClipCoin; }

// The sample points of a dude, each a cell and an offset inside it brought
// back into the cell by one step only.
struct Samples {
  int L, R, T, B, M, Bo;   // left and right column, top, bottom, middle, old bottom row
  double fL, fR, fT, fB, fBo;
};

Samples Sample(const DudeInfo& d) {
  Samples s{};
  s.L = d.X;
  s.fL = d.FineX + kSideInset;
  if (s.fL > kCell) s.L += 1, s.fL -= kCell;
  s.R = d.X + d.moreWide;
  s.fR = d.FineX - kSideInset;
  if (s.fR < 0) s.R -= 1, s.fR += kCell;
  s.T = d.Y;
  s.fT = d.FineY + kTopInset;
  if (s.fT > kCell) s.T += 1, s.fT -= kCell;
  s.B = d.Y + d.moreTall;
  s.fB = d.FineY;
  if (s.fB < 0) s.B -= 1, s.fB += kCell;
  s.M = d.Y;
  if (d.FineY + kCell > kCell) s.M += 1;
  s.Bo = d.YOld + d.moreTall;
  s.fBo = d.FineYOld;
  if (s.fBo < 0) s.Bo -= 1, s.fBo += kCell;
  return s;
}

bool CameFromAbove(const Samples& s) { return s.Bo < s.B || s.fBo < kFromAboveSlack; }

// The pass over one dude. Returns true when the dude burst and was removed,
// so that the pass must run again for the dude now at the same index.
class Collision {
 public:
  Collision(Game& g, int index) : g_(g), m_(g.map), index_(index), d_(g.dudes.Dude[static_cast<size_t>(index)]) {}

  bool Run() {
    if (HasFlag(d_.Kind, kNoMapCollision)) return false;
    if (index_ >= 1 && index_ == g_.player.HasShell) {
      Carry();
      return false;
    }
    SetDudeSize(g_, index_);
    s_ = Sample(d_);
    const bool player = index_ == 0;
    if (player && d_.Kind != kSmallPlayer) MiddleRow();

    // Bottom-left: a floor under the left side or a wall on the left.
    if (const int clip = ClipAt(s_.L, s_.B); clip > 0) {
      const world::CellEdge& e = m_.CellEdges(s_.L, s_.B);
      if (clip == world::kClipCoin) {
        if (player) CollectCoin(g_, s_.L, s_.B, false);
      } else if (kCell - s_.fL >= s_.fB) {
        if (d_.Fall > 0 && e.Top && CameFromAbove(s_) && Land()) return true;
      } else if (e.Right) {
        d_.FineX = kAgainstLeftWall;
        Wall(s_.L, s_.B, true, true);
      }
    }

    // Bottom-right: a wall on the right or a floor under the right side.
    if (const int clip = ClipAt(s_.R, s_.B); clip > 0) {
      const world::CellEdge& e = m_.CellEdges(s_.R, s_.B);
      if (clip == world::kClipCoin) {
        if (player) CollectCoin(g_, s_.R, s_.B, false);
      } else if (s_.fR < s_.fB) {
        if (e.Left) {
          d_.FineX = kAgainstRightWall;
          Wall(s_.R, s_.B, false, true);
        }
      } else if (e.Top && d_.Fall > 0 && CameFromAbove(s_) && Land()) {
        return true;
      }
    }

    // Top-right: a wall on the right or a ceiling. The player rising into a
    // prize cell strikes it even when the cell does not collide (a hidden box).
    bool bumped = false;
    if (world::InMap(g_, s_.R, s_.T)) {
      const int clip = m_.Clip(s_.R, s_.T);
      const bool hidden_box = player && m_.ItemStatus(s_.R, s_.T) == world::kItemPrize && d_.Fall < 0;
      if (clip > 0 || hidden_box) {
        const world::CellEdge& e = m_.CellEdges(s_.R, s_.T);
        if (clip == world::kClipCoin) {
          if (player) CollectCoin(g_, s_.R, s_.T, false);
        } else if (kCell - s_.fT > s_.fR) {
          if (Collides(clip) && e.Left) {
            d_.FineX = kAgainstRightWall;
            Wall(s_.R, s_.T, false, false);
          }
        } else if (e.Bottom) {
          d_.FineY = kUnderCeiling;
          if (d_.Fall < 0) {
            HeadBump(s_.R, s_.T, true);
            bumped = true;
          }
        }
      }
    }

    // Top-left: a wall on the left or a ceiling; a ceiling struck at the
    // top-right corner in this pass is struck here as well, silently.
    if (world::InMap(g_, s_.L, s_.T)) {
      const int clip = m_.Clip(s_.L, s_.T);
      const bool hidden_box =
          player && m_.ItemStatus(s_.L, s_.T) == world::kItemPrize && (d_.Fall < 0 || bumped);
      if (clip > 0 || hidden_box) {
        const world::CellEdge& e = m_.CellEdges(s_.L, s_.T);
        if (clip == world::kClipCoin) {
          if (player) CollectCoin(g_, s_.L, s_.T, false);
        } else if (kCell - s_.fT > kCell - s_.fL) {
          if (Collides(clip) && e.Right) {
            d_.FineX = kAgainstLeftWall;
            Wall(s_.L, s_.T, true, false);
          }
        } else if (e.Bottom) {
          d_.FineY = kUnderCeiling;
          if (d_.Fall < 0 || bumped) HeadBump(s_.L, s_.T, !bumped);
        }
      }
    }

    KindRules();
    return false;
  }

 private:
  // The live clip value of a cell of the map; 0 outside it.
  int ClipAt(int x, int y) const { return world::InMap(g_, x, y) ? m_.Clip(x, y) : 0; }

  // A held dude goes where the player carries it, in front of the player.
  void Carry() {
    const DudeInfo& p = g_.dudes.Dude[0];
    const double dir = g_.player.GoingRight ? 1 : -1;
    d_.X = p.X;
    d_.Y = static_cast<int16_t>(p.Y + p.moreTall - 1);
    if (p.Kind == kSmallPlayer) {
      d_.FineX = p.FineX + dir * kCarrySmallX;
      d_.FineY = p.FineY - kCarrySmallY;
    } else {
      d_.FineX = p.FineX + dir * kCarryBigX;
      d_.FineY = p.FineY - kCarryBigY;
    }
  }

  // A tall player's upper body against walls, and the coins it reaches.
  void MiddleRow() {
    if (const int clip = ClipAt(s_.L, s_.M); clip == world::kClipCoin) {
      CollectCoin(g_, s_.L, s_.M, false);
    } else if (Collides(clip) && m_.CellEdges(s_.L, s_.M).Right) {
      d_.FineX = kAgainstLeftWall;
    }
    if (const int clip = ClipAt(s_.R, s_.M); clip == world::kClipCoin) {
      CollectCoin(g_, s_.R, s_.M, false);
    } else if (Collides(clip) && m_.CellEdges(s_.R, s_.M).Left) {
      d_.FineX = kAgainstRightWall;
    }
  }

  // The dude comes down on a floor. True when it was a body that burst.
  bool Land() {
    if (index_ == 0) g_.player.onFloor = true;
    d_.FineY = 0;
    if (HasFlag(d_.Kind, kBurstsOnLanding)) {
      if (SplatBody(g_, static_cast<int16_t>(index_))) return true;
    } else if (HasFlag(d_.Kind, kBouncesOnLanding)) {
      d_.Fall = -d_.Fall / 2;
    }
    if (d_.Fall > 0) d_.Fall = 0;
    return false;
  }

  // The dude ran into the wall cell (x, y), on its left or on its right.
  void Wall(int x, int y, bool on_left, bool low) {
    const double away = on_left ? 1 : -1;
    if (HasFlag(d_.Kind, kHalvesSpeedOnWalls)) {
      d_.Speed /= 2;
    } else if (d_.Kind == kBody) {
      // A flying body splashes against the wall and bounces off it.
      if (low) {
        const int drops = static_cast<int>(std::floor(2 * g_.Rnd())) + 1;
        for (int i = 0; i < drops; ++i) {
          const double fine_y = d_.FineY - kCell / 2 + std::floor(g_.Rnd() * kCell);
          graphics::SpawnFX(g_, d_.X, d_.Y, d_.FineX, fine_y, d_.Speed, d_.Fall, 0);
        }
      }
      d_.Speed = away * std::abs(d_.Speed) / 3;
      d_.FineX = on_left ? kCell : 0;
    } else {
      d_.Speed = away * std::abs(d_.Speed);
      ShellHitsBlock(g_, x, y, index_);
    }
  }

  // The dude rose into the cell (x, y) from below.
  void HeadBump(int x, int y, bool sound) {
    if (sound) audio::PlaySound(g_, audio::Sfx::kBump, true);
    d_.Fall = 0;
    const int16_t item = m_.ItemStatus(x, y);
    if (item == world::kItemPrize) {
      OpenPrizeBox(g_, x, y, false);
    } else if (item == world::kItemBreakable && m_.TexMiddle(x, y) != 0) {
      if (HasFlag(d_.Kind, kBreaksBlocks)) {
        BreakBlock(g_, x, y, index_);
      } else {
        m_.Clip(x, y) = world::kBumpStart;
      }
      BumpCell(g_, x, y, false);
    }
  }

  void KindRules() {
    if (HasFlag(d_.Kind, kStaysInMapSideways)) {
      if (s_.L < 0) {
        d_.X = -1;
        d_.FineX = kAgainstLeftWall;
      }
      if (s_.R > m_.X_MAX) {
        d_.X = m_.X_MAX;
        d_.FineX = kAgainstRightWall;
      }
    }
    if (HasFlag(d_.Kind, kTurnsAtLedges)) {
      // Cells beyond the map's size but inside the grid are empty, so such a
      // walker also turns back at the map's sides.
      const auto no_ground = [this](int x, int y) {
        if (!world::Grid<int16_t>::InRange(x, y)) return false;
        const int clip = m_.Clip(x, y);
        return clip == world::kClipEmpty || clip == world::kClipCoin;
      };
      const bool left = no_ground(s_.L, s_.B), right = no_ground(s_.R, s_.B);
      if (left && !right) d_.Speed = std::abs(d_.Speed);
      if (right && !left) d_.Speed = -std::abs(d_.Speed);
    }
  }

  Game& g_;
  world::MapState& m_;
  const int index_;
  DudeInfo& d_;
  Samples s_{};
};

}  // namespace

void MoveDudes(Game& g) {
  DudeTable& t = g.dudes;
  const double scale = g.clock.FrameScale;
  for (int i = std::max<int>(g.clock.FirstUpdatedDude, 0); i <= t.nBaddies && i < kMaxDudes; ++i) {
    DudeInfo& d = t.Dude[static_cast<size_t>(i)];
    const bool head = i >= 1 && d.Kind == kChainHead;
    if (head) ChainHeadRandom(g, i);
    const bool held = (i >= 1 && i == g.player.HasShell) || i == g.dudes.MouseDude;
    if (!held) {
      d.Fall = std::clamp(d.Fall + kGravity * scale, -kMaxFall, kMaxFall);
      d.StoreOld();
      if (!HasFlag(d.Kind, kNoSideways)) d.FineX += kPixelsPerUnit * scale * d.Speed;
      const double dy = std::min(kPixelsPerUnit * scale * d.Fall, kMaxDrop);
      if (HasFlag(d.Kind, kNoFall)) {
        d.Fall = 0;
      } else {
        d.FineY += dy;
      }
    }
    if (head) ChainConstraint(g, i);
    d.Refit();
    if (d.Y > g.map.Y_MAX) {
      // Below the map: the player falls out, a link goes back to its
      // anchor, anything else is gone (and the next dude, now at this
      // index, moves next frame).
      d.Fall = 0;
      if (i == 0) {
        player::FallOutOfMap(g);
      } else if (d.Kind == kChainLink) {
        d.X = d.FromX;
        d.Y = d.FromY;
      } else {
        RemoveDude(g, i);
        continue;
      }
    }
    if (HasFlag(d.Kind, kSlidingShell) && std::abs(d.Speed) < kRestBelow) {
      d.Kind = RestingShellOf(d.Kind);
      d.Speed = std::floor(g.Rnd() * kShellPictures);
    }
  }
}

void CollideDude(Game& g, int16_t index) {
  if (index == 0) g.player.onFloor = false;
  // A body that bursts is removed and the next dude moves into its index:
  // the pass runs again for that one.
  while (index >= 0 && index <= g.dudes.nBaddies && index < kMaxDudes) {
    if (!Collision(g, index).Run()) return;
  }
}

// A body that has just landed bursts on flat ground. When the ground under
// it ends, it slides on instead (a slow body twice as fast), so that it
// goes over the edge and bursts further down. Its left part stands when
// the cell under its left column collides or when no more than 24 of its
// pixels hang over that cell; the right part likewise with the cell under
// the column to its right. A body whose left part stands and whose right
// part hangs over a gap bursts when no more than 24 of its pixels are over
// the gap (as much as the left side is allowed) and slides otherwise. Near
// the bottom or the sides of the map it always bursts.
bool SplatBody(Game& g, int16_t index) {
  if (index < 1 || index > g.dudes.nBaddies || index >= kMaxDudes) return false;
  DudeInfo& d = g.dudes.Dude[static_cast<size_t>(index)];
  const world::MapState& m = g.map;
  const int ground = d.Y + d.moreTall;
  const int right = d.X + d.moreWide;
  if (ground >= 0 && ground + 1 < m.Y_MAX && d.X >= 0 && right <= m.X_MAX) {
    const bool left_stands = m.Clip(d.X, ground) != world::kClipEmpty || d.FineX >= kLeftOverhangOk;
    const bool right_stands = m.Clip(right, ground) != world::kClipEmpty || d.FineX <= kRightOverhangOk;
    if (!left_stands || !right_stands) {
      if (std::abs(d.Speed) < kRestBelow) d.Speed *= 2;
      return false;
    }
  }
  // Burst: a splatter mark where it was, the sound, a spray of blood.
  const int32_t fine_x = base::Nearest32(d.FineX), fine_y = base::Nearest32(d.FineY);
  graphics::AddDecal(g, graphics::kBurstDecal, platform::Rect{d.X, d.Y, d.X + 1, d.Y + 1},
                     platform::Rect{fine_x, fine_y, fine_x, fine_y});
  audio::PlaySquish(g);
  const int drops = static_cast<int>(std::floor(g.Rnd() * 5 + 3)) + 1;
  for (int i = 0; i < drops; ++i) {
    const double speed = g.Rnd() * 4 - 2 + d.Speed / 2;
    const double fall = -1 - g.Rnd() * 4;
    graphics::SpawnFX(g, d.X, d.Y, fine_x, fine_y, speed, fall, 0);
  }
  return RemoveDude(g, index);
}

}  // namespace actors
