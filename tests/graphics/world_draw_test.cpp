// The world pass: layers, special tiles, bumps, coins, dudes, the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "world/world.h"
#include "editor/editor.h"
#include "editor/editor_state.h"

namespace gfxtest {
namespace {

// Each constant marks one region of a source sheet, so a screen pixel shows which region was
// drawn.
constexpr uint16_t kMarker = 0xF81F, kEditRest = 0x07FF, kCoin = 0xFFE0;
constexpr uint16_t kPlatformMark = 0x1111, kSolidMark = 0x2222;

class WorldTest : public DrawTest {
 protected:
  // Only SurfEdit2 is filled, with the missing-texture marker (16 x 16 at 16,112) and the platform
  // and solid block markers (32 x 32 each). The coin is a 64 x 64 area of the actor sheet. Visible
  // covers the 1024 x 768 buffer the tests measure, which is 16 by 12 cells of 64 pixels.
  WorldTest() {
    // edit.bmp: the missing-texture marker and the block markers.
    g.gfx.SurfEdit2 = Sheet(64, 400, kEditRest);
    FillArea(*g.gfx.SurfEdit2, Rect{16, 112, 32, 128}, kMarker);
    FillArea(*g.gfx.SurfEdit2, Rect{0, 64, 32, 96}, kPlatformMark);
    FillArea(*g.gfx.SurfEdit2, Rect{0, 0, 32, 32}, kSolidMark);
    g.gfx.SurfActor = BlockSheet(640, 512);
    FillArea(*g.gfx.SurfActor, Rect{192, 192, 256, 256}, kCoin);
    Visible(0, 0, 15, 11);
  }
  void DrawLayers() {
    // The front layer is drawn after back and middle, so it covers them.
    graphics::DrawBackAndMiddle(g);
    graphics::DrawFront(g);
  }
  // The screen rectangle of cell (c, r) at 64 pixels per cell, with no slide applied.
  Rect Cell(int c, int r) { return Rect{c * 64, r * 64, c * 64 + 64, r * 64 + 64}; }
  // Resets the dude to defaults and raises nBaddies to i if needed, so DrawDudes reaches index i;
  // nBaddies is never lowered.
  actors::DudeInfo& PutDude(int i, int16_t kind, int16_t x, int16_t y) {
    actors::DudeInfo& d = g.dudes.Dude[i];
    d = actors::DudeInfo{};
    d.Kind = kind;
    d.X = x;
    d.Y = y;
    if (g.dudes.nBaddies < i) g.dudes.nBaddies = static_cast<int16_t>(i);
    return d;
  }
};

world::Grid<int32_t>& Layer(Game& g, int layer) {
  // 0 is the back grid, 1 the middle grid, and any other value the front grid.
  return layer == 0 ? g.map.TexBack : layer == 1 ? g.map.TexMiddle : g.map.TexFront;
}

TEST_F(WorldTest, SlotWithoutAPictureShowsTheMarkerInEveryLayer) {
  Slot(0, BlockSheet(640, 128));
  g.gfx.TexFileName[5] = "";                  // no file
  g.gfx.TexFileName[6] = "\\default\\gone.bmp";  // named, picture missing
  Slot(7, BlockSheet(640, 128), "\\a");          // a name too short to be a file
  for (int layer = 0; layer < 3; ++layer) {
    // 5003 is tile 3 of slot 5, which has no name. 6000 is slot 6, which is named but has no
    // picture. 7001 is slot 7, which has a picture but a name too short to count as a file. All
    // three must draw the marker.
    for (int32_t code : {5003, 6000, 7001}) {
      back().Clear(kBackground);
      // Every layer is emptied first, so only the one code under test is drawn.
      Layer(g, 0).Fill(world::kEmptyTile);
      Layer(g, 1).Fill(world::kEmptyTile);
      Layer(g, 2).Fill(world::kEmptyTile);
      Layer(g, layer)(1, 1) = code;
      DrawLayers();
      EXPECT_EQ(px(64, 64), kMarker) << layer << " " << code;
      EXPECT_EQ(px(79, 79), kMarker);
      // Only the 16 x 16 marker changes the screen; the rest of the cell and the buffer stay
      // background.
      EXPECT_EQ(Drawn(Cell(1, 1)), 16 * 16) << layer << " " << code;
      EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 16 * 16);
    }
  }
}

TEST_F(WorldTest, EmptyAndDamagedCodesDrawNothingAndEverySlotDraws) {
  Slot(0, BlockSheet(640, 128));
  Slot(253, BlockSheet(640, 128));
  g.map.TexBack(0, 0) = world::kEmptyTile;
  // 999999 would be slot 999 and lies outside the table. That code, kEmptyTile and the negative
  // codes all draw nothing.
  g.map.TexMiddle(1, 0) = 999999;
  g.map.TexFront(2, 0) = -5;
  g.map.TexFront(3, 0) = -1000;
  DrawLayers();
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 0);
  g.map.TexFront(4, 0) = 253012;
  DrawLayers();
  // A 640-wide sheet holds 10 tiles per row. Tile 12 is therefore column 2, row 1, with its source
  // at (128, 64), and it lands in cell (4, 0) at x = 256.
  EXPECT_EQ(px(256, 0), BlockPixel(128, 64));  // tile 12: column 2, row 1
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 64 * 64);
}

