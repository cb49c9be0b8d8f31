// Text, clipping, hit tests and buttons.
#include <gtest/gtest.h>

#include "ui/ui.h"
#include "gfx_fixture.h"
#include "editor/editor_state.h"

namespace gfxtest {
namespace {

using graphics::ClipRect;
using graphics::ClipSource;

// Every text test starts with a font sheet in SurfText, so PrintBitmapText and GlyphRect have 16 x
// 20 glyph cells to copy from.
class TextTest : public DrawTest {
 protected:
  TextTest() { g.gfx.SurfText = FontSheet(); }
};

TEST_F(TextTest, CentredTextStartsAtTheScreenCentreMinusEightPixelsPerCharacter) {
  // With x and y at -1 and no clipping, both are centred. For two characters on the 1024 x 768
  // screen, x = 512 - 8 * 2 = 496 and y = 384 - 10 = 374, half the 20-pixel glyph height above the
  // middle.
  graphics::PrintBitmapText(g, "Hi", -1, -1, false);
  // "H" is letter 8, "I" letter 9; upper-cased before drawing.
  EXPECT_EQ(px(496, 374), FontCell(8, 0, 0));
  // The far corner of the first glyph is 15 columns right and 19 rows down from its start, so each
  // glyph covers exactly 16 x 20 pixels.
  EXPECT_EQ(px(511, 393), FontCell(8, 0, 1));
  EXPECT_EQ(px(512, 374), FontCell(9, 0, 0));
  // One pixel beyond each side of the two glyphs stays background, so nothing spills outside the
  // 32 x 20 block.
  EXPECT_EQ(px(495, 374), kBackground);
  EXPECT_EQ(px(496, 373), kBackground);
  EXPECT_EQ(px(528, 374), kBackground);
  EXPECT_EQ(px(496, 394), kBackground);
}

TEST_F(TextTest, OnlyNegativeCoordinatesAreCentredAndOnlyWithoutClipping) {
  // Only the coordinate that is negative is centred: x = 100 stands and y becomes 374.
  graphics::PrintBitmapText(g, "A", 100, -1, false);  // x kept, y centred
  EXPECT_EQ(px(100, 374), FontCell(1, 0, 0));
  back().Clear(kBackground);
  // With clipping on, -1 is taken as a real position. The glyph spans x = -1..14, so 15 of its 16
  // columns reach the screen and 15 * 20 pixels are drawn.
  graphics::PrintBitmapText(g, "A", -1, 100, true);  // clipping: nothing centred
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 15 * 20);  // one column cut off at the left
  EXPECT_EQ(px(0, 100), FontCell(1, 0, 0));
  EXPECT_EQ(px(7, 100), FontCell(1, 0, 1));
}

TEST_F(TextTest, GlyphAtMinusEightShowsItsRightHalfAtTheLeftEdge) {
  // Half of the 16-pixel glyph lies left of the screen, so 8 columns by 20 rows remain.
  graphics::PrintBitmapText(g, "A", -8, 100, true);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(px(x, 110), FontCell(1, 0, 1)) << x;
  EXPECT_EQ(px(8, 110), kBackground);
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 8 * 20);
  // Clipped by the game before the blit, not cut by the surface.
  EXPECT_EQ(graphics::detail::LastBlitResult(), platform::kBlitOk);
}

// At (1016, 758) only 8 columns and 10 rows of "A" fit, which gives 80 pixels. "B" would start at
// x = 1032, wholly off screen.
TEST_F(TextTest, GlyphsCrossingEveryEdgeAreCutToTheScreen) {
  graphics::PrintBitmapText(g, "AB", 1016, 758, true);
  EXPECT_EQ(px(1016, 758), FontCell(1, 0, 0));
  EXPECT_EQ(px(1023, 767), FontCell(1, 0, 0));
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 8 * 10);
  // The screen is not cleared, so the count staying at 80 shows this call drew nothing.
  graphics::PrintBitmapText(g, "AB", -100, -100, true);  // wholly outside
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 8 * 10);
}

