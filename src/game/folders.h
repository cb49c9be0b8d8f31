#pragma once
// The game's folders, each named in one place.
#include <string>

struct Game;

namespace game {

// The game's own content: the sheets, sounds, music and maps built into
// "default" in the application folder.
std::string ContentFolder(const Game& g);

}  // namespace game
