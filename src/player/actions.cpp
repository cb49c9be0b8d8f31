// What the player does to others and what is done to it: its forms and their
// sheets, the bat's swing, throwing the held shell, being hurt and dying.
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

// Animation ticks without damage after a hurt (about a second), and after
// letting go of a shell.
constexpr int16_t kHurtInvincibility = 10;
constexpr int16_t kThrowInvincibility = 4;
// A thrown shell slides at this speed and cannot touch the player for this
// many ticks.
constexpr double kThrowSpeed = 4;
constexpr int16_t kThrowNoContact = 4;
// A big player hurt shrinks on the second animation tick after it.
constexpr int16_t kShrinkCountStart = -1;

// The swing strikes around a point one cell ahead of the player (behind it
// when facing left) and one cell below its top, within 48 pixels each way.
constexpr double kReach = world::kCellPixels;
constexpr double kSwingRange = 48;
// What a struck dude is given: a speed of the reach times this, and a fall
// of -base - Rnd * spread. A chain head is given a lighter knock.
constexpr double kKnockSpeed = 0.08, kKnockFall = 4, kKnockSpread = 4;
constexpr double kLightSpeed = 0.02, kLightFall = 2, kLightSpread = 2;

// The gore of a death: this many drops (as many as the pool takes).
constexpr int kDeathDrops = 36;
// One death in twenty the player oozes away instead of bursting.
constexpr double kOozeChance = 0.95;

DudeInfo& Player(Game& g) { return g.dudes.Dude[0]; }

// Blood sprayed by a struck dude: 3 to 6 drops from its corner, thrown the
// way the swing went.
void SwingSpray(Game& g, const DudeInfo& d, double reach) {
  const int drops = static_cast<int>(std::floor(g.Rnd() * 4)) + 3;
  const int32_t fine_x = base::Nearest32(d.FineX), fine_y = base::Nearest32(d.FineY);
  for (int i = 0; i < drops; ++i) {
    const double speed = reach * 0.16 * g.Rnd();
    const double fall = 2 - g.Rnd() * 12;
    graphics::SpawnFX(g, d.X, d.Y, fine_x, fine_y, speed, fall);
  }
}

// The player loses the power of a powered form and is big again.
void PowerLost(Game& g) {
  SetPlayerKind(g, actors::kBigPlayer);
  audio::PlaySound(g, audio::Sfx::kCrack, false);
  g.player.AttackState = 0;
}

}  // namespace

void SetPlayerKind(Game& g, int16_t kind) {
  DudeInfo& p = Player(g);
  p.Kind = kind;
  actors::SetDudeSize(g, 0);
  const std::string sheet = graphics::PlayerSheetFor(kind);
  if (g.gfx.PlayerSheet != sheet) graphics::LoadPlayerSheet(g, sheet);
  // A form without a weapon has no swing to finish.
  if (!actors::HasFlag(kind, actors::kArmed)) g.player.AttackState = 0;
}

void AttackKey(Game& g, bool is_down) {
  if (!actors::HasFlag(Player(g).Kind, actors::kArmed)) return;
  int16_t& state = g.player.AttackState;
  if (is_down) {
    state = 3;
  } else if (state == 3) {
    state = 2;
  }
}

void SwingHits(Game& g) {
  if (g.player.AttackState != 2) return;
  const DudeInfo& p = Player(g);
  const double reach = g.player.GoingRight ? kReach : -kReach;
  const double aim_x = world::WorldPixel(p.X, p.FineX) + reach;
  const double aim_y = world::WorldPixel(p.Y, p.FineY) + world::kCellPixels;
  const int last = std::min<int>(g.dudes.nBaddies, actors::kMaxDudes - 1);
  for (int i = 1; i <= last; ++i) {
    DudeInfo& d = g.dudes.Dude[static_cast<size_t>(i)];
    if (std::abs(world::WorldPixel(d.X, d.FineX) - aim_x) > kSwingRange) continue;
    if (std::abs(world::WorldPixel(d.Y, d.FineY) - aim_y) > kSwingRange) continue;
    audio::PlaySound(g, audio::Sfx::kBat, false);
    if (actors::HasFlag(d.Kind, actors::kBatted)) {
      if (actors::HasFlag(d.Kind, actors::kBleedsWhenBatted)) SwingSpray(g, d, reach);
      // A walker with a shell loses it and a shell starts sliding; a pulvik
      // is knocked out; bodies and sliding shells fly on as they are.
      const int16_t sliding = actors::SlidingShellOf(d.Kind);
      if (sliding != actors::kNoKind) {
        d.Kind = sliding;
      } else if (actors::KindOf(d.Kind).struck_to == actors::kBody) {
        d.Kind = actors::kBody;
      }
      d.Speed = reach * kKnockSpeed;
      d.Fall = -kKnockFall - g.Rnd() * kKnockSpread;
    } else if (actors::HasFlag(d.Kind, actors::kBattedLightly)) {
      d.Speed = reach * kLightSpeed;
      d.Fall = -kLightFall - g.Rnd() * kLightSpread;
    }
  }
}

