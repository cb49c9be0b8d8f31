// Recording and replay: a game played through the real window's event path
// (SDL events, translated as a player's would be, on the real clock) is
// recorded, and the recording played by the headless runner ends in the same
// state: the map, lives, coins and every dude where it was.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "base/format.h"
#include "console/console.h"
#include "game/game.h"
#include "console/console_state.h"
#include "shell/shell_state.h"
#include "platform/bmp.h"
#include "platform/headless/headless.h"
#include "platform/host_io.h"
#include "platform/recorder.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/runner.h"
#include "shell/shell.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A game folder holding a copy of the built content.
void CopyContent(const testsupport::TempDir& root) {
  fs::copy(fs::path(QVK_BUILD_DIR) / "default", fs::path(root.path()) / "default", fs::copy_options::recursive);
}

// The state the test compares, in the runner's words: the console's answers
// for the map, lives and coins, and one "dude" line per dude.
const char* const kQueries[] = {"MapName", "nLives", "nCoins", "SuspendControl", "nDecals"};

std::string DudeLines(const Game& g) {
  std::ostringstream out;
  for (int i = 0; i <= g.dudes.nBaddies && i < actors::kMaxDudes; ++i) {
    const actors::DudeInfo& d = g.dudes.Dude[i];
    out << "dude " << i << " kind " << d.Kind << ' ' << d.X << ' ' << d.Y << ' ' << base::FormatDouble(d.FineX)
        << ' ' << base::FormatDouble(d.FineY) << ' ' << base::FormatDouble(d.Speed) << ' '
        << base::FormatDouble(d.Fall) << '\n';
  }
  return out.str();
}

// The lines of text that start with prefix, in order.
std::string Keep(const std::string& text, const std::string& prefix) {
  std::istringstream in(text);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) kept += line + '\n';
  }
  return kept;
}

// The console's answers to the queries, in order.
std::string Answers(const std::string& log) {
  std::string answers;
  for (const char* q : kQueries) answers += Keep(log, std::string("~ ") + q + " is ");
  return answers;
}

void PushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A console line typed as a player types it: the console key (which also
// types its character), the text, Enter, the console key again.
void PushConsoleLine(const char* text) {
  PushKey(SDL_KEYDOWN, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
  PushText("`");
  PushKey(SDL_KEYUP, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
  PushText(text);
  PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
  PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
  PushKey(SDL_KEYDOWN, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
  PushText("`");
  PushKey(SDL_KEYUP, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
}

TEST(Recording, APlayRecordedThroughTheWindowReplaysHeadlessToTheSameState) {
  testsupport::TempDir live_root, replay_root, files;
  CopyContent(live_root);
  CopyContent(replay_root);
  const std::string recording = files.path() + "/play.txt";

  // The live game: the real window (SDL's dummy driver in tests), its
  // events and its clock, recorded as qvk --record does.
  platform::Options options;
  options.windowed = true;
  options.root = live_root.path();
  options.seed_given = true;
  options.seed = 4242;
  std::string error;
  std::string live_state, live_dudes, live_picture;
  std::set<std::string> steps;
  {
    auto host = platform::CreateSdlPlatform(options, &error);
    ASSERT_TRUE(host) << error;
    auto recorder = platform::Recorder::Start(host->Get(), recording, options.seed, &error);
    ASSERT_TRUE(recorder) << error;
    std::unique_ptr<Game> game = NewGame(&host->Get());
    Game& g = *game;
    std::string log;
    g.console.OnLogLine = [&log](const std::string& line) { log += line + '\n'; };
    ASSERT_TRUE(shell::StartUp(g, &error)) << error;

    // Frame by frame: what the player does before the frame, then a real
    // wait of uneven length, then the frame.
    std::map<int, std::function<void()>> plan = {
        {5, [] { PushConsoleLine("map level1"); }},
        {20, [] { PushConsoleLine("SuspendControl False"); }},
        {25, [] { PushConsoleLine("nLives 3"); }},
        {30, [] { PushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT); }},
        {60, [] { PushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE); }},
        {75, [] { PushKey(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE); }},
        // Drops at random places over the screen: the seed counts.
        {100, [] { PushConsoleLine("rain"); }},
        {110, [] { PushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE); }},
        {118, [] { PushKey(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE); }},
        {150, [] { PushKey(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT); }},
        {155, [] { PushKey(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT); }},
        {175, [] { PushKey(SDL_KEYUP, SDLK_LEFT, SDL_SCANCODE_LEFT); }},
    };
    double start_x = 0;
    for (int frame = 0; frame < 200; ++frame) {
      if (auto it = plan.find(frame); it != plan.end()) it->second();
      if (frame == 30) start_x = g.dudes.Dude[0].X * 64.0 + g.dudes.Dude[0].FineX;
      SDL_Delay(static_cast<Uint32>(4 + (frame * 7) % 19));
      shell::RunFrame(g);
      ASSERT_TRUE(g.shell.FrameError.empty()) << g.shell.FrameError;
    }
    ASSERT_EQ(g.map.MapName, "level1.qgm") << log;
    // The player went somewhere: the state compared is not the start's.
    EXPECT_GT(g.dudes.Dude[0].X * 64.0 + g.dudes.Dude[0].FineX, start_x + 64);
    log.clear();
    for (const char* q : kQueries) console::EnterLine(g, q);
    live_state = Answers(log);
    ASSERT_NE(live_state.find("~ MapName is level1.qgm\n"), std::string::npos) << live_state;
    live_dudes = DudeLines(g);
    ASSERT_TRUE(platform::EncodeBmp24(g.display().Back(), live_picture));
    shell::Release(g);
  }

  std::string script;
  ASSERT_TRUE(platform::ReadHostFile(recording, script, &error)) << error;
  // What was recorded: the seed first, every frame with its real step (of
  // more than one length), the keys that were pressed and the typed text.
  std::istringstream lines(script);
  std::string line, first_command;
  int frames = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (first_command.empty()) first_command = line;
    if (line.rfind("frame ", 0) == 0) {
      ++frames;
      steps.insert(line);
    }
  }
  EXPECT_EQ(first_command, "seed 4242");
  EXPECT_EQ(frames, 200);
  EXPECT_GT(steps.size(), 2u);
  EXPECT_NE(script.find("keydown 39 0\n"), std::string::npos) << "the right arrow went down";
  EXPECT_NE(script.find("char 109\n"), std::string::npos) << "the 'm' of 'map' was typed";

  // The replay, with the same questions asked at its end.
  for (const char* q : kQueries) script += std::string("console ") + q + "\n";
  script += "dudes\nshot " + files.path() + "/replay.bmp\n";
  platform::Options headless;
  headless.root = replay_root.path();
  auto host = platform::CreateHeadlessPlatform(headless, &error);
  ASSERT_TRUE(host) << error;
  std::ostringstream out, err;
  ASSERT_EQ(shell::RunScript(*host, script, out, err), 0) << err.str();
  EXPECT_EQ(Answers(out.str()), live_state);
  EXPECT_EQ(Keep(out.str(), "dude "), live_dudes);
  // And the last frame's picture, drops and marks included, pixel for pixel.
  std::string replay_picture;
  ASSERT_TRUE(platform::ReadHostFile(files.path() + "/replay.bmp", replay_picture, &error)) << error;
  EXPECT_TRUE(replay_picture == live_picture) << "the last frames differ";
}

// The recorder on any platform: here the headless one, whose event queue
// stands for the window and whose clock the test moves by uneven steps. The
// play goes from the title through the menu (whose START waits for the
// music inside a frame) to the world map, and loses the display for a
// while; the replay ends in the same state and picture.
TEST(Recording, WaitsInsideAFrameAndALostDisplayReplayAlike) {
  testsupport::TempDir live_root, replay_root, files;
  CopyContent(live_root);
  CopyContent(replay_root);
  const std::string recording = files.path() + "/play.txt";
  std::string error, live_state, live_picture;
  {
    platform::Options options;
    options.root = live_root.path();
    options.seed_given = true;
    options.seed = 99;
    auto host = platform::CreateHeadlessPlatform(options, &error);
    ASSERT_TRUE(host) << error;
    auto recorder = platform::Recorder::Start(host->Get(), recording, options.seed, &error);
    ASSERT_TRUE(recorder) << error;
    std::unique_ptr<Game> game = NewGame(&host->Get());
    Game& g = *game;
    std::string log;
    g.console.OnLogLine = [&log](const std::string& line) { log += line + '\n'; };
    ASSERT_TRUE(shell::StartUp(g, &error)) << error;
    auto key = [&host](platform::EventType type, int16_t code) {
      platform::Event e;
      e.type = type;
      e.code = code;
      host->events().Push(e);
    };
    for (int frame = 0; frame < 400; ++frame) {
      if (frame == 20) key(platform::EventType::kKeyDown, 65);  // any key: the menu
      if (frame == 21) key(platform::EventType::kKeyUp, 65);
      if (frame == 40) key(platform::EventType::kKeyDown, 13);  // START
      if (frame == 41) key(platform::EventType::kKeyUp, 13);
      if (frame == 300) key(platform::EventType::kKeyDown, 39);  // along the path
      if (frame == 340) host->SetDisplayLost(true);
      if (frame == 350) key(platform::EventType::kKeyUp, 39);
      if (frame == 360) host->SetDisplayLost(false);
      host->clock().Advance(9 + (frame * 5) % 23);
      shell::RunFrame(g);
      ASSERT_TRUE(g.shell.FrameError.empty()) << g.shell.FrameError;
    }
    ASSERT_EQ(g.map.MapName, "overmap.qgm") << log;
    log.clear();
    for (const char* q : kQueries) console::EnterLine(g, q);
    live_state = Answers(log) + DudeLines(g);
    ASSERT_TRUE(platform::EncodeBmp24(g.display().Back(), live_picture));
    shell::Release(g);
  }
  std::string script;
  ASSERT_TRUE(platform::ReadHostFile(recording, script, &error)) << error;
  EXPECT_NE(script.find("\ndisplay lost\n"), std::string::npos);
  EXPECT_NE(script.find("\ndisplay back\n"), std::string::npos);
  for (const char* q : kQueries) script += std::string("console ") + q + "\n";
  script += "dudes\nshot " + files.path() + "/replay.bmp\n";
  platform::Options options;
  options.root = replay_root.path();
  auto host = platform::CreateHeadlessPlatform(options, &error);
  ASSERT_TRUE(host) << error;
  std::ostringstream out, err;
  ASSERT_EQ(shell::RunScript(*host, script, out, err), 0) << err.str();
  EXPECT_EQ(Answers(out.str()) + Keep(out.str(), "dude "), live_state);
  std::string replay_picture;
  ASSERT_TRUE(platform::ReadHostFile(files.path() + "/replay.bmp", replay_picture, &error)) << error;
  EXPECT_TRUE(replay_picture == live_picture) << "the last frames differ";
}

// A recording is a file people pass around: a line that is not what the
// runner reads stops the replay with its line number and exit code 2.
TEST(Recording, MalformedReplayLinesAreRefusedWithTheirLineNumber) {
  testsupport::TempDir root;
  CopyContent(root);
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"seed 1\nframe 16\nframe -1\n", "script line 3: expected: frame MS: frame -1"},
      {"frame 16\nframe 1000000001\n", "script line 2: expected: frame MS"},
      {"frame sixteen\n", "script line 1: expected: frame MS"},
      {"frame\n", "script line 1: expected: frame MS"},
      {"# a recording\nseed one\nframe 16\n", "script line 2: expected: seed N"},
      {"seed 3\nframe 16\nseed 4\n", "script line 3: a seed line comes before every other line"},
      {"quit now\n", "script line 1: expected: quit"},
      {"mouseup 10 10\n", "script line 1: expected: mouseup X Y BUTTON [SHIFT]"},
      {"keydown 39 0\nframe 16\nframe 99999999999999999999999\n", "script line 3: expected: frame MS"},
  };
  for (const Case& c : cases) {
    platform::Options options;
    options.root = root.path();
    std::string error;
    auto host = platform::CreateHeadlessPlatform(options, &error);
    ASSERT_TRUE(host) << error;
    std::ostringstream out, err;
    EXPECT_EQ(shell::RunScript(*host, c.script, out, err), 2) << c.script;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << " said: " << err.str();
  }
}

