#pragma once
// The dudes: creation and removal, motion and collision with the map,
// contacts between dudes, chains, and the struck cells of the map.
#include <cstdint>

struct Game;

namespace actors {

// ---- spawn.cpp: creating and removing dudes.
// How a dude is created: spawned from the map or a prize box (guarded by the
// cell's spawn flag), by the editor's new-dude key, or forced (map load,
// the editor key with Shift). Editor and forced creation happen only near
// the camera. Any other number acts as kCreateSpawn.
enum CreateMode : int16_t { kCreateSpawn = 0, kCreateEditor = 1, kCreateForced = 3 };
// Creates a dude of a kind from cell (x, y) when the mode's guards allow it
// and the table has room (a chain head takes four links with it).
void CreateDude(Game& g, int x, int y, int16_t kind, int16_t mode);
// Removes dude index (1..nBaddies); the dudes after it move down one record.
// Returns false when there was nothing to remove.
bool RemoveDude(Game& g, int index);
// Once per frame: creates the Monsters on the ring 10 cells around the
// camera and re-arms the spawn flags on the ring 30 columns / 25 rows away.
void SpawnAroundCamera(Game& g);
// Once per frame: removes the first dude more than 25 cells from the camera.
void RemoveFarDude(Game& g);
// Creates the Monsters of every cell of the map with a creation mode.
void SpawnAllMonsters(Game& g, int16_t mode);
void ResetSpawnFlags(Game& g);
// Clears dude records 1..nBaddies.
void ClearDudes(Game& g);
// A dude's width and height in cells, from its sprite rectangle.
void SetDudeSize(Game& g, int index);
// Counts NoContact down on an animation step.
void CountDownNoContact(Game& g);

// ---- motion.cpp: motion and collision with the map.
// The motion pass: gravity, velocity, chains, falling out of the map,
// sliding shells coming to rest.
void MoveDudes(Game& g);
// The collision pass of one dude against the map.
void CollideDude(Game& g, int16_t index);
// A body that has just landed bursts or slides on; true when it burst and
// was removed.
bool SplatBody(Game& g, int16_t index);

// ---- contacts.cpp: contacts between dudes.
// Sliding shells knock over what they hit; walkers that meet turn away from
// each other.
void DudePairContacts(Game& g);

// ---- chains.cpp: chains.
// The random lunge and rattle of a chain head, on an animation step.
void ChainHeadRandom(Game& g, int head);
// Holds a head within its chain's length of the anchor and lays its links
// out between them.
void ChainConstraint(Game& g, int head);

// ---- items.cpp: struck cells of the map and the things the player takes.
// The player takes the coin of cell (x, y); keep leaves the cell's clip alone.
void CollectCoin(Game& g, int x, int y, bool keep);
// A prize box struck from below or, by a sliding shell, from the side: it
// turns into a used box, bounces, and gives its mushroom or a coin (a
// mushroom only once per game and map: later a coin).
void OpenPrizeBox(Game& g, int x, int y, bool from_side);
// A coin rises out of a box into cell (x, y) and is counted at once.
void BoxCoin(Game& g, int x, int y);
// Records that the mushroom of the box at (x, y) of this map was taken.
void RememberPrize(Game& g, int x, int y);
// A breakable block destroyed by dude breaker (0 = the player).
void BreakBlock(Game& g, int x, int y, int breaker);
// A struck cell throws off its decals and the dudes standing on it.
void BumpCell(Game& g, int x, int y, bool from_side);
// Dude index was turned back by the wall cell (x, y); a sliding shell
// strikes it.
void ShellHitsBlock(Game& g, int x, int y, int index);
// The player touched green mushroom index: an extra life, sparkles, and the
// mushroom is gone.
void TouchGreenShroom(Game& g, int16_t index);
// The player touched red mushroom index. Only a small player is affected: it
// grows, or is crushed when a solid cell is where its head would go; the
// mushroom is then gone. Any other player leaves it where it is.
void TouchRedShroom(Game& g, int16_t index);

}  // namespace actors
