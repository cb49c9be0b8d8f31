// Game flow between title, world map, levels and editor. Arrives with the
// game flow; the title state after start-up is already the right one.
#include "shell/game.h"
#include "shell/shell.h"

namespace shell {

void StartGame(Game&) {}
void StartEditor(Game&) {}
void ReturnToTitle(Game&) {}
void WorldMapKey(Game&, int16_t, int16_t) {}
void WorldMapMovement(Game&) {}

}  // namespace shell
