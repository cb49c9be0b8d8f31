// The dude table. Spawning, motion, collision and contacts arrive with the
// dudes; what the frame and the map reader need already works.
#include "actors/actors.h"

#include "shell/game.h"

namespace actors {

void SpawnAroundCamera(Game&) {}
void RemoveFarDude(Game&) {}
void MoveDudes(Game&) {}
void CollideDude(Game&, int16_t) {}
void PlayerContacts(Game&) {}
void SpawnAllMonsters(Game&, int16_t) {}

void ResetSpawnFlags(Game& g) {
  for (int x = 0; x <= g.map.X_MAX; ++x)
    for (int y = 0; y <= g.map.Y_MAX; ++y) g.map.SpawnReady(x, y) = true;
}

void ClearDudes(Game& g) {
  for (int i = 1; i <= g.dudes.nBaddies && i < kMaxDudes; ++i) g.dudes.Dude[i].Clear();
}

void CountDownNoContact(Game& g) {
  for (int i = 0; i <= g.dudes.nBaddies && i < kMaxDudes; ++i) {
    if (g.dudes.Dude[i].NoContact >= 1) g.dudes.Dude[i].NoContact -= 1;
  }
}

}  // namespace actors