TEST_F(TextTest, CharacterWithoutGlyphIsBlankButAdvances) {
  // Every extra slot holds 33, so "!" is the only character outside the letters and digits that
  // has a glyph.
  g.gfx.FontExtraChars.fill(33);  // "!" is the only extra
  graphics::PrintBitmapText(g, "A~B!", 100, 100, true);
  EXPECT_EQ(px(100, 100), FontCell(1, 0, 0));
  // "~" has no glyph: its 16-pixel column at 116..131 stays empty, yet "B" still lands one advance
  // later at 132.
  EXPECT_EQ(Drawn(Rect{116, 100, 132, 120}), 0);
  EXPECT_EQ(px(132, 100), FontCell(2, 0, 0));
  EXPECT_EQ(px(148, 100), FontCell(11, 1, 0));  // extra 0 at (11 * 16, 20)
}

// Letters map to row 0 at cell n (so 'A' is at x 16). Digits map to row 1 at cell d + 1. Extra k
// maps to row 1 at cell 11 + k, so 46 (extra 2) is at x 208 and 36 (extra 15) at x 416. Anything
// else, including lower case, which GlyphRect does not upper-case, falls to cell (0, 0).
TEST_F(TextTest, GlyphRectCoversLettersDigitsAndExtras) {
  g.gfx.FontExtraChars = {33, 63, 46, 44, 45, 58, 39, 34, 40, 41, 43, 61, 47, 42, 37, 36};
  struct Case {
    int16_t code;
    Rect rect;
  } cases[] = {
      {'A', {16, 0, 32, 20}},      {'Z', {416, 0, 432, 20}},    {'0', {16, 20, 32, 40}},
      {'9', {160, 20, 176, 40}},   {33, {176, 20, 192, 40}},    {46, {208, 20, 224, 40}},
      {36, {416, 20, 432, 40}},    {'a', {0, 0, 16, 20}},       {' ', {0, 0, 16, 20}},
      {'@', {0, 0, 16, 20}},       {200, {0, 0, 16, 20}},
  };
  for (const Case& c : cases) EXPECT_EQ(graphics::GlyphRect(g, c.code), c.rect) << c.code;
  // The first matching extra wins.
  g.gfx.FontExtraChars[5] = 33;
  // Extra 5 now also holds 33, but extra 0 is found first, so the left edge stays at 176.
  EXPECT_EQ(graphics::GlyphRect(g, 33).Left, 176);
}

TEST_F(TextTest, LowerCaseAndAccentedLettersAreUpperCased) {
  g.gfx.FontExtraChars[0] = static_cast<int16_t>(0xC9);  // É
  // 'z' becomes letter 26. 0xE9 is upper-cased to 0xC9, which matches extra 0 at cell (11, 1).
  graphics::PrintBitmapText(g, "z\xE9", 0, 0, true);
  EXPECT_EQ(px(0, 0), FontCell(26, 0, 0));
  EXPECT_EQ(px(16, 0), FontCell(11, 1, 0));
}

TEST_F(TextTest, WithoutAFontSheetNothingIsDrawn) {
  g.gfx.SurfText.reset();
  // With no font sheet, even a centred call returns without touching the screen.
  graphics::PrintBitmapText(g, "HELLO", -1, -1, false);
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 0);
}

