#pragma once
// The frame's clocks as the simulation reads them: the length of the last
// frame, the animation count, slow time, the shared wave and the pause.
// The shell advances them once a frame.
#include <cstdint>

struct Game;

namespace game {

struct ClockState {
  // Frame timing.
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
};

// True in a frame whose animation count moved on since the last one: what
// is counted in animation steps (sprite frames, countdowns) counts then.
bool AnimationStep(const Game& g);

}  // namespace game
