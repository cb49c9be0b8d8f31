// The screen slide into a level: its phases, the second of black in the
// middle with the level loaded at its end, the direction rule, and that it
// always ends, however slow the frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/control_states.h"
#include "input/input.h"
#include "shell/flow_fixture.h"
#include "shell/shell.h"
#include "input/input_state.h"
#include "ui/ui_state.h"

namespace {

namespace state = input::state;

class Slide : public ::testing::Test, public flowtest::FlowGame {
 protected:
  Slide() : FlowGame(256, 192) {}

  // On the world map, on the door into level.qgm, the slide started.
  void Start() {
    shell::StartGame(g);
    ASSERT_TRUE(g.session.OverMap);
    P().X = 5;
    P().Y = 1;
    input::OnKeyDown(g, 13, 0);
    ASSERT_EQ(g.map.SlideAway, -1);
  }
  // Slide steps until the slide is over (at most n); the phases seen in
  // order and the frames spent in each.
  struct Run {
    std::vector<int16_t> phases;
    std::vector<int> frames;
  };
  Run RunSlide(int n) {
    Run run;
    for (int i = 0; i < n && g.map.SlideAway != 0; ++i) {
      if (run.phases.empty() || run.phases.back() != g.map.SlideAway) {
        run.phases.push_back(g.map.SlideAway);
        run.frames.push_back(0);
      }
      ++run.frames.back();
      world::SlideStep(g);
    }
    return run;
  }
};

TEST_F(Slide, StartSlideTakesTheKeyboardAndPauses) {
  Start();
  EXPECT_TRUE(g.input.SuspendControl);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kSlideScreen);
  EXPECT_TRUE(g.clock.GamePaused);
  EXPECT_DOUBLE_EQ(g.map.AccOfScreen, 0.8);
  EXPECT_GE(g.map.SlideDirection, 0);
  EXPECT_LE(g.map.SlideDirection, 3);
  // Keys do nothing meanwhile.
  for (int16_t key : {g.input.GimboLeft, g.input.GimboRight, g.input.GimboJump, int16_t{13}, int16_t{27}}) {
    input::OnKeyDown(g, key, 0);
    input::OnKeyUp(g, key, 0);
  }
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kSlideScreen);
  EXPECT_FALSE(g.input.MenuOn);
  EXPECT_FALSE(g.player.accLeft || g.player.accRight);
}

// Out, a wait, in, and the level loaded behind the black screen: at the
// longest frames the clock allows, at ordinary ones, and at frames so short
// (slow time) that a computed step is far below a pixel.
TEST_F(Slide, ReachesItsEndEvenWithVerySlowFrames) {
  struct Case {
    double frame_scale;
    int32_t elapsed;
  };
  for (const Case& c : {Case{40 / 63.0, 40}, Case{16 / 63.0, 16}, Case{1e-4, 1}, Case{0, 1}}) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      g.platform->random->Seed(seed);
      g.session.OverMap = false;
      g.map.SpeedOfScreen = 0;
      Start();
      g.clock.FrameScale = c.frame_scale;
      g.clock.mlngElapsed = c.elapsed;
      const Run run = RunSlide(100000);
      const std::string what = std::to_string(c.frame_scale) + " seed " + std::to_string(seed);
      ASSERT_EQ(run.phases, (std::vector<int16_t>{-1, 2, 1})) << what;
      EXPECT_EQ(run.frames[1], (1000 + c.elapsed - 1) / c.elapsed) << what;
      EXPECT_EQ(g.map.SlideAway, 0) << what;
      EXPECT_EQ(g.map.HorizSlideAmount, 0) << what;
      EXPECT_EQ(g.map.VertSlideAmount, 0) << what;
      EXPECT_FALSE(g.input.SuspendControl) << what;
      EXPECT_EQ(g.input.ControlRedirectedTo, "") << what;
      EXPECT_FALSE(g.clock.GamePaused) << what;
      EXPECT_FALSE(g.gfx.HideDudes || g.gfx.HideBack || g.gfx.HideFront || g.gfx.HideTop) << what;
      // The level, entered at its start.
      EXPECT_FALSE(g.session.OverMap) << what;
      EXPECT_EQ(g.map.MapName, "level.qgm") << what;
      EXPECT_EQ(P().X, 2) << what;
      EXPECT_EQ(P().Y, 9) << what;
    }
  }
}

