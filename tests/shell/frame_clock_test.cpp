// The frame clock: elapsed time, its cap, slow time, animation ticks, what
// stands still while paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "shell/shell.h"
#include "support/test_support.h"

namespace {

class FrameClock : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();
  platform::ManualClock& clock = fx.host().clock();

  void SetUp() override {
    // A game as the main loop sees it after start-up, at tick 100000.
    clock.Set(100000);
    g.shell.TimerMs64 = clock.NowMs();
    g.shell.mlngTimer = static_cast<int32_t>(clock.NowMs());
    g.shell.LastAnimTick = g.shell.mlngTimer;
    g.shell.DisplayReady = true;
    g.shell.brunning = true;
  }

  // Advances the clock by ms and runs the clock step of one frame.
  void Step(int64_t ms) {
    clock.Advance(ms);
    shell::AdvanceClocks(g);
  }
};

TEST_F(FrameClock, ElapsedIsAveragedOverTwoFramesAndCappedAt40) {
  Step(16);
  EXPECT_EQ(g.shell.mlngElapsed, 8);  // (16 + 0) / 2
  Step(16);
  EXPECT_EQ(g.shell.mlngElapsed, 12);  // (16 + 8) / 2
  Step(500);
  EXPECT_EQ(g.shell.mlngElapsed, 40);  // a stall moves the world by at most 40 ms
  EXPECT_DOUBLE_EQ(g.shell.FrameScale, 40 / 63.0);
}

TEST_F(FrameClock, ElapsedRoundsHalvesToEven) {
  // (13 + 0) / 2 = 6.5 -> 6; then (13 + 6) / 2 = 9.5 -> 10.
  Step(13);
  EXPECT_EQ(g.shell.mlngElapsed, 6);
  Step(13);
  EXPECT_EQ(g.shell.mlngElapsed, 10);
}

TEST_F(FrameClock, SlowTimeThreeRunsTheWorldAtAThird) {
  g.shell.SlowFactor = 3.0;
  g.input.accSlow = true;  // held: the factor stays at its limit
  for (int i = 0; i < 40; ++i) Step(30);
  EXPECT_EQ(g.shell.mlngElapsed, 10);
}

TEST_F(FrameClock, SlowTimeStretchesTheAnimationTick) {
  g.shell.SlowFactor = 3.0;
  g.input.accSlow = true;
  Step(70);
  EXPECT_EQ(g.shell.FINEAnimCount, 0);  // 70 ms is not yet 75 ms of slowed time
  Step(10);
  EXPECT_EQ(g.shell.FINEAnimCount, 1);
}

TEST_F(FrameClock, AnimationCountersStepEvery25And100Milliseconds) {
  int changes = 0;
  int16_t last = g.shell.AnimCount;
  for (int i = 0; i < 100; ++i) {  // 100 frames of 26 ms
    Step(26);
    if (g.shell.AnimCount != last) {
      ++changes;
      last = g.shell.AnimCount;
    }
  }
  EXPECT_EQ(changes, 25);  // one step per four ticks
  EXPECT_GE(g.shell.AnimCount, 0);
  EXPECT_LE(g.shell.AnimCount, 3);
}

TEST_F(FrameClock, TickCountGoingBackwardsNeverMakesTimeNegativeAndStillTicks) {
  Step(16);
  Step(16);
  ASSERT_GT(g.shell.mlngElapsed, 0);
  int16_t fine = g.shell.FINEAnimCount;
  clock.Set(clock.NowMs() - 5000);
  shell::AdvanceClocks(g);
  EXPECT_GE(g.shell.mlngElapsed, 0);
  EXPECT_GE(g.shell.FrameScale, 0.0);
  EXPECT_EQ(g.shell.FINEAnimCount, (fine + 1) % 4);  // went back by more than 25 ms: a tick
  // And the next frames run normally from the new tick count.
  Step(16);
  Step(16);
  EXPECT_GT(g.shell.mlngElapsed, 0);
}

