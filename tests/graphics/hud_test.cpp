// The HUD, the centre message and the message box.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/dude_kinds.h"
#include "editor/editor.h"
#include "player/player.h"
#include "ui/ui.h"
#include "gfx_fixture.h"
#include "editor/editor_state.h"
#include "ui/ui_state.h"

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
  g.session.nCoins = 123;
  g.session.nLives = 7;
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
  g.session.nCoins = 7;
  graphics::DrawHud(g);
  EXPECT_EQ(Glyph(60, 22), FontCell(8, 1, 0));
  EXPECT_EQ(px(76, 22), kBackground);
}

// No lives left: the deaths after that leave the count at 0, and the HUD
// shows "0", not a minus sign and a number.
TEST_F(HudTest, LivesAtZeroStayZeroOnTheHudThroughFurtherDeaths) {
  g.gfx.HUDon = true;
  g.session.nLives = 0;
  actors::DudeInfo& p = g.dudes.Dude[0];
  for (int i = 0; i < 4; ++i) {
    player::SetPlayerKind(g, actors::kSmallPlayer);
    p.X = 5;
    p.Y = 5;
    if (i % 2 == 0) {
      player::KillPlayer(g);
    } else {
      p.Y = static_cast<int16_t>(g.map.Y_MAX + 1);
      player::FallOutOfMap(g);
    }
    ASSERT_EQ(p.Kind, actors::kDeadPlayer);
  }
  EXPECT_EQ(g.session.nLives, 0);
  graphics::DrawHud(g);
  EXPECT_EQ(Glyph(974, 22), FontCell(1, 1, 0));  // "0" at W - 50
  EXPECT_EQ(Drawn(Rect{990, 0, 1024, 60}), 0) << "nothing after it";
  EXPECT_EQ(Drawn(Rect{958, 0, 974, 60}), 0) << "nothing before it";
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
  EXPECT_NE(graphics::detail::LastBlitResult(), platform::kBlitInvalidRect);
}

TEST_F(HudTest, CentreMessageLifeRunsOnAnimationStepsOnly) {
  g.gfx.CenterText = "error";
  g.gfx.CenterTextLife = 2;
  g.clock.AnimCount = 1;
  g.clock.LastAC = 1;  // no animation step
  for (int i = 0; i < 5; ++i) graphics::CountDownCenterText(g);
  EXPECT_EQ(g.gfx.CenterTextLife, 2);
  g.clock.AnimCount = 2;  // an animation step
  graphics::CountDownCenterText(g);
  EXPECT_EQ(g.gfx.CenterTextLife, 1);
  EXPECT_EQ(g.gfx.CenterText, "error");
  g.clock.AnimCount = 3;
  graphics::CountDownCenterText(g);
  EXPECT_EQ(g.gfx.CenterTextLife, 0);
  EXPECT_EQ(g.gfx.CenterText, "");
  // Without a life, a message lasts until the next animation step.
  g.gfx.CenterText = "PAUSED";
  g.clock.LastAC = 3;
  graphics::CountDownCenterText(g);
  EXPECT_EQ(g.gfx.CenterText, "PAUSED");
  g.clock.AnimCount = 0;
  graphics::CountDownCenterText(g);
  EXPECT_EQ(g.gfx.CenterText, "");
}

class MessageBoxTest : public DrawTest {
 protected:
  MessageBoxTest() {
    g.ui.MessageWindowRect = Rect{422, 334, 602, 434};  // as laid out on 1024 x 768
    g.editor.theLastX = -100;
    g.editor.theLastY = -100;
  }
  void Hover(int x, int y) {
    g.editor.theLastX = static_cast<float>(x);
    g.editor.theLastY = static_cast<float>(y);
  }
  static constexpr int ML = 422, MT = 334;
};