// Nothing of the world is drawn while the screen is black, and the level
// is loaded only when the second is over.
TEST_F(Slide, TheWaitIsBlackAndLoadsTheLevelAtItsEnd) {
  Start();
  while (g.map.SlideAway == -1) world::SlideStep(g);
  ASSERT_EQ(g.map.SlideAway, 2);
  EXPECT_TRUE(g.gfx.HideDudes && g.gfx.HideBack && g.gfx.HideFront && g.gfx.HideTop);
  EXPECT_EQ(g.map.MidScreenWait, 1000);
  for (int i = 0; i < 24; ++i) world::SlideStep(g);
  EXPECT_EQ(g.map.MapName, "overmap.qgm");
  world::SlideStep(g);
  EXPECT_EQ(g.map.SlideAway, 1);
  EXPECT_EQ(g.map.MapName, "level.qgm");
  EXPECT_FALSE(g.gfx.HideBack);
  EXPECT_DOUBLE_EQ(g.map.AccOfScreen, 0.8);
}

// The new picture never moves against the old one: after a slide out to
// the left (0) it does not come in moving right (2), and the other way
// round; after a vertical slide it does not come back the way it left.
TEST_F(Slide, TheNewPictureNeverMovesAgainstTheOld) {
  const int forbidden[4] = {2, 1, 0, 3};
  const double W = g.W(), H = g.H();
  for (int16_t out = 0; out < 4; ++out) {
    std::vector<bool> seen(4, false);
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      g.platform->random->Seed(seed);
      g.map.SlideAway = -1;
      g.map.SlideDirection = out;
      g.map.HorizSlideAmount = (out == 0) ? W - 0.5 : (out == 2 ? -W + 0.5 : 0);
      g.map.VertSlideAmount = (out == 3) ? H - 0.5 : (out == 1 ? -H + 0.5 : 0);
      world::SlideStep(g);
      ASSERT_EQ(g.map.SlideAway, 2) << out;
      const int16_t in = g.map.SlideDirection;
      EXPECT_NE(in, forbidden[out]) << out << " seed " << seed;
      seen[in] = true;
      const double start_h[4] = {-W, 0, W, 0};
      const double start_v[4] = {0, -H, 0, H};
      EXPECT_EQ(g.map.HorizSlideAmount, start_h[in]);
      EXPECT_EQ(g.map.VertSlideAmount, start_v[in]);
    }
    // Every other direction does come up.
    for (int d = 0; d < 4; ++d) EXPECT_EQ(seen[d], d != forbidden[out]) << out << " to " << d;
  }
}

// A level entrance whose map cannot be read: the message is shown, and the
// slide in still runs, showing the world map again.
TEST_F(Slide, AnEntranceThatCannotBeLoadedSlidesBackToTheWorldMap) {
  flowtest::WorldMap().Item(5, 1, world::kItemDoor, "north,default\\missing:start").Write(root(), "default/overmap.qgm");
  Start();
  const Run run = RunSlide(10000);
  ASSERT_EQ(run.phases, (std::vector<int16_t>{-1, 2, 1}));
  EXPECT_EQ(g.map.SlideAway, 0);
  EXPECT_TRUE(g.session.OverMap);
  EXPECT_EQ(g.map.MapName, "overmap.qgm");
  EXPECT_EQ(g.ui.MessageInfo, "File does not exist.");
  EXPECT_FALSE(g.input.SuspendControl);
  // The walk goes on.
  input::OnKeyDown(g, g.input.GimboDown, 0);
  EXPECT_TRUE(g.player.accDown);
}

}  // namespace
