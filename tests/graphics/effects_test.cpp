// Particles and decals: the pool and its limit, motion with gravity and the
// removal rules, landing on floors and in walls, marks that grow, and the
// console's rain.
#include <gtest/gtest.h>

#include <cstdint>

#include "audio/audio_state.h"
#include "console/console.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "support/test_support.h"
#include "world/numbers.h"
#include "world/world.h"

namespace graphics {
namespace {

using platform::Rect;
using world::kClipSolid;

class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() : g(fx_.game()) {
    g.map.X_MAX = 29;
    g.map.Y_MAX = 19;
    g.clock.FrameScale = 1;
  }
  GfxState& s() { return g.gfx; }
  void Cell(int x, int y, int16_t clip) { g.map.Clip(x, y) = clip; }
  void Row(int from_x, int to_x, int y, int16_t clip) {
    for (int x = from_x; x <= to_x; ++x) Cell(x, y, clip);
  }
  // Puts a particle straight into the next place of the pool: its box is
  // 32 x 32 at offset (fine_x, fine_y) of cell (x, y), kept in the cell.
  int Put(int x, int y, int fine_x, int fine_y, double speed, double fall, int16_t kind = kBloodFX) {
    const int i = s().nFX++;
    s().FXCell[i] = Rect{x, y, x, y};
    s().FXFine[i] = Rect{fine_x, fine_y, fine_x + 32, fine_y + 32};
    NormaliseFX(g, i);
    s().FXSpeedX[i] = speed;
    s().FXSpeedY[i] = fall;
    s().FXKind[i] = kind;
    return i;
  }
  // World pixels of a particle's or decal's edges.
  static int64_t Px(int32_t cell, int32_t fine) { return int64_t{cell} * 64 + fine; }
  uint32_t Plays(audio::Sfx sfx) const { return g.audio.PlayCount[static_cast<size_t>(sfx)]; }

 private:
  testsupport::GameFixture fx_;

 protected:
  Game& g;
};

TEST_F(EffectsTest, ThePoolHoldsThirtyFiveParticles) {
  for (int i = 0; i < kMaxFX; ++i) EXPECT_TRUE(SpawnFX(g, static_cast<int16_t>(i % 30), 3, 0, 0, 0, 0)) << i;
  EXPECT_EQ(s().nFX, kMaxFX);
  EXPECT_FALSE(SpawnFX(g, 5, 5, 0, 0, 1, 1));
  EXPECT_EQ(s().nFX, kMaxFX);
  EXPECT_EQ(s().FXCell[kMaxFX - 1].Left, (kMaxFX - 1) % 30);  // untouched

  // The coin out of a box is always shown: it takes the last place.
  SpawnBoxCoin(g, 7, 2);
  EXPECT_EQ(s().nFX, kMaxFX);
  EXPECT_EQ(s().FXKind[kMaxFX - 1], kCoinFX);
  EXPECT_EQ(s().FXCell[kMaxFX - 1], (Rect{7, 2, 7, 2}));
  EXPECT_EQ(s().FXFine[kMaxFX - 1], (Rect{0, 0, 64, 64}));
  EXPECT_EQ(s().FXSpeedY[kMaxFX - 1], -2);
}

// A particle is a 32-pixel box placed up to 32 pixels right of and below the
// given corner, kept within its cells.
TEST_F(EffectsTest, SpawnFXScattersABoxFromTheCorner) {
  struct Case {
    int16_t x, y;
    double fine_x, fine_y;
  } const cases[] = {{4, 6, 0, 0}, {4, 6, 40.4, 50}, {4, 6, -20, 63}, {0, 0, 64, 64}};
  for (const Case& c : cases) {
    for (int n = 0; n < 50; ++n) {
      s().nFX = 0;
      ASSERT_TRUE(SpawnFX(g, c.x, c.y, c.fine_x, c.fine_y, 1.5, -2, 6));
      const Rect& cell = s().FXCell[0];
      const Rect& fine = s().FXFine[0];
      const int64_t left = Px(cell.Left, fine.Left), top = Px(cell.Top, fine.Top);
      EXPECT_GE(left, c.x * 64 + static_cast<int64_t>(c.fine_x)) << c.fine_x;
      EXPECT_LE(left, c.x * 64 + static_cast<int64_t>(c.fine_x) + 32) << c.fine_x;
      EXPECT_GE(top, c.y * 64 + static_cast<int64_t>(c.fine_y)) << c.fine_y;
      EXPECT_LE(top, c.y * 64 + static_cast<int64_t>(c.fine_y) + 32) << c.fine_y;
      EXPECT_EQ(Px(cell.Right, fine.Right) - left, 32);
      EXPECT_EQ(Px(cell.Bottom, fine.Bottom) - top, 32);
      for (int32_t f : {fine.Left, fine.Top, fine.Right, fine.Bottom}) {
        EXPECT_GE(f, 0);
        EXPECT_LE(f, 64);
      }
      EXPECT_EQ(s().FXSpeedX[0], 1.5);
      EXPECT_EQ(s().FXSpeedY[0], -2);
      EXPECT_EQ(s().FXKind[0], 6);
    }
  }
}

TEST_F(EffectsTest, NormaliseFXMovesEachEdgeOneCellAtMost) {
  struct Case {
    int32_t fine;
    int32_t cell_after, fine_after;
  } const cases[] = {{0, 5, 0}, {64, 5, 64}, {65, 6, 1}, {-1, 4, 63}, {-64, 4, 0}, {200, 6, 136}, {-200, 4, -136}};
  for (const Case& c : cases) {
    s().FXCell[3] = Rect{5, 5, 5, 5};
    s().FXFine[3] = Rect{c.fine, c.fine, c.fine, c.fine};
    NormaliseFX(g, 3);
    EXPECT_EQ(s().FXCell[3], (Rect{c.cell_after, c.cell_after, c.cell_after, c.cell_after})) << c.fine;
    EXPECT_EQ(s().FXFine[3], (Rect{c.fine_after, c.fine_after, c.fine_after, c.fine_after})) << c.fine;
  }
}

TEST_F(EffectsTest, ARemovedParticleMakesTheLaterOnesMoveDown) {
  for (int i = 0; i < 5; ++i) Put(i, 2, 0, 0, i, -i, static_cast<int16_t>(i));
  RemoveFX(g, 1);
  ASSERT_EQ(s().nFX, 4);
  const int left[] = {0, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s().FXCell[i].Left, left[i]);
    EXPECT_EQ(s().FXSpeedX[i], left[i]);
    EXPECT_EQ(s().FXSpeedY[i], -left[i]);
    EXPECT_EQ(s().FXKind[i], left[i]);
  }
  RemoveFX(g, 3);  // the last
  EXPECT_EQ(s().nFX, 3);
  RemoveFX(g, 3);  // not live: nothing
  RemoveFX(g, -1);
  EXPECT_EQ(s().nFX, 3);
}

