#pragma once
// The player's input-driven motion, actions and damage.
struct Game;

namespace player {

void PlayerInput(Game& g);
// AttackState countdown (update step on an animation step).
void CountDownAttack(Game& g);
// Invincibility and size-change timers (drawing step on an animation step).
void AnimationStepTimers(Game& g);

}  // namespace player
