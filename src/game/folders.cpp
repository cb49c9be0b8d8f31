#include "game/folders.h"

#include "base/paths.h"
#include "game/game.h"

namespace game {

std::string ContentFolder(const Game& g) { return base::JoinPath(g.platform->files->AppPath(), "default"); }

}  // namespace game
