// The window platform under SDL's dummy video driver (the tests' environment
// sets SDL_VIDEODRIVER=dummy).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"

namespace platform {
namespace {

// Each test gets a fresh platform with a windowed 512x384 back buffer, the id of its window and an
// empty event queue, so that Push returns only what the pushed SDL event turned into.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // Any other video driver would open a real window with real vsync and real input, so the tests
    // skip rather than fail there.
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    Options o;
    o.windowed = true;  // a 1024x768 window showing a 512x384 back buffer
    o.width = 512;
    o.height = 384;
    o.root = "/tmp";
    std::string error;
    host = CreateSdlPlatform(o, &error);
    ASSERT_TRUE(host) << error;
    window = FindWindow();
    ASSERT_NE(window, 0u);
    std::vector<Event> startup;  // the window's own first events
    // Pumping once here drains the events SDL raises on window creation; without it the first Push
    // in a test would return them too and the size checks would fail.
    host->Get().events->Pump(startup);
  }

  // The id of the one window there is.
  static uint32_t FindWindow() {
    // Window ids are scanned from 1 upward and the first live one wins; 0 means none was found,
    // which SetUp's assert rejects.
    for (uint32_t id = 1; id < 1000; ++id) {
      if (SDL_GetWindowFromID(id)) return id;
    }
    return 0;
  }

  // The event is queued in SDL and then one Pump translates the whole queue, so the returned
  // vector holds every platform event produced by that single SDL event.
  std::vector<Event> Push(SDL_Event e) {
    SDL_PushEvent(&e);
    std::vector<Event> out;
    host->Get().events->Pump(out);
    return out;
  }

  // Builds a window event aimed at the fixture's window, with only the subtype left to choose.
  SDL_Event WindowEvent(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = what;
    return e;
  }

  std::unique_ptr<PlatformHost> host;
  uint32_t window = 0;
};

TEST_F(SdlPlatformTest, BackBufferAndPieces) {
  Platform& p = host->Get();
  ASSERT_TRUE(p.display && p.events && p.files && p.clock && p.random && p.sound && p.music);
  EXPECT_FALSE(p.headless);
  EXPECT_EQ(p.display->ScreenWidth(), 512);
  EXPECT_EQ(p.display->ScreenHeight(), 384);
  EXPECT_GE(p.display->TextHeight(), 14);
  EXPECT_TRUE(p.display->TestCooperativeLevel());
  p.display->SetCursorVisible(false);
  p.display->SetCursorVisible(true);
}

TEST_F(SdlPlatformTest, FramesAreNeverShorterThanARefresh) {
  // The dummy driver has no vsync: the pacing alone spaces the frames.
  Display& d = *host->Get().display;
  // This untimed first Flip lets the clock start just after a flip, so the three measured flips
  // must each take at least 15 ms.
  d.Flip();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) d.Flip();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(ms, 3 * 15);
}

TEST_F(SdlPlatformTest, MousePositionsInBackBufferPixels) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window;
  // The window is twice the back buffer each way, so window pixel (1000, 700) maps to about (500,
  // 350); the tolerance of 1 allows for rounding.
  e.motion.x = 1000;
  e.motion.y = 700;
  auto ev = Push(e);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, EventType::kMouseMove);
  EXPECT_NEAR(ev[0].x, 500, 1);
  EXPECT_NEAR(ev[0].y, 350, 1);

  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.windowID = window;
  b.button.button = SDL_BUTTON_LEFT;
  // A down event with two clicks is expected to give a plain mouse-down followed by a
  // double-click, both at back-buffer coordinates (100, 50).
  b.button.clicks = 2;
  b.button.x = 200;
  b.button.y = 100;
  ev = Push(b);
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].type, EventType::kMouseDown);
  EXPECT_EQ(ev[1].type, EventType::kDblClick);
  EXPECT_NEAR(ev[0].x, 100, 1);
  EXPECT_NEAR(ev[0].y, 50, 1);
}

TEST_F(SdlPlatformTest, MinimisedWindowLosesTheDisplay) {
  Display& d = *host->Get().display;
  // Minimising makes TestCooperativeLevel report the display as lost, and restoring brings it
  // back. Only the later expose event produces a paint event.
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_FALSE(d.TestCooperativeLevel());
  d.Flip();  // harmless while minimised
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(d.TestCooperativeLevel());
  auto ev = Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, EventType::kPaint);
}

TEST_F(SdlPlatformTest, KeysAndQuitThroughTheQueue) {
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.windowID = window;
  k.key.keysym.sym = SDLK_ESCAPE;
  k.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  auto ev = Push(k);
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].type, EventType::kKeyDown);
  // Escape arrives with code 27, both as a key-down and as a key-press, in that order.
  EXPECT_EQ(ev[0].code, 27);
  EXPECT_EQ(ev[1].type, EventType::kKeyPress);
  EXPECT_EQ(ev[1].code, 27);
  SDL_Event q{};
  q.type = SDL_QUIT;
  ev = Push(q);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, EventType::kQuit);
}

}  // namespace
}  // namespace platform
