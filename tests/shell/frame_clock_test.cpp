// The frame clock: elapsed time, its cap, slow time, animation ticks, what
// stands still while paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "input/input_state.h"
#include "shell/shell_state.h"
#include "shell/shell.h"
#include "support/test_support.h"

namespace {

// Drives only shell::AdvanceClocks, the clock step of a frame, on a manual clock that the test
// moves.
class FrameClock : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();
  platform::ManualClock& clock = fx.host().clock();

  // The game's timers start at the host's tick, so the first Step measures only the milliseconds
  // it advances.
  void SetUp() override {
    // A game as the main loop sees it after start-up, at tick 100000.
    clock.Set(100000);
    g.clock.TimerMs64 = clock.NowMs();
    g.clock.mlngTimer = static_cast<int32_t>(clock.NowMs());
    g.clock.LastAnimTick = g.clock.mlngTimer;
    g.shell.DisplayReady = true;
    g.shell.brunning = true;
  }

  // Advances the clock by ms and runs the clock step of one frame.
  void Step(int64_t ms) {
    clock.Advance(ms);
    shell::AdvanceClocks(g);
  }
};

// Elapsed is the mean of this step and the last elapsed, then capped. The 500 ms stall gives (500
// + 12) / 2 = 256, cut to 40, and FrameScale is elapsed over 63.
TEST_F(FrameClock, ElapsedIsAveragedOverTwoFramesAndCappedAt40) {
  Step(16);
  EXPECT_EQ(g.clock.mlngElapsed, 8);  // (16 + 0) / 2
  Step(16);
  EXPECT_EQ(g.clock.mlngElapsed, 12);  // (16 + 8) / 2
  Step(500);
  EXPECT_EQ(g.clock.mlngElapsed, 40);  // a stall moves the world by at most 40 ms
  EXPECT_DOUBLE_EQ(g.clock.FrameScale, 40 / 63.0);
}

TEST_F(FrameClock, ElapsedRoundsHalvesToEven) {
  // (13 + 0) / 2 = 6.5 -> 6; then (13 + 6) / 2 = 9.5 -> 10.
  Step(13);
  EXPECT_EQ(g.clock.mlngElapsed, 6);
  Step(13);
  EXPECT_EQ(g.clock.mlngElapsed, 10);
}

// With SlowFactor held at 3, each 30 ms step counts as 10 ms, and the two-frame average settles at
// 10 after forty frames.
TEST_F(FrameClock, SlowTimeThreeRunsTheWorldAtAThird) {
  g.clock.SlowFactor = 3.0;
  g.player.accSlow = true;  // held: the factor stays at its limit
  for (int i = 0; i < 40; ++i) Step(30);
  EXPECT_EQ(g.clock.mlngElapsed, 10);
}

// The 25 ms animation tick is measured in slowed time, so at factor 3 it takes 75 ms of real time:
// 70 ms gives no tick, 80 ms gives one.
TEST_F(FrameClock, SlowTimeStretchesTheAnimationTick) {
  g.clock.SlowFactor = 3.0;
  g.player.accSlow = true;
  Step(70);
  EXPECT_EQ(g.clock.FINEAnimCount, 0);  // 70 ms is not yet 75 ms of slowed time
  Step(10);
  EXPECT_EQ(g.clock.FINEAnimCount, 1);
}

// Each 26 ms frame passes the 25 ms mark once, so 100 frames give 100 fine ticks. AnimCount steps
// once per four of them and stays within 0..3.
TEST_F(FrameClock, AnimationCountersStepEvery25And100Milliseconds) {
  int changes = 0;
  int16_t last = g.clock.AnimCount;
  for (int i = 0; i < 100; ++i) {  // 100 frames of 26 ms
    Step(26);
    if (g.clock.AnimCount != last) {
      ++changes;
      last = g.clock.AnimCount;
    }
  }
  EXPECT_EQ(changes, 25);  // one step per four ticks
  EXPECT_GE(g.clock.AnimCount, 0);
  EXPECT_LE(g.clock.AnimCount, 3);
}

// Setting the tick 5000 ms back must not turn elapsed or FrameScale negative. A jump of over 25 ms
// still counts as one fine tick, wrapping modulo 4.
TEST_F(FrameClock, TickCountGoingBackwardsNeverMakesTimeNegativeAndStillTicks) {
  Step(16);
  Step(16);
  ASSERT_GT(g.clock.mlngElapsed, 0);
  int16_t fine = g.clock.FINEAnimCount;
  clock.Set(clock.NowMs() - 5000);
  shell::AdvanceClocks(g);
  EXPECT_GE(g.clock.mlngElapsed, 0);
  EXPECT_GE(g.clock.FrameScale, 0.0);
  EXPECT_EQ(g.clock.FINEAnimCount, (fine + 1) % 4);  // went back by more than 25 ms: a tick
  // And the next frames run normally from the new tick count.
  Step(16);
  Step(16);
  EXPECT_GT(g.clock.mlngElapsed, 0);
}

