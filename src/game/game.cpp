/*
 * Makes a game on the given platform and has the shell start it.
 */
#include "game/game.h"

#include "shell/shell.h"

std::unique_ptr<Game> NewGame(platform::Platform* platform) {
  auto g = std::make_unique<Game>();
  g->platform = platform;
  shell::LetsGetThisPartyStarted(*g);
  return g;
}