void Hurt(Game& g) {
  PlayerState& s = g.player;
  if (s.InvincibleCountDown > 0) return;
  DudeInfo& p = Player(g);
  if (p.Kind == actors::kBigPlayer) {
    audio::PlaySound(g, audio::Sfx::kShrink, false);
    s.InvincibleCountDown = kHurtInvincibility;
    s.MaryJaneCount = kShrinkCountStart;
  } else if (p.Kind == actors::kSmallPlayer) {
    KillPlayer(g);
  } else if (actors::HasFlag(p.Kind, actors::kArmed)) {
    if (actors::HasFlag(p.Kind, actors::kPowerFliesOff)) {
      // The lost power flies off, when the player's cell can take a new dude.
      const int16_t before = g.dudes.nBaddies;
      actors::CreateDude(g, p.X, p.Y, actors::kLostBat, actors::kCreateSpawn);
      if (g.dudes.nBaddies > before) {
        DudeInfo& lost = g.dudes.Dude[static_cast<size_t>(g.dudes.nBaddies)];
        lost.Fall = -4;
        lost.Speed = g.Rnd() * 8 - 4;
      }
    }
    s.InvincibleCountDown = kHurtInvincibility;
    PowerLost(g);
  }
}

void ThrowHeld(Game& g) {
  PlayerState& s = g.player;
  if (s.HasShell == 0) return;
  if (s.HasShell < 1 || s.HasShell > g.dudes.nBaddies || s.HasShell >= actors::kMaxDudes) {
    s.HasShell = 0;
    return;
  }
  DudeInfo& h = g.dudes.Dude[static_cast<size_t>(s.HasShell)];
  const int16_t sliding = actors::SlidingShellOf(h.Kind);
  if (sliding != actors::kNoKind) h.Kind = sliding;
  h.Fall = 0;
  h.NoContact = kThrowNoContact;
  h.Speed = s.GoingRight ? kThrowSpeed : -kThrowSpeed;
  s.HasShell = 0;
  s.InvincibleCountDown = kThrowInvincibility;
}

void KillPlayer(Game& g) {
  DudeInfo& p = Player(g);
  // A player going out at the bottom of the map dies of that instead, and
  // a dead one cannot die again.
  if ((p.Kind == actors::kBigPlayer || p.Kind == actors::kSmallPlayer) && p.Y >= g.map.Y_MAX) return;
  if (p.Kind == actors::kDeadPlayer) return;
  audio::StopMusic(g);
  g.map.LockCamera = true;
  g.player.accShift = false;
  ThrowHeld(g);
  SetPlayerKind(g, actors::kDeadPlayer);
  game::LoseLife(g);

  const int32_t fine_x = base::Nearest32(p.FineX), fine_y = base::Nearest32(p.FineY);
  if (g.Rnd() >= kOozeChance) {
    audio::PlaySound(g, audio::Sfx::kJuice, false);
    for (int i = 0; i < kDeathDrops; ++i) {
      const double speed = g.Rnd() * 0.4 - 0.2;
      const double fall = g.Rnd() * 0.4 - 0.2;
      graphics::SpawnFX(g, p.X, p.Y, fine_x, fine_y, speed, fall);
    }
    return;
  }
  audio::PlaySound(g, audio::Sfx::kExplode, false);
  graphics::GfxState& fx = g.gfx;
  for (int i = 0; i < kDeathDrops; ++i) {
    const double speed = g.Rnd() * 10 - 5;
    const double fall = g.Rnd() * 12 - 8;
    if (!graphics::SpawnFX(g, p.X, p.Y, fine_x, fine_y, speed, fall)) continue;
    // A drop made below the last row would vanish at once: it starts on it.
    platform::Rect& cells = fx.FXCell[static_cast<size_t>(fx.nFX - 1)];
    if (cells.Bottom > g.map.Y_MAX) {
      const int32_t up = cells.Bottom - g.map.Y_MAX;
      cells.Top -= up;
      cells.Bottom -= up;
    }
  }
}

}  // namespace player