TEST_F(WorldTest, LayersFollowTheirHideFlags) {
  Slot(0, BlockSheet(640, 128));
  g.map.TexBack(0, 0) = 0;
  g.map.TexMiddle(1, 0) = 1;
  g.map.TexFront(2, 0) = 2;
  const struct {
    bool back, middle, front;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
  for (const auto& c : cases) {
    back().Clear(kBackground);
    // The flags do not follow the layer names: HideBack hides the back layer, HideFront hides the
    // middle layer and HideTop hides the front layer.
    g.gfx.HideBack = c.back;
    g.gfx.HideFront = c.middle;
    g.gfx.HideTop = c.front;
    DrawLayers();
    EXPECT_EQ(px(0, 0) == kBackground, c.back);
    EXPECT_EQ(px(64, 0) == kBackground, c.middle);
    EXPECT_EQ(px(128, 0) == kBackground, c.front);
  }
}

TEST_F(WorldTest, FrontCoversMiddleCoversBack) {
  auto sheet = Sheet(640, 64);
  // Tile 0 is filled fully, tile 1 only in its upper half and tile 2 only in its upper quarter.
  // The rest of tiles 1 and 2 must be transparent for the lower layers to show through.
  FillArea(*sheet, Rect{0, 0, 64, 64}, 0x1000);
  FillArea(*sheet, Rect{64, 0, 128, 32}, 0x2000);   // upper half only
  FillArea(*sheet, Rect{128, 0, 192, 16}, 0x3000);  // upper quarter only
  Slot(0, std::move(sheet));
  g.map.TexBack(0, 0) = 0;
  g.map.TexMiddle(0, 0) = 1;
  g.map.TexFront(0, 0) = 2;
  DrawLayers();
  EXPECT_EQ(px(10, 5), 0x3000);
  EXPECT_EQ(px(10, 20), 0x2000);
  EXPECT_EQ(px(10, 40), 0x1000);
}

TEST_F(WorldTest, ScrollingTileInTheLastColumnStopsAtTheSheetEdge) {
  Slot(0, CodedSheet(640, 128));
  // Behaviour is set per slot and tile. With 200, tile 9 is drawn from an x offset of
  // SineOfTheTimes inside the sheet.
  g.gfx.Behaviour(0, 9) = 200;
  g.map.TexMiddle(2, 0) = 9;
  g.clock.SineOfTheTimes = 32;
  graphics::DrawBackAndMiddle(g);
  // Tile 9 is the last column of a 640-wide sheet. With an offset of 32, only source columns 32 to
  // 63 exist, so 32 columns are drawn at x 128 to 159.
  EXPECT_EQ(CodedX(px(128, 0)), 32);
  EXPECT_EQ(CodedX(px(159, 63)), 63);
  EXPECT_EQ(px(160, 0), kBackground);
  EXPECT_EQ(Drawn(Cell(2, 0)), 32 * 64);
  // The game cut the rectangle itself; the blit did not have to.
  EXPECT_EQ(graphics::detail::LastBlitResult(), platform::kBlitOk);

  back().Clear(kBackground);
  // An offset of 64 starts at the sheet's right edge. Nothing is drawn, and the blit is never
  // asked to draw an invalid rectangle.
  g.clock.SineOfTheTimes = 64;  // wholly beyond the sheet
  graphics::DrawBackAndMiddle(g);
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 0);
  EXPECT_NE(graphics::detail::LastBlitResult(), platform::kBlitInvalidRect);

  // In other columns the picture drifts through the next tile.
  back().Clear(kBackground);
  // Tile 3 with offset 10 reads 54 columns of tile 3 and then 10 columns of tile 4, so screen x
  // 191 shows column 9 of tile 4.
  g.gfx.Behaviour(0, 3) = 250;
  g.map.TexMiddle(2, 0) = 3;
  g.clock.SineOfTheTimes = 10;
  graphics::DrawBackAndMiddle(g);
  EXPECT_EQ(CodedX(px(128, 0)), 10);
  EXPECT_EQ(CodedX(px(191, 0)), 9);
}

