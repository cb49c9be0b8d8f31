#pragma once
// Small sheets made in the tests and a game whose camera puts world pixel
// (0, 0) at screen pixel (0, 0), so that cell (c, r) is drawn at (64c, 64r).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/draw_internal.h"
#include "graphics/graphics.h"
#include "platform/bmp.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "game/game.h"
#include "support/test_support.h"

namespace gfxtest {

using platform::Rect;
using platform::Surface;

constexpr uint16_t kBackground = 0x0841;  // what the back buffer holds before a test draws

inline std::unique_ptr<Surface> Sheet(int32_t w, int32_t h, uint16_t colour = 0) {
  auto s = std::make_unique<Surface>(w, h);
  s->Clear(colour);
  s->SetColorKey(true);
  return s;
}

inline void FillArea(Surface& s, Rect r, uint16_t colour) { platform::FillRect(s, r, colour); }

// A sheet whose every pixel has its own colour: 6 bits of x, 6 of y, read
// back with CodedX/CodedY; never black.
inline std::unique_ptr<Surface> CodedSheet(int32_t w, int32_t h) {
  auto s = Sheet(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) s->SetPixel(x, y, static_cast<uint16_t>(0x8000 | ((x & 63) << 6) | (y & 63)));
  return s;
}
inline int CodedX(uint16_t p) { return (p >> 6) & 63; }
inline int CodedY(uint16_t p) { return p & 63; }

// A bitmap file's bytes for a sheet.
inline std::string Bmp(const Surface& s) {
  std::string out;
  EXPECT_TRUE(platform::EncodeBmp24(s, out));
  return out;
}

class DrawTest : public ::testing::Test {
 protected:
  DrawTest() : fx_(1024, 768), g(fx_.game()) {
    g.map.camX = g.W() / 2;
    g.map.camY = g.H() / 2;
    g.map.X_MAX = 30;
    g.map.Y_MAX = 20;
    back().Clear(kBackground);
  }
  Surface& back() { return g.display().Back(); }
  uint16_t px(int x, int y) { return back().Pixel(x, y); }
  // The visible cells as the frame computes them.
  void Visible(int left, int top, int right, int bottom) {
    g.map.VisLeft = static_cast<int16_t>(left);
    g.map.VisTop = static_cast<int16_t>(top);
    g.map.VisRight = static_cast<int16_t>(right);
    g.map.VisBottom = static_cast<int16_t>(bottom);
  }
  // A texture slot holding an in-memory sheet under a file name.
  void Slot(int slot, std::unique_ptr<Surface> sheet, const std::string& name = "\\default\\tiles.bmp") {
    g.gfx.TexFileName[slot] = name;
    g.gfx.TexDesc[slot] = Rect{0, 0, sheet->Width(), sheet->Height()};
    g.gfx.TexSurf[slot] = std::move(sheet);
  }
  // Counts pixels of the back buffer inside r that differ from the background.
  int Drawn(Rect r) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += px(x, y) != kBackground;
    return n;
  }

  testsupport::GameFixture fx_;
  Game& g;
};

}  // namespace gfxtest

namespace gfxtest {

// The bitmap font sheet: cell (col, row) has colour FontCell(col, row, half)
// in its left (half 0) and right (half 1) eight columns; the blank cell is
// black unless blank_colour is given.
inline uint16_t FontCell(int col, int row, int half) {
  return static_cast<uint16_t>(0x4000 | (row << 8) | (col << 1) | half);
}
inline std::unique_ptr<Surface> FontSheet(uint16_t blank_colour = 0) {
  auto s = Sheet(432, 40);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 27; ++col)
      for (int half = 0; half < 2; ++half)
        FillArea(*s, Rect{col * 16 + half * 8, row * 20, col * 16 + half * 8 + 8, row * 20 + 20},
                 col == 0 && row == 0 ? blank_colour : FontCell(col, row, half));
  return s;
}

}  // namespace gfxtest

namespace gfxtest {

// A sheet of 64 x 64 frames: a pixel tells its frame column (x / 64), frame
// row (y / 64) and column inside the frame (x % 64); never black.
inline uint16_t BlockPixel(int x, int y) {
  return static_cast<uint16_t>(0x8000 | ((x / 64) & 15) << 11 | ((y / 64) & 31) << 6 | (x & 63));
}
inline std::unique_ptr<Surface> BlockSheet(int32_t w, int32_t h) {
  auto s = Sheet(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) s->SetPixel(x, y, BlockPixel(x, y));
  return s;
}
inline int BlockOf(uint16_t p) { return (p >> 11) & 15; }
inline int RowOf(uint16_t p) { return (p >> 6) & 31; }
inline int ColOf(uint16_t p) { return p & 63; }
inline bool IsBlock(uint16_t p) { return (p & 0x8000) != 0; }

}  // namespace gfxtest
