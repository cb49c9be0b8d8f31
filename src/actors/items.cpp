// Coins, prize boxes and breakable blocks struck by dudes, and the
// mushrooms the player touches.
#include <algorithm>
#include <cmath>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "base/text.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "player/player.h"
#include "world/numbers.h"
#include "world/world.h"

namespace actors {
namespace {

// A dude standing on a struck cell flies up with Fall -3 minus up to 3 more;
// a mushroom only hops.
constexpr double kThrowUp = 3;
constexpr double kMushroomHop = 3;
// At most this many drops of blood are knocked off a struck cell at once.
constexpr int kMaxDropsKnockedOff = 8;
// A small player grows upwards into its head row when at least this much of
// it reaches into the next column (left) or past its column (right).
constexpr double kGrowLeftOverhang = 40;
constexpr double kGrowRightOverhang = 24;
// The head row is the player's own row when it is at least this many pixels
// down its cell, else the row above.
constexpr double kHeadInOwnRow = 4;

int16_t Cell16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The glitter of something taken: count particles at cell (x, y), each
// thrown up and sideways at random.
void Sparkle(Game& g, int x, int y, int count) {
  for (int i = 0; i < count; ++i) {
    const double speed = g.Rnd() * 4 - 2;
    const double fall = -g.Rnd() * 3;
    const auto kind = static_cast<int16_t>(std::floor(g.Rnd() * 2) + graphics::kFirstSparkleFX);
    graphics::SpawnFX(g, Cell16(x), Cell16(y), 0, 0, speed, fall, kind);
  }
}

bool PrizeTaken(const Game& g, int x, int y) {
  const game::SessionState& s = g.session;
  return std::any_of(s.TakenPrizes.begin(), s.TakenPrizes.end(), [&](const game::TakenPrize& p) {
    return p.X == x && p.Y == y && p.Map == s.ThisUsedMap;
  });
}

void ThrowUp(Game& g, DudeInfo& d) {
  const double player_speed = g.dudes.Dude[0].Speed;
  switch (KindOf(d.Kind).bumped) {
    case BumpRule::kStays:
      break;
    case BumpRule::kKnockedOut:
      d.Kind = kBody;
      d.Speed = g.Rnd() + player_speed - 0.5;
      d.Fall = -kThrowUp - g.Rnd() * kThrowUp;
      break;
    case BumpRule::kHops:
      d.Fall = -kMushroomHop;
      break;
    case BumpRule::kToShell:
      d.Kind = RestingShellOf(d.Kind);
      d.Speed = g.clock.AnimCount;  // the shell's picture
      d.Fall = -kThrowUp - g.Rnd() * kThrowUp;
      break;
    case BumpRule::kFlips:
      d.Kind = FlippedShellOf(d.Kind);
      d.Speed = g.Rnd() * 4 - 2;
      d.Fall = -kThrowUp - g.Rnd() * kThrowUp;
      break;
    case BumpRule::kJumps:
      d.Fall = -kThrowUp - g.Rnd() * kThrowUp;
      break;
  }
}

// Blood marks of these kinds fall off a struck cell as drops; the others
// (wall marks already enlarged, crushed shells) just vanish.
bool DripsWhenKnockedOff(int16_t kind) {
  return kind == graphics::kBurstDecal || graphics::SmallMark(kind) || graphics::EnlargedMark(kind);
}

bool ValidDude(const Game& g, int16_t index) {
  return index >= 1 && index <= g.dudes.nBaddies && index < kMaxDudes;
}

}  // namespace

void CollectCoin(Game& g, int x, int y, bool keep) {
  if (!keep && world::InMap(g, x, y)) g.map.Clip(x, y) = world::kClipEmpty;
  Sparkle(g, x, y, static_cast<int>(std::floor(g.Rnd() * 4 + 3)) + 1);
  g.session.nCoins = static_cast<int16_t>(std::min<int>(g.session.nCoins + 1, INT16_MAX));
  audio::PlaySound(g, audio::Sfx::kCoin, true);
}

void BoxCoin(Game& g, int x, int y) {
  graphics::SpawnBoxCoin(g, Cell16(x), Cell16(y));
  CollectCoin(g, x, y, true);
}

void RememberPrize(Game& g, int x, int y) {
  g.session.TakenPrizes.push_back(game::TakenPrize{Cell16(x), Cell16(y), g.session.ThisUsedMap});
}

void OpenPrizeBox(Game& g, int x, int y, bool from_side) {
  if (!world::InMap(g, x, y)) return;
  world::MapState& m = g.map;
  if (m.TexMiddle(x, y) == g.gfx.UsedPrizeBoxTex) return;
  m.TexMiddle(x, y) = g.gfx.UsedPrizeBoxTex;
  m.Clip(x, y) = world::kBumpStart;
  if (PrizeTaken(g, x, y)) {
    BoxCoin(g, x, y - 1);
  } else {
    const std::string prize = base::Lower(m.ItemInfo(x, y));
    if (prize == "redshroom" || prize == "greenshroom") {
      int16_t kind = kGreenShroom;
      if (prize == "redshroom") kind = g.dudes.Dude[0].Kind == kSmallPlayer ? kRedShroom : kBatItem;
      CreateDude(g, x, y - 1, kind, kCreateSpawn);
      audio::PlaySound(g, audio::Sfx::kSprout, false);
      RememberPrize(g, x, y);
    } else {
      BoxCoin(g, x, y - 1);
    }
  }
  BumpCell(g, x, y, from_side);
}

void BreakBlock(Game& g, int x, int y, int breaker) {
  if (!world::InMap(g, x, y)) return;
  g.map.TexMiddle(x, y) = world::kEmptyTile;
  g.map.Clip(x, y) = world::kClipEmpty;
  world::UpdateCellEdges(g);
  audio::PlaySound(g, audio::Sfx::kHit, false);
  BumpCell(g, x, y, breaker != 0);
  const double push = breaker >= 0 && breaker < kMaxDudes ? g.dudes.Dude[static_cast<size_t>(breaker)].Speed / 2 : 0;
  const int bits = static_cast<int>(std::floor(g.Rnd() * 5 + 3)) + 1;
  for (int i = 0; i < bits && g.gfx.nFX < graphics::kMaxFX; ++i) {
    const double speed = g.Rnd() * 4 - 2 + push;
    const double fall = -g.Rnd() * 6;
    const auto kind = static_cast<int16_t>(std::floor(g.Rnd() * 4) + graphics::kFirstDebrisFX);
    graphics::SpawnFX(g, Cell16(x), Cell16(y), 0, 0, speed, fall, kind);
  }
}

void BumpCell(Game& g, int x, int y, bool from_side) {
  // The blood on the cell is knocked off.
  graphics::GfxState& s = g.gfx;
  const int last = std::min<int>({s.nDecals - 1, s.DecalLimit, graphics::kDecalPool - 1});
  const double player_speed = g.dudes.Dude[0].Speed;
  int drops = 0;
  for (int d = 0; d <= last; ++d) {
    const platform::Rect& c = s.DecalCell[static_cast<size_t>(d)];
    int16_t& kind = s.DecalKind[static_cast<size_t>(d)];
    if (kind == graphics::kRemovedDecal) continue;
    if ((c.Left != x && c.Right != x) || (c.Top != y && c.Bottom != y)) continue;
    if (DripsWhenKnockedOff(kind) && drops < kMaxDropsKnockedOff && s.nFX < graphics::kMaxFX) {
      const double speed = g.Rnd() * 4 - 2 + player_speed / 2;
      const double fall = -g.Rnd() * 5;
      graphics::SpawnFX(g, Cell16(x), Cell16(y), 0, 0, speed, fall, graphics::kBloodFX);
      drops += 1;
    }
    kind = graphics::kRemovedDecal;
  }
  // What stands on it flies up (not when it was struck from the side).
  if (from_side || y - 1 < 0) return;
  for (int i = 1; i <= g.dudes.nBaddies && i < kMaxDudes; ++i) {
    DudeInfo& d = g.dudes.Dude[static_cast<size_t>(i)];
    if (d.Y == y - 1 && (d.X == x || d.X + d.moreWide == x)) ThrowUp(g, d);
  }
}

void ShellHitsBlock(Game& g, int x, int y, int index) {
  if (index < 0 || index >= kMaxDudes) return;
  if (!HasFlag(g.dudes.Dude[static_cast<size_t>(index)].Kind, kSlidingShell)) return;
  audio::PlaySound(g, audio::Sfx::kBump, true);
  if (!world::InMap(g, x, y)) return;
  const int16_t item = g.map.ItemStatus(x, y);
  if (item == world::kItemPrize) {
    OpenPrizeBox(g, x, y, true);
  } else if (item == world::kItemBreakable) {
    BreakBlock(g, x, y, index);
  }
}

void TouchGreenShroom(Game& g, int16_t index) {
  if (!ValidDude(g, index)) return;
  const DudeInfo& d = g.dudes.Dude[static_cast<size_t>(index)];
  g.session.nLives = static_cast<int16_t>(std::min<int>(g.session.nLives + 1, INT16_MAX));
  Sparkle(g, d.X, d.Y, static_cast<int>(std::floor(g.Rnd() * 3 + 5)) + 1);
  RemoveDude(g, index);
}

void TouchRedShroom(Game& g, int16_t index) {
  if (!ValidDude(g, index)) return;
  DudeInfo& p = g.dudes.Dude[0];
  if (p.Kind != kSmallPlayer) return;
  const world::MapState& m = g.map;
  const int head = std::clamp<int>(p.FineY >= kHeadInOwnRow ? p.Y : p.Y - 1, 0, m.Y_MAX);
  // Solid cells and bouncing blocks stop the head; a platform or a coin does not.
  const auto blocks = [&](int x) {
    if (!world::InMap(g, x, head)) return false;
    const int clip = m.Clip(x, head);
    return clip > world::kClipPlatform && clip != world::kClipCoin;
  };
  const bool left = p.FineX < kGrowLeftOverhang && blocks(p.X);
  const bool right = p.FineX > kGrowRightOverhang && blocks(p.X + p.moreWide);
  if (left || right) {
    player::KillPlayer(g);
  } else {
    player::SetPlayerKind(g, kBigPlayer);
    p.Y = static_cast<int16_t>(p.Y - 1);
    g.player.MaryJaneCount = 2;
    audio::PlaySound(g, audio::Sfx::kGrow, false);
  }
  RemoveDude(g, index);
}

}  // namespace actors