TEST_F(WorldTest, AnimatedTilesShowTheNextTileOnHalfTheSteps) {
  Slot(0, BlockSheet(640, 1600));
  // With Behaviour 100 or 150, AnimCount 0 and 1 show the next tile, and AnimCount 2 and 3 show
  // the tile itself.
  g.gfx.Behaviour(0, 5) = 100;
  g.gfx.Behaviour(0, 9) = 150;
  g.gfx.Behaviour(0, 249) = 100;
  g.map.TexBack(0, 0) = 5;
  g.map.TexBack(1, 0) = 9;
  // A 640 x 1600 sheet holds 250 tiles, numbered 0 to 249, so tile 249 has no next tile.
  g.map.TexBack(2, 0) = 249;
  for (int16_t anim = 0; anim < 4; ++anim) {
    back().Clear(kBackground);
    g.clock.AnimCount = anim;
    graphics::DrawBackAndMiddle(g);
    const bool next = anim < 2;
    EXPECT_EQ(BlockOf(px(0, 0)), next ? 6 : 5) << anim;
    EXPECT_EQ(px(64, 0), next ? BlockPixel(0, 64) : BlockPixel(576, 0)) << anim;  // 9 -> 10: next row
    // Tile 249 has no next tile in a full sheet: nothing, never a read beyond it.
    EXPECT_EQ(px(128, 0), next ? kBackground : BlockPixel(576, 1536)) << anim;
  }
}

TEST_F(WorldTest, TilesBeyondAShortSheetDrawNothing) {
  Slot(0, BlockSheet(640, 128));  // two rows of tiles
  Slot(1, BlockSheet(100, 64));   // not even a whole row
  // A 640 x 128 sheet holds tiles 0 to 19, so tile 20 draws nothing. Slot 1 is only 100 pixels
  // wide, so its tile 1 has just 36 columns, and its tile 0 is whole.
  g.map.TexBack(0, 0) = 19;
  g.map.TexBack(1, 0) = 20;
  g.map.TexBack(2, 0) = 1001;
  g.map.TexBack(3, 0) = 1000;
  graphics::DrawBackAndMiddle(g);
  EXPECT_EQ(Drawn(Cell(0, 0)), 64 * 64);
  EXPECT_EQ(Drawn(Cell(1, 0)), 0);
  EXPECT_EQ(Drawn(Cell(2, 0)), 36 * 64);  // columns 64..99 only
  EXPECT_EQ(Drawn(Cell(3, 0)), 64 * 64);
  EXPECT_NE(graphics::detail::LastBlitResult(), platform::kBlitInvalidRect);
}

TEST_F(WorldTest, StruckBoxRisesSettlesAndBecomesSolid) {
  Slot(0, BlockSheet(640, 128));
  g.map.X_MAX = 10;
  g.map.Y_MAX = 8;
  g.map.TexMiddle(3, 4) = 0;
  // A prize box with Clip 13200. Each DrawBackAndMiddle moves the bump on by FrameScale, until
  // Clip becomes kClipSolid.
  g.map.ItemStatus(3, 4) = world::kItemPrize;
  g.map.Clip(3, 4) = 13200;
  g.clock.FrameScale = 16.0 / 63.0;
  // Where the tile's top row is drawn, relative to its cell.
  auto top = [&]() {
    // The lambda scans screen column 192 from 40 pixels above the cell and returns the offset of
    // the first drawn row, or 999 if none is found.
    for (int y = 4 * 64 - 40; y < 4 * 64 + 64; ++y)
      if (px(3 * 64, y) != kBackground) return y - 4 * 64;
    return 999;
  };
  std::vector<int> tops;
  int frames = 0;
  // The limit of 500 frames stops the loop if Clip never reaches solid.
  while (g.map.Clip(3, 4) != world::kClipSolid && frames < 500) {
    back().Clear(kBackground);
    graphics::DrawBackAndMiddle(g);
    tops.push_back(top());
    ++frames;
  }
  ASSERT_LT(frames, 500);
  EXPECT_EQ(tops.front(), 0);  // 13200 starts level with the cell
  const auto highest = std::min_element(tops.begin(), tops.end());
  EXPECT_GE(*highest, -32);  // about 31 pixels above the cell at the turn
  EXPECT_LE(*highest, -31);
  EXPECT_TRUE(std::is_sorted(tops.begin(), highest, std::greater<int>()));  // rising
  EXPECT_TRUE(std::is_sorted(highest, tops.end()));                         // settling
  // Solid again, with its edges rebuilt.
  EXPECT_EQ(g.map.CellEdges(3, 4).Top, 1);
  back().Clear(kBackground);
  graphics::DrawBackAndMiddle(g);
  EXPECT_EQ(top(), 0);
}

TEST_F(WorldTest, BumpStandsStillWhileTheMiddleLayerIsHiddenOrAbsent) {
  Slot(0, BlockSheet(640, 128));
  g.clock.FrameScale = 0.5;
  g.map.Clip(3, 4) = 13200;
  g.map.TexMiddle(3, 4) = 0;
  // The bump stays put while the middle layer is hidden or the cell has no middle tile. With
  // FrameScale 0.5, one real draw moves Clip from 13200 to 11600.
  g.gfx.HideFront = true;
  graphics::DrawBackAndMiddle(g);
  EXPECT_EQ(g.map.Clip(3, 4), 13200);
  g.gfx.HideFront = false;
  g.map.TexMiddle(3, 4) = world::kEmptyTile;
  graphics::DrawBackAndMiddle(g);
  EXPECT_EQ(g.map.Clip(3, 4), 13200);
  g.map.TexMiddle(3, 4) = 0;
  graphics::DrawBackAndMiddle(g);
  EXPECT_EQ(g.map.Clip(3, 4), 10000 + 3200 - 1600);
}