// Speeds are 10 pixels a frame, scaled by FrameScale; gravity adds 0.5 a
// frame (scaled) after the move.
TEST_F(EffectsTest, ParticlesMoveAndFall) {
  for (const double scale : {1.0, 2.0}) {
    s().nFX = 0;
    g.clock.FrameScale = scale;
    Put(10, 5, 10, 10, 1.5, -2);
    UpdateFX(g);
    EXPECT_EQ(Px(s().FXCell[0].Left, s().FXFine[0].Left), 10 * 64 + 10 + 15 * scale) << scale;
    EXPECT_EQ(Px(s().FXCell[0].Top, s().FXFine[0].Top), 5 * 64 + 10 - 20 * scale) << scale;
    EXPECT_EQ(Px(s().FXCell[0].Bottom, s().FXFine[0].Bottom), 5 * 64 + 42 - 20 * scale) << scale;
    EXPECT_DOUBLE_EQ(s().FXSpeedY[0], -2 + 0.5 * scale) << scale;
    EXPECT_DOUBLE_EQ(s().FXSpeedX[0], 1.5) << scale;
  }
}

TEST_F(EffectsTest, ParticlesLeavingTheMapAreRemoved) {
  struct Case {
    const char* what;
    int x, y, fine_x, fine_y;
    double speed, fall;
    bool gone;
  } const cases[] = {
      {"falling past the last row", 5, 19, 0, 20, 0, 2, true},
      {"inside the last row", 5, 19, 0, 0, 0, 1, false},
      {"out at the left", 0, 5, 2, 0, -1, 0, true},
      {"out at the right", 29, 5, 30, 0, 1, 0, true},
      {"above the top row: flies on", 5, 0, 0, 2, 0, -2, false},
  };
  for (const Case& c : cases) {
    s().nFX = 0;
    Put(c.x, c.y, c.fine_x, c.fine_y, c.speed, c.fall);
    UpdateFX(g);
    EXPECT_EQ(s().nFX, c.gone ? 0 : 1) << c.what;
  }

  // A drop thrown above the map comes back into it.
  s().nFX = 0;
  Put(5, 0, 0, 0, 0, -6);
  int32_t highest = 0;
  for (int f = 0; f < 30; ++f) {
    UpdateFX(g);
    ASSERT_EQ(s().nFX, 1) << f;
    highest = std::min(highest, s().FXCell[0].Top);
  }
  EXPECT_LT(highest, 0);
  EXPECT_GE(s().FXCell[0].Top, 0);
}

