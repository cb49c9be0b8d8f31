/*
 * Answers whether this frame's animation count differs from the last one recorded.
 */
#include "game/clock.h"

#include "game/game.h"

namespace game {

bool AnimationStep(const Game& g) { return g.clock.AnimCount != g.clock.LastAC; }

}  // namespace game