TEST_F(WorldTest, CoinsAreHiddenWhilePowRunsAndWithTheDudes) {
  g.map.Clip(2, 2) = world::kClipCoin;
  const struct {
    int32_t pow;
    bool hide_dudes, shown;
  } cases[] = {{0, false, true}, {5, false, false}, {-1, false, false}, {0, true, false}};
  for (const auto& c : cases) {
    back().Clear(kBackground);
    g.dudes.POWcount = c.pow;
    g.gfx.HideDudes = c.hide_dudes;
    graphics::DrawBackAndMiddle(g);
    EXPECT_EQ(px(128, 128) == kCoin, c.shown) << c.pow << c.hide_dudes;
    EXPECT_EQ(Drawn(Cell(2, 2)), c.shown ? 64 * 64 : 0);
  }
}

TEST_F(WorldTest, BlockMarkersInTheEditorsBlockPanel) {
  g.session.EditMode = true;
  g.editor.BlockWindowOn = true;
  const struct {
    int16_t clip;
    uint16_t mark;
  } cases[] = {{1, kPlatformMark}, {2, kSolidMark}, {5, kSolidMark}, {0, 0}, {3, 0}, {13200, 0}};
  for (const auto& c : cases) {
    back().Clear(kBackground);
    g.map.Clip(1, 1) = c.clip;
    // ClipMarkersShown is true here because EditMode and BlockWindowOn are both set. A Clip of 1
    // gives the platform marker, and 2 or 5 give the solid marker, each 32 x 32 and covering (80,
    // 80). The other values shown give none.
    graphics::DrawFront(g, editor::ClipMarkersShown(g));
    if (c.mark) {
      EXPECT_EQ(px(80, 80), c.mark) << c.clip;
      EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 32 * 32) << c.clip;
    } else {
      EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 0) << c.clip;
    }
  }
  back().Clear(kBackground);
  g.map.Clip(1, 1) = 2;
  g.editor.BlockWindowOn = false;
  // With the block window closed, no marker is drawn, even for a solid cell.
  graphics::DrawFront(g, editor::ClipMarkersShown(g));
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 0);
}

TEST_F(WorldTest, BackgroundFollowsTheSlide) {
  g.map.BGColor = 0x1234;
  // With no slide, the fill covers the whole buffer.
  graphics::DrawBackground(g);
  EXPECT_EQ(px(0, 0), 0x1234);
  EXPECT_EQ(px(1023, 767), 0x1234);
  back().Clear(kBackground);
  // The filled area moves against the slide. Horizontally 99.5 becomes 100, so the fill ends at x
  // = 923; a vertical slide of -20 starts it at y = 20.
  g.map.HorizSlideAmount = 99.5;  // nearest: 100
  g.map.VertSlideAmount = -20;
  graphics::DrawBackground(g);
  EXPECT_EQ(px(0, 20), 0x1234);
  EXPECT_EQ(px(923, 767), 0x1234);
  EXPECT_EQ(px(924, 767), kBackground);
  EXPECT_EQ(px(0, 19), kBackground);
}

TEST_F(WorldTest, ShellFramesFollowTheirPictureNumber) {
  // The source top of 64 puts every shell frame in block row 1; the test checks RowOf for that.
  g.gfx.DudeSrcRect[9] = Rect{0, 64, 64, 128};
  actors::DudeInfo& d = PutDude(1, 9, 2, 2);
  const struct {
    double speed;
    int frame;
  } cases[] = {{2.6, 3}, {3.2, 0}, {-0.5, 0}, {2.5, 2}, {0.4, 0}, {3.0, 3}, {1.5, 2}};
  for (const auto& c : cases) {
    d.Speed = c.speed;
    graphics::DrawDudes(g);
    EXPECT_EQ(BlockOf(px(128, 128)), c.frame) << c.speed;
    EXPECT_EQ(RowOf(px(128, 128)), 1);
  }
}

TEST_F(WorldTest, WalkingEnemyFacesItsDirection) {
  g.gfx.DudeSrcRect[7] = Rect{0, 0, 64, 64};
  actors::DudeInfo& d = PutDude(1, 7, 2, 2);
  const struct {
    double speed;
    int16_t anim;
    int frame;
    bool mirrored;
  } cases[] = {{-1, 0, 0, true}, {-1, 3, 1, true}, {0, 1, 1, false}, {2, 2, 0, false}};
  for (const auto& c : cases) {
    d.Speed = c.speed;
    g.clock.AnimCount = c.anim;
    graphics::DrawDudes(g);
    EXPECT_EQ(BlockOf(px(128, 128)), c.frame) << c.speed;
    EXPECT_EQ(ColOf(px(128, 128)), c.mirrored ? 63 : 0) << c.speed;
  }
}

