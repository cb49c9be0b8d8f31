// The player's own motion: a horizontal speed made from the held Left and
// Right keys, the jump, and falling out of the map. Everything else about
// its motion and collision is the dudes' passes, which it goes through as
// dude 0.
#include <algorithm>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "game/game.h"
#include "player/player.h"

namespace player {
namespace {

// Each direction has its own speed component: a held key adds 1 per frame
// (at FrameScale 1), a released one loses 0.4, and neither goes past 2.
constexpr double kAcceleration = 1;
constexpr double kBraking = 0.4;
constexpr double kTopSpeed = 2;
// Fall given by a jump from a floor (gravity takes 0.5 a frame off it).
constexpr double kJumpFall = -5.2;

double Ramp(double component, bool held, double scale) {
  component += held ? kAcceleration * scale : -kBraking * scale;
  return std::clamp(component, 0.0, kTopSpeed);
}

}  // namespace

void PlayerInput(Game& g) {
  PlayerState& s = g.player;
  const double scale = g.clock.FrameScale;
  s.plLEFT = Ramp(s.plLEFT, g.player.accLeft, scale);
  s.plRIGHT = Ramp(s.plRIGHT, g.player.accRight, scale);
  // Inside a pipe the passage moves the player.
  if (!g.map.AntiGimbo) g.dudes.Dude[0].Speed = s.plRIGHT - s.plLEFT;
}

void StartJump(Game& g) {
  if (g.player.onFloor) g.dudes.Dude[0].Fall = kJumpFall;
}

void CutJump(Game& g) {
  actors::DudeInfo& p = g.dudes.Dude[0];
  if (p.Fall < 0) p.Fall /= 2;
}

void FallOutOfMap(Game& g) {
  actors::DudeInfo& p = g.dudes.Dude[0];
  p.Fall = 0;
  p.Y = g.map.Y_MAX;
  p.FineY = 0;
  // A dead player dragged below the map in the editor is only put back.
  if (p.Kind == actors::kDeadPlayer) return;
  audio::StopMusic(g);
  game::LoseLife(g);
  SetPlayerKind(g, actors::kDeadPlayer);
  g.map.LockCamera = true;
  g.player.accShift = false;
  ThrowHeld(g);
}

}  // namespace player