// ClipSource cuts from the source whatever part of the destination falls outside the bounds.
// Mirroring swaps which horizontal side of the source loses it; the vertical cut is never swapped.
TEST_F(DrawTest, ClipSourceShrinksTheSourceByWhatLiesOutside) {
  const Rect src{100, 200, 164, 264};
  struct Case {
    const char* what;
    Rect dest;
    bool mirrored;
    Rect expected;
  } cases[] = {
      {"inside", {10, 10, 74, 74}, false, src},
      {"left, plain", {-10, 10, 54, 74}, false, {110, 200, 164, 264}},
      {"left, mirrored", {-10, 10, 54, 74}, true, {100, 200, 154, 264}},
      {"right, plain", {1000, 10, 1064, 74}, false, {100, 200, 124, 264}},
      {"right, mirrored", {1000, 10, 1064, 74}, true, {140, 200, 164, 264}},
      {"top", {10, -5, 74, 59}, false, {100, 205, 164, 264}},
      {"bottom", {10, 760, 74, 824}, true, {100, 200, 164, 208}},
      {"corner", {-1, -2, 63, 62}, false, {101, 202, 164, 264}},
  };
  for (const Case& c : cases) {
    // Bounds of 0, 0, -1, -1 stand for the whole screen. Example: a destination at 1000..1064 has
    // 40 columns past x = 1024. A plain sprite's source right edge moves from 164 to 124, while a
    // mirrored sprite's source left edge moves from 100 to 140.
    EXPECT_EQ(ClipSource(g, src, c.dest, c.mirrored, 0, 0, -1, -1), c.expected) << c.what;
  }
  // Explicit bounds in place of the screen.
  EXPECT_EQ(ClipSource(g, src, Rect{40, 40, 104, 104}, false, 50, 50, 100, 90), (Rect{110, 210, 160, 250}));
}

TEST_F(DrawTest, ClipRectKeepsTheRectangleInsideTheBounds) {
  // Bounds are passed as top, left, right, bottom. In the third case the rectangle becomes Left
  // 15, Top 30, Right 200, Bottom 100.
  EXPECT_EQ(ClipRect(g, Rect{-10, -20, 1100, 800}, 0, 0, -1, -1), (Rect{0, 0, 1024, 768}));
  EXPECT_EQ(ClipRect(g, Rect{10, 20, 30, 40}, 0, 0, -1, -1), (Rect{10, 20, 30, 40}));
  EXPECT_EQ(ClipRect(g, Rect{10, 20, 300, 400}, 30, 15, 200, 100), (Rect{15, 30, 200, 100}));
  // A rectangle wholly left of the screen comes back empty rather than inverted.
  EXPECT_TRUE(ClipRect(g, Rect{-100, 10, -36, 74}, 0, 0, -1, -1).Empty());
}

// The hit test is half-open, and the float coordinates are compared without rounding. For example,
// 59.9 is inside, 60 is not.
TEST(PointInRect, RightAndBottomEdgesAreOutside) {
  const Rect r{10, 20, 60, 44};
  struct Case {
    float x, y;
    bool inside;
  } cases[] = {
      {10, 20, true},    {59.9f, 43.9f, true}, {60, 30, false}, {30, 44, false},
      {9.99f, 30, false}, {30, 19.5f, false},  {35, 30, true},
  };
  for (const Case& c : cases) EXPECT_EQ(graphics::PointInRect(c.x, c.y, r), c.inside) << c.x << "," << c.y;
}

TEST_F(DrawTest, ButtonIsFramedAndLitUnderTheMouse) {
  const Rect r{100, 100, 150, 124};
  g.editor.theLastX = 120;
  g.editor.theLastY = 110;
  ui::DrawButton(g, r, "", 0, 0);
  // The mouse at (120, 110) is inside, so the body is filled with the lit colour.
  EXPECT_EQ(px(100, 100), 25855);  // RGB(255, 100, 0) as a 5-6-5 pixel
  EXPECT_EQ(px(149, 123), 25855);
  // The black frame lies one pixel outside the rectangle on every side; because Right and Bottom
  // are exclusive, the bottom-right frame pixel is (150, 124).
  EXPECT_EQ(px(99, 99), 0);        // the frame
  EXPECT_EQ(px(150, 124), 0);
  EXPECT_EQ(px(151, 125), kBackground);

  // x = 150 equals r.Right, which PointInRect treats as outside, so the body is drawn white.
  g.editor.theLastX = 150;  // on the right edge: outside
  ui::DrawButton(g, r, "", 0, 0);
  EXPECT_EQ(px(120, 110), 0xFFFF);
}

TEST_F(DrawTest, ButtonCaptionIsWrittenInBlack) {
  const Rect r{100, 100, 200, 124};
  // The mouse is moved off the button so the body is white and any non-white pixel is caption.
  g.editor.theLastX = -5;
  ui::DrawButton(g, r, "Cancel", 3, 4);
  int dark = 0;
  for (int y = 104; y < 124; ++y)
    for (int x = 103; x < 200; ++x) dark += px(x, y) != 0xFFFF;
  EXPECT_GT(dark, 10);
}

