// Placeholder until the map reader and writer land.
#include "shell/game.h"
#include "world/world.h"

namespace world {

void LoadMap(Game&, const std::string&, const std::string&, const std::string&) {}
bool SaveMap(Game&, const std::string&, const std::string&) { return false; }

}  // namespace world
