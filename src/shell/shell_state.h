#pragma once
// State of the game shell: start-up and shutdown flags, and what the kept
// settings and console memory files hold. (The frame's clocks and the
// session are the simulation's: game/clock.h, game/session.h.)
#include <cstdint>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace shell {

// What a test play of the editor's map keeps aside (test_play.cpp).
struct PlaySnapshot;
// The journey kept between runs (the progress file): the levels finished
// (their maps, in the order first finished), and at the last finish the
// lives, coins and form ("small", "big", "bat" or "mallet").
struct KeptJourney {
  std::vector<std::string> finished;
  bool has_finish = false;
  int16_t lives = 3;
  int16_t coins = 0;
  std::string form = "small";
};

struct ShellState {
  // Start-up, main loop, shutdown.
  bool brunning = false;
  bool DisplayReady = false;
  bool DisplayLost = false;
  bool InFrame = false;          // a frame is running (a paint event then does nothing)
  bool Ending = false;           // EndIt was called: no further event or frame runs
  std::string FrameError;        // set when a frame failed; the main loop ends the program

  // What the settings file and the console memory file hold as last read or
  // written, so that they are written only when something changed; and
  // whether they may be written at all (a configured folder, and a file that
  // was not set aside as unreadable).
  std::string SavedSettings;
  std::string SavedMemory;
  bool SettingsKept = false;
  bool MemoryKept = false;
  // The last frame's update and drawing, in microseconds of the steady
  // clock (0 for a frame that did not get that far): for the runner's reports.
  int64_t LastUpdateDrawUs = 0;
  // The values those texts were last built from, compared after every frame
  // so that the texts are built only when a value has changed.
  std::vector<int16_t> SeenSettingValues;
  std::array<std::string, 20> SeenMemory{};

  // While the map being edited is test-played: the editor's game as it was
  // when the test began, put back when it ends.
  std::shared_ptr<PlaySnapshot> TestSnapshot;
  // The journey as kept (in memory even when no folder keeps it), whether
  // the progress file may be written, and its text as last read or written.
  KeptJourney Journey;
  bool ProgressKept = false;
  std::string SavedProgress;
  // The level-clear picture is up, and for how long so far (ms).
  bool LevelClearOn = false;
  int64_t LevelClearMs = 0;
};

}  // namespace shell
