// Tile codes taken apart and put together, and which clip values are solid.
#include <gtest/gtest.h>

#include <cstdint>

#include "world/numbers.h"

namespace {

struct TileCase {
  int32_t code;
  int32_t slot;
  int32_t tile;
};

TEST(TileCode, SplitsAndJoinsAtTheEdgesOfTheRanges) {
  const TileCase cases[] = {
      {0, 0, 0},              // first tile of the first slot
      {249, 0, 249},          // last tile of the first slot
      {1000, 1, 0},           // the next slot starts a thousand on
      {253249, 253, 249},     // last tile of the last slot
      {254000, 254, 0},       // the empty cell
      {12007, 12, 7},
  };
  for (const TileCase& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(world::SlotOf(c.code), c.slot);
    EXPECT_EQ(world::TileOf(c.code), c.tile);
    EXPECT_EQ(world::MakeTile(c.slot, c.tile), c.code);
  }
  EXPECT_EQ(world::MakeTile(world::kEmptySlot, 0), world::kEmptyTile);
}

TEST(TileCode, DamagedCodesSplitTheWayTheDrawingExpects) {
  // Division truncates: a negative code never yields a slot above 0 that
  // would index a texture, and its tile is never positive.
  EXPECT_EQ(world::SlotOf(int32_t{-1}), 0);
  EXPECT_EQ(world::TileOf(int32_t{-1}), -1);
  EXPECT_EQ(world::SlotOf(int32_t{-1001}), -1);
  EXPECT_EQ(world::TileOf(int32_t{-1001}), -1);
  // A 64-bit value (the console checks typed numbers this way) is not cut
  // down to 32 bits first.
  const int64_t big = int64_t{5'000'000'123};
  EXPECT_EQ(world::SlotOf(big), int64_t{5'000'000});
  EXPECT_EQ(world::TileOf(big), int64_t{123});
}

TEST(ClipStatus, OnlyTwoFourAndFiveAreSolid) {
  struct Case {
    int clip;
    bool solid;
  };
  const Case cases[] = {
      {-1, false}, {0, false}, {1, false}, {2, true},      {3, false},      {4, true},
      {5, true},   {6, false}, {10000, false}, {10001, false}, {13200, false}, {20001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    EXPECT_EQ(world::IsSolidClip(c.clip), c.solid);
  }
}

}  // namespace
