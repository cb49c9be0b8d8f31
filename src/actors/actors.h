#pragma once
// The dude table: creation, removal, motion, collision and contacts.
#include <cstdint>
#include <string>

struct Game;

namespace actors {

void SpawnAroundCamera(Game& g);
void RemoveFarDude(Game& g);
void MoveDudes(Game& g);
void CollideDude(Game& g, int16_t index);
void PlayerContacts(Game& g);
// Creates the monsters of the map near the camera (creation modes 1 and 3).
void SpawnAllMonsters(Game& g, int16_t mode);
void ResetSpawnFlags(Game& g);
// Clears dude records 1..nBaddies.
void ClearDudes(Game& g);
// Counts NoContact down on an animation step.
void CountDownNoContact(Game& g);

}  // namespace actors
