// Fuzz target for the settings file (key bindings, sound, music, the
// window), which players edit by hand and copy between machines:
//   - any text applies without a crash, a malformed line being skipped;
//   - what the game then writes reads back with nothing skipped and writes
//     the same text again (a file the game wrote is never refused).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"
#include "shell/shell.h"
#include "console/console_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/settings.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "settings invariant broken: %s\n%s\n", what, detail.c_str());
  std::abort();
}

struct Harness {
  std::unique_ptr<platform::HeadlessHost> host;
  std::unique_ptr<Game> game;
  std::string start;  // the settings of a fresh game

  Harness() {
    platform::Options options;
    options.root = "/tmp";
    options.width = 320;
    options.height = 240;
    options.seed_given = true;
    std::string error;
    host = platform::CreateHeadlessPlatform(options, &error);
    if (!host) std::abort();
    game = NewGame(&host->Get());
    start = shell::SettingsText(*game);
  }

  // Every input starts from a fresh game's settings and an empty log.
  void Reset() {
    if (shell::ApplySettingsText(*game, start) != 0) Broken("a fresh game's settings do not read back", start);
    game->console.ConsoleHistory.clear();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness h;
  h.Reset();
  Game& g = *h.game;
  // The game ignores a settings file over 64 KB before reading a line.
  if (size > 65536) return 0;
  shell::ApplySettingsText(g, std::string_view(reinterpret_cast<const char*>(data), size));

  const std::string written = shell::SettingsText(g);
  h.Reset();
  if (shell::ApplySettingsText(g, written) != 0) Broken("the game's own settings text has a skipped line", written);
  const std::string again = shell::SettingsText(g);
  if (again != written) Broken("the settings text does not read back the same", written + "----\n" + again);
  return 0;
}
