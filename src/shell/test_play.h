#pragma once
// Test play: the map being edited, played as a player meets it (the game's
// rules, HUD, sound and music), and the editor given back exactly as it was.
#include <memory>

struct Game;

namespace shell {

// Everything play can change, kept aside while the map is tested: the map
// whole (every grid, its size and colour, the camera, doors and pipes), the
// dudes, the player, the session (lives, coins, maps visited, prizes
// taken), the pause and slow time, the particles and decals, the hidden
// layers and the HUD, the texture slots' files, the player's sheet, the
// music and the current folder.
struct PlaySnapshot;
std::shared_ptr<PlaySnapshot> TakeSnapshot(Game& g);
// Puts it all back. The texture slots are filled from their files again
// only when a map was loaded since (a door or pipe into another map).
void RestoreSnapshot(Game& g, PlaySnapshot& snapshot);

// Ctrl+T in edit mode (Ctrl+Shift+T: from_pointer): edit mode goes off and
// the map is played from its door "start" (from the cell under the pointer)
// by a small player with 3 lives and no coins, its blocks, boxes, monsters
// and prizes as stored, no decals, the level music playing. The map need
// not be saved: doors and pipes into other maps load them from their files
// without asking, and the way back puts the edited map back from memory.
void StartTestPlay(Game& g, bool from_pointer);
// Esc or Ctrl+T during the test, or its end: the editor as it was.
void EndTestPlay(Game& g);
// After each frame's update during a test: a death with no life left ends
// the test a moment later.
void WatchTestPlay(Game& g);
// The line over the HUD that says a test is running.
void DrawTestPlayLabel(Game& g);
// A map was loaded while the test runs.
void NoteTestPlayMapLoaded(Game& g);
// Leaving for the title or a new game during a test: the map kept aside is
// dropped.
void DropTestPlay(Game& g);

}  // namespace shell
