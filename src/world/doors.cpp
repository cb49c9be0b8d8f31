// Doors, pipes and named locations. Placing the player by location name and
// pipe travel arrive with the doors and pipes.
#include "shell/game.h"
#include "world/world.h"

namespace world {

void LocatePlayer(Game&, int16_t, const std::string&) {}
void PlaceAtExitPipe(Game&) {}
void PipeTravel(Game&) {}

}  // namespace world
