// Collision edges of the cells, clip normalisation and the camera limits.
#include <gtest/gtest.h>

#include "game/game.h"
#include "editor/editor_state.h"
#include "support/test_support.h"
#include "world/cell.h"
#include "world/world.h"

namespace {

using world::CellEdge;

class CellEdges : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();

  // A map of the given size with every cell blank.
  void MakeMap(int columns, int rows) {
    g.map.X_MAX = static_cast<int16_t>(columns - 1);
    g.map.Y_MAX = static_cast<int16_t>(rows - 1);
    // All 500 x 500 cells are emptied, not only the map's, so no case sees cells that an earlier
    // case left beyond the map's end.
    for (int x = 0; x < 500; ++x)
      for (int y = 0; y < 500; ++y) world::EmptyCell(g.map, x, y);
  }
  // Both grids are written because UpdateCellEdges turns 4 and 5 into 2 only in the live grid, and
  // the edge rules read what is there.
  void SetClip(int x, int y, int16_t v) { g.map.Clip(x, y) = g.map.ClipOrig(x, y) = v; }
  // The digits are in left, top, right, bottom order; for example, "1011" is a cell with every
  // edge but its top.
  static std::string Text(const CellEdge& e) {
    return std::to_string(e.Left) + std::to_string(e.Top) + std::to_string(e.Right) + std::to_string(e.Bottom);
  }
};

TEST_F(CellEdges, SolidCellOfAOneByOneMapHasAllEdges) {
  MakeMap(1, 1);
  SetClip(0, 0, 2);
  // Beyond the map's end the grids hold older data: it must count as empty.
  SetClip(1, 0, 2);
  SetClip(0, 1, 2);
  world::UpdateCellEdges(g);
  EXPECT_EQ(Text(g.map.CellEdges(0, 0)), "1111");
  // The map is 64 pixels wide, so camXmax = 64 - 512 = -448, below camXmin of 512.
  EXPECT_LT(g.map.camXmax, g.map.camXmin);
  EXPECT_LT(g.map.camYmax, g.map.camYmin);
}

TEST_F(CellEdges, EdgesFollowTheNeighbours) {
  struct Case {
    const char* what;
    int16_t above, centre, below, left, right, item;
    const char* edges;  // left, top, right, bottom of the centre cell
  };
  // Each case rebuilds a 3 x 3 map and checks the centre cell (1, 1). The cells above, below, left
  // and right are its only neighbours, and item is the centre's item status.
  const Case cases[] = {
      {"lone solid", 0, 2, 0, 0, 0, 0, "1111"},
      {"solid under a coin keeps its top", 3, 2, 0, 0, 0, 0, "1111"},
      {"solid under a platform keeps its top", 1, 2, 0, 0, 0, 0, "1111"},
      {"solid under solid loses its top", 2, 2, 0, 0, 0, 0, "1011"},
      {"solid under 4 loses its top", 4, 2, 0, 0, 0, 0, "1011"},
      {"solid under 5 loses its top", 5, 2, 0, 0, 0, 0, "1011"},
      {"solid under a bumping box loses its top", 10005, 2, 0, 0, 0, 0, "1011"},
      {"solid between solids", 2, 2, 2, 2, 2, 0, "0000"},
      {"4 counts as solid", 0, 4, 0, 2, 0, 0, "0111"},
      {"5 counts as solid", 0, 5, 2, 0, 0, 0, "1110"},
      {"platform has only a top", 0, 1, 0, 0, 0, 0, "0100"},
      {"platform under solid has no edge at all", 2, 1, 0, 0, 0, 0, "0000"},
      {"platform under a coin", 3, 1, 0, 0, 0, 0, "0100"},
      {"empty prize cell gets a bottom", 0, 0, 0, 0, 0, 4, "0001"},
      {"prize box on solid ground still gets a bottom", 0, 2, 2, 0, 0, 4, "1111"},
      {"coin has no edges", 0, 3, 0, 0, 0, 0, "0000"},
  };
  for (const Case& c : cases) {
    MakeMap(3, 3);
    SetClip(1, 0, c.above);
    SetClip(1, 1, c.centre);
    SetClip(1, 2, c.below);
    SetClip(0, 1, c.left);
    SetClip(2, 1, c.right);
    g.map.ItemStatus(1, 1) = c.item;
    // The edges are cleared first because empty and coin cells keep whatever edges they had, so
    // edges from an earlier case would otherwise carry over.
    g.map.CellEdges(1, 1) = CellEdge{};
    world::UpdateCellEdges(g);
    EXPECT_EQ(Text(g.map.CellEdges(1, 1)), c.edges) << c.what;
  }
}

TEST_F(CellEdges, FourAndFiveBecomeSolidOnlyInTheLiveGrid) {
  MakeMap(2, 1);
  SetClip(0, 0, 4);
  SetClip(1, 0, 5);
  world::UpdateCellEdges(g);
  EXPECT_EQ(g.map.Clip(0, 0), 2);
  EXPECT_EQ(g.map.Clip(1, 0), 2);
  EXPECT_EQ(g.map.ClipOrig(0, 0), 4);
  EXPECT_EQ(g.map.ClipOrig(1, 0), 5);
}

// UpdateCellEdges writes no edges for empty or coin cells, so the edges placed by hand survive,
// even all four on an empty cell.
TEST_F(CellEdges, EmptyAndCoinCellsKeepTheirOldEdges) {
  MakeMap(2, 1);
  g.map.CellEdges(0, 0) = CellEdge{1, 1, 1, 1};
  SetClip(1, 0, 3);
  g.map.CellEdges(1, 0) = CellEdge{0, 1, 0, 1};
  world::UpdateCellEdges(g);
  EXPECT_EQ(Text(g.map.CellEdges(0, 0)), "1111");
  EXPECT_EQ(Text(g.map.CellEdges(1, 0)), "0101");
}

// The limits are 29 * 64 - 512 = 1344 and 25 * 64 - 384 = 1216. lastBlockY of 30 is past Y_MAX 24
// and is reset to 0, while X 28 equals X_MAX and stays.
TEST_F(CellEdges, CameraLimitsAndEditorCursor) {
  MakeMap(29, 25);
  g.editor.lastBlockX = 28;
  g.editor.lastBlockY = 30;
  world::UpdateCellEdges(g);
  EXPECT_EQ(g.map.camXmin, 512);
  EXPECT_EQ(g.map.camXmax, 29 * 64 - 512);
  EXPECT_EQ(g.map.camYmin, 384);
  EXPECT_EQ(g.map.camYmax, 25 * 64 - 384);
  EXPECT_EQ(g.editor.lastBlockX, 28);  // still inside the map
  EXPECT_EQ(g.editor.lastBlockY, 0);   // beyond the last row
}

// On an odd screen the half-screen value stays fractional until the final rounding: 640 - 511.5 =
// 128.5 gives 128, where a value cut to 511 first would have given 129.
TEST(CellEdgesOddScreen, HalfScreenRoundsToEven) {
  testsupport::GameFixture fx(1023, 767);
  Game& g = fx.game();
  g.map.X_MAX = 9;
  g.map.Y_MAX = 9;
  world::UpdateCellEdges(g);
  EXPECT_EQ(g.map.camXmin, 512);        // 511.5 rounds to even
  EXPECT_EQ(g.map.camXmax, 640 - 512);  // 128.5 rounds to even
  EXPECT_EQ(g.map.camYmin, 384);        // 383.5
  EXPECT_EQ(g.map.camYmax, 640 - 384);  // 256.5
}

}  // namespace
