#pragma once
// State of the game shell: start-up and shutdown flags, the frame clocks,
// slow time, pause, and the game flow (title, world map, lives, coins).
#include <cstdint>
#include <array>
#include <string>
#include <vector>

namespace shell {

// A prize box whose mushroom was taken, remembered per visited map.
struct TakenPrize {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Map = 0;  // index in UsedMaps
};

struct ShellState {
  // Start-up, main loop, shutdown.
  bool brunning = false;
  bool DisplayReady = false;
  bool DisplayLost = false;
  bool InFrame = false;          // a frame is running (a paint event then does nothing)
  bool Ending = false;           // EndIt was called: no further event or frame runs
  std::string FrameError;        // set when a frame failed; the main loop ends the program
  int32_t ScreenWidth = 1024;    // the back buffer's size, read at start-up
  int32_t ScreenHeight = 768;

  // Frame clocks.
  int32_t mlngTimer = 0;
  int32_t mlngElapsed = 0;
  int32_t mlngFrameTimer = 0;
  int16_t mintFPSCounter = 0;
  int16_t mintFPS = 0;
  double FrameScale = 0;
  double LastAnimTick = 0;
  int16_t FINEAnimCount = 0;
  int16_t AnimCount = 0;
  int16_t LastAC = 0;
  int64_t TimerMs64 = 0;         // the 64-bit clock behind mlngTimer
  int64_t FrameTimerMs64 = 0;    // the 64-bit clock behind mlngFrameTimer

  // Slow time.
  double SlowFactor = 1.0;
  double SlowFactorLimit = 3.0;

  // The shared wave.
  double SineAngle = 0;
  double SineValue = 0;
  int32_t SineOfTheTimes = 32;

  bool GamePaused = false;
  bool lastEMA = false;
  int16_t FirstUpdatedDude = 0;

  // Game flow.
  bool OverMap = false;
  bool EditMode = false;
  int16_t nLives = 0;  // 3 when a game or the editor starts
  int16_t nCoins = 0;
  std::vector<std::string> UsedMaps{std::string()};
  int16_t ThisUsedMap = 0;
  std::vector<TakenPrize> TakenPrizes{TakenPrize{}};

  // The window: full-screen desktop or a window, sharp (whole-number) or
  // smooth scaling. Kept in the settings file.
  bool FullScreen = true;
  bool SharpPixels = false;
  bool WindowForced = false;  // a window for this run only (the command line)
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
};

}  // namespace shell
