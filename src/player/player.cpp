// The player. Movement, actions and damage arrive with the player's own code;
// the frame's countdowns already run.
#include "player/player.h"

#include "shell/game.h"

namespace player {

void PlayerInput(Game&) {}

void CountDownAttack(Game& g) {
  if (g.player.AttackState == 1 || g.player.AttackState == 2) g.player.AttackState -= 1;
}

void AnimationStepTimers(Game&) {}

}  // namespace player
