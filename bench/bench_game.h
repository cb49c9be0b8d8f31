#pragma once
// A game on the headless platform for the benchmarks: a 1024 x 768 back
// buffer and a fixed seed, nothing loaded unless the bench loads it.
#include <memory>
#include <string>

#include "game/game.h"
#include "shell/shell.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

struct BenchGame {
  std::unique_ptr<platform::HeadlessHost> host;
  std::unique_ptr<Game> game;

  // root: the application folder; "" is the executable's folder, where the
  // build puts the game's own content.
  explicit BenchGame(const std::string& root = "/tmp") {
    platform::Options options;
    options.root = root;
    options.width = 1024;
    options.height = 768;
    options.seed_given = true;
    options.seed = 7;
    std::string error;
    host = platform::CreateHeadlessPlatform(options, &error);
    game = NewGame(&host->Get());
    game->gfx.ScreenWidth = 1024;
    game->gfx.ScreenHeight = 768;
  }
};