// The coin out of a box rises and is gone the first frame it falls faster
// than 1, wherever it is.
TEST_F(EffectsTest, TheBoxCoinGoesWhenItFalls) {
  SpawnBoxCoin(g, 8, 0);
  Put(8, 3, 0, 0, 0, -2, 6);  // a sparkle with the same speed stays
  int frames = 0;
  while (s().nFX == 2 && frames < 20) {
    UpdateFX(g);
    ++frames;
  }
  // -2 + 7 * 0.5 = 1.5: the seventh frame.
  EXPECT_EQ(frames, 7);
  ASSERT_EQ(s().nFX, 1);
  EXPECT_EQ(s().FXKind[0], 6);
}

// A blood drop with its bottom edge some pixels into a floor cell, under
// various floors and ceilings: a floor mark, a wall mark (its top corners
// are in solid cells), or nothing yet.
TEST_F(EffectsTest, ADropOnAFloorBecomesAMark) {
  enum Mark { kNone, kFloor, kWall };
  struct Case {
    const char* what;
    int16_t floor;
    int16_t above;
    int bottom_fine;
    double fall;
    Mark mark;
  } const cases[] = {
      {"solid", kClipSolid, 0, 20, 1, kFloor},
      {"platform", world::kClipPlatform, 0, 20, 1, kFloor},
      {"stored solid 4", world::kClipSolid4, 0, 20, 1, kFloor},
      {"coin", world::kClipCoin, 0, 20, 1, kNone},
      {"empty", world::kClipEmpty, 0, 20, 1, kNone},
      {"a bouncing block", world::kBumpStart, 0, 20, 1, kNone},
      {"rising", kClipSolid, 0, 20, -1, kNone},
      {"at rest", kClipSolid, 0, 20, 0, kNone},
      {"16 pixels in: not yet", kClipSolid, 0, 16, 1, kNone},
      {"17 pixels in", kClipSolid, 0, 17, 1, kFloor},
      {"47 pixels in", kClipSolid, 0, 47, 1, kFloor},
      {"48 pixels into a platform: too deep", world::kClipPlatform, 0, 48, 1, kNone},
      {"48 pixels into solid: inside it", kClipSolid, 0, 48, 1, kWall},
      {"under a solid cell: in a wall", kClipSolid, kClipSolid, 20, 1, kWall},
      {"under a platform", kClipSolid, world::kClipPlatform, 20, 1, kFloor},
  };
  for (const Case& c : cases) {
    s().nFX = 0;
    s().nDecals = 0;
    s().curDecal = 0;
    g.audio.PlayCount = {};
    Row(3, 5, 10, c.floor);
    Row(3, 5, 9, c.above);
    const int i = Put(4, 9, 12, 32 + c.bottom_fine, 0, c.fall);
    ASSERT_EQ(s().FXCell[i].Bottom, 10);
    ASSERT_EQ(s().FXFine[i].Bottom, c.bottom_fine);
    const Rect cell = s().FXCell[i], fine = s().FXFine[i];
    LandFX(g);
    EXPECT_EQ(s().nDecals, c.mark == kNone ? 0 : 1) << c.what;
    EXPECT_EQ(s().nFX, c.mark == kNone ? 1 : 0) << c.what;
    EXPECT_EQ(Plays(audio::Sfx::kSplat), c.mark == kNone ? 0u : 1u) << c.what;
    if (c.mark == kFloor) {
      EXPECT_GE(s().DecalKind[0], 1) << c.what;
      EXPECT_LE(s().DecalKind[0], 3) << c.what;
      const Rect& mark_cell = s().DecalCell[0];
      const Rect& mark_fine = s().DecalFine[0];
      EXPECT_EQ(mark_cell, (Rect{4, 10, 4, 10})) << c.what;
      EXPECT_EQ(mark_fine.Left, 12 - 16) << c.what;
      EXPECT_EQ(mark_fine.Right, 12 + 32 + 16) << c.what;
      EXPECT_GE(mark_fine.Top, -5) << c.what;
      EXPECT_LE(mark_fine.Top, 2) << c.what;
      EXPECT_EQ(mark_fine.Bottom, mark_fine.Top + 32) << c.what;
    } else if (c.mark == kWall) {
      EXPECT_GE(s().DecalKind[0], 4) << c.what;
      EXPECT_LE(s().DecalKind[0], 9) << c.what;
      EXPECT_EQ(s().DecalCell[0], cell) << c.what;
      EXPECT_EQ(s().DecalFine[0], fine) << c.what;
    }
  }
}

