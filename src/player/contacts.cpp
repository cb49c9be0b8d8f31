// The contact pass of a frame, after the collision passes: the player's
// contacts with the dudes (mushrooms, power-ups, shells picked up or kicked,
// stomps, and being hurt), then the swing of its bat, then the contacts
// between the dudes themselves.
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

namespace player {
namespace {

using actors::DudeInfo;
using actors::HasFlag;
using actors::KindOf;

// The player and a dude touch when their centres are less than 48 pixels
// apart across, and their upper or their lower points less than 48 apart
// down. A contact is a stomp when the player's lower point was above the
// dude's in the previous frame.
constexpr int64_t kTouch = 48;
constexpr int kCell = world::kCellPixels;

// Stomps: the player bounces up a little, or high with the jump key held.
constexpr double kLowBounce = -2.5;
constexpr double kHighBounce = -6;
// A player falling at the limit lands hard enough to crush a shell, half of
// the time, unless it is small.
constexpr double kCrushFall = 6;
constexpr double kCrushChance = 0.5;
// The mark of a crushed shell is the decal twelve kinds after the shell's.
constexpr int16_t kCrushDecalStep = 12;
// A stomped shell is out of reach of the player for two ticks.
constexpr int16_t kStompNoContact = 2;
// The pbutton hides the coins for this many ticks.
constexpr int32_t kPowTicks = 100;
// A sliding shell this fast hurts on the side; a slower one is stopped.
constexpr double kHurtingSlide = 1.5;
// A kick sends a shell off at half the player's speed plus this, and gives
// the player a few ticks of invincibility, up to a limit.
constexpr double kKickSpeed = 2;
constexpr int16_t kKickInvincibility = 4;
constexpr int16_t kMostInvincibility = 10;

struct Points {
  int64_t cx, ty, by, by_old;
};

// The centre column, the upper and lower points, and the lower point of the
// previous frame, in whole pixels.
Points PointsOf(const DudeInfo& d) {
  const double tall = d.moreTall * double{kCell};
  return Points{
      base::Nearest(world::WorldPixel(d.X, d.FineX) + kCell / 2),
      base::Nearest(world::WorldPixel(d.Y, d.FineY) + kCell / 2),
      base::Nearest(world::WorldPixel(d.Y, d.FineY) + tall - kCell / 2),
      base::Nearest(world::WorldPixel(d.YOld, d.FineYOld) + tall - kCell / 2),
  };
}

bool Touching(const Points& p, const Points& d) {
  if (std::llabs(d.cx - p.cx) >= kTouch) return false;
  return std::llabs(d.by - p.by) < kTouch || std::llabs(d.ty - p.ty) < kTouch;
}

// Blood spraying down out of a stomped walker: 2 to 6 drops.
void StompSpray(Game& g, const DudeInfo& d) {
  const int drops = static_cast<int>(std::floor(g.Rnd() * 5 + 1)) + 1;
  for (int i = 0; i < drops; ++i) {
    const double fine_x = static_cast<double>(base::Nearest(d.FineX + base::Nearest(g.Rnd() * 32)));
    const double fine_y = static_cast<double>(base::Nearest(d.FineY + kCell / 2));
    const double speed = 4 - g.Rnd() * 8;
    const double fall = 2 + g.Rnd() * 2;
    graphics::SpawnFX(g, d.X, d.Y, fine_x, fine_y, speed, fall);
  }
}

// A resting shell touched while the pick-up key is held (or the held one):
// picked up when nothing is held yet. A form whose power does not go with
// carrying drops it as its item.
void PickUp(Game& g, int index) {
  PlayerState& s = g.player;
  if (s.HasShell != 0) return;
  s.HasShell = static_cast<int16_t>(index);
  DudeInfo& p = g.dudes.Dude[0];
  if (!HasFlag(p.Kind, actors::kPickUpCostsPower)) return;
  const int16_t form = p.Kind;
  SetPlayerKind(g, actors::kBigPlayer);
  for (int16_t k = 0; k < actors::kDudeKinds; ++k) {
    if (KindOf(k).power_form == form) {
      actors::CreateDude(g, p.X, p.Y, k, actors::kCreateSpawn);
      break;
    }
  }
}

// A resting shell touched without the pick-up key is kicked away from the
// player.
void Kick(Game& g, DudeInfo& d) {
  const DudeInfo& p = g.dudes.Dude[0];
  const int16_t sliding = actors::SlidingShellOf(d.Kind);
  if (sliding != actors::kNoKind) d.Kind = sliding;
  const bool right_of_player = d.X + d.FineX / kCell > p.X + p.FineX / kCell;
  d.Speed = p.Speed / 2 + (right_of_player ? kKickSpeed : -kKickSpeed);
  int16_t& invincible = g.player.InvincibleCountDown;
  if (invincible >= 0) invincible = std::min<int16_t>(invincible + kKickInvincibility, kMostInvincibility);
}

void Bounce(Game& g, double low) {
  g.dudes.Dude[0].Fall = g.player.accJump ? kHighBounce : low;
}

// The player came down on dude index. True when the dude was removed.
bool Stomp(Game& g, int index) {
  DudeInfo& p = g.dudes.Dude[0];
  DudeInfo& d = g.dudes.Dude[static_cast<size_t>(index)];
  const int16_t to = KindOf(d.Kind).stomped_to;
  if (to == actors::kNoKind) return false;
  audio::PlayBop(g);
  if (HasFlag(d.Kind, actors::kSlidingShell)) {
    // A sliding shell stops under the player's feet.
    d.Kind = to;
    d.Speed = g.clock.AnimCount;
    d.NoContact = kStompNoContact;
    p.Fall = kLowBounce;
  } else if (to == actors::kBody) {
    // Knocked out, it flies on with the player's fall.
    d.Kind = to;
    d.Speed = g.Rnd() + p.Speed - 2;
    d.Fall = p.Fall;
    if (g.player.accJump) p.Fall = kHighBounce;
  } else if (HasFlag(to, actors::kRestingShell)) {
    // A walker drops into its shell (Speed is the shell's picture) and
    // bleeds; landing on it at full fall may crush the shell.
    d.Kind = to;
    d.Speed = d.Speed > 0 ? 3 : 1;
    d.Fall = p.Fall / 2;
    StompSpray(g, d);
    if (p.Fall == kCrushFall && p.Kind != actors::kSmallPlayer && g.Rnd() < kCrushChance) {
      const int32_t fine_x = base::Nearest32(d.FineX), fine_y = base::Nearest32(d.FineY);
      graphics::AddDecal(g, static_cast<int16_t>(to + kCrushDecalStep), platform::Rect{d.X, d.Y, d.X + 1, d.Y + 1},
                         platform::Rect{fine_x, fine_y, fine_x, fine_y});
      actors::RemoveDude(g, index);
      audio::PlaySound(g, audio::Sfx::kCrunch, true);
      return true;
    }
    Bounce(g, kLowBounce);
  } else {
    // The pbutton is pressed; the player does not bounce off it.
    d.Kind = to;
    if (g.dudes.POWcount == 0) g.dudes.POWcount = kPowTicks;
  }
  return false;
}

// The player touched dude index; stomp when it came down on it. True when
// the dude was removed (the next one has moved into its record).
bool Touch(Game& g, int index, bool stomp) {
  DudeInfo& p = g.dudes.Dude[0];
  DudeInfo& d = g.dudes.Dude[static_cast<size_t>(index)];
  const int16_t before = g.dudes.nBaddies;
  const auto removed = [&g, before] { return g.dudes.nBaddies < before; };

  if (d.Kind == actors::kGreenShroom) {
    actors::TouchGreenShroom(g, static_cast<int16_t>(index));
    return removed();
  }
  if (d.Kind == actors::kRedShroom) {
    actors::TouchRedShroom(g, static_cast<int16_t>(index));
    return removed();
  }
  if (HasFlag(d.Kind, actors::kRestingShell)) {
    if (g.player.accShift || g.player.HasShell == index) {
      PickUp(g, index);
    } else {
      Kick(g, d);
    }
    return false;
  }
  if (const int16_t form = KindOf(d.Kind).power_form; form != actors::kNoKind) {
    if (p.Kind != actors::kBigPlayer || g.player.HasShell != 0) return false;
    SetPlayerKind(g, form);
    audio::PlaySound(g, audio::Sfx::kGrow, false);
    return actors::RemoveDude(g, index);
  }
  if (stomp) {
    if (HasFlag(d.Kind, actors::kHurtsOnStomp)) {
      Hurt(g);
      return false;
    }
    return Stomp(g, index);
  }
  if (HasFlag(d.Kind, actors::kHurtsOnSide)) {
    Hurt(g);
  } else if (HasFlag(d.Kind, actors::kSlidingShell)) {
    if (std::abs(d.Speed) >= kHurtingSlide) {
      if (g.player.InvincibleCountDown <= 0) Hurt(g);
    } else {
      d.Kind = actors::RestingShellOf(d.Kind);
      d.Speed = g.clock.AnimCount;
    }
  }
  return false;
}

// The player's contacts, while it is alive and out of pipes. A dude that
// is removed leaves its record to the next one, which is examined next.
void Touches(Game& g) {
  DudeInfo& p = g.dudes.Dude[0];
  if (p.Kind == actors::kDeadPlayer || g.map.AntiGimbo) return;
  int i = 1;
  while (i <= g.dudes.nBaddies && i < actors::kMaxDudes && p.Kind != actors::kDeadPlayer) {
    const DudeInfo& d = g.dudes.Dude[static_cast<size_t>(i)];
    const Points pp = PointsOf(p), dp = PointsOf(d);
    if (d.NoContact >= 1 || !Touching(pp, dp)) {
      ++i;
      continue;
    }
    if (!Touch(g, i, pp.by_old < dp.by_old)) ++i;
  }
}

}  // namespace

void PlayerContacts(Game& g) {
  Touches(g);
  SwingHits(g);
  actors::DudePairContacts(g);
}

}  // namespace player