TEST_F(FrameClock, SlowFactorRampsToExactlyTheLimitAndBackToExactlyOne) {
  for (int i = 0; i < 5; ++i) Step(16);
  g.input.accSlow = true;
  double previous = g.shell.SlowFactor;
  for (int i = 0; i < 200 && g.shell.SlowFactor < 3.0; ++i) {
    Step(16);
    EXPECT_NEAR(g.shell.SlowFactor - previous, std::min(g.shell.FrameScale / 2, 3.0 - previous), 1e-12);
    previous = g.shell.SlowFactor;
  }
  EXPECT_EQ(g.shell.SlowFactor, 3.0);
  Step(16);
  EXPECT_EQ(g.shell.SlowFactor, 3.0);

  g.input.accSlow = false;
  for (int i = 0; i < 400 && g.shell.SlowFactor > 1.0; ++i) Step(16);
  EXPECT_EQ(g.shell.SlowFactor, 1.0);
}

TEST_F(FrameClock, FramesPerSecondCountsCompleteWindows) {
  for (int i = 0; i < 70; ++i) Step(20);  // 1400 ms
  EXPECT_GE(g.shell.mintFPS, 49);
  EXPECT_LE(g.shell.mintFPS, 51);
}

class FrameRun : public FrameClock {
 protected:
  void Frame(int64_t ms) {
    clock.Advance(ms);
    shell::RunFrame(g);
  }
};

TEST_F(FrameRun, WhilePausedAnimationWaveAndCountdownsStandStill) {
  for (int i = 0; i < 10; ++i) Frame(16);
  g.shell.GamePaused = true;
  g.gfx.CenterText = "paused";
  g.gfx.CenterTextLife = 5;
  g.player.AttackState = 2;
  const int16_t anim = g.shell.AnimCount;
  const double angle = g.shell.SineAngle;
  for (int i = 0; i < 100; ++i) Frame(16);
  EXPECT_EQ(g.shell.AnimCount, anim);
  EXPECT_EQ(g.shell.SineAngle, angle);
  EXPECT_EQ(g.gfx.CenterTextLife, 5);
  EXPECT_EQ(g.player.AttackState, 2);
  EXPECT_GT(g.shell.mlngElapsed, 0);  // the clock itself still runs

  g.shell.GamePaused = false;
  for (int i = 0; i < 100; ++i) Frame(16);
  EXPECT_NE(g.shell.SineAngle, angle);
  EXPECT_EQ(g.player.AttackState, 0);
}

TEST_F(FrameRun, NothingRunsBeforeTheDisplayIsReady) {
  g.shell.DisplayReady = false;
  Frame(16);
  Frame(16);
  EXPECT_EQ(g.shell.mlngElapsed, 0);
  EXPECT_EQ(g.shell.mintFPSCounter, 0);
}

TEST_F(FrameRun, SharedWaveFollowsTheSineOfItsAngle) {
  for (int i = 0; i < 300; ++i) {
    Frame(16);
    ASSERT_LE(g.shell.SineAngle, 6.283185308);
    ASSERT_GE(g.shell.SineOfTheTimes, 0);
    ASSERT_LE(g.shell.SineOfTheTimes, 64);
    ASSERT_EQ(g.shell.SineOfTheTimes, static_cast<int32_t>(std::floor(std::sin(g.shell.SineAngle) * 32)) + 32);
  }
}

TEST_F(FrameRun, LosingTheDisplayPausesWithPausedAndSkipsTheFlip) {
  g.input.SuspendControl = false;
  Frame(16);
  EXPECT_TRUE(g.shell.lastEMA);
  fx.host().SetDisplayLost(true);
  EXPECT_FALSE(shell::ExModeActive(g));
  EXPECT_TRUE(g.shell.GamePaused);
  EXPECT_EQ(g.gfx.CenterText, "PAUSED");
}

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