// One game playing many scripts (the script fuzzer's way): each plays on
// from where the game stands, stops at the frame bound without running the
// rest, and a replay still refuses a line it does not take, before playing.
TEST(Recording, ScriptsPlayOnARunningGameUpToTheFrameBound) {
  testsupport::TempDir root;
  CopyContent(root);
  platform::Options options;
  options.root = root.path();
  std::string error;
  auto host = platform::CreateHeadlessPlatform(options, &error);
  ASSERT_TRUE(host) << error;
  auto game = NewGame(&host->Get());
  ASSERT_TRUE(shell::StartUp(*game, &error)) << error;
  Game& g = *game;
  // Frames counted by the clock: each "frame MS" line moves it MS.
  const int64_t start = host->clock().NowMs();
  auto moved = [&] { return host->clock().NowMs() - start; };

  std::ostringstream out, err;
  EXPECT_EQ(shell::RunScriptOn(*host, g, "frame 5\nframe 5\nframe 5\n", out, err, true, 2), 0) << err.str();
  EXPECT_EQ(moved(), 10);
  // The bound is per script; what comes after it is not played.
  EXPECT_EQ(shell::RunScriptOn(*host, g, "frame 5\nframe 5\nframe 1000\n", out, err, true, 2), 0);
  EXPECT_EQ(moved(), 20);

  EXPECT_EQ(shell::RunScriptOn(*host, g, "frame 5\nshot x.bmp\n", out, err, true, 10), 2);
  EXPECT_NE(err.str().find("script line 2: not a line a replay takes"), std::string::npos) << err.str();
  EXPECT_EQ(moved(), 20);
  EXPECT_TRUE(g.shell.brunning);
  shell::Release(g);
}

