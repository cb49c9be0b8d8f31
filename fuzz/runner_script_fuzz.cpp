// Arbitrary bytes as a recording played with --replay: recordings are files
// people pass around, so a replay must refuse or play any of them without
// crashing. One game, started once on a copy of the built content folder,
// plays every input from the title; each input may run at most a few frames
// (what costs time is the frames, not the lines), so that the fuzzer spends
// its time on the script reader and the events a replay can send.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "console/console.h"
#include "game/game.h"
#include "input/input_state.h"
#include "console/console_state.h"
#include "ui/ui_state.h"
#include "shell/shell_state.h"
#include "input/control_states.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/runner.h"
#include "shell/shell.h"
#include "sheet_cache.h"

#ifndef QVK_FUZZ_CONTENT
#error "QVK_FUZZ_CONTENT names the built content folder"
#endif

namespace {

// Frames one input may run.
constexpr int64_t kMaxFrames = 8;

struct Fuzzed {
  std::string root;
  std::unique_ptr<platform::HeadlessHost> host;
  std::unique_ptr<fuzz::SheetCachingDisplay> display;
  std::unique_ptr<Game> game;

  Fuzzed() {
    std::string templ = (std::filesystem::temp_directory_path() / "qvk-runner-fuzz-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    root = templ;
    // A copy: a replay can drive the editor, and the editor saves maps.
    std::filesystem::copy(QVK_FUZZ_CONTENT, root + "/default", std::filesystem::copy_options::recursive);
    platform::Options options;
    options.root = root;
    options.seed_given = true;
    options.seed = 1;
    // Drawing costs with the screen, not with what is found; a smaller
    // screen than this hides tiles the title and level 1 show.
    options.width = 320;
    options.height = 240;
    std::string error;
    host = platform::CreateHeadlessPlatform(options, &error);
    if (!host) std::abort();
    // Starting a level, the editor or the title again loads their sheets:
    // each is decoded once, by the first input that loads it.
    display = std::make_unique<fuzz::SheetCachingDisplay>(*host->Get().display);
    host->Get().display = display.get();
    game = NewGame(&host->Get());
    if (!shell::StartUp(*game, &error)) std::abort();
    Reset();
  }
  ~Fuzzed() {
    shell::Release(*game);
    game.reset();
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Back to the title with nothing held, the console shut and the display
  // there, as a replay finds the game when it starts. Loading the title map
  // again reads its sheet files and copies their pictures (each decoded only
  // once, by the caching display), which costs more than everything else an
  // input does; so it is loaded again only when the input left it (another
  // map, the editor, the world map), and otherwise only the title's state
  // is put back: the title's own dudes walk on from one input to the next.
  void Reset() {
    Game& g = *game;
    std::vector<platform::Event> left;
    host->events().Pump(left);
    // The display is given back. A game that saw it go reloads every sheet
    // on its next frame; here no picture was ever lost, so that reload is
    // left to the inputs that give the display back themselves.
    host->SetDisplayLost(false);
    g.shell.DisplayLost = false;
    if (g.console.ConsoleOn) console::ToggleConsole(g);
    g.shell.brunning = true;
    g.shell.Ending = false;
    g.shell.FrameError.clear();
    if (!base::EqualsIgnoreCase(g.map.MapName, "title.qgm") || g.session.EditMode || g.session.OverMap ||
        g.map.SlideAway != 0) {
      shell::ReturnToTitle(g);
      return;
    }
    input::InputState& in = g.input;
    in.MenuOn = false;
    in.SuspendControl = true;
    in.ControlRedirectedTo = std::string(input::state::kJustStarted);
    g.player.accUp = g.player.accDown = g.player.accLeft = g.player.accRight = g.player.accJump = false;
    g.ui.MessageWindowOn = false;
    g.clock.GamePaused = false;
    g.gfx.HUDon = false;
  }
};

Fuzzed& TheGame() {
  static Fuzzed* fuzzed = new Fuzzed();
  static const bool cleanup = (std::atexit([] { delete fuzzed; }), true);
  (void)cleanup;
  return *fuzzed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzed& f = TheGame();
  std::ostringstream out, err;
  const std::string script(reinterpret_cast<const char*>(data), size);
  const int code = shell::RunScriptOn(*f.host, *f.game, script, out, err, true, kMaxFrames);
  // A refused script says which line and why.
  if (code == 2 && err.str().find("script line ") == std::string::npos) std::abort();
  // Put back at the end rather than the start: what the input made is given
  // back within it, and the fuzzer's leak check runs an input again when it
  // ends holding more than it started with.
  f.Reset();
  return 0;
}