TEST_F(MessageBoxTest, NoticeClosesAfterItsSteps) {
  for (const game::NoticeLength length : {game::NoticeLength::kShort, game::NoticeLength::kLong}) {
    const int steps = static_cast<int>(length);
    g.clock.AnimCount = 2;
    ui::ShowNotice(g, "Saved", length);
    // However often it is drawn, it stays while AnimCount stands still.
    for (int i = 0; i < 10; ++i) ui::DrawMessageBox(g);
    EXPECT_TRUE(g.ui.MessageWindowOn);
    for (int step = 1; step <= steps; ++step) {
      g.clock.AnimCount = static_cast<int16_t>((2 + step) % 4);
      ui::DrawMessageBox(g);
      ui::DrawMessageBox(g);
      ASSERT_EQ(g.ui.MessageWindowOn, step < steps) << steps << " " << step;
    }
    EXPECT_EQ(g.ui.MessageInfo, "");
  }
}

TEST_F(MessageBoxTest, NoticeWindowAndCentredText) {
  ui::ShowNotice(g, "Saved");
  ui::DrawMessageBox(g);
  EXPECT_EQ(px(ML - 1, MT - 1), 0);                   // frame
  EXPECT_EQ(px(ML + 180, MT + 100), 0);
  EXPECT_EQ(px(ML + 179, MT + 17), 0xFF10);           // caption bar: RGB(16, 255, 255) as a fill
  EXPECT_EQ(px(ML + 179, MT + 18), 0xFFFF);           // body
  EXPECT_EQ(px(ML + 181, MT + 101), kBackground);
  int dark = 0, first = ML + 180, last = ML;
  for (int y = MT + 50; y < MT + 68; ++y) {
    for (int x = ML; x < ML + 180; ++x) {
      if (px(x, y) == 0xFFFF) continue;
      ++dark;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  EXPECT_GT(dark, 10);  // the text
  // Centred in the box: as much white on either side (a pixel either way
  // for the glyphs' own side bearings).
  EXPECT_NEAR(first - ML, ML + 179 - last, 3);
  EXPECT_EQ(px(ML + 64, MT + 80), 0xFFFF);  // no buttons
}

TEST_F(MessageBoxTest, NoticeWiderThanTheBoxStartsAtItsMargin) {
  ui::ShowNotice(g, "Save failed: the folder 'somewhere far away' does not exist");
  ui::DrawMessageBox(g);
  int first = ML + 180;
  for (int y = MT + 50; y < MT + 68; ++y)
    for (int x = ML; x < ML + 180; ++x)
      if (px(x, y) != 0xFFFF) first = std::min(first, x);
  EXPECT_GE(first, ML + 10);
  EXPECT_LE(first, ML + 12);
}

TEST_F(MessageBoxTest, QuestionButtonsLightUnderTheMouse) {
  const Rect left{ML + 6, MT + 68, ML + 56, MT + 92};
  const Rect middle{ML + 64, MT + 68, ML + 114, MT + 92};
  const Rect right{ML + 122, MT + 68, ML + 172, MT + 92};
  const struct {
    ui::BoxKind kind;
    Rect hovered;
    bool left_shown;
  } cases[] = {{ui::BoxKind::kOkCancel, middle, false},
               {ui::BoxKind::kOkCancel, right, false},
               {ui::BoxKind::kYesNoCancel, left, true},
               {ui::BoxKind::kYesNoCancel, middle, true},
               {ui::BoxKind::kYesNoCancel, right, true}};
  for (const auto& c : cases) {
    back().Clear(kBackground);
    ui::ShowMessage(g, "Exit Edit Mode?", c.kind);
    Hover(c.hovered.Left + 1, c.hovered.Bottom - 2);
    ui::DrawMessageBox(g);
    const Rect buttons[3] = {left, middle, right};
    for (int i = 0; i < 3; ++i) {
      const Rect& b = buttons[i];
      const bool shown = i > 0 || c.left_shown;
      const uint16_t fill = b == c.hovered ? 25855 : 0xFFFF;
      EXPECT_EQ(px(b.Left, b.Bottom - 1), fill) << static_cast<int>(c.kind);
      EXPECT_EQ(px(b.Left - 1, b.Top - 1), shown ? 0 : 0xFFFF) << static_cast<int>(c.kind);
    }
    EXPECT_TRUE(g.ui.MessageWindowOn);
  }
}

TEST_F(MessageBoxTest, NothingIsDrawnWhileClosed) {
  ui::DrawMessageBox(g);
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 0);
}

}  // namespace
}  // namespace gfxtest
