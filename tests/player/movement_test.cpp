// The player's motion: the speed ramp of the held keys frame by frame, the
// jump and its early release, landing, falling out of the map, and rising
// again after a death. Keys go through the game's routing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/player_world.h"
#include "world/world.h"
#include "console/console_state.h"

namespace player {
namespace {

using actors::kBigPlayer;
using actors::kDeadPlayer;
using actors::kSmallPlayer;
using testing::PlayerWorld;

constexpr int16_t kLeft = 37, kUpKey = 38, kRight = 39, kJump = 32, kShift = 16;

TEST(PlayerInput, TheSpeedRampsUpAndDownFrameByFrame) {
  // Each frame: the keys held during it, then the speed after its input step.
  struct Frame {
    bool left, right;
    double speed;
  };
  struct Case {
    const char* what;
    double frame_scale;
    std::vector<Frame> frames;
  } const cases[] = {
      {"right from rest, then let go",
       1,
       {{false, true, 1}, {false, true, 2}, {false, true, 2}, {false, false, 1.6}, {false, false, 1.2},
        {false, false, 0.8}, {false, false, 0.4}, {false, false, 0}, {false, false, 0}}},
      {"left from rest", 1, {{true, false, -1}, {true, false, -2}, {true, false, -2}}},
      {"both held cancel out", 1, {{true, true, 0}, {true, true, 0}, {true, true, 0}}},
      {"turning from full speed right passes 0 after about 1.4 frames",
       1,
       {{false, true, 1}, {false, true, 2}, {true, false, 0.6}, {true, false, -0.8}, {true, false, -1.2},
        {true, false, -1.6}, {true, false, -2}}},
      {"a quarter frame scale ramps a quarter as fast",
       0.25,
       {{false, true, 0.25}, {false, true, 0.5}, {false, false, 0.4}, {false, false, 0.3}}},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    w.g.clock.FrameScale = c.frame_scale;
    w.Stand(kSmallPlayer, 10);
    bool left = false, right = false;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      const Frame& f = c.frames[i];
      if (f.left != left) f.left ? w.Down(kLeft) : w.Up(kLeft);
      if (f.right != right) f.right ? w.Down(kRight) : w.Up(kRight);
      left = f.left;
      right = f.right;
      PlayerInput(w.g);
      EXPECT_NEAR(w.D(0).Speed, f.speed, 1e-9) << c.what << ", frame " << i + 1;
    }
  }
}

TEST(PlayerInput, InsideAPipeTheSpeedIsLeftToThePassage) {
  PlayerWorld w;
  w.Stand(kSmallPlayer, 10).Speed = 0.75;
  w.g.map.AntiGimbo = true;
  w.Up(kRight);  // a release reaches the game even in a pipe
  w.g.player.accRight = true;
  PlayerInput(w.g);
  EXPECT_EQ(w.D(0).Speed, 0.75);
  EXPECT_EQ(w.g.player.plRIGHT, 1);  // the components still ramp
}

TEST(PlayerInput, AKeyDownInAPipeIsNotTakenButItsReleaseIs) {
  PlayerWorld w;
  w.Stand(kSmallPlayer, 10);
  w.g.map.AntiGimbo = true;
  w.Down(kRight);
  EXPECT_FALSE(w.g.player.accRight);
  w.g.player.accLeft = true;
  w.Up(kLeft);
  EXPECT_FALSE(w.g.player.accLeft);
}

// Jumps from a floor in an open map: the greatest rise of the player's feet
// above the floor, with the jump key released after some frames (or never).
TEST(Jump, HeightAndTheEarlyRelease) {
  struct Case {
    const char* what;
    int release_after;  // frames; -1 never
    double rise;
  } const cases[] = {
      // -5.2 from the floor: 47 + 42 + ... + 2 pixels until the fall turns.
      {"held all the way", -1, 245},
      // After three frames (47 + 42 + 37) the fall -3.7 is halved.
      {"released after three frames", 3, 151.5},
      // -2.6 before the first frame: 21 + 16 + 11 + 6 + 1 pixels.
      {"released right away", 0, 55},
      {"released at the top changes nothing", 11, 245},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    w.Stand(kSmallPlayer, 10);
    w.Steps(2);  // standing: lands again every frame
    ASSERT_TRUE(w.g.player.onFloor) << c.what;
    const double floor = w.Feet();
    w.Down(kJump);
    EXPECT_DOUBLE_EQ(w.D(0).Fall, -5.2) << c.what;
    double top = floor;
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == c.release_after) w.Up(kJump);
      w.Step();
      top = std::min(top, w.Feet());
    }
    EXPECT_NEAR(floor - top, c.rise, 1e-6) << c.what;
    EXPECT_DOUBLE_EQ(w.Feet(), floor) << c.what << ": back on the floor";
    EXPECT_TRUE(w.g.player.onFloor) << c.what;
  }
}

