// The camera: following the player, clamping to the map, the visible cells
// and the world-to-screen transform.
#include <gtest/gtest.h>

#include "game/game.h"
#include "support/test_support.h"
#include "world/world.h"

namespace {

class Camera : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;  // 1024 x 768
  Game& g = fx.game();

  // UpdateCellEdges recomputes the camera limits from X_MAX and Y_MAX, so it must run after every
  // size change.
  void MapOf(int columns, int rows) {
    g.map.X_MAX = static_cast<int16_t>(columns - 1);
    g.map.Y_MAX = static_cast<int16_t>(rows - 1);
    world::UpdateCellEdges(g);
  }
};

// The map is 640 pixels square, smaller than the screen. camXmin is 512 and camXmax is 640 - 512 =
// 128, so clamping gives 512. camYmin is 384 and camYmax is 640 - 384 = 256, so it gives 256. Then
// ScreenY(640) = 640 - 256 + 384 = 768.
TEST_F(Camera, SmallMapSitsAtTheLeftAndBottomEdges) {
  MapOf(10, 10);
  for (auto [x, y] : {std::pair{0, 0}, {320, 320}, {5000, 5000}, {-5000, -5000}}) {
    g.map.camX = x;
    g.map.camY = y;
    world::ClampCamera(g);
    EXPECT_EQ(g.map.camX, 512);  // the minimum wins horizontally
    EXPECT_EQ(g.map.camY, 256);  // the maximum wins vertically
    EXPECT_EQ(world::ScreenX(g, 0), 0);      // the map's left edge at the screen's left edge
    EXPECT_EQ(world::ScreenY(g, 640), 768);  // its bottom edge at the screen's bottom edge
  }
}

// A 6400 x 3200 map allows camX in 512..5888 and camY in 384..2816, so (3000, 1500) passes through
// unchanged.
TEST_F(Camera, ClampKeepsTheScreenInsideALargeMap) {
  MapOf(100, 50);
  struct Case {
    int32_t x, y, want_x, want_y;
  };
  for (const Case& c : {Case{0, 0, 512, 384}, {3000, 1500, 3000, 1500}, {99999, 99999, 6400 - 512, 3200 - 384}}) {
    g.map.camX = c.x;
    g.map.camY = c.y;
    world::ClampCamera(g);
    EXPECT_EQ(g.map.camX, c.want_x);
    EXPECT_EQ(g.map.camY, c.want_y);
  }
}

TEST_F(Camera, VisibleCells) {
  MapOf(29, 25);
  struct Case {
    const char* what;
    int32_t cam_x, cam_y;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {"top-left corner", 512, 384, 0, 0, 16, 12},
      {"bottom-right corner", 29 * 64 - 512, 25 * 64 - 384, 12, 12, 28, 24},
      {"one pixel into the map", 513, 385, 0, 0, 16, 12},
      {"half a cell in: halves to even", 544, 416, 0, 0, 16, 12},
      {"three halves of a cell in", 608, 480, 1, 1, 18, 14},
  };
  for (const Case& c : cases) {
    g.map.camX = c.cam_x;
    g.map.camY = c.cam_y;
    world::ComputeVisibleCells(g);
    EXPECT_EQ(g.map.VisLeft, c.left) << c.what;
    EXPECT_EQ(g.map.VisTop, c.top) << c.what;
    EXPECT_EQ(g.map.VisRight, c.right) << c.what;
    EXPECT_EQ(g.map.VisBottom, c.bottom) << c.what;
  }
}

// The extreme camera values must not overflow into indices outside the 500-cell grids; -1 is the
// lowest value allowed.
TEST_F(Camera, VisibleCellsNeverLeaveTheGrids) {
  g.map.X_MAX = 499;
  g.map.Y_MAX = 499;
  for (auto [x, y] : {std::pair{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}, {40000, -40000}}) {
    g.map.camX = x;
    g.map.camY = y;
    world::ComputeVisibleCells(g);
    for (int v : {g.map.VisLeft, g.map.VisRight, g.map.VisTop, g.map.VisBottom}) {
      EXPECT_GE(v, -1);
      EXPECT_LE(v, 499);
    }
  }
}

// The screen position is world - slide - cam + 512 (or 384 vertically), rounded half to even. For
// example, 10 - 1.5 = 8.5 gives 8, and 100.25 - 3.4 = 96.85 gives 97.
TEST_F(Camera, WorldToScreenRoundsHalvesToEven) {
  g.map.camX = 512;
  g.map.camY = 384;
  struct Case {
    double world, slide;
    int32_t screen;
  };
  const Case cases[] = {
      {0.5, 0, 0}, {1.5, 0, 2}, {2.5, 0, 2}, {-0.5, 0, 0}, {-1.5, 0, -2},
      {10, 0.5, 10}, {10, 1.5, 8}, {10, -2.5, 12}, {100.25, 3.4, 97},
  };
  for (const Case& c : cases) {
    g.map.HorizSlideAmount = c.slide;
    g.map.VertSlideAmount = c.slide;
    EXPECT_EQ(world::ScreenX(g, c.world), c.screen) << c.world << " slide " << c.slide;
    EXPECT_EQ(world::ScreenY(g, c.world), c.screen) << c.world << " slide " << c.slide;
  }
  // The slides are cleared so that the centring check that follows sees camera and world only.
  g.map.HorizSlideAmount = g.map.VertSlideAmount = 0;
  g.map.camX = 1000;
  g.map.camY = 2000;
  EXPECT_EQ(world::ScreenX(g, 1000), 512);
  EXPECT_EQ(world::ScreenY(g, 2000), 384);
}

TEST_F(Camera, FollowsThePlayer) {
  actors::DudeInfo& p = g.dudes.Dude[0];
  p.X = 10;
  p.FineX = 20.5;
  p.moreWide = 1;
  p.Y = 5;
  p.FineY = 10;
  p.Fall = 2;
  g.map.camY = 1000;
  world::CameraFollow(g);
  EXPECT_EQ(g.map.camX, 692);  // 640 + 20.5 + 32 = 692.5, halves to even
  // (320 + 10 + 64 + 99 * 1000) / 100 + 2 = 995.94
  EXPECT_EQ(g.map.camY, 996);

  // Each pass sets just one of the two flags; LockCamera or AntiGimbo alone leaves the camera
  // where it is.
  for (bool locked : {true, false}) {
    g.map.LockCamera = locked;
    g.map.AntiGimbo = !locked;
    g.map.camX = 7;
    g.map.camY = 8;
    world::CameraFollow(g);
    EXPECT_EQ(g.map.camX, 7);
    EXPECT_EQ(g.map.camY, 8);
  }
}

}  // namespace