TEST_F(WorldTest, FrameTablesOfOtherKinds) {
  // All five kinds share one source rectangle, so only the frame column and the mirroring vary
  // between cases.
  for (int16_t k : {1, 2, 18, 21, 30}) g.gfx.DudeSrcRect[k] = Rect{0, 128, 64, 192};
  actors::DudeInfo& d = PutDude(1, 1, 2, 2);
  const struct {
    int16_t kind;
    int16_t anim;
    double fall, speed;
    bool looking_right;
    int frame;
    bool mirrored;
  } cases[] = {
      {1, 2, 0, 0, false, 0, false},  {1, 3, 0, 0, false, 1, false},  {2, 3, 0, 0, false, 3, false},
      {18, 3, 0, 0, false, 1, false}, {18, 2, 0, 0, false, 0, false}, {21, 0, 0.3, 5, false, 1, false},
      {21, 1, 0, 2, true, 1, true},   {21, 1, 0, 2.5, true, 0, true}, {21, 3, 0, 0, false, 0, false},
      {30, 3, -3, 9, true, 0, false},
  };
  for (const auto& c : cases) {
    d.Kind = c.kind;
    d.Fall = c.fall;
    d.Speed = c.speed;
    d.LookingRight = c.looking_right;
    g.clock.AnimCount = c.anim;
    graphics::DrawDudes(g);
    EXPECT_EQ(BlockOf(px(128, 128)), c.frame) << c.kind << " " << c.anim;
    EXPECT_EQ(ColOf(px(128, 128)), c.mirrored ? 63 : 0) << c.kind << " " << c.anim;
  }
}

TEST_F(WorldTest, SmallPlayerFrames) {
  g.gfx.DudeSrcRect[3] = Rect{0, 0, 64, 64};
  actors::DudeInfo& d = PutDude(0, 3, 2, 2);
  // Facing for the player comes from player.GoingRight, not from Speed.
  g.player.GoingRight = true;
  const struct {
    double fall, speed;
    int16_t anim;
    bool over_map;
    int frame;
  } cases[] = {
      {-1, 0, 0, false, 3},   {-0.5, 0, 0, false, 4}, {0, 2, 2, false, 2}, {0, 2, 3, false, 1},
      {0, 0, 2, false, 0},    {0, 0, 2, true, 2},     {0, 2, 1, true, 2},  {-1, 0, 1, true, 4},
  };
  // Rising with Fall -1 gives frame 3, and Fall -0.5 gives frame 4. Walking alternates frames 2
  // and 1 with AnimCount, and standing gives 0. With OverMap set, standing or walking shows frame
  // 2 instead.
  for (const auto& c : cases) {
    d.Fall = c.fall;
    d.Speed = c.speed;
    g.clock.AnimCount = c.anim;
    g.session.OverMap = c.over_map;
    graphics::DrawDudes(g);
    EXPECT_EQ(BlockOf(px(128, 128)), c.frame) << c.fall << " " << c.speed << " " << c.anim;
  }
  g.session.OverMap = false;
  g.player.GoingRight = false;
  d.Fall = 0;
  d.Speed = 0;
  graphics::DrawDudes(g);
  // Facing left mirrors the frame.
  EXPECT_EQ(ColOf(px(128, 128)), 63);
  // Growing or shrinking shows its own pictures.
  g.player.GoingRight = true;
  // MaryJaneCount -1 and 2 each take their picture from a fixed place in the sheet, (320, 256) and
  // (256, 256), instead of from the frame table.
  g.player.MaryJaneCount = -1;
  graphics::DrawDudes(g);
  EXPECT_EQ(px(128, 128), BlockPixel(320, 256));
  g.player.MaryJaneCount = 2;
  graphics::DrawDudes(g);
  EXPECT_EQ(px(128, 128), BlockPixel(256, 256));
}

TEST_F(WorldTest, DudesAreDrawnInIndexOrderFromTheFirstUpdated) {
  g.gfx.SurfPlayer = Sheet(640, 256, 0x1234);
  g.gfx.DudeSrcRect[0] = Rect{0, 0, 64, 128};
  g.gfx.DudeSrcRect[4] = Rect{0, 0, 64, 64};
  PutDude(0, 0, 2, 2);
  PutDude(1, 4, 2, 3);
  graphics::DrawDudes(g);
  // Dude 1 is drawn after the player and covers its lower part; y = 150 still shows the player's
  // sheet colour.
  EXPECT_EQ(px(128, 200), BlockPixel(0, 8));  // dude 1 over the player
  EXPECT_EQ(px(128, 150), 0x1234);
  back().Clear(kBackground);
  // Dudes below FirstUpdatedDude are skipped, so the player is not drawn.
  g.clock.FirstUpdatedDude = 1;
  graphics::DrawDudes(g);
  EXPECT_EQ(px(128, 150), kBackground);
  // Kinds outside the table draw nothing.
  back().Clear(kBackground);
  // Kinds 31 and -1 lie outside the source table and draw nothing.
  g.dudes.Dude[1].Kind = 31;
  graphics::DrawDudes(g);
  g.dudes.Dude[1].Kind = -1;
  graphics::DrawDudes(g);
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 0);
}