TEST_F(EffectsTest, DebrisBouncesWhenFastAndOtherBitsVanish) {
  struct Case {
    int16_t kind;
    double fall;
    bool stays;
    double fall_after;
  } const cases[] = {
      {1, 2, true, -1}, {4, 1, true, -0.5}, {2, 0.8, false, 0}, {6, 2, false, 0}, {7, 0.5, false, 0}, {5, 2, false, 0},
  };
  Row(0, 29, 10, kClipSolid);
  for (const Case& c : cases) {
    s().nFX = 0;
    Put(4, 9, 12, 52, 0.3, c.fall, c.kind);
    LandFX(g);
    EXPECT_EQ(s().nFX, c.stays ? 1 : 0) << c.kind << ' ' << c.fall;
    if (c.stays) {
      EXPECT_EQ(s().FXSpeedY[0], c.fall_after) << c.kind;
    }
    EXPECT_EQ(s().nDecals, 0) << c.kind;
  }
}

TEST_F(EffectsTest, ADropInsideAWallMarksIt) {
  Row(3, 6, 9, kClipSolid);
  Row(3, 6, 10, kClipSolid);
  for (const int16_t kind : {kBloodFX, int16_t{1}, int16_t{6}}) {
    s().nFX = 0;
    s().nDecals = 0;
    s().curDecal = 0;
    // Top corners in row 9, bottom 20 pixels into row 10: a cell covers it.
    const int i = Put(4, 9, 12, 52, 0.5, -1, kind);  // rising or falling alike
    const Rect cell = s().FXCell[i], fine = s().FXFine[i];
    LandFX(g);
    EXPECT_EQ(s().nFX, 0) << kind;
    if (kind == kBloodFX) {
      ASSERT_EQ(s().nDecals, 1);
      EXPECT_GE(s().DecalKind[0], 4);
      EXPECT_LE(s().DecalKind[0], 9);
      EXPECT_EQ(s().DecalCell[0], cell);
      EXPECT_EQ(s().DecalFine[0], fine);
    } else {
      EXPECT_EQ(s().nDecals, 0) << kind;
    }
  }
  // Only one top corner in the wall: neither floor nor wall.
  Cell(5, 9, 0);
  s().nFX = 0;
  Put(4, 9, 40, 52, 0, 1);
  LandFX(g);
  EXPECT_EQ(s().nFX, 1);
}

// At most one new mark a frame: two drops landing together mark the floor
// over two frames.
TEST_F(EffectsTest, TwoDropsMakeTwoMarksOverTwoFrames) {
  Row(0, 29, 10, kClipSolid);
  Put(4, 9, 0, 52, 0, 1);
  Put(8, 9, 0, 52, 0, 1);
  LandFX(g);
  EXPECT_EQ(s().nDecals, 1);
  ASSERT_EQ(s().nFX, 1);
  EXPECT_EQ(s().FXCell[0].Left, 8);
  LandFX(g);
  EXPECT_EQ(s().nDecals, 2);
  EXPECT_EQ(s().nFX, 0);
  EXPECT_EQ(s().DecalCell[1].Left, 8);
}