TEST(Jump, HoldingTheKeyDoesNotJumpAgainAndTheAirDoesNotJumpAtAll) {
  PlayerWorld w;
  w.Stand(kSmallPlayer, 10);
  w.Steps(2);
  const double floor = w.Feet();
  w.Down(kJump);
  w.Steps(3);
  // A press in the air (the key's repeat, or a fresh press) does nothing.
  w.Down(kJump);
  EXPECT_GT(w.D(0).Fall, -5.2 + 1);
  w.Up(kJump);
  w.Down(kJump);
  EXPECT_GT(w.D(0).Fall, -5.2 + 1);
  // Held through the landing: no new jump until the key is pressed again.
  w.Steps(40);
  ASSERT_DOUBLE_EQ(w.Feet(), floor);
  w.Down(kJump);  // the key's repeat while still held
  w.Steps(5);
  EXPECT_DOUBLE_EQ(w.Feet(), floor);
  w.Up(kJump);
  w.Down(kJump);
  EXPECT_DOUBLE_EQ(w.D(0).Fall, -5.2);
}

TEST(Jump, UpThroughAPlatformAndDownOntoIt) {
  PlayerWorld w;
  w.Row(8, 12, 12, world::kClipPlatform);  // three rows above the floor
  w.Edges();
  w.Stand(kSmallPlayer, 10);
  w.Steps(2);
  w.Down(kJump);
  double top = w.Feet();
  for (int i = 0; i < 40; ++i) {
    w.Step();
    top = std::min(top, w.Feet());
  }
  EXPECT_LT(top, 12 * 64.0) << "its feet went above the platform";
  EXPECT_DOUBLE_EQ(w.Feet(), 12 * 64.0) << "it stands on the platform";
  EXPECT_TRUE(w.g.player.onFloor);
}

TEST(Movement, RunningOffTheLeftEdgeStopsTheBodyAtPixelZero) {
  PlayerWorld w;
  w.Stand(kBigPlayer, 1, 20);
  w.Down(kLeft);
  w.Steps(10);
  EXPECT_EQ(w.D(0).X, -1);
  EXPECT_EQ(w.D(0).FineX, 54);  // the body starts 10 pixels into the sprite
  EXPECT_FALSE(w.g.player.GoingRight);
}

// Running right along the floor into the map's right side (a map wider than
// it is tall): the body stops with its right side on the map's last pixel
// (the sprite at X_MAX, 10 pixels in) and stays there while Right is held.
// It gets there only by running: no frame takes it back or further than
// the top speed (20 pixels).
TEST(Movement, RunningIntoTheRightEdgeStopsTheBodyAtTheMapsLastPixel) {
  for (int16_t form : {kSmallPlayer, kBigPlayer}) {
    PlayerWorld w;
    ASSERT_GT(w.g.map.X_MAX, w.g.map.Y_MAX);
    const double edge = (w.g.map.X_MAX + 1) * 64.0;
    w.Stand(form, 20, 20);
    w.Down(kRight);
    double x = w.PixelX(0);
    for (int frame = 0; frame < 60; ++frame) {
      w.Step();
      const double now = w.PixelX(0);
      ASSERT_GE(now, x) << form << ", frame " << frame;
      ASSERT_LE(now - x, 20) << form << ", frame " << frame;
      ASSERT_LE(now + 54, edge) << form << ", frame " << frame;
      x = now;
    }
    EXPECT_EQ(w.D(0).X, w.g.map.X_MAX) << form;
    EXPECT_EQ(w.D(0).FineX, 10) << form;
    EXPECT_DOUBLE_EQ(w.Feet(), PlayerWorld::kFloorRow * 64.0) << form;
    EXPECT_TRUE(w.g.player.GoingRight) << form;
  }
}