TEST_F(WorldTest, DudesUseTheSlideAmounts) {
  g.gfx.DudeSrcRect[4] = Rect{0, 0, 64, 64};
  PutDude(1, 4, 2, 2).FineX = 10.5;  // nearest: 10
  g.map.HorizSlideAmount = 30;
  graphics::DrawDudes(g);
  // The screen x is X * 64 + round(FineX) - HorizSlideAmount, which here is 128 + 10 - 30 = 98.
  EXPECT_EQ(px(128 + 10 - 30, 128), BlockPixel(0, 0));
  EXPECT_EQ(px(128 + 9 - 30, 128), kBackground);
}

TEST_F(WorldTest, AbsurdSpriteRectanglesAreClippedNotFollowed) {
  // The actor sheet is 640 x 512. Kind 4's rectangle is far larger, kind 5 runs past the corner,
  // kind 6 is inverted, and kind 8 starts far left of the sheet.
  g.gfx.DudeSrcRect[4] = Rect{0, 0, 2000000000, 2000000000};
  g.gfx.DudeSrcRect[5] = Rect{600, 500, 700, 600};  // past the sheet's corner
  g.gfx.DudeSrcRect[6] = Rect{64, 64, 0, 0};         // inverted
  g.gfx.DudeSrcRect[8] = Rect{-2000000000, -2000000000, 2000000000, 2000000000};
  PutDude(1, 4, 2, 2);
  PutDude(2, 5, 4, 4);
  PutDude(3, 6, 6, 6);
  PutDude(4, 8, 1, 1);
  graphics::DrawDudes(g);
  // The huge one shows the whole sheet from its top-left corner onwards; the
  // one starting far left of the sheet has its sheet far right of the screen.
  EXPECT_EQ(px(128, 128), BlockPixel(0, 0));
  // Kind 4 is clipped to the sheet: exactly 640 x 512 pixels are drawn from (128, 128), and
  // nothing beyond.
  EXPECT_EQ(px(128 + 639, 128 + 511), BlockPixel(639, 511));
  EXPECT_EQ(px(128 + 640, 128), kBackground);
  EXPECT_EQ(px(64, 64), kBackground);
}

class PlayerTest : public WorldTest {
 protected:
  // Kinds 0 and 15 take the upper half of the player sheet, and kind 25 the lower half. Kind 3 is
  // the small 64 x 64 form. The player stands in cell (4, 4).
  PlayerTest() {
    g.gfx.SurfPlayer = BlockSheet(640, 256);
    g.gfx.DudeSrcRect[0] = Rect{0, 0, 64, 128};
    g.gfx.DudeSrcRect[15] = Rect{0, 0, 64, 128};
    g.gfx.DudeSrcRect[25] = Rect{0, 128, 64, 256};
    g.gfx.DudeSrcRect[3] = Rect{0, 0, 64, 64};
    PutDude(0, 0, 4, 4);  // px = py = 256
    g.player.GoingRight = true;
  }
};

TEST_F(PlayerTest, BigPlayerIsAnUpperAndALowerPiece) {
  actors::DudeInfo& p = g.dudes.Dude[0];
  const struct {
    double fall, speed;
    int16_t anim;
    int upper, lower;
  } cases[] = {
      {0, 0, 1, 0, 0}, {-2, 0, 0, 1, 3}, {-0.5, 0, 0, 2, 3}, {0, 1, 2, 0, 2}, {0, -1, 3, 0, 1}, {0.5, 0, 3, 0, 0},
  };
  // The upper piece is 48 rows from the frame's rows 0 to 47, drawn at py + 16. The lower piece is
  // 64 rows from rows 64 to 127, drawn at py + 64. Rows 48 to 63 of the frame never appear, and
  // screen rows 256 to 271 stay background. Upper and lower columns are picked separately from
  // Fall, Speed and AnimCount.
  for (const auto& c : cases) {
    back().Clear(kBackground);
    p.Fall = c.fall;
    p.Speed = c.speed;
    g.clock.AnimCount = c.anim;
    graphics::DrawPlayer(g, 0, false);
    EXPECT_EQ(px(256, 272), BlockPixel(c.upper * 64, 0)) << c.fall << " " << c.speed;   // from py + 16
    EXPECT_EQ(px(256, 319), BlockPixel(c.upper * 64, 47)) << c.fall << " " << c.speed;
    EXPECT_EQ(px(256, 320), BlockPixel(c.lower * 64, 64)) << c.fall << " " << c.speed;  // from py + 64
    EXPECT_EQ(px(256, 383), BlockPixel(c.lower * 64, 127));
    EXPECT_EQ(px(256, 271), kBackground);
    EXPECT_EQ(px(256, 384), kBackground);
  }
  back().Clear(kBackground);
  p.Fall = 0;
  g.player.GoingRight = false;
  graphics::DrawPlayer(g, 0, false);
  EXPECT_EQ(px(256, 272), BlockPixel(63, 0));
  // The small form in the player's sheet: one piece at py.
  back().Clear(kBackground);
  p.Kind = 3;
  g.player.GoingRight = true;
  // The small form is drawn as one 64 x 64 piece at py, with no offset.
  graphics::DrawPlayer(g, 0, false);
  EXPECT_EQ(px(256, 256), BlockPixel(0, 0));
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 64 * 64);
}

