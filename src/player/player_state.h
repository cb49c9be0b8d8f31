#pragma once
// The player's own state beyond its dude record (Dude(0)).
#include <cstdint>

namespace player {

struct PlayerState {
  int16_t AttackState = 0;
  bool GoingRight = true;
  int16_t HasShell = 0;            // index of the dude held, 0 = none
  int16_t InvincibleCountDown = 0;
  int16_t MaryJaneCount = 0;       // size-change animation
  bool onFloor = false;
  double plLEFT = 0;
  double plRIGHT = 0;
  // The keys held for the player (the key routing sets them; the world map's
  // walk uses the four directions as its own).
  bool accUp = false;
  bool accDown = false;
  bool accLeft = false;
  bool accRight = false;
  bool accJump = false;
  bool accSlow = false;
  bool accShift = false;
};

}  // namespace player