// While accSlow is held, each frame adds FrameScale / 2, and the last step is clamped so the
// factor lands on 3.0 exactly. Release ramps it back down to exactly 1.0.
TEST_F(FrameClock, SlowFactorRampsToExactlyTheLimitAndBackToExactlyOne) {
  for (int i = 0; i < 5; ++i) Step(16);
  g.player.accSlow = true;
  double previous = g.clock.SlowFactor;
  for (int i = 0; i < 200 && g.clock.SlowFactor < 3.0; ++i) {
    Step(16);
    EXPECT_NEAR(g.clock.SlowFactor - previous, std::min(g.clock.FrameScale / 2, 3.0 - previous), 1e-12);
    previous = g.clock.SlowFactor;
  }
  EXPECT_EQ(g.clock.SlowFactor, 3.0);
  Step(16);
  EXPECT_EQ(g.clock.SlowFactor, 3.0);

  g.player.accSlow = false;
  for (int i = 0; i < 400 && g.clock.SlowFactor > 1.0; ++i) Step(16);
  EXPECT_EQ(g.clock.SlowFactor, 1.0);
}

// Seventy 20 ms frames span 1400 ms, one full second-long window of about 50 frames. The range of
// 49 to 51 allows for where the window's edge falls.
TEST_F(FrameClock, FramesPerSecondCountsCompleteWindows) {
  for (int i = 0; i < 70; ++i) Step(20);  // 1400 ms
  EXPECT_GE(g.clock.mintFPS, 49);
  EXPECT_LE(g.clock.mintFPS, 51);
}

// Runs whole frames through shell::RunFrame rather than only the clock step.
class FrameRun : public FrameClock {
 protected:
  void Frame(int64_t ms) {
    clock.Advance(ms);
    shell::RunFrame(g);
  }
};

// While paused the clock still measures time, but AnimCount, SineAngle, the CenterTextLife
// countdown and AttackState hold. A hundred frames after unpausing, AttackState is back at 0.
TEST_F(FrameRun, WhilePausedAnimationWaveAndCountdownsStandStill) {
  for (int i = 0; i < 10; ++i) Frame(16);
  g.clock.GamePaused = true;
  g.gfx.CenterText = "paused";
  g.gfx.CenterTextLife = 5;
  g.player.AttackState = 2;
  const int16_t anim = g.clock.AnimCount;
  const double angle = g.clock.SineAngle;
  for (int i = 0; i < 100; ++i) Frame(16);
  EXPECT_EQ(g.clock.AnimCount, anim);
  EXPECT_EQ(g.clock.SineAngle, angle);
  EXPECT_EQ(g.gfx.CenterTextLife, 5);
  EXPECT_EQ(g.player.AttackState, 2);
  EXPECT_GT(g.clock.mlngElapsed, 0);  // the clock itself still runs

  g.clock.GamePaused = false;
  for (int i = 0; i < 100; ++i) Frame(16);
  EXPECT_NE(g.clock.SineAngle, angle);
  EXPECT_EQ(g.player.AttackState, 0);
}

// Before the display is ready a frame skips even the clock step, so elapsed and the FPS counter
// stay 0.
TEST_F(FrameRun, NothingRunsBeforeTheDisplayIsReady) {
  g.shell.DisplayReady = false;
  Frame(16);
  Frame(16);
  EXPECT_EQ(g.clock.mlngElapsed, 0);
  EXPECT_EQ(g.clock.mintFPSCounter, 0);
}

// SineOfTheTimes is floor(sin(SineAngle) * 32) + 32, so it lies in 0..64, and the angle stays at
// or below 2π. For example, an angle of π/2 gives 64.
TEST_F(FrameRun, SharedWaveFollowsTheSineOfItsAngle) {
  for (int i = 0; i < 300; ++i) {
    Frame(16);
    ASSERT_LE(g.clock.SineAngle, 6.283185308);
    ASSERT_GE(g.clock.SineOfTheTimes, 0);
    ASSERT_LE(g.clock.SineOfTheTimes, 64);
    ASSERT_EQ(g.clock.SineOfTheTimes, static_cast<int32_t>(std::floor(std::sin(g.clock.SineAngle) * 32)) + 32);
  }
}

// ExModeActive itself notices the loss: it returns false and sets the pause and "PAUSED" without
// needing another frame.
TEST_F(FrameRun, LosingTheDisplayPausesWithPausedAndSkipsTheFlip) {
  g.input.SuspendControl = false;
  Frame(16);
  EXPECT_TRUE(g.clock.lastEMA);
  fx.host().SetDisplayLost(true);
  EXPECT_FALSE(shell::ExModeActive(g));
  EXPECT_TRUE(g.clock.GamePaused);
  EXPECT_EQ(g.gfx.CenterText, "PAUSED");
}

// BGColor packs R, G and B (each 0..1) into 5-6-5 bits, rounding halves to even. For 0.2: 0.2 × 31
// = 6.2 → 6, 0.2 × 63 = 12.6 → 13, so 6 × 2048 + 13 × 32 + 6 = 12710.
TEST_F(FrameRun, BackgroundColourOfTheNextFrame) {
  struct Case {
    double r, gr, b;
    int32_t colour;
  } cases[] = {
      {0.2, 0.2, 0.2, 12710},  // Night Smoke: 6*2048 + 13*32 + 6
      {1, 1, 1, 65535},
      {0, 0, 0, 0},
      {0.5, 0.5, 0.5, 16 * 2048 + 32 * 32 + 16},  // 15.5 -> 16 (even), 31.5 -> 32
  };
  for (const Case& c : cases) {
    g.map.R = c.r;
    g.map.G = c.gr;
    g.map.B = c.b;
    Frame(16);
    EXPECT_EQ(g.map.BGColor, c.colour) << c.r << " " << c.gr << " " << c.b;
  }
}

}  // namespace