TEST(Movement, FallingBelowTheLastRowCostsALifeAtOnce) {
  PlayerWorld w;
  w.Row(10, 12, PlayerWorld::kFloorRow, world::kClipEmpty);  // a pit
  w.Edges();
  actors::DudeInfo& p = w.Stand(kBigPlayer, 11);
  w.Down(kShift);
  const int shell = w.Add(actors::kRedShell, 11, PlayerWorld::kFloorRow - 2);
  w.g.player.HasShell = static_cast<int16_t>(shell);
  w.g.map.camX = 700;
  w.g.map.camY = 800;
  int frames = 0;
  while (p.Kind != kDeadPlayer && frames < 100) {
    w.Step();
    ++frames;
  }
  ASSERT_EQ(p.Kind, kDeadPlayer);
  EXPECT_EQ(w.g.session.nLives, 2);
  EXPECT_EQ(p.Y, w.g.map.Y_MAX);
  EXPECT_EQ(p.FineY, 0);
  EXPECT_EQ(p.Fall, 0);
  EXPECT_TRUE(w.g.map.LockCamera);
  world::CameraFollow(w.g);
  EXPECT_EQ(w.g.map.camX, 700);
  EXPECT_EQ(w.g.map.camY, 800);
  EXPECT_FALSE(w.g.player.accShift);
  EXPECT_EQ(w.g.player.HasShell, 0) << "carried below the map first, the shell is gone";
  EXPECT_EQ(w.g.gfx.nFX, 0) << "no gore for a fall";
  // Lying on the bottom row it neither falls again nor moves.
  w.Down(kRight);
  w.Down(kJump);
  w.Steps(20);
  EXPECT_EQ(w.g.session.nLives, 2);
  EXPECT_EQ(p.Kind, kDeadPlayer);
  EXPECT_EQ(p.Y, w.g.map.Y_MAX);
  EXPECT_EQ(p.X, 11);
}

TEST(Movement, FallingOutLetsGoOfTheHeldShell) {
  PlayerWorld w;
  actors::DudeInfo& p = w.Stand(kSmallPlayer, 11);
  const int shell = w.Add(actors::kRedShell, 11, 5);
  w.g.player.HasShell = static_cast<int16_t>(shell);
  w.g.player.GoingRight = false;
  p.Y = static_cast<int16_t>(w.g.map.Y_MAX + 1);
  FallOutOfMap(w.g);
  EXPECT_EQ(p.Kind, kDeadPlayer);
  EXPECT_EQ(p.Y, w.g.map.Y_MAX);
  EXPECT_EQ(w.g.player.HasShell, 0);
  EXPECT_EQ(w.D(shell).Kind, actors::kRedSlider);
  EXPECT_EQ(w.D(shell).Speed, -4);
  // Put back below the map while dead (dragged there), it loses nothing more.
  p.Y = static_cast<int16_t>(w.g.map.Y_MAX + 1);
  FallOutOfMap(w.g);
  EXPECT_EQ(w.g.session.nLives, 2);
  EXPECT_EQ(p.Y, w.g.map.Y_MAX);
}

TEST(Movement, TheDeadPlayerRisesSmallAtTheStartWithUp) {
  struct Case {
    const char* what;
    bool has_start;
    bool paused;
  } const cases[] = {
      {"at the door named start", true, false},
      {"paused or not", true, true},
      {"a map without one: near the top left corner", false, false},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    if (c.has_start) {
      w.g.map.ItemStatus(4, 14) = world::kItemDoor;
      w.g.map.ItemInfo(4, 14) = "START,elsewhere";
    }
    actors::DudeInfo& p = w.Stand(kSmallPlayer, 20);
    KillPlayer(w.g);
    ASSERT_EQ(p.Kind, kDeadPlayer) << c.what;
    EXPECT_EQ(w.g.session.nLives, 2) << c.what;
    w.g.clock.GamePaused = c.paused;
    w.Down(kRight);  // other keys do not raise it
    EXPECT_EQ(p.Kind, kDeadPlayer) << c.what;
    w.Down(kUpKey);
    EXPECT_EQ(p.Kind, kSmallPlayer) << c.what;
    EXPECT_FALSE(w.g.map.LockCamera) << c.what;
    EXPECT_EQ(p.FineX, 0) << c.what;
    EXPECT_EQ(p.FineY, 0) << c.what;
    if (c.has_start) {
      EXPECT_EQ(p.X, 4) << c.what;
      EXPECT_EQ(p.Y, 14) << c.what;
      EXPECT_EQ(w.g.map.camY, 14 * 64 + 32) << c.what;
    } else {
      EXPECT_EQ(p.X, 1) << c.what;
      EXPECT_EQ(p.Y, -2) << c.what;
      EXPECT_NE(w.g.console.ConsoleHistory.find("WARNING: Couldn't find location 'start'."), std::string::npos)
          << c.what;
    }
    EXPECT_EQ(w.g.session.nLives, 2) << c.what << ": rising costs nothing";
  }
}

}  // namespace
}  // namespace player
