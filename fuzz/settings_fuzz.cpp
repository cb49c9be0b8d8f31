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
#include "variable_snapshot.h"

namespace {

[[noreturn]] void Broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "settings invariant broken: %s\n%s\n", what, detail.c_str());
  std::abort();
}

struct Harness {
  std::unique_ptr<platform::HeadlessHost> host;
  std::unique_ptr<Game> game;
  std::unique_ptr<fuzz::VariableSnapshot> fresh;  // a fresh game's variables
  std::string start;                              // and its settings text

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
    // Every setting is a console variable: putting the variables back is
    // putting the settings back, without reading the start text again.
    fresh = std::make_unique<fuzz::VariableSnapshot>(*game);
    if (shell::ApplySettingsText(*game, start) != 0) Broken("a fresh game's settings do not read back", start);
    if (shell::SettingsText(*game) != start) Broken("a fresh game's settings do not write back the same", start);
    Reset();
  }

  // Every input starts from a fresh game's settings and an empty log.
  void Reset() {
    fresh->Restore(*game);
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
  // A fresh game's text was read back once, at the start.
  if (written == h.start) return 0;
  h.Reset();
  if (shell::SettingsText(g) != h.start) Broken("putting the settings back missed one", shell::SettingsText(g));
  if (shell::ApplySettingsText(g, written) != 0) Broken("the game's own settings text has a skipped line", written);
  const std::string again = shell::SettingsText(g);
  if (again != written) Broken("the settings text does not read back the same", written + "----\n" + again);
  return 0;
}
