// Game-controller events as the game's pad events: buttons, the stick's dead
// zone with hysteresis, the d-pad and stick sharing a direction, and a pad
// taken away while held.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_events.h"

namespace platform {
namespace {

// Id of the pad each test opens; events carrying any other which are ignored.
constexpr int32_t kPadId = 7;

class PadEvents : public ::testing::Test {
 protected:
  // Opens pad 7 before each test. The vector receives release events, and a fresh translator has
  // none to give.
  PadEvents() {
    std::vector<Event> none;
    t.SetPad(kPadId, none);
  }
  // The pad events one SDL event makes, as "+C" (down) or "-C" (up).
  std::string Feed(const SDL_Event& e) {
    std::vector<Event> out;
    t.Translate(e, out);
    return Text(out);
  }
  static std::string Text(const std::vector<Event>& out) {
    std::string s;
    for (const Event& ev : out) {
      if (ev.type == EventType::kPadDown) s += "+" + std::to_string(ev.code);
      if (ev.type == EventType::kPadUp) s += "-" + std::to_string(ev.code);
    }
    return s;
  }
  // which defaults to the open pad; another id shows that foreign pads are ignored.
  static SDL_Event Button(uint8_t button, bool down, int32_t which = kPadId) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = button;
    return e;
  }
  static SDL_Event Axis(uint8_t axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kPadId;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  }
  SdlEventTranslator t;
};

TEST_F(PadEvents, ButtonsBecomeTheirControls) {
  struct Case {
    uint8_t button;
    int control;
  };
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, kPadJump},           {SDL_CONTROLLER_BUTTON_X, kPadHold},
                        {SDL_CONTROLLER_BUTTON_B, kPadAttack},         {SDL_CONTROLLER_BUTTON_START, kPadStart},
                        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},   {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp}};
  for (const Case& c : cases) {
    EXPECT_EQ(Feed(Button(c.button, true)), "+" + std::to_string(c.control));
    EXPECT_EQ(Feed(Button(c.button, false)), "-" + std::to_string(c.control));
  }
  // Guide has no control, so it gives no event.
  EXPECT_EQ(Feed(Button(SDL_CONTROLLER_BUTTON_GUIDE, true)), "");
  EXPECT_EQ(Feed(Button(SDL_CONTROLLER_BUTTON_A, true, kPadId + 1)), "") << "another pad";
}

TEST_F(PadEvents, TheStickHasADeadZoneWithHysteresis) {
  const auto x = SDL_CONTROLLER_AXIS_LEFTX;
  // At rest 12000 presses nothing, 20000 presses, and a later 12000 keeps it held. So the press
  // threshold lies above 12000 and the release threshold somewhere from 5000 to 12000.
  EXPECT_EQ(Feed(Axis(x, 12000)), "") << "inside the dead zone";
  EXPECT_EQ(Feed(Axis(x, 20000)), "+1");
  EXPECT_EQ(Feed(Axis(x, 12000)), "") << "between the bounds it stays down";
  EXPECT_EQ(Feed(Axis(x, 5000)), "-1");
  EXPECT_EQ(Feed(Axis(x, -32768)), "+0");
  // Moving from full left to full right releases 0 and presses 1 within one event, release first.
  EXPECT_EQ(Feed(Axis(x, 32767)), "-0+1") << "straight across";
  EXPECT_EQ(Feed(Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000)), "+2");
}

TEST_F(PadEvents, StickAndDpadShareADirection) {
  // Direction 0 is held while either the stick or the d-pad holds it. A second holder adds no
  // down, and the up comes only when both let go.
  EXPECT_EQ(Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000)), "+0");
  EXPECT_EQ(Feed(Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)), "");
  EXPECT_EQ(Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0)), "") << "the d-pad still holds it";
  EXPECT_EQ(Feed(Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false)), "-0");
}

TEST_F(PadEvents, APadTakenAwayLetsGoOfWhatItHeld) {
  Feed(Button(SDL_CONTROLLER_BUTTON_A, true));
  Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
  std::vector<Event> out;
  // SetPad(-1) closes the pad and writes a release for each held control: the stick's right (1)
  // and A's control (4).
  t.SetPad(-1, out);
  EXPECT_EQ(Text(out), "-1-4");
  // Once the pad is closed, button events for its old id produce nothing.
  EXPECT_EQ(Feed(Button(SDL_CONTROLLER_BUTTON_A, false)), "") << "no pad now";
}

}  // namespace
}  // namespace platform
