// One cell as a value: every one of its ten values goes through read,
// write, copy and empty, and the whole-map move carries all of them.
#include <gtest/gtest.h>

#include "game/game.h"
#include "support/test_support.h"
#include "world/cell.h"
#include "world/world.h"

namespace {

using world::Cell;

// A cell whose every value differs from the empty cell's and from the
// other values, so that a value forgotten or taken from the wrong grid
// shows.
Cell Sample(int n) {
  Cell c;
  c.Back = 1000 + n;
  c.Middle = 2000 + n;
  c.MiddleOrig = 3000 + n;
  c.Front = 4000 + n;
  c.Clip = static_cast<int16_t>(2 + n);
  c.ClipOrig = static_cast<int16_t>(20 + n);
  c.Item = static_cast<int16_t>(4 + n);
  c.Text = "door" + std::to_string(n) + ",somewhere far enough to need the heap";
  c.Spawn = false;
  c.Edges = world::CellEdge{1, 0, 1, n % 2};
  return c;
}

class CellTest : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();
  world::MapState& m = g.map;
};

TEST_F(CellTest, EveryValueGoesThroughReadWriteCopyAndEmpty) {
  const Cell a = Sample(1);
  world::WriteCell(m, 3, 4, a);
  // Each value in its own grid.
  EXPECT_EQ(m.TexBack(3, 4), a.Back);
  EXPECT_EQ(m.TexMiddle(3, 4), a.Middle);
  EXPECT_EQ(m.TexMiddleOrig(3, 4), a.MiddleOrig);
  EXPECT_EQ(m.TexFront(3, 4), a.Front);
  EXPECT_EQ(m.Clip(3, 4), a.Clip);
  EXPECT_EQ(m.ClipOrig(3, 4), a.ClipOrig);
  EXPECT_EQ(m.ItemStatus(3, 4), a.Item);
  EXPECT_EQ(m.ItemInfo(3, 4), a.Text);
  EXPECT_EQ(m.SpawnReady(3, 4), a.Spawn);
  EXPECT_EQ(m.CellEdges(3, 4).Bottom, a.Edges.Bottom);
  EXPECT_EQ(world::ReadCell(m, 3, 4), a);
  // Nothing beside it changed.
  EXPECT_TRUE(world::ReadCell(m, 4, 4).Empty());
  EXPECT_TRUE(world::ReadCell(m, 3, 5).Empty());

  world::CopyCell(m, 3, 4, 499, 0);
  EXPECT_EQ(world::ReadCell(m, 499, 0), a);
  EXPECT_EQ(world::ReadCell(m, 3, 4), a);
  world::CopyCell(m, 3, 4, 3, 4);  // onto itself
  EXPECT_EQ(world::ReadCell(m, 3, 4), a);

  world::EmptyCell(m, 3, 4);
  EXPECT_TRUE(world::ReadCell(m, 3, 4).Empty());
  EXPECT_EQ(world::ReadCell(m, 499, 0), a);
}

TEST_F(CellTest, CellsDifferingInAnyOneValueAreNotEqual) {
  const Cell a = Sample(2);
  void (*changes[])(Cell&) = {
      [](Cell& c) { c.Back += 1; },       [](Cell& c) { c.Middle += 1; },   [](Cell& c) { c.MiddleOrig += 1; },
      [](Cell& c) { c.Front += 1; },      [](Cell& c) { c.Clip += 1; },     [](Cell& c) { c.ClipOrig += 1; },
      [](Cell& c) { c.Item += 1; },       [](Cell& c) { c.Text += "x"; },   [](Cell& c) { c.Spawn = !c.Spawn; },
      [](Cell& c) { c.Edges.Left ^= 1; }, [](Cell& c) { c.Edges.Top ^= 1; }, [](Cell& c) { c.Edges.Right ^= 1; },
      [](Cell& c) { c.Edges.Bottom ^= 1; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    Cell b = a;
    changes[i](b);
    EXPECT_FALSE(a == b) << i;
    EXPECT_FALSE(b.Empty()) << i;
  }
}

TEST_F(CellTest, TheWholeMapMoveCarriesEveryValueAndComesBack) {
  m.X_MAX = 9;
  m.Y_MAX = 7;
  world::WriteCell(m, 2, 3, Sample(3));
  world::WriteCell(m, 9, 7, Sample(4));
  const struct {
    world::MapShift shift;
    int dx, dy;
  } cases[] = {{world::MapShift::kColumnsRight, 1, 0},
               {world::MapShift::kColumnsLeft, -1, 0},
               {world::MapShift::kRowsDown, 0, 1},
               {world::MapShift::kRowsUp, 0, -1}};
  for (const auto& c : cases) {
    world::ShiftMap(g, c.shift);
    EXPECT_EQ(world::ReadCell(m, 2 + c.dx, 3 + c.dy), Sample(3)) << static_cast<int>(c.shift);
    world::UnshiftMap(g, c.shift, m.X_MAX, m.Y_MAX);
    EXPECT_EQ(world::ReadCell(m, 2, 3), Sample(3)) << static_cast<int>(c.shift);
    // The far corner went off the edge one way and was emptied or kept
    // the other: the history puts it back, so put it back here too.
    world::WriteCell(m, 9, 7, Sample(4));
  }
}

}  // namespace