TEST_F(DrawTest, MirroredSpriteClippedAtTheLeftEdge) {
  auto sheet = CodedSheet(64, 64);
  // The sprite starts 10 columns off screen. Mirrored, screen column 0 takes source column 53, and
  // 54 columns by 64 rows are drawn.
  graphics::detail::Sprite(g, sheet.get(), Rect{0, 0, 64, 64}, -10, 100, 64, 64, true,
                           graphics::detail::ScreenBounds(g));
  // Screen column x shows source column 63 - (x + 10).
  EXPECT_EQ(CodedX(px(0, 100)), 53);
  EXPECT_EQ(CodedX(px(53, 100)), 0);
  EXPECT_EQ(CodedY(px(53, 163)), 63);
  EXPECT_EQ(px(54, 100), kBackground);
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 768}), 54 * 64);
  EXPECT_EQ(graphics::detail::LastBlitResult(), platform::kBlitOk);

  back().Clear(kBackground);
  graphics::detail::Sprite(g, sheet.get(), Rect{0, 0, 64, 64}, -10, 100, 64, 64, false,
                           graphics::detail::ScreenBounds(g));
  // Unmirrored, the 10 lost columns are the source's leftmost ones, so screen column 0 shows
  // source column 10.
  EXPECT_EQ(CodedX(px(0, 100)), 10);
  EXPECT_EQ(CodedX(px(53, 100)), 63);
}

TEST_F(DrawTest, SpriteSourceOutsideItsSheetIsCutWithTheMatchingDestinationEdge) {
  auto sheet = CodedSheet(64, 64);
  const auto screen = graphics::detail::ScreenBounds(g);
  // 32 columns of the source lie beyond the sheet's right edge.
  graphics::detail::Sprite(g, sheet.get(), Rect{32, 0, 96, 64}, 200, 100, 64, 64, false, screen);
  EXPECT_EQ(CodedX(px(200, 100)), 32);
  EXPECT_EQ(CodedX(px(231, 100)), 63);
  EXPECT_EQ(px(232, 100), kBackground);
  EXPECT_EQ(graphics::detail::LastBlitResult(), platform::kBlitOk);
  // Mirrored, the missing columns would have been drawn on the left.
  back().Clear(kBackground);
  graphics::detail::Sprite(g, sheet.get(), Rect{32, 0, 96, 64}, 200, 100, 64, 64, true, screen);
  EXPECT_EQ(px(231, 100), kBackground);
  EXPECT_EQ(CodedX(px(232, 100)), 63);
  EXPECT_EQ(CodedX(px(263, 100)), 32);
  // Wholly outside the sheet, or absurd rectangles: nothing, and no fault.
  back().Clear(kBackground);
  // The source lies wholly below the sheet; the next two calls use 64-bit and inverted sizes. None
  // of them writes a pixel.
  graphics::detail::Sprite(g, sheet.get(), Rect{0, 64, 64, 128}, 200, 100, 64, 64, false, screen);
  graphics::detail::Sprite(g, sheet.get(), Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, INT32_MIN, 0,
                           int64_t{1} << 33, 64, true, screen);
  graphics::detail::Sprite(g, sheet.get(), Rect{50, 50, 10, 10}, 0, 0, -40, -40, false, screen);
  EXPECT_EQ(Drawn(Rect{0, 0, 1024, 200}), 0);
}

TEST_F(DrawTest, SurfaceTextIsWrittenInTheGivenColour) {
  // An empty string draws nothing.
  graphics::PrintText(g, "", 10, 10, graphics::RGB(255, 255, 255));
  EXPECT_EQ(Drawn(Rect{0, 0, 200, 40}), 0);
  graphics::PrintText(g, "WWWW", 10, 10, graphics::RGB(255, 255, 255));
  int white = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) white += px(x, y) == 0xFFFF;
  EXPECT_GT(white, 10);
}

}  // namespace
}  // namespace gfxtest