// A drop landing within 24 pixels (both ways) of a small mark's centre
// enlarges the mark (its kind + 11) instead of making a new one.
TEST_F(EffectsTest, ADropEnlargesANearbyMark) {
  struct Case {
    const char* what;
    int16_t kind;
    int dx, dy;  // the drop's centre from the mark's
    bool enlarges;
  } const cases[] = {
      {"floor mark, same centre", 2, 0, 0, true},
      {"floor mark, 23 pixels off both ways", 1, 23, -23, true},
      {"floor mark, 24 pixels to the left", 3, -24, 0, false},
      {"floor mark, 24 pixels below", 3, 0, 24, false},
      {"wall mark", 7, 10, 5, true},
      {"a burst body's mark", 0, 0, 0, false},
      {"a crushed shell", 21, 0, 0, false},
      {"a removed mark", kRemovedDecal, 0, 0, false},
  };
  Row(0, 29, 10, kClipSolid);
  for (const Case& c : cases) {
    s().nFX = 0;
    s().nDecals = 0;
    s().curDecal = 0;
    // The drop: a 32 x 32 box, bottom 20 pixels into row 10, centre at
    // x = 4 * 64 + 28 = 284, y = 10 * 64 + 4 = 644.
    Put(4, 9, 12, 52, 0, 1);
    // The mark: a 32 x 32 box with its centre (dx, dy) from the drop's.
    const int left = 284 + c.dx - 16, top = 644 + c.dy - 16;
    AddDecal(g, c.kind, Rect{left / 64, top / 64, (left + 32) / 64, (top + 32) / 64},
             Rect{left % 64, top % 64, (left + 32) % 64, (top + 32) % 64});
    LandFX(g);
    EXPECT_EQ(s().nFX, 0) << c.what;
    if (c.enlarges) {
      EXPECT_EQ(s().DecalKind[0], c.kind + 11) << c.what;
      EXPECT_EQ(s().nDecals, 1) << c.what;
    } else {
      EXPECT_EQ(s().DecalKind[0], c.kind) << c.what;
      EXPECT_EQ(s().nDecals, 2) << c.what;
    }
  }
}

// By an enlarged mark a drop makes a new mark, or one time in five waits a
// frame untouched and tries again.
TEST_F(EffectsTest, ADropByAnEnlargedMarkSometimesWaits) {
  Row(0, 29, 10, kClipSolid);
  int held = 0;
  const int tries = 1000;
  for (int t = 0; t < tries; ++t) {
    s().nFX = 0;
    s().nDecals = 0;
    s().curDecal = 0;
    AddDecal(g, 13, Rect{4, 9, 4, 10}, Rect{12, 52, 44, 20});  // the same box as the drop
    Put(4, 9, 12, 52, 0, 1);
    LandFX(g);
    if (s().nFX == 1) {
      ++held;
      EXPECT_EQ(s().nDecals, 1);
      EXPECT_EQ(s().FXFine[0], (Rect{12, 52, 44, 20}));
      EXPECT_EQ(s().FXSpeedY[0], 1);
    } else {
      EXPECT_EQ(s().nDecals, 2);
      EXPECT_EQ(s().DecalKind[0], 13);
    }
  }
  EXPECT_GT(held, tries * 0.14);
  EXPECT_LT(held, tries * 0.26);
}

// Rain falls from the top row of every column in view and ends as marks
// on the floor, one new mark a frame.
TEST_F(EffectsTest, RainFallsFromEveryColumnInViewOntoTheFloor) {
  struct Case {
    int16_t x_max;
    double cam_x;
    int first, last;
  } const cases[] = {
      {29, 512, 0, 16},     // the left of the map: from column 0
      {99, 3200, 41, 58},   // in the middle: one column more on the left
      {9, 512, 0, 9},       // a map narrower than the screen
  };
  for (const Case& c : cases) {
    s().nFX = 0;
    g.map.X_MAX = c.x_max;
    g.map.camX = c.cam_x;
    console::ProcessCommand(g, "rain");
    ASSERT_EQ(s().nFX, c.last - c.first + 1) << c.cam_x;
    for (int i = 0; i < s().nFX; ++i) {
      EXPECT_EQ(s().FXCell[i].Left, c.first + i);
      EXPECT_EQ(s().FXCell[i].Top, 0);
      EXPECT_EQ(s().FXSpeedX[i], 0);
      EXPECT_EQ(s().FXSpeedY[i], 0);
      EXPECT_EQ(s().FXKind[i], kBloodFX);
    }
  }

  s().nFX = 0;
  g.map.X_MAX = 9;
  g.map.camX = 512;
  for (int y = 8; y <= 19; ++y) Row(0, 9, y, kClipSolid);  // deep ground
  console::ProcessCommand(g, "rain");
  for (int f = 0; f < 200 && s().nFX > 0; ++f) {
    const int before = s().nDecals;
    MoveFX(g);
    EXPECT_LE(s().nDecals - before, 1) << f;
  }
  EXPECT_EQ(s().nFX, 0);
  // The drops reach the ground together, falling fast: they mark its
  // surface or the ground further in, one a frame, on the frames after, as
  // long as they are still in the map.
  EXPECT_GE(s().nDecals, 5);
  for (int d = 0; d < s().nDecals; ++d) EXPECT_GE(s().DecalCell[d].Top, 8) << d;
}

}  // namespace
}  // namespace graphics
