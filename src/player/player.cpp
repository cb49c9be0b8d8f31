// The player's countdowns, run on animation steps: the swing winding down,
// invincibility, and the size change that follows a hurt.
#include "player/player.h"

#include "actors/dude_kinds.h"
#include "game/game.h"

namespace player {

void CountDownAttack(Game& g) {
  if (g.player.AttackState == 1 || g.player.AttackState == 2) g.player.AttackState -= 1;
}

// MaryJaneCount runs towards 0 on every tick: from 2 after growing (the
// drawing shows the change meanwhile), and from -1 after a big player was
// hurt, which shrinks it when the count has reached -2: the small player
// stands where the big one's lower half was.
void AnimationStepTimers(Game& g) {
  PlayerState& s = g.player;
  if (s.InvincibleCountDown >= 1) s.InvincibleCountDown -= 1;
  if (s.MaryJaneCount == 0) return;
  if (s.MaryJaneCount != -2) {
    s.MaryJaneCount -= 1;
    return;
  }
  s.MaryJaneCount = 0;
  actors::DudeInfo& p = g.dudes.Dude[0];
  // A player that died or was made small again in the meantime stays as it is.
  if (p.Kind == actors::kDeadPlayer || p.Kind == actors::kSmallPlayer) return;
  SetPlayerKind(g, actors::kSmallPlayer);
  p.Y += 1;
}

void LeaveMap(Game& g) {
  g.player.HasShell = 0;
  g.dudes.Dude[0].Fall = 0;
  g.dudes.Dude[0].Speed = 0;
}

}  // namespace player
