// The game pad: each control takes the way of the key bound to its action,
// so play and the boxes treat a pad press as that key.
#include <gtest/gtest.h>

#include "game/game.h"
#include "input/input_state.h"
#include "ui/ui_state.h"
#include "input/control_states.h"
#include "input/input.h"
#include "platform/events.h"
#include "support/test_support.h"

namespace input {
namespace {

class Pad : public ::testing::Test {
 private:
  testsupport::GameFixture fixture_;

 protected:
  Game& g = fixture_.game();
  void Play() {
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
    g.clock.GamePaused = false;
  }
};

TEST_F(Pad, InPlayEachControlHoldsWhatItsBoundKeyHolds) {
  Play();
  struct Case {
    platform::PadControl control;
    bool player::PlayerState::*held;
  };
  const Case cases[] = {{platform::kPadLeft, &player::PlayerState::accLeft},
                        {platform::kPadRight, &player::PlayerState::accRight},
                        {platform::kPadDown, &player::PlayerState::accDown},
                        {platform::kPadHold, &player::PlayerState::accShift}};
  for (const Case& c : cases) {
    OnPadControl(g, c.control, true);
    EXPECT_TRUE(g.player.*c.held) << c.control;
    OnPadControl(g, c.control, false);
    EXPECT_FALSE(g.player.*c.held) << c.control;
  }
}

TEST_F(Pad, AControlFollowsItsBinding) {
  Play();
  g.input.GimboLeft = 65;  // rebound to A
  EXPECT_EQ(PadKey(g, platform::kPadLeft), 65);
  OnPadControl(g, platform::kPadLeft, true);
  EXPECT_TRUE(g.player.accLeft);
  OnPadControl(g, platform::kPadLeft, false);
  EXPECT_FALSE(g.player.accLeft);

  // An unbound action: the control does nothing.
  g.input.GimboRight = 0;
  OnPadControl(g, platform::kPadRight, true);
  EXPECT_FALSE(g.player.accRight);
  EXPECT_EQ(g.input.PadHeldKey[platform::kPadRight], 0);
}

TEST_F(Pad, StartIsEscInPlayAndEnterInAMessageBox) {
  Play();
  OnPadControl(g, platform::kPadStart, true);
  OnPadControl(g, platform::kPadStart, false);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kMenu);
  EXPECT_TRUE(g.input.MenuOn);

  // "Exit Edit Mode?" with unsaved changes: Enter (Ok) goes on to the
  // question about saving them, as the Enter key does.
  g.input.MenuOn = false;
  g.input.SuspendControl = true;
  g.input.ControlRedirectedTo = std::string(state::kExitEdit);
  g.ui.MessageWindowOn = true;
  g.map.ChangeMade = true;
  OnPadControl(g, platform::kPadStart, true);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kQuitChanges);
  OnPadControl(g, platform::kPadStart, false);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kQuitChanges);
}

TEST_F(Pad, ControlsOutsideTheListAreIgnored) {
  Play();
  OnPadControl(g, -1, true);
  OnPadControl(g, platform::kPadControls, true);
  EXPECT_FALSE(g.player.accLeft || g.player.accRight || g.player.accUp || g.player.accDown || g.player.accJump);
}

TEST(WindowKeys, AltEnterAndF11OutsideTheEditorSwitchFullScreen) {
  testsupport::GameFixture fixture;
  Game& g = fixture.game();
  constexpr int16_t kEnter = 13, kF11 = 122, kAlt = 4;
  ASSERT_TRUE(g.gfx.FullScreen);
  OnKeyDown(g, kEnter, kAlt);
  EXPECT_FALSE(g.gfx.FullScreen);
  EXPECT_FALSE(g.input.IgnoreNextKeyPress) << "Alt+Enter types nothing to swallow";
  OnKeyDown(g, kF11, 0);
  EXPECT_TRUE(g.gfx.FullScreen);
  // In the editor F11 is a layer key.
  g.session.EditMode = true;
  g.input.SuspendControl = false;
  const bool hidden = g.gfx.HideTop;
  OnKeyDown(g, kF11, 0);
  EXPECT_TRUE(g.gfx.FullScreen);
  EXPECT_NE(g.gfx.HideTop, hidden);
}

}  // namespace
}  // namespace input
