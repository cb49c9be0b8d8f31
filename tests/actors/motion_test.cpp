// Motion and collision against small hand-built maps: landing, walls, head
// bumps, the fall cap, ledges, bodies bursting, the map's borders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/actors.h"
#include "actors/dude_world.h"
#include "audio/audio_state.h"
#include "graphics/graphics.h"

namespace actors {
namespace {

using testing::DudeWorld;
using world::kClipCoin;
using world::kClipEmpty;
using world::kClipPlatform;
using world::kClipSolid;

constexpr int16_t kBumping = 13200;

// A one-cell dude with its feet 6 pixels into cell (10, 10), tested once.
TEST(CollideDude, LandsOnlyFromAboveOnATopThatBlocks) {
  struct Case {
    const char* what;
    int16_t floor, above;
    int16_t y_old;
    double fine_y_old, fall;
    bool lands;
  } const cases[] = {
      {"solid, from the row above", kClipSolid, kClipEmpty, 8, 50, 2, true},
      {"platform, from the row above", kClipPlatform, kClipEmpty, 8, 50, 2, true},
      {"platform, already 10 pixels in", kClipPlatform, kClipEmpty, 9, 10, 2, false},
      {"platform, only 3 pixels in", kClipPlatform, kClipEmpty, 9, 3, 2, true},
      {"solid, already 10 pixels in", kClipSolid, kClipEmpty, 9, 10, 2, false},
      {"solid, not falling", kClipSolid, kClipEmpty, 8, 50, 0, false},
      {"solid, rising", kClipSolid, kClipEmpty, 8, 50, -1, false},
      {"solid with solid above: no top face", kClipSolid, kClipSolid, 8, 50, 2, false},
      {"solid with a platform above", kClipSolid, kClipPlatform, 8, 50, 2, true},
      {"coin", kClipCoin, kClipEmpty, 8, 50, 2, false},
      {"a struck block still bumping", kBumping, kClipEmpty, 8, 50, 2, true},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    w.Cell(10, 10, c.floor == kBumping ? int16_t{kClipSolid} : c.floor);
    w.Cell(10, 9, c.above);
    w.Edges();
    if (c.floor == kBumping) w.Cell(10, 10, kBumping);  // its faces stay those of the solid block
    const int i = w.Add(kPulvik, 10, 9, 0, 6);
    DudeInfo& d = w.D(i);
    d.Speed = 0;
    d.Fall = c.fall;
    d.YOld = c.y_old;
    d.FineYOld = c.fine_y_old;
    CollideDude(w.g, static_cast<int16_t>(i));
    if (c.lands) {
      EXPECT_EQ(d.FineY, 0) << c.what;
      EXPECT_EQ(d.Fall, 0) << c.what;
    } else {
      EXPECT_EQ(d.FineY, 6) << c.what;
      EXPECT_EQ(d.Fall, c.fall) << c.what;
    }
    EXPECT_EQ(d.Y, 9) << c.what;
  }
}

// Coming down onto a floor, a chain head bounces up at half the speed it
// fell at; a walker and a shell stop on it.
TEST(CollideDude, AChainHeadBouncesWhenItLands) {
  struct Case {
    int16_t kind;
    double fall, fall_after;
  } const cases[] = {
      {kChainHead, 4, -2}, {kChainHead, 6, -3}, {kChainHead, 0.5, -0.25}, {kPulvik, 4, 0}, {kGreenShell, 6, 0},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    w.Row(0, 29, 10, kClipSolid);
    w.Edges();
    const int i = w.Add(c.kind, 10, 9, 20, 6);  // its feet 6 pixels into the floor
    DudeInfo& d = w.D(i);
    d.YOld = 8;
    d.FineYOld = 50;
    d.Fall = c.fall;
    CollideDude(w.g, static_cast<int16_t>(i));
    EXPECT_EQ(d.Y, 9) << c.kind << " " << c.fall;
    EXPECT_EQ(d.FineY, 0) << c.kind << " " << c.fall;
    EXPECT_EQ(d.Fall, c.fall_after) << c.kind << " " << c.fall;
  }
  // In play: a head let go three rows above the floor (no chain to hold it)
  // comes down, bounces twice, each time lower, and comes to rest on it.
  DudeWorld w;
  w.Row(0, 29, 10, kClipSolid);
  w.Edges();
  const int head = w.Add(kChainHead, 10, 6);
  const double floor = 9 * 64.0;  // where the head's corner is when it stands on the floor
  std::vector<double> bounces;    // how high above that each bounce went
  bool rising = false;
  for (int frame = 0; frame < 100; ++frame) {
    const double before = w.PixelY(head);
    w.Frame();
    const double now = w.PixelY(head);
    if (now < before) {
      rising = true;
    } else if (rising) {
      rising = false;
      bounces.push_back(floor - before);
    }
  }
  ASSERT_EQ(bounces.size(), 2u);
  EXPECT_GT(bounces[0], bounces[1]);
  EXPECT_GT(bounces[1], 0);
  EXPECT_EQ(w.PixelY(head), floor) << "at rest on the floor";
}

TEST(CollideDude, ThePlayerLandingIsOnTheFloor) {
  DudeWorld w;
  w.g.clock.FirstUpdatedDude = 0;
  w.Row(0, 29, 12, kClipSolid);
  w.Edges();
  DudeInfo& p = w.D(0);
  p.X = 10;
  p.Y = 8;
  p.StoreOld();
  w.Frames(40);
  EXPECT_TRUE(w.g.player.onFloor);
  EXPECT_EQ(p.Y, 11);
  EXPECT_EQ(p.FineY, 0);
  p.Y = 5;  // in the air
  w.Frame();
  EXPECT_FALSE(w.g.player.onFloor);
}

// A dude falling from the top of the map at the highest speed stops on a
// platform row one cell thick; one jumping up from below passes through the
// platforms and ends standing on them.
TEST(MoveDudes, PlatformsStopDudesFromAboveOnly) {
  DudeWorld w;
  w.Row(0, 29, 15, kClipPlatform);
  w.Row(0, 29, 19, kClipSolid);
  w.Edges();
  const int faller = w.Add(kPulvik, 5, 0);
  w.D(faller).Speed = 0;
  w.D(faller).Fall = 6;
  const int jumper = w.Add(kPulvik, 20, 18);
  w.D(jumper).Speed = 0;
  w.D(jumper).Fall = -6;
  w.Frames(60);
  EXPECT_EQ(w.D(faller).Y, 14);
  EXPECT_EQ(w.D(faller).FineY, 0);
  EXPECT_EQ(w.D(jumper).Y, 14);
  EXPECT_EQ(w.D(jumper).FineY, 0);
}

TEST(MoveDudes, FallIsCappedAtSixAndAFrameDropsAtMost24Pixels) {
  struct Case {
    double scale, fall_before, fall_after, moved;
  } const cases[] = {
      {1, 5.9, 6, 24},       {1, 6, 6, 24},          {1, 1.5, 2, 20},  {1, 2, 2.5, 24},
      {0.5, 4, 4.25, 21.25}, {1, -6, -5.5, -55},     {1, -9, -6, -60}, {0, 3, 3, 0},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    w.g.clock.FrameScale = c.scale;
    const int i = w.Add(kPulvik, 10, 8, 0, 10);
    w.D(i).Speed = 0;
    w.D(i).Fall = c.fall_before;
    MoveDudes(w.g);
    EXPECT_DOUBLE_EQ(w.D(i).Fall, c.fall_after) << c.fall_before;
    EXPECT_DOUBLE_EQ(w.PixelY(i) - (8 * 64 + 10), c.moved) << c.fall_before;
  }
}

TEST(MoveDudes, KindsThatDoNotMoveSidewaysOrFall) {
  struct Case {
    int16_t kind;
    bool sideways, falls;
  } const cases[] = {
      {kPulvik, true, true},       {kGreenShell, false, true}, {kRedShell, false, true},
      {kBatItem, false, true},     {kDeadPlayer, false, false}, {kGreenSlider, true, true},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    const int i = w.Add(c.kind, 10, 8);
    w.D(i).Speed = 2;
    w.D(i).Fall = 1;
    MoveDudes(w.g);
    EXPECT_DOUBLE_EQ(w.PixelX(i), 10 * 64 + (c.sideways ? 20 : 0)) << c.kind;
    EXPECT_DOUBLE_EQ(w.PixelY(i), 8 * 64 + (c.falls ? 15 : 0)) << c.kind;
    EXPECT_DOUBLE_EQ(w.D(i).Fall, c.falls ? 1.5 : 0) << c.kind;
  }
}

TEST(MoveDudes, HeldAndDraggedDudesAreNotMoved) {
  DudeWorld w;
  const int held = w.Add(kGreenShell, 10, 8);
  const int dragged = w.Add(kPulvik, 12, 8);
  const int free = w.Add(kPulvik, 14, 8);
  w.g.player.HasShell = static_cast<int16_t>(held);
  w.g.dudes.MouseDude = dragged;
  MoveDudes(w.g);
  EXPECT_EQ(w.PixelY(held), 8 * 64);
  EXPECT_EQ(w.PixelY(dragged), 8 * 64);
  EXPECT_EQ(w.PixelX(dragged), 12 * 64);
  EXPECT_GT(w.PixelY(free), 8 * 64);
}

TEST(MoveDudes, SlidingShellsSlowerThanHalfComeToRest) {
  struct Case {
    int16_t kind;
    double speed;
    int16_t after;
  } const cases[] = {
      {kGreenSlider, 0.49, kGreenShell}, {kRedSlider, -0.49, kRedShell}, {kGreenSlider, 0.5, kGreenSlider},
      {kRedSlider, -0.5, kRedSlider},    {kRedSlider, 0, kRedShell},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    const int i = w.Add(c.kind, 10, 8);
    w.D(i).Speed = c.speed;
    MoveDudes(w.g);
    EXPECT_EQ(w.D(i).Kind, c.after) << c.speed;
    if (c.after != c.kind) {
      const double picture = w.D(i).Speed;
      EXPECT_TRUE(picture == 0 || picture == 1 || picture == 2 || picture == 3) << picture;
    } else {
      EXPECT_EQ(w.D(i).Speed, c.speed);
    }
  }
}

// Below the last row a dude is removed in the same frame; the next dude
// moves into its index and is moved only in the next frame. A chain link
// goes back to its anchor instead.
TEST(MoveDudes, FallingBelowTheMap) {
  DudeWorld w(29, 19);
  const int gone = w.Add(kPulvik, 3, 19, 0, 60);
  w.D(gone).Fall = 6;
  w.Add(kGreenTessle, 6, 5, 0, 0);
  const int link = w.Add(kChainLink, 9, 19, 0, 60);
  w.D(link).FromX = 12;
  w.D(link).FromY = 4;
  w.D(link).Fall = 6;
  MoveDudes(w.g);
  ASSERT_EQ(w.g.dudes.nBaddies, 2);
  EXPECT_EQ(w.D(1).Kind, kGreenTessle);
  EXPECT_EQ(w.PixelY(1), 5 * 64);  // not moved this frame
  EXPECT_EQ(w.D(2).Kind, kChainLink);
  EXPECT_EQ(w.D(2).X, 12);
  EXPECT_EQ(w.D(2).Y, 4);
  EXPECT_EQ(w.D(2).Fall, 0);
  MoveDudes(w.g);
  EXPECT_GT(w.PixelY(1), 5 * 64);
}

// A walker with its feet 5 pixels into the floor row, just across a column
// boundary: the cell ahead stops it only when its face toward the walker
// blocks, that is when the cell behind that face is open.
TEST(CollideDude, WallsBlockOnlyWhereTheNeighbourIsOpen) {
  struct Case {
    const char* what;
    int16_t kind;
    int16_t left_cell, right_cell;  // cells (10, 10) and (11, 10)
    double fine_x, speed;
    double speed_after, fine_x_after;
  } const cases[] = {
      {"floor goes on to the right", kPulvik, kClipSolid, kClipSolid, 12, 0.5, 0.5, 12},
      {"a step up on the right", kPulvik, kClipEmpty, kClipSolid, 12, 0.5, -0.5, 10},
      {"a platform on the right", kPulvik, kClipEmpty, kClipPlatform, 12, 0.5, 0.5, 12},
      {"floor goes on to the left", kPulvik, kClipSolid, kClipSolid, 50, -0.5, -0.5, 50},
      {"a step up on the left", kPulvik, kClipSolid, kClipEmpty, 50, -0.5, 0.5, 54},
      {"a chain head halves its speed", kChainHead, kClipEmpty, kClipSolid, 12, 0.5, 0.25, 10},
      {"a body bounces off at a third", kBody, kClipEmpty, kClipSolid, 12, 3, -1, 0},
      {"a body off a wall on its left", kBody, kClipSolid, kClipEmpty, 50, -3, 1, 64},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    w.Cell(10, 10, c.left_cell);
    w.Cell(11, 10, c.right_cell);
    w.Edges();
    const int i = w.Add(c.kind, 10, 9, c.fine_x, 5);
    w.D(i).Speed = c.speed;
    w.D(i).Fall = 0.5;
    w.D(i).FineYOld = 0;
    CollideDude(w.g, static_cast<int16_t>(i));
    EXPECT_DOUBLE_EQ(w.D(i).Speed, c.speed_after) << c.what;
    EXPECT_DOUBLE_EQ(w.D(i).FineX, c.fine_x_after) << c.what;
  }
}

TEST(CollideDude, RisingIntoACeilingBumpsIt) {
  struct Case {
    const char* what;
    int16_t kind;
    int16_t item;
    int32_t middle_tile;
    bool bounces;
  } const cases[] = {
      {"plain ceiling", kPulvik, world::kItemNothing, 1000, false},
      {"breakable block, a walker", kPulvik, world::kItemBreakable, 1000, true},
      {"breakable block without its tile", kPulvik, world::kItemBreakable, 0, false},
      {"breakable block, a big player breaks it", kBigPlayer, world::kItemBreakable, 1000, false},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    w.Cell(10, 8, kClipSolid);
    w.Edges();
    w.g.map.ItemStatus(10, 8) = c.item;
    w.g.map.TexMiddle(10, 8) = c.middle_tile;
    const int i = w.Add(c.kind, 10, 8, 0, 40);
    w.D(i).Fall = -3;
    CollideDude(w.g, static_cast<int16_t>(i));
    EXPECT_EQ(w.D(i).FineY, 48) << c.what;
    EXPECT_EQ(w.D(i).Fall, 0) << c.what;
    EXPECT_EQ(w.Plays(audio::Sfx::kBump), 1u) << c.what;  // once for both top corners
    EXPECT_EQ(w.g.map.Clip(10, 8) == kBumping, c.bounces) << c.what;
  }
}

TEST(CollideDude, ACeilingReachedWhileFallingIsNotBumped) {
  DudeWorld w;
  w.Cell(10, 8, kClipSolid);
  w.Edges();
  const int i = w.Add(kPulvik, 10, 8, 0, 40);
  w.D(i).Fall = 1;
  CollideDude(w.g, static_cast<int16_t>(i));
  EXPECT_EQ(w.D(i).FineY, 48);
  EXPECT_EQ(w.D(i).Fall, 1);
  EXPECT_EQ(w.Plays(audio::Sfx::kBump), 0u);
}

// A tall player whose upper body reaches a wall that its head and feet do
// not touch is stopped by its middle row; other dudes have no middle row.
TEST(CollideDude, TallPlayerIsStoppedByItsMiddleRow) {
  for (int index : {0, 1}) {
    DudeWorld w;
    w.Row(0, 29, 10, kClipSolid);
    w.Cell(11, 9, kClipSolid);
    w.Edges();
    DudeInfo& d = index == 0 ? w.D(0) : w.D(w.Add(kBigPlayer, 0, 0));
    d.Kind = kBigPlayer;
    d.X = 10;
    d.Y = 8;
    d.FineX = 12;
    d.FineY = 10;
    d.Fall = 0;
    d.StoreOld();
    CollideDude(w.g, static_cast<int16_t>(index));
    EXPECT_EQ(d.FineX, index == 0 ? 10 : 12) << index;
  }
}

TEST(CollideDude, PlayerCannotLeaveTheMapSideways) {
  struct Case {
    int16_t kind;
    int16_t x;
    double fine_x;
    int16_t x_after;
    double fine_x_after;
  } const cases[] = {
      {kSmallPlayer, -1, 40, -1, 54}, {kSmallPlayer, 29, 20, 29, 10}, {kBigPlayer, -1, 50, -1, 54},
      {kMalletPlayer, 29, 30, 29, 10}, {kSmallPlayer, 0, 0, 0, 0},    {kDeadPlayer, -1, 40, -1, 40},
      {kPulvik, -1, 40, -1, 40},
  };
  for (const Case& c : cases) {
    DudeWorld w(29, 19);
    const bool player = HasFlag(c.kind, kPlayerForm);
    DudeInfo& d = player ? w.D(0) : w.D(w.Add(c.kind, 0, 0));
    d.Kind = c.kind;
    d.X = c.x;
    d.Y = 5;
    d.FineX = c.fine_x;
    d.StoreOld();
    CollideDude(w.g, static_cast<int16_t>(player ? 0 : 1));
    EXPECT_EQ(d.X, c.x_after) << c.kind << ' ' << c.x;
    EXPECT_EQ(d.FineX, c.fine_x_after) << c.kind << ' ' << c.x;
  }
}

TEST(CollideDude, HeldDudeIsCarriedInFrontOfThePlayer) {
  struct Case {
    int16_t player_kind;
    bool going_right;
    double fine_x, fine_y;
    int16_t y;
  } const cases[] = {
      {kSmallPlayer, true, 36, 8, 5},
      {kSmallPlayer, false, 4, 8, 5},
      {kBigPlayer, true, 48, -10, 6},
      {kBatPlayer, false, -8, -10, 6},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    DudeInfo& p = w.D(0);
    p.Kind = c.player_kind;
    p.X = 7;
    p.Y = 5;
    p.FineX = 20;
    p.FineY = 10;
    SetDudeSize(w.g, 0);
    w.g.player.GoingRight = c.going_right;
    const int held = w.Add(kRedShell, 12, 2);
    w.g.player.HasShell = static_cast<int16_t>(held);
    CollideDude(w.g, static_cast<int16_t>(held));
    EXPECT_EQ(w.D(held).X, 7);
    EXPECT_EQ(w.D(held).Y, c.y);
    EXPECT_EQ(w.D(held).FineX, c.fine_x);
    EXPECT_EQ(w.D(held).FineY, c.fine_y);
  }
}

// A walker of the ledge-turning kind stays on its block; the other walker
// walks off it and falls out of the map.
TEST(CollideDude, LedgeTurningWalkerStaysOnItsBlock) {
  DudeWorld w(29, 19);
  w.Row(5, 12, 10, kClipSolid);
  w.Edges();
  const int red = w.Add(kRedTessle, 8, 9);
  w.D(red).Speed = -0.6;
  int turns = 0;
  double last_speed = w.D(red).Speed;
  for (int f = 0; f < 300; ++f) {
    w.Frame();
    ASSERT_EQ(w.D(red).Kind, kRedTessle);
    EXPECT_EQ(w.D(red).Y, 9) << f;
    // It turns in the frame its body passes the edge: at most one step of
    // 6 pixels beyond it.
    EXPECT_GE(w.PixelX(red) + 10, 5 * 64 - 6) << f;
    EXPECT_LE(w.PixelX(red) + 54, 13 * 64 + 6) << f;
    if (w.D(red).Speed != last_speed) ++turns;
    last_speed = w.D(red).Speed;
  }
  EXPECT_GE(turns, 3);

  DudeWorld v(29, 19);
  v.Row(5, 12, 10, kClipSolid);
  v.Edges();
  v.Add(kGreenTessle, 8, 9);
  v.D(1).Speed = -0.6;
  v.Frames(300);
  EXPECT_EQ(v.g.dudes.nBaddies, 0);
}

// The cells beyond the map's size are empty: the ledge-turning walker turns
// back at the map's right side.
TEST(CollideDude, LedgeTurningWalkerTurnsAtTheMapsSide) {
  DudeWorld w(14, 19);
  w.Row(0, 14, 10, kClipSolid);
  w.Edges();
  const int red = w.Add(kRedTessle, 12, 9);
  w.D(red).Speed = 0.6;
  double rightmost = 0;
  for (int f = 0; f < 100; ++f) {
    w.Frame();
    rightmost = std::max(rightmost, w.PixelX(red));
  }
  EXPECT_LT(w.D(red).Speed, 0);
  EXPECT_LE(rightmost + 54, 15 * 64 + 6);
}

// A dude beside the map never collides with the cells at the map's edge.
TEST(CollideDude, CellsOutsideTheMapAreNeverTested) {
  struct Case {
    int16_t x, y;
  } const cases[] = {{-3, 5}, {-2, 5}, {10, 5}, {11, 5}, {30000, 5}, {-30000, 5}, {4, -30000}, {-1, -2}};
  for (const Case& c : cases) {
    DudeWorld w(9, 9);
    for (int y = 0; y <= 9; ++y) w.Row(0, 9, y, kClipSolid);
    w.Edges();
    const int i = w.Add(kPulvik, c.x, c.y, 0, 10);
    w.D(i).Speed = 0;
    w.D(i).Fall = 2;
    w.D(i).YOld = static_cast<int16_t>(c.y - 1);
    CollideDude(w.g, static_cast<int16_t>(i));
    EXPECT_EQ(w.D(i).FineY, 10) << c.x << ',' << c.y;
    EXPECT_EQ(w.D(i).Fall, 2) << c.x << ',' << c.y;
    EXPECT_EQ(w.D(i).FineX, 0) << c.x << ',' << c.y;
  }
}

// A body that has just landed at cell (10, 8): the cells under its left
// column (10, 9) and under the column to its right (11, 9).
TEST(SplatBody, BurstsOnFlatGroundAndSlidesOverAGap) {
  struct Case {
    const char* what;
    int16_t under_left, under_right;
    double fine_x, speed;
    bool bursts;
    double speed_after;
  } const cases[] = {
      {"ground under both parts", kClipSolid, kClipSolid, 10, 0.3, true, 0},
      {"platforms count as ground", kClipPlatform, kClipPlatform, 30, 0.3, true, 0},
      {"left over a gap", kClipEmpty, kClipSolid, 10, 0.3, false, 0.6},
      {"left over a gap, fast", kClipEmpty, kClipSolid, 10, -0.7, false, -0.7},
      {"left gap, 40 pixels over the next column", kClipEmpty, kClipSolid, 40, 0.3, true, 0},
      {"left gap, 39 pixels over the next column", kClipEmpty, kClipSolid, 39, -0.2, false, -0.4},
      {"left gap, right gap", kClipEmpty, kClipEmpty, 45, 0.3, false, 0.6},
      {"right gap, 24 pixels over it", kClipSolid, kClipEmpty, 24, 0.3, true, 0},
      {"right gap, 25 pixels over it", kClipSolid, kClipEmpty, 25, 0.3, false, 0.6},
      {"right gap, 25 pixels over it, fast", kClipSolid, kClipEmpty, 25, 0.5, false, 0.5},
  };
  for (const Case& c : cases) {
    DudeWorld w(29, 19);
    w.Cell(10, 9, c.under_left);
    w.Cell(11, 9, c.under_right);
    w.Edges();
    w.Add(kPulvik, 2, 2);
    const int body = w.Add(kBody, 10, 8, c.fine_x, 0);
    w.Add(kPulvik, 4, 4);
    w.D(body).Speed = c.speed;
    EXPECT_EQ(SplatBody(w.g, static_cast<int16_t>(body)), c.bursts) << c.what;
    EXPECT_EQ(w.Plays(audio::Sfx::kSquish), c.bursts ? 1u : 0u) << c.what;
    EXPECT_EQ(w.g.gfx.nDecals, c.bursts ? 1 : 0) << c.what;
    if (c.bursts) {
      EXPECT_EQ(w.g.dudes.nBaddies, 2) << c.what;
      EXPECT_EQ(w.D(2).X, 4) << c.what;  // the next dude moved into its index
      EXPECT_EQ(w.g.gfx.DecalKind[0], 0);
      EXPECT_EQ(w.g.gfx.DecalCell[0].Left, 10);
      EXPECT_EQ(w.g.gfx.DecalCell[0].Top, 8);
      EXPECT_EQ(w.g.gfx.DecalCell[0].Right, 11);
      EXPECT_EQ(w.g.gfx.DecalCell[0].Bottom, 9);
      EXPECT_EQ(w.g.gfx.DecalFine[0].Left, static_cast<int32_t>(c.fine_x));
    } else {
      EXPECT_EQ(w.g.dudes.nBaddies, 3) << c.what;
      EXPECT_DOUBLE_EQ(w.D(body).Speed, c.speed_after) << c.what;
    }
  }
}

TEST(SplatBody, AlwaysBurstsNearTheMapsBottomAndSides) {
  struct Case {
    int16_t x, y;
  } const cases[] = {{29, 8}, {28, 8}, {-1, 8}, {10, 17}, {10, 18}};
  for (const Case& c : cases) {
    DudeWorld w(29, 19);  // every cell empty: nothing supports the body
    const int body = w.Add(kBody, c.x, c.y, 10, 0);
    EXPECT_EQ(SplatBody(w.g, static_cast<int16_t>(body)), c.x != 28) << c.x << ',' << c.y;
  }
}

// A body coming down with its left part over a gap slides off the edge,
// faster and faster, and bursts on the floor below.
TEST(SplatBody, ABodyOverTheEdgeSlidesOffAndBurstsBelow) {
  DudeWorld w(29, 19);
  w.Row(11, 15, 9, kClipSolid);
  w.Row(0, 29, 14, kClipSolid);
  w.Edges();
  const int body = w.Add(kBody, 10, 7, 30, 0);
  w.D(body).Speed = -0.2;
  for (int f = 0; f < 100 && w.g.dudes.nBaddies > 0; ++f) w.Frame();
  EXPECT_EQ(w.g.dudes.nBaddies, 0);
  EXPECT_EQ(w.Plays(audio::Sfx::kSquish), 1u);
  ASSERT_EQ(w.g.gfx.nDecals, 1);
  EXPECT_EQ(w.g.gfx.DecalCell[0].Top, 13);
}

// A body bursting during the collision pass: the dude that moves into its
// index is collided in the same pass.
TEST(CollideDude, ABurstBodysNextDudeIsCollidedAtTheSameIndex) {
  DudeWorld w(29, 19);
  w.Row(0, 29, 10, kClipSolid);
  w.Edges();
  const int body = w.Add(kBody, 5, 9, 20, 6);
  w.D(body).Fall = 2;
  w.D(body).YOld = 8;
  const int next = w.Add(kPulvik, 12, 9, 0, 6);
  w.D(next).Fall = 2;
  w.D(next).YOld = 8;
  CollideDude(w.g, static_cast<int16_t>(body));
  ASSERT_EQ(w.g.dudes.nBaddies, 1);
  EXPECT_EQ(w.D(1).X, 12);
  EXPECT_EQ(w.D(1).FineY, 0);  // landed
}

TEST(AddDecal, TheRingWrapsAfterTheLimit) {
  DudeWorld w;
  graphics::GfxState& s = w.g.gfx;
  for (int i = 0; i < 401; ++i) graphics::AddDecal(w.g, 1, platform::Rect{i, 0, i, 0}, platform::Rect{});
  EXPECT_EQ(s.nDecals, 401);
  EXPECT_EQ(s.curDecal, 0);
  graphics::AddDecal(w.g, 2, platform::Rect{999, 0, 999, 0}, platform::Rect{});
  EXPECT_EQ(s.nDecals, 401);
  EXPECT_EQ(s.curDecal, 1);
  EXPECT_EQ(s.DecalCell[0].Left, 999);
  EXPECT_EQ(s.DecalKind[0], 2);

  // A smaller ring, set while the write position lay beyond it.
  s.DecalLimit = 9;
  s.curDecal = 300;
  s.nDecals = 0;
  graphics::AddDecal(w.g, 3, platform::Rect{}, platform::Rect{});
  EXPECT_EQ(s.DecalKind[0], 3);
  EXPECT_EQ(s.curDecal, 1);
}

// Dudes of every kind number, good or not, anywhere a 16-bit cell can be,
// with offsets and speeds far out of range, on a map with every kind of
// cell: frames run, the table stays consistent and nothing is read outside
// the tables and grids (the sanitizer build checks the memory).
TEST(MoveDudes, ExtremeValuesKeepTheTableConsistent) {
  DudeWorld w(9, 9);
  for (int y = 0; y <= 9; ++y)
    for (int x = 0; x <= 9; ++x) w.Cell(x, y, static_cast<int16_t>((x + y) % 4));
  w.Edges();
  w.g.map.ItemStatus(3, 3) = world::kItemPrize;
  w.g.map.ItemStatus(4, 4) = world::kItemBreakable;
  w.g.clock.FirstUpdatedDude = 0;
  const int16_t cells[] = {INT16_MIN, -501, -1, 0, 5, 9, 10, 499, 500, INT16_MAX};
  const double fines[] = {-1e9, -65, 0, 63.9, 1e9};
  int n = 0;
  for (int16_t kind = -1; kind <= kDudeKinds && w.g.dudes.nBaddies < 100; ++kind) {
    for (int16_t cx : cells) {
      if (w.g.dudes.nBaddies >= 100) break;
      const int i = w.Add(kind, cx, cells[(n + 3) % 10], fines[n % 5], fines[(n + 2) % 5]);
      w.D(i).Speed = fines[(n + 1) % 5] / 10;
      w.D(i).Fall = fines[(n + 4) % 5] / 10;
      ++n;
    }
  }
  w.g.player.HasShell = 50;
  w.g.dudes.MouseDude = 70;
  for (int f = 0; f < 5; ++f) {
    SpawnAroundCamera(w.g);
    RemoveFarDude(w.g);
    w.Frame();
    ASSERT_GE(w.g.dudes.nBaddies, 0);
    ASSERT_LE(w.g.dudes.nBaddies, 100);
    ASSERT_LE(w.g.player.HasShell, w.g.dudes.nBaddies);
    ASSERT_LE(w.g.dudes.MouseDude, w.g.dudes.nBaddies);
  }
}

}  // namespace
}  // namespace actors
