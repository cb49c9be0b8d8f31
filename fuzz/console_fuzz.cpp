// Arbitrary bytes as console input: every byte typed into the open console,
// and each line that typing would not deliver as it stands also run as a
// command (as the headless runner's "console" does). The game lives in a temporary folder of its own, so the "map"
// command can only ever read the small map placed there.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/variables.h"
#include "platform/headless/headless.h"
#include "platform/keymap.h"
#include "platform/platform.h"
#include "game/game.h"
#include "shell/shell.h"
#include "console/console_state.h"
#include "shell/shell_state.h"
#include "variable_snapshot.h"

namespace {

// A 2 x 2 map with the doors "start" and "far".
const char kMap[] =
    "QGM\xff"
    "1x1?0.5 0.25 0?"
    "\xfe\xff\x01\x01\x01\x01"
    "\x01\x01\x01\x01"
    "\x01\x01\x01\x01"
    "\x01\x01\x01\x01"
    "\x01\x03\x03\x01"
    "start|far|";

// Two rarely typed control codes stand for the console memory's keys.
constexpr unsigned char kMemoryUp = 0x1e;
constexpr unsigned char kMemoryDown = 0x1f;

// Tabs typed per input that complete a name; the rest are passed over.
constexpr int kMaxTabs = 3;

// True when typing the line delivers it unchanged: none of its bytes is one
// that typing turns into a key.
bool TypedAsItStands(std::string_view line) {
  for (unsigned char c : line) {
    if (c == '\t' || c == platform::vk::kBackspace || c == platform::vk::kEnter || c == platform::vk::kEsc ||
        c == kMemoryUp || c == kMemoryDown)
      return false;
  }
  return true;
}

struct Fuzzed {
  std::string root;
  std::unique_ptr<platform::HeadlessHost> host;
  std::unique_ptr<Game> game;
  std::unique_ptr<fuzz::VariableSnapshot> start;

  Fuzzed() {
    std::string templ = (std::filesystem::temp_directory_path() / "qvk-console-fuzz-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    root = templ;
    std::filesystem::create_directories(root + "/default");
    std::ofstream(root + "/default/level.qgm", std::ios::binary).write(kMap, sizeof kMap - 1);
    platform::Options options;
    options.root = root;
    options.seed_given = true;
    options.seed = 1;
    // A small screen: drawing the console is part of each input, and its
    // cost grows with the screen, not with what is found. 128 rows show
    // the typed line and two lines of the log, as many cases as a tall
    // screen's six (none, some scrolled away, a line cut at either end).
    options.width = 160;
    options.height = 128;
    std::string error;
    host = platform::CreateHeadlessPlatform(options, &error);
    if (!host) std::abort();
    game = NewGame(&host->Get());
    game->gfx.ScreenWidth = options.width;
    game->gfx.ScreenHeight = options.height;
    start = std::make_unique<fuzz::VariableSnapshot>(*game);
    Reset();
  }
  ~Fuzzed() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Every input starts from the same variables and an empty console. The
  // input puts them back itself when it ends, so that what it made is given
  // back within the input: one that ends holding more than it started with
  // is run a second time by the fuzzer's leak check.
  void Reset() {
    start->Restore(*game);
    for (std::string& line : game->console.ConsoleMemory) std::string().swap(line);
    std::string().swap(game->console.ConsoleHistory);
    std::string().swap(game->console.ConsoleText);
    game->console.ConsoleMemoryIndex = -1;
    game->console.ConsoleScroll = 0;
    game->console.ConsoleTabbed = false;
    game->shell.Ending = false;
  }
};

Fuzzed& TheGame() {
  static Fuzzed* fuzzed = new Fuzzed();  // left to the end of the process
  static const bool cleanup = (std::atexit([] { delete fuzzed; }), true);
  (void)cleanup;
  return *fuzzed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzed& f = TheGame();
  Game& g = *f.game;
  // Lines are typed by hand: a kilobyte per input covers every case (a
  // line of any length the console takes, many commands in a row) and keeps
  // each input well below the log's 20,000 characters, whose trimming would
  // otherwise cost more than the commands themselves.
  const std::string input(reinterpret_cast<const char*>(data), std::min<size_t>(size, 1024));

  // Each line as a command, as the runner's console line runs it, unless
  // typing it below runs the very same line: one that ends in a line break
  // and holds no byte that typing treats as a key (run twice, it reached
  // nothing more and cost twice as much).
  size_t start = 0;
  for (;;) {
    const size_t nl = input.find('\n', start);
    const std::string line = input.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (nl == std::string::npos || !TypedAsItStands(line)) console::EnterLine(g, line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }

  // The same bytes typed: a line break is Enter, two rarely typed control
  // codes stand for the memory keys. Only the first few Tabs complete: each
  // sorts every name that fits, and a few in a row already reach every
  // case (nothing fits, one name, the common start, the list).
  if (!g.console.ConsoleOn) console::ToggleConsole(g);
  int tabs = 0;
  for (unsigned char c : input) {
    if (c == '\t' && ++tabs > kMaxTabs) continue;
    if (c == kMemoryUp) console::ConsoleKeyDown(g, platform::vk::kUp);
    else if (c == kMemoryDown) console::ConsoleKeyDown(g, platform::vk::kDown);
    else console::ConsoleChar(g, c == '\n' ? platform::vk::kEnter : c);
  }
  g.clock.FrameScale = 0.5;
  console::ConsoleStep(g);
  console::DrawConsole(g);
  f.Reset();
  return 0;
}