// The lines of a frame: every kind of event as the line that gives it
// again, a paint left out, the step last.
TEST(Recording, FrameLinesNameEveryEventInItsOrder) {
  using platform::EventType;
  auto ev = [](EventType t, int code, int shift = 0, float x = 0, float y = 0, int button = 0) {
    platform::Event e;
    e.type = t;
    e.code = static_cast<int16_t>(code);
    e.shift = static_cast<int16_t>(shift);
    e.x = x;
    e.y = y;
    e.button = static_cast<int16_t>(button);
    return e;
  };
  const std::vector<platform::Event> events = {
      ev(EventType::kKeyDown, 37, 1),
      ev(EventType::kKeyPress, 13),
      ev(EventType::kPaint, 0),
      ev(EventType::kMouseDown, 0, 2, 10, 20, 1),
      ev(EventType::kMouseMove, 0, 0, 11, 21, 1),
      ev(EventType::kMouseUp, 0, 4, 12, 22, 1),
      ev(EventType::kDblClick, 0),
      ev(EventType::kKeyUp, 37, 1),
      ev(EventType::kPadDown, platform::kPadJump),
      ev(EventType::kPadUp, platform::kPadJump),
      ev(EventType::kQuit, 0),
  };
  EXPECT_EQ(platform::FrameScriptLines(events, 17),
            "keydown 37 1\nchar 13\nmousedown 10 20 1 2\nmousemove 11 21 1 0\nmouseup 12 22 1 4\ndblclick\n"
            "keyup 37 1\npad jump down\npad jump up\nquit\nframe 17\n");
  EXPECT_EQ(platform::FrameScriptLines({}, 0), "frame 0\n");
}

}  // namespace
