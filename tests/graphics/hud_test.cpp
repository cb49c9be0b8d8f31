// The HUD, the centre message and the message box.
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "gfx_fixture.h"

namespace gfxtest {
namespace {

constexpr uint16_t kBlankCell = 0x5555;  // the font's blank glyph, visible here

class HudTest : public DrawTest {
 protected:
  HudTest() {
    g.gfx.SurfText = FontSheet(kBlankCell);
    g.gfx.SurfActor = BlockSheet(640, 256);
    g.gfx.DecalSrcRect[10] = Rect{0, 192, 32, 224};
    g.gfx.DecalSrcRect[11] = Rect{64, 192, 96, 224};
  }
  // The glyph drawn with its top-left corner at (x, y): the digit d is cell
  // (d + 1, 1), a letter n of the alphabet cell (n, 0).
  uint16_t Glyph(int x, int y) { return px(x, y); }
};

TEST_F(HudTest, CoinsAndLivesWithTheirIcons) {
  g.gfx.HUDon = true;
  g.shell.nCoins = 123;
  g.shell.nLives = 7;
  graphics::DrawHud(g);
  EXPECT_EQ(px(10, 10), BlockPixel(0, 192));
  EXPECT_EQ(px(41, 41), BlockPixel(31, 223));
  EXPECT_EQ(px(42, 10), kBackground);
  EXPECT_EQ(px(924, 10), BlockPixel(64, 192));
  EXPECT_EQ(Glyph(60, 22), FontCell(2, 1, 0));  // "1"
  EXPECT_EQ(Glyph(76, 22), FontCell(3, 1, 0));  // "2"
  EXPECT_EQ(Glyph(92, 22), FontCell(4, 1, 0));  // "3"
  EXPECT_EQ(px(108, 22), kBackground);
  EXPECT_EQ(Glyph(974, 22), FontCell(8, 1, 0));  // "7" at W - 50
  EXPECT_EQ(px(990, 22), kBackground);

  back().Clear(kBackground);
  g.shell.nCoins = 7;
  graphics::DrawHud(g);
  EXPECT_EQ(Glyph(60, 22), FontCell(8, 1, 0));
  EXPECT_EQ(px(76, 22), kBackground);
}

TEST_F(HudTest, CentreMessageIsUpperCasedAndCentred) {
  g.gfx.CenterText = "abcdefghijklmnopqrst";  // 20 characters
  graphics::DrawHud(g);
  EXPECT_EQ(Glyph(352, 374), FontCell(1, 0, 0));
  EXPECT_EQ(px(351, 374), kBackground);
  EXPECT_EQ(Glyph(352 + 19 * 16, 374), FontCell(20, 0, 0));
  EXPECT_EQ(px(352 + 20 * 16, 374), kBackground);
  // With the HUD off only the message is drawn.
  EXPECT_EQ(px(10, 10), kBackground);
  EXPECT_EQ(px(60, 22), kBackground);
}

TEST_F(HudTest, SpacesInTheHudTextLeaveGaps) {
  // The blank glyph of this sheet is not transparent: the HUD skips it, the
  // bitmap text primitive draws it.
  g.gfx.CenterText = "A B";
  graphics::DrawHud(g);
  EXPECT_EQ(Glyph(488, 374), FontCell(1, 0, 0));
  EXPECT_EQ(Drawn(Rect{504, 374, 520, 394}), 0);
  EXPECT_EQ(Glyph(520, 374), FontCell(2, 0, 0));
  back().Clear(kBackground);
  graphics::PrintBitmapText(g, "A B", 488, 374, true);
  EXPECT_EQ(px(504, 374), kBlankCell);
}

TEST_F(HudTest, LongCentreMessageIsCutAtTheScreenEdges) {
  g.gfx.CenterText = std::string(70, 'W');  // 1120 pixels on a 1024-pixel screen
  graphics::DrawHud(g);
  EXPECT_EQ(px(0, 374), FontCell(23, 0, 0));  // starts at x = -48: a whole glyph off
  EXPECT_EQ(px(1023, 374), FontCell(23, 0, 1));
  EXPECT_NE(g.gfx.ddrval, platform::kBlitInvalidRect);
}

TEST_F(HudTest, CentreMessageLifeRunsOnAnimationStepsOnly) {
  g.gfx.CenterText = "error";
  g.gfx.CenterTextLife = 2;
  g.shell.AnimCount = 1;
  g.shell.LastAC = 1;  // no animation step
  for (int i = 0; i < 5; ++i) graphics::CountDownCenterText(g);
  EXPECT_EQ(g.gfx.CenterTextLife, 2);
  g.shell.AnimCount = 2;  // an animation step
  graphics::CountDownCenterText(g);
  EXPECT_EQ(g.gfx.CenterTextLife, 1);
  EXPECT_EQ(g.gfx.CenterText, "error");
  g.shell.AnimCount = 3;
  graphics::CountDownCenterText(g);
  EXPECT_EQ(g.gfx.CenterTextLife, 0);
  EXPECT_EQ(g.gfx.CenterText, "");
  // Without a life, a message lasts until the next animation step.
  g.gfx.CenterText = "PAUSED";
  g.shell.LastAC = 3;
  graphics::CountDownCenterText(g);
  EXPECT_EQ(g.gfx.CenterText, "PAUSED");
  g.shell.AnimCount = 0;
  graphics::CountDownCenterText(g);
  EXPECT_EQ(g.gfx.CenterText, "");
}

class MessageBoxTest : public DrawTest {
 protected:
  MessageBoxTest() {
    g.editor.MessageWindowRect = Rect{422, 334, 602, 434};  // as laid out on 1024 x 768
    g.editor.theLastX = -100;
    g.editor.theLastY = -100;
  }
  void Hover(int x, int y) {
    g.editor.theLastX = static_cast<float>(x);
    g.editor.theLastY = static_cast<float>(y);
  }
  static constexpr int ML = 422, MT = 334;
};

TEST_F(MessageBoxTest, NoticeClosesAfterItsTicks) {
  g.shell.AnimCount = 2;
  editor::ShowMessage(g, "Saved", 3);
  // However often it is drawn, it stays while AnimCount stands still.
  for (int i = 0; i < 10; ++i) editor::DrawMessageBox(g);
  EXPECT_TRUE(g.editor.MessageWindowOn);
  for (int tick = 1; tick <= 3; ++tick) {
    g.shell.AnimCount = static_cast<int16_t>((2 + tick) % 4);
    editor::DrawMessageBox(g);
    editor::DrawMessageBox(g);
    EXPECT_EQ(g.editor.MessageWindowOn, tick < 3) << tick;
  }
  EXPECT_EQ(g.editor.MessageInfo, "");
}

TEST_F(MessageBoxTest, NoticeWindowAndText) {
  editor::ShowMessage(g, "Saved", 12);
  editor::DrawMessageBox(g);
  EXPECT_EQ(px(ML - 1, MT - 1), 0);                   // frame
  EXPECT_EQ(px(ML + 180, MT + 100), 0);
  EXPECT_EQ(px(ML + 179, MT + 17), 0xFF10);           // caption bar: RGB(16, 255, 255) as a fill
  EXPECT_EQ(px(ML + 179, MT + 18), 0xFFFF);           // body
  EXPECT_EQ(px(ML + 181, MT + 101), kBackground);
  int dark = 0;
  for (int y = MT + 50; y < MT + 68; ++y)
    for (int x = ML + 4; x < ML + 120; ++x) dark += px(x, y) != 0xFFFF;
  EXPECT_GT(dark, 10);  // the text
  EXPECT_EQ(px(ML + 64, MT + 80), 0xFFFF);  // no buttons
}

TEST_F(MessageBoxTest, QuestionButtonsLightUnderTheMouse) {
  const Rect left{ML + 6, MT + 68, ML + 56, MT + 92};
  const Rect middle{ML + 64, MT + 68, ML + 114, MT + 92};
  const Rect right{ML + 122, MT + 68, ML + 172, MT + 92};
  const struct {
    int16_t kind;
    Rect hovered;
    bool left_shown;
  } cases[] = {{1, middle, false}, {1, right, false}, {2, left, true}, {2, middle, true}, {2, right, true}};
  for (const auto& c : cases) {
    back().Clear(kBackground);
    editor::ShowMessage(g, "Exit Edit Mode?", c.kind);
    Hover(c.hovered.Left + 1, c.hovered.Bottom - 2);
    editor::DrawMessageBox(g);
    const Rect buttons[3] = {left, middle, right};
    for (int i = 0; i < 3; ++i) {
      const Rect& b = buttons[i];
      const bool shown = i > 0 || c.left_shown;
      const uint16_t fill = b == c.hovered ? 25855 : 0xFFFF;
      EXPECT_EQ(px(b.Left, b.Bottom - 1), fill) << c.kind;
      EXPECT_EQ(px(b.Left - 1, b.Top - 1), shown ? 0 : 0xFFFF) << c.kind;
    }
    EXPECT_TRUE(g.editor.MessageWindowOn);
  }
}

TEST_F(MessageBoxTest, NothingIsDrawnWhileClosed) {
  editor::DrawMessageBox(g);
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 0);
}

}  // namespace
}  // namespace gfxtest
