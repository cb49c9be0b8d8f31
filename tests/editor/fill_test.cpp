// The flood fill (Ctrl+Shift and a right click): the region it paints
// (four-way, stopped by other values and the map's edge), one step of the
// history, the middle layer's value (tile, clip and item together), the
// tile rules and the blood as a click has them, a hidden layer, and a whole
// 500 x 500 map within the history's budget.
#include <set>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/editor_state.h"
#include "graphics/gfx_state.h"
#include "input/input.h"

namespace edtest {
namespace {

constexpr int16_t kCtrlShift = kCtrl | kShift;
constexpr int16_t kKeyZ = 90, kKeyY = 89;

class FillTest : public EditorTest {
 public:
  void Fill(int c, int r) { Click(c, r, kRight, kCtrlShift); }
  size_t Steps() const { return g.editor.Undo.done.size(); }
  // The back layer from a picture of the 10 x 8 map: '#' tile 7, '.' empty.
  void Draw(const std::vector<std::string>& rows) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) g.map.TexBack(x, y) = rows[y][x] == '#' ? 7 : kE;
  }
  // The back layer as a picture, 'o' for the brush's tile 40.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < 8; ++y) {
      std::string row;
      for (int x = 0; x < 10; ++x) {
        const int32_t t = g.map.TexBack(x, y);
        row += t == 7 ? '#' : t == 40 ? 'o' : t == kE ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(FillTest, TheRegionReachesItsFourNeighboursWithTheSameValueAndStopsAtTheMapsEdge) {
  // The diagonal wall lets an eight-way fill through between its corners.
  const std::vector<std::string> map = {
      "....#.....",
      "....#.....",
      "....#.....",
      "#####.....",
      ".....#....",
      "......#...",
      ".......#..",
      "........#.",
  };
  struct Case {
    int c, r;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {0, 7, {"....#.....", "....#.....", "....#.....", "#####.....", "ooooo#....", "oooooo#...", "ooooooo#..",
              "oooooooo#."}},
      {2, 1, {"oooo#.....", "oooo#.....", "oooo#.....", "#####.....", ".....#....", "......#...", ".......#..",
              "........#."}},
      {9, 0, {"....#ooooo", "....#ooooo", "....#ooooo", "#####ooooo", ".....#oooo", "......#ooo", ".......#oo",
              "........#o"}},
      // The wall itself is a region of one value too.
      {8, 7, {"....#.....", "....#.....", "....#.....", "#####.....", ".....#....", "......#...", ".......#..",
              "........o."}},
  };
  g.editor.PopularLayer = -1;
  g.editor.PopularTex = 40;
  for (const Case& c : cases) {
    Draw(map);
    Fill(c.c, c.r);
    EXPECT_EQ(Picture(), c.expect) << "from " << c.c << "," << c.r;
    // Beyond the map the grids hold the same empty value, untouched.
    EXPECT_EQ(g.map.TexBack(10, 0), kE);
    EXPECT_EQ(g.map.TexBack(0, 8), kE);
    EXPECT_EQ(g.map.TexBack(9, 8), kE);
  }
}

TEST_F(FillTest, AFillIsOneStepThatUndoTakesBackExactly) {
  g.editor.PopularLayer = 1;
  g.editor.PopularTex = 40;
  Mark(3, 3, 1);
  Mark(6, 2, 2);
  const auto before = Snapshot();
  Fill(0, 0);
  const auto after = Snapshot();
  EXPECT_EQ(g.map.TexFront(9, 7), 40);
  EXPECT_EQ(g.map.TexFront(3, 3), 2001) << "another value";
  EXPECT_EQ(Steps(), 1u);
  EXPECT_TRUE(g.map.ChangeMade);
  input::OnKeyDown(g, kKeyZ, kCtrl);
  EXPECT_EQ(Snapshot(), before);
  input::OnKeyDown(g, kKeyY, kCtrl);
  EXPECT_EQ(Snapshot(), after);
}

TEST_F(FillTest, TheMiddleLayerMatchesTileClipAndItemAndPaintsAsAClick) {
  // Row 0 all tile 5: (3, 0) is solid and (6, 0) a prize box, so they
  // differ; the rest of the map is empty.
  for (int x = 0; x < 10; ++x) g.map.TexMiddle(x, 0) = g.map.TexMiddleOrig(x, 0) = 5;
  g.map.Clip(3, 0) = g.map.ClipOrig(3, 0) = world::kClipSolid;
  g.map.ItemStatus(6, 0) = world::kItemPrize;
  world::UpdateCellEdges(g);
  g.gfx.SpecialTiles[0] = {9, 104};  // tile 9 makes its cell a prize box
  g.gfx.nextETP = 1;
  g.editor.PopularLayer = 0;
  g.editor.PopularTex = 9;
  g.editor.PopularClip = world::kClipSolid;
  g.editor.PopularItem = world::kItemDoor;
  g.editor.PopularInfo = "start";
  Fill(1, 0);
  for (int x = 0; x < 10; ++x) {
    const bool painted = x < 3;
    EXPECT_EQ(g.map.TexMiddle(x, 0), painted ? 9 : 5) << x;
    EXPECT_EQ(g.map.TexMiddleOrig(x, 0), painted ? 9 : 5) << x;
    if (!painted) continue;
    EXPECT_EQ(g.map.Clip(x, 0), world::kClipSolid) << x;
    EXPECT_EQ(g.map.ClipOrig(x, 0), world::kClipSolid) << x;
    EXPECT_EQ(g.map.ItemStatus(x, 0), world::kItemPrize) << x << ": the tile rule after the brush's item";
    EXPECT_EQ(g.map.ItemInfo(x, 0), "start") << x;
  }
  EXPECT_EQ(g.map.TexMiddle(1, 1), kE);
  // The edges are worked out for the new cells: solid from 0 to 3, so the
  // side between 2 and 3 no longer blocks.
  EXPECT_EQ(g.map.CellEdges(0, 0).Left, 1);
  EXPECT_EQ(g.map.CellEdges(2, 0).Right, 0);
  EXPECT_EQ(g.map.CellEdges(3, 0).Left, 0);
}

TEST_F(FillTest, AVariantRuleGivesEachCellItsOwnPick) {
  g.gfx.SpecialTiles[0] = {2010, 1003};
  g.gfx.nextETP = 1;
  g.editor.PopularLayer = 0;
  g.editor.PopularTex = 2010;
  Fill(4, 4);
  std::set<int32_t> tiles;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) tiles.insert(g.map.TexMiddle(x, y));
  EXPECT_EQ(tiles, (std::set<int32_t>{2010, 2011, 2012}));
}

TEST_F(FillTest, AClearBrushKnocksTheBloodOffTheRegionOnly) {
  g.gfx.nDecals = 2;
  g.gfx.DecalKind[0] = g.gfx.DecalKind[1] = 0;
  g.gfx.DecalCell[0] = platform::Rect{1, 1, 1, 1};
  g.gfx.DecalCell[1] = platform::Rect{8, 6, 8, 6};
  for (int x = 0; x < 10; ++x) g.map.Clip(x, 4) = g.map.ClipOrig(x, 4) = world::kClipSolid;
  world::UpdateCellEdges(g);
  g.editor.PopularLayer = 0;
  g.editor.PopularTex = 12;
  g.editor.PopularClip = world::kClipPlatform;
  Fill(0, 0);
  EXPECT_EQ(g.map.Clip(0, 0), world::kClipPlatform);
  EXPECT_EQ(g.map.Clip(0, 6), world::kClipEmpty) << "beyond the solid row";
  EXPECT_NE(g.gfx.DecalKind[0], 0) << "in the region";
  EXPECT_EQ(g.gfx.DecalKind[1], 0) << "beyond the solid row";
}

TEST_F(FillTest, AHiddenLayerOrAClickBesideTheMapFillsNothing) {
  g.editor.PopularTex = 40;
  for (int16_t layer : {-1, 0, 1}) {
    g.gfx.HideBack = g.gfx.HideFront = g.gfx.HideTop = true;
    g.editor.PopularLayer = layer;
    const auto before = Snapshot();
    Fill(2, 2);
    EXPECT_EQ(Snapshot(), before) << "layer " << layer;
    g.gfx.HideBack = g.gfx.HideFront = g.gfx.HideTop = false;
    ClickAt(SX(10) + 10, SY(2), kRight, kCtrlShift);
    EXPECT_EQ(Snapshot(), before) << "layer " << layer;
  }
  EXPECT_EQ(Steps(), 0u);
}

// The back layer, so that only the history's budget is at stake: each
// fill of the whole largest map keeps some 14 MB, and the history keeps
// only the newest that fit in 64 MB.
TEST_F(FillTest, WholeMapFillsOfTheLargestMapKeepTheHistoryInItsBudget) {
  g.map.X_MAX = g.map.Y_MAX = world::kMaxMapIndex;
  g.editor.PopularLayer = -1;
  constexpr int kFills = 6;
  for (int i = 1; i <= kFills; ++i) {
    g.editor.PopularTex = 100 + i;
    Fill(i, i);
    ASSERT_EQ(g.map.TexBack(world::kMaxMapIndex, world::kMaxMapIndex), 100 + i);
  }
  const size_t kept = Steps();
  EXPECT_GE(kept, 2u);
  EXPECT_LT(kept, static_cast<size_t>(kFills));
  EXPECT_LE(editor::HistoryBytes(g), (size_t{64} << 20) + (size_t{1} << 20));
  for (size_t i = 0; i < kept; ++i) input::OnKeyDown(g, kKeyZ, kCtrl);
  EXPECT_EQ(g.map.TexBack(0, 0), 100 + kFills - static_cast<int>(kept)) << "the oldest fills went for good";
  EXPECT_EQ(g.map.TexBack(world::kMaxMapIndex, 0), 100 + kFills - static_cast<int>(kept));
}

}  // namespace
}  // namespace edtest
