#pragma once
// Start-up, the main loop, one frame, shutdown, and the game flow.
#include <cstdint>
#include <memory>
#include <string>

#include "shell/shell_state.h"

struct Game;
namespace platform { struct Platform; }

// A new game on a platform, with the states of every layer and the answers
// to the simulation's reports in place. Games are big (the map grids alone
// are several megabytes): always on the heap.
std::unique_ptr<Game> NewGame(platform::Platform* platform);

namespace shell {

// ---- start.cpp: start-up, the main loop and shutdown.
// The start values that are not written in the state structs themselves:
// fills the editor's background colour presets and shows the mouse cursor
// (when there is a display). NewGame calls it once for a freshly constructed
// Game; it does not put a used Game's state back.
void LetsGetThisPartyStarted(Game& g);
// Sound and music set-up, then Init.
bool StartUp(Game& g, std::string* error);
// Display set-up, surfaces, window layout, title map and music. Returns false
// with the reason when the game cannot start.
bool Init(Game& g, std::string* error);
// Runs frames until brunning is cleared. Returns false with the reason when
// a frame failed.
bool MainLoop(Game& g, std::string* error);
// Ends the program: the current frame stops after the event in progress and
// no further frame runs. The releasing itself is done by Release().
void EndIt(Game& g);
// Stops the music and releases sounds, surfaces and texture slots.
void Release(Game& g);
// True while the display is usable; otherwise pauses the game with "PAUSED".
bool ExModeActive(Game& g);
void SetCursorVisible(Game& g, bool show);
// The message shown (on stderr, and in a box where there is a screen) when
// the game cannot start, or when a frame fails and the game must stop: what
// failed, in one line.
std::string StartFailure(const std::string& why);
std::string FrameFailure(const std::string& why);

// ---- frame.cpp: one frame and its clocks.
void RunFrame(Game& g);
// The game update of an unpaused frame off the world map: spawning, particles,
// the player's input, the dude passes, the camera and the contacts.
void GameUpdate(Game& g);
// Frame clock step (frame timing, animation tick, FrameScale, slow time,
// the shared wave), exposed for tests.
void AdvanceClocks(Game& g);
// The 16-bit 5-6-5 colour of background components R, G, B (0..1).
int32_t BackgroundColour(double r, double g, double b);

// ---- flow.cpp: title, world map, levels and editor; lives and coins.
void StartGame(Game& g);
void StartEditor(Game& g);
void ReturnToTitle(Game& g);

}  // namespace shell
