// Arbitrary bytes as console input: each line run as a command (as the
// headless runner's "console" does) and every byte typed into the open
// console. The game lives in a temporary folder of its own, so the "map"
// command can only ever read the small map placed there.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/variables.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "game/game.h"
#include "shell/shell.h"
#include "console/console_state.h"
#include "shell/shell_state.h"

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

// The value of one console variable, to put the game back between inputs.
struct Saved {
  const console::Variable* v;
  int64_t whole = 0;
  double number = 0;
  std::string text;
};

struct Fuzzed {
  std::string root;
  std::unique_ptr<platform::HeadlessHost> host;
  std::unique_ptr<Game> game;
  std::vector<Saved> start;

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
    // cost grows with the screen, not with what is found.
    options.width = 320;
    options.height = 240;
    std::string error;
    host = platform::CreateHeadlessPlatform(options, &error);
    if (!host) std::abort();
    game = NewGame(&host->Get());
    game->gfx.ScreenWidth = options.width;
    game->gfx.ScreenHeight = options.height;
    for (const console::Variable& v : console::AllVariables()) start.push_back(Save(v));
  }
  ~Fuzzed() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  Saved Save(const console::Variable& v) {
    Saved s;
    s.v = &v;
    void* p = v.where(*game);
    switch (v.type) {
      case console::VarType::kInteger: s.whole = *static_cast<int16_t*>(p); break;
      case console::VarType::kLong: s.whole = *static_cast<int32_t*>(p); break;
      case console::VarType::kSingle: s.number = *static_cast<float*>(p); break;
      case console::VarType::kDouble: s.number = *static_cast<double*>(p); break;
      case console::VarType::kBoolean: s.whole = *static_cast<bool*>(p); break;
      case console::VarType::kString: s.text = *static_cast<std::string*>(p); break;
    }
    return s;
  }

  // Every input starts from the same variables and an empty console.
  void Reset() {
    for (const Saved& s : start) {
      void* p = s.v->where(*game);
      switch (s.v->type) {
        case console::VarType::kInteger: *static_cast<int16_t*>(p) = static_cast<int16_t>(s.whole); break;
        case console::VarType::kLong: *static_cast<int32_t*>(p) = static_cast<int32_t>(s.whole); break;
        case console::VarType::kSingle: *static_cast<float*>(p) = static_cast<float>(s.number); break;
        case console::VarType::kDouble: *static_cast<double*>(p) = s.number; break;
        case console::VarType::kBoolean: *static_cast<bool*>(p) = s.whole != 0; break;
        case console::VarType::kString: *static_cast<std::string*>(p) = s.text; break;
      }
    }
    game->console.ConsoleMemory.fill(std::string());
    game->console.ConsoleHistory.clear();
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
  f.Reset();
  Game& g = *f.game;
  // Lines are typed by hand: a kilobyte per input covers every case (a
  // line of any length the console takes, many commands in a row) and keeps
  // each input well below the log's 20,000 characters, whose trimming would
  // otherwise cost more than the commands themselves.
  const std::string input(reinterpret_cast<const char*>(data), std::min<size_t>(size, 1024));

  // Each line as a command.
  size_t start = 0;
  for (;;) {
    const size_t nl = input.find('\n', start);
    console::EnterLine(g, input.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }

  // The same bytes typed: a line break is Enter, two rarely typed control
  // codes stand for the memory keys.
  if (!g.console.ConsoleOn) console::ToggleConsole(g);
  for (unsigned char c : input) {
    if (c == 0x1e) console::ConsoleKeyDown(g, 38);
    else if (c == 0x1f) console::ConsoleKeyDown(g, 40);
    else console::ConsoleChar(g, c == '\n' ? 13 : c);
  }
  g.clock.FrameScale = 0.5;
  console::ConsoleStep(g);
  console::DrawConsole(g);
  return 0;
}
