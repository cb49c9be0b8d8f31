// Start-up to the first frame shown: the SDL host (window, sound device,
// music synthesizer), the game's start-up (sheets, sounds, soundfont, the
// title map, the title music) and one frame drawn and flipped. This is what
// a player waits for between starting the game and seeing the title.
// Runs with whatever drivers the environment picks (the tests use SDL's
// dummy video and OpenAL's null device: no real display or sound card is
// needed, and the soundfont and music are loaded all the same).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/shell.h"

namespace {

void StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    platform::Options options;
    options.windowed = true;
    options.seed_given = true;
    options.seed = 1;
    std::string error;
    auto host = platform::CreateSdlPlatform(options, &error);
    if (!host) {
      state.SkipWithError(("no SDL host: " + error).c_str());
      return;
    }
    std::unique_ptr<Game> game = NewGame(&host->Get());
    if (!shell::StartUp(*game, &error)) {
      state.SkipWithError(("start-up failed: " + error).c_str());
      return;
    }
    shell::RunFrame(*game);
    state.PauseTiming();
    shell::Release(*game);
    game.reset();
    host.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