TEST_F(PlayerTest, ArmedFormsAddTheOverlayAndItsSwing) {
  actors::DudeInfo& p = g.dudes.Dude[0];
  const struct {
    int16_t kind, attack;
    bool going_right;
    int x, y;       // a screen point inside the overlay
    uint16_t shows;  // the sheet pixel seen there
  } cases[] = {
      // Standing: the base 256 pixels to the right, over the other pieces.
      {15, 0, true, 256, 256, BlockPixel(256, 0)},
      {15, 0, true, 256, 383, BlockPixel(256, 127)},
      {25, 0, true, 256, 300, BlockPixel(256, 128 + 44)},
      // Swings: 128 x 64 from o + 192.
      {15, 1, true, 256, 320, BlockPixel(448, 64)},
      {15, 2, true, 383, 383, BlockPixel(575, 127)},
      {15, 1, false, 192, 320, BlockPixel(575, 64)},   // mirrored: starts at px - 64
      {15, 3, true, 192, 288, BlockPixel(448, 0)},     // upper rows at py + 32, px - 64
      {15, 4, false, 256, 288, BlockPixel(575, 0)},
      {25, 3, true, 256, 320, BlockPixel(448, 192)},
      {25, 2, false, 192, 320, BlockPixel(575, 128)},
      {25, 2, true, 256, 320, BlockPixel(448, 128)},
  };
  // Each case is drawn alone on a cleared buffer, so the pixel can only come from that case's
  // overlay or swing.
  for (const auto& c : cases) {
    back().Clear(kBackground);
    p.Kind = c.kind;
    g.player.AttackState = c.attack;
    g.player.GoingRight = c.going_right;
    graphics::DrawPlayer(g, 0, false);
    EXPECT_EQ(px(c.x, c.y), c.shows) << c.kind << " attack " << c.attack << " right " << c.going_right;
  }
  // Walking with no attack moves the overlay by the walking cycle.
  back().Clear(kBackground);
  p.Kind = 15;
  g.player.AttackState = 0;
  g.player.GoingRight = true;
  p.Speed = 1;
  g.clock.AnimCount = 2;
  // Walking with Speed 1 at AnimCount 2 moves the overlay source 128 pixels further right.
  graphics::DrawPlayer(g, 0, false);
  EXPECT_EQ(px(256, 256), BlockPixel(256 + 128, 0));
}

TEST_F(PlayerTest, PipeMouthHidesThePlayerBeyondThePipeEdge) {
  actors::DudeInfo& p = g.dudes.Dude[0];
  // The pipe cell lies at screen x 320 to 384 and y 320 to 384. Piping gives the pipe's direction,
  // and a non-empty PipeGoesTo means the player is entering.
  g.map.nowPipeX = 5;  // pipe cell at screen (320..384, 320..384)
  g.map.nowPipeY = 5;
  const struct {
    int16_t piping;
    bool entering;
    int16_t x, y;
    double fine_x, fine_y;
    Rect hidden, visible;
  } cases[] = {
      {1, true, 4, 4, 20, 0, {320, 0, 1024, 768}, {276, 272, 320, 384}},
      {1, false, 5, 4, 20, 0, {0, 0, 384, 768}, {384, 272, 404, 384}},
      {3, true, 5, 4, 20, 0, {0, 0, 384, 768}, {384, 272, 404, 384}},
      {3, false, 4, 4, 20, 0, {320, 0, 1024, 768}, {276, 272, 320, 384}},
      {2, true, 5, 4, 0, 40, {0, 0, 1024, 384}, {320, 384, 384, 424}},
      {2, false, 5, 3, 0, 40, {0, 320, 1024, 768}, {320, 248, 384, 320}},
      {4, true, 5, 3, 0, 40, {0, 320, 1024, 768}, {320, 248, 384, 320}},
      {4, false, 5, 4, 0, 40, {0, 0, 1024, 384}, {320, 384, 384, 424}},
  };
  // In the first case X = 4 and FineX = 20 put the player at x 276. The pipe edge is at 320, so x
  // 320 and up is hidden, and only x 276 to 320 of rows 272 to 384 are drawn.
  for (const auto& c : cases) {
    back().Clear(kBackground);
    g.map.Piping = c.piping;
    g.map.PipeGoesTo = c.entering ? "other.qgm" : "";
    p.X = c.x;
    p.Y = c.y;
    p.FineX = c.fine_x;
    p.FineY = c.fine_y;
    // The last argument true turns on the pipe clipping.
    graphics::DrawPlayer(g, 0, true);
    EXPECT_EQ(Drawn(c.hidden), 0) << c.piping << " " << c.entering;
    EXPECT_EQ(Drawn(c.visible), (c.visible.Right - c.visible.Left) * (c.visible.Bottom - c.visible.Top))
        << c.piping << " " << c.entering;
  }
}

