#pragma once
// The player (dude 0): its input-driven motion and jump, its contacts with
// the other dudes, its attack, its damage and its death.
#include <cstdint>

struct Game;

namespace player {

// ---- movement.cpp: the input step, the jump, falling out of the map.
// Once per game frame before the motion pass: the held Left and Right keys
// ramp the player's speed up and down.
void PlayerInput(Game& g);
// The jump key went down while a jump may start: a player on a floor jumps.
void StartJump(Game& g);
// The jump key came up: a rising player rises only half as fast.
void CutJump(Game& g);
// The player has fallen below the last row of the map: a life is lost and
// the player lies dead on the bottom row.
void FallOutOfMap(Game& g);

// ---- actions.cpp: forms, the attack, throwing, damage and death.
// Changes the player's form (a dude kind): its size, its sheet, and no
// swing for a form without a weapon.
void SetPlayerKind(Game& g, int16_t kind);
// The attack key went down or up; only the armed forms swing.
void AttackKey(Game& g, bool is_down);
// Every dude within reach of a swing is struck (while AttackState is 2).
void SwingHits(Game& g);
// Something hurt the player: a big player shrinks, a small one dies, a
// powered one loses its power. Nothing while it is invincible.
void Hurt(Game& g);
// Lets go of the held shell: it slides off the way the player faces.
void ThrowHeld(Game& g);
// The player dies, with a burst of gore and a life lost.
void KillPlayer(Game& g);

// ---- player.cpp: the countdowns of the animation step, a new map.
// A map replaced the current one: nothing is held, and the player stands
// still (a fall or run does not carry over).
void LeaveMap(Game& g);
// AttackState runs down from a swing (update step on an animation step).
void CountDownAttack(Game& g);
// Invincibility and the delayed shrink after a hurt (drawing step on an
// animation step).
void AnimationStepTimers(Game& g);

// ---- world_map.cpp: the walk on the world map.
// A cell the walk cannot enter: a solid cell, and every cell beyond the
// map's edges.
bool WalkBlocked(const Game& g, int x, int y);
// A door cell of the map: the walk's nodes.
bool WalkDoor(const Game& g, int x, int y);
// A walk is under way (one of the four directions is held by it).
bool Walking(const Game& g);
// The player faces right or left.
void Face(Game& g, bool right);
// Once a frame on the world map: the walk goes on, stopping at walls, the
// map's borders and the next door.
void WorldMapMovement(Game& g);

// ---- contacts.cpp: the contact pass, after the collision passes.
// The player's contacts with the dudes and its swing, then the contacts
// between dudes.
void PlayerContacts(Game& g);

}  // namespace player