TEST_F(PlayerTest, PipeDirectionDecidesTheFacing) {
  // In the cases shown, Piping 1 and 3 set the facing whatever GoingRight says (1 faces right, 3
  // mirrors), while Piping 2 and 4 follow GoingRight.
  g.map.nowPipeX = 20;  // far off screen, on the side that hides nothing
  g.map.nowPipeY = 20;
  const struct {
    int16_t piping;
    bool entering, going_right, mirrored;
  } cases[] = {{1, true, false, false}, {3, false, true, true}, {2, false, true, false},
               {2, false, false, true}, {4, true, false, true}, {4, true, true, false}};
  for (const auto& c : cases) {
    g.map.Piping = c.piping;
    g.map.PipeGoesTo = c.entering ? "x" : "";
    g.player.GoingRight = c.going_right;
    graphics::DrawPlayer(g, 0, true);
    EXPECT_EQ(ColOf(px(256, 300)), c.mirrored ? 63 : 0) << c.piping << " " << c.going_right;
  }
}

TEST_F(WorldTest, DudeLabelInTheEditor) {
  // The dude is at cell (3, 3), so its label is expected at screen (192, 192).
  PutDude(7, 4, 3, 3).FromX = 12;
  g.dudes.MouseDude = 7;
  graphics::DrawDudeLabel(g);
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 0);  // not in edit mode
  g.session.EditMode = true;
  graphics::DrawDudeLabel(g);
  // The label has white and black pixels, so the counts check that it was drawn. It may reach one
  // pixel above and left of the dude, but nothing lies left of x 190 or above y 190.
  int white = 0, black = 0;
  for (int y = 191; y < 192 + 40; ++y)
    for (int x = 191; x < 192 + 120; ++x) {
      white += px(x, y) == 0xFFFF;
      black += px(x, y) == 0;
    }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, 5);
  EXPECT_EQ(Drawn(Rect{0, 0, 190, 768}), 0);
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 190}), 0);
  // No dude under the mouse, or an index outside the table.
  back().Clear(kBackground);
  // MouseDude -1 means no dude under the mouse; 101 and 5000 lie outside the table. None of them
  // draws a label.
  for (int32_t index : {-1, 101, 5000}) {
    g.dudes.MouseDude = index;
    graphics::DrawDudeLabel(g);
  }
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 0);
}

TEST_F(WorldTest, DecalsAndParticlesAreDrawnFromTheActorSheet) {
  graphics::GfxState& s = g.gfx;
  s.DecalSrcRect[1] = Rect{0, 64, 64, 128};
  // The decal's screen spot is its cell times 64 plus the fine offset from DecalFine's Left and
  // Top, so (2, 2) and (5, 6) give (133, 134).
  s.DecalCell[0] = Rect{2, 2, 3, 3};
  s.DecalFine[0] = Rect{5, 6, 0, 0};
  s.DecalKind[0] = 1;
  s.DecalCell[1] = Rect{4, 4, 4, 4};
  // A decal of kind -1 is skipped, though it still counts in nDecals.
  s.DecalKind[1] = -1;  // removed
  s.nDecals = 2;
  graphics::DrawDecals(g);
  EXPECT_EQ(px(133, 134), BlockPixel(0, 64));
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 64 * 64);  // a floor mark's source, though its clip size is 64 x 32

  back().Clear(kBackground);
  s.FXSrcRect[0] = Rect{0, 0, 32, 32};
  s.FXSrcRect[5] = Rect{128, 0, 192, 64};
  s.FXCell[0] = Rect{1, 1, 1, 1};
  s.FXKind[0] = 0;
  s.FXCell[1] = Rect{5, 1, 5, 1};
  s.FXKind[1] = 5;
  s.nFX = 2;
  // FX kind 0 takes its frame from AnimCount and FINEAnimCount together. Kind 5 moves 64 pixels
  // along its source for its second frame, from x 128 to 192.
  g.clock.AnimCount = 3;
  g.clock.FINEAnimCount = 2;
  graphics::DrawFX(g);
  EXPECT_EQ(px(64, 64), BlockPixel(32 + 128, 32 + 128));  // frame 3 of the second frame block
  EXPECT_EQ(Drawn(Rect{64, 64, 128, 128}), 32 * 32);
  EXPECT_EQ(px(320, 64), BlockPixel(192, 0));  // the box coin's second frame
}

}  // namespace
}  // namespace gfxtest
