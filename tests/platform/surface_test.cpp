#include "platform/surface.h"
#include "platform/keyed_copy.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

namespace platform {
namespace {

// A keyed surface whose every pixel is distinct, with a sprinkling of
// transparent (0) pixels so keyed and plain copies differ.
Surface Pattern(int32_t w, int32_t h, bool keyed = true, int zero_every = 5) {
  Surface s(w, h);
  s.SetColorKey(keyed);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const int i = y * w + x;
      s.SetPixel(x, y, (zero_every > 0 && i % zero_every == 2) ? 0 : static_cast<uint16_t>(1 + i));
    }
  }
  return s;
}

Surface Filled(int32_t w, int32_t h, uint16_t colour) {
  Surface s(w, h);
  s.Clear(colour);
  return s;
}

// The reference model of every blit, written pixel by pixel with checks:
// destination pixel (dl + ox, dt + oy) of the dw x dh destination rectangle
// shows source pixel (sl + floor(ox * sw / dw), st + floor(oy * sh / dh)),
// counted from the right when mirrored. Pixels whose source or destination
// lies outside its surface are not drawn.
Surface Reference(const Surface& dst_in, Rect dr, const Surface& src, Rect sr, bool keyed, bool mirrored) {
  Surface dst = dst_in;
  const int64_t dw = int64_t{dr.Right} - dr.Left, dh = int64_t{dr.Bottom} - dr.Top;
  const int64_t sw = int64_t{sr.Right} - sr.Left, sh = int64_t{sr.Bottom} - sr.Top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return dst;
  for (int64_t y = 0; y < dst.Height(); ++y) {
    for (int64_t x = 0; x < dst.Width(); ++x) {
      const int64_t ox = x - dr.Left, oy = y - dr.Top;
      if (ox < 0 || oy < 0 || ox >= dw || oy >= dh) continue;
      const int64_t kx = ox * sw / dw, ky = oy * sh / dh;
      const int64_t sx = mirrored ? sr.Left + sw - 1 - kx : sr.Left + kx;
      const int64_t sy = sr.Top + ky;
      if (sx < 0 || sy < 0 || sx >= src.Width() || sy >= src.Height()) continue;
      const uint16_t v = src.Pixel(static_cast<int32_t>(sx), static_cast<int32_t>(sy));
      if (keyed && v == 0) continue;
      dst.SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), v);
    }
  }
  return dst;
}

// Index of the first differing pixel, -1 when equal.
int64_t FirstDifference(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -2;
  for (size_t i = 0; i < a.Pixels().size(); ++i) {
    if (a.Pixels()[i] != b.Pixels()[i]) return static_cast<int64_t>(i);
  }
  return -1;
}

TEST(Surface, PixelAccessOutsideIsHarmless) {
  Surface s(3, 2);
  s.SetPixel(-1, 0, 7);
  s.SetPixel(3, 0, 7);
  s.SetPixel(0, 2, 7);
  s.SetPixel(2, 1, 9);
  EXPECT_EQ(s.Pixel(2, 1), 9);
  EXPECT_EQ(s.Pixel(-1, 0), 0);
  EXPECT_EQ(s.Pixel(0, -1), 0);
  EXPECT_EQ(s.Pixel(3, 1), 0);
  for (size_t i = 0; i + 1 < s.Pixels().size(); ++i) EXPECT_EQ(s.Pixels()[i], 0) << i;
  EXPECT_FALSE(Surface(0, 5).Valid());
  EXPECT_FALSE(Surface(-3, 5).Valid());
}

TEST(BltFast, KeyedSkipsBlackAndPlainCopiesIt) {
  const Surface src = Pattern(13, 3);  // odd width: the four-pixel steps and the tail
  Surface keyed = Filled(13, 3, 0xFFFF);
  EXPECT_EQ(BltFast(keyed, 0, 0, src, Rect{0, 0, 13, 3}), kBlitOk);
  Surface plain = Filled(13, 3, 0xFFFF);
  EXPECT_EQ(BltFast(plain, 0, 0, src, Rect{0, 0, 13, 3}, false), kBlitOk);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 13; ++x) {
      const uint16_t v = src.Pixel(x, y);
      EXPECT_EQ(keyed.Pixel(x, y), v == 0 ? 0xFFFF : v) << x << "," << y;
      EXPECT_EQ(plain.Pixel(x, y), v) << x << "," << y;
    }
  }
}

TEST(BltFast, SurfaceWithoutColourKeyCopiesBlack) {
  // Keying is the source surface's colour key: a surface with the key off
  // (as bitmaps are loaded) copies its black pixels.
  const Surface src = Pattern(8, 2, /*keyed=*/false);
  Surface dst = Filled(8, 2, 0xFFFF);
  BltFast(dst, 0, 0, src, Rect{0, 0, 8, 2}, true);
  EXPECT_EQ(FirstDifference(dst, src), -1);
}

TEST(BltFast, KeyedRowsOfEveryMix) {
  // Every mix of transparent and opaque pixels in a group of four, repeated
  // along rows of 13 (runs of eight, of four and single pixels), straight
  // and mirrored, at every alignment of the destination.
  for (int mask = 0; mask < 16; ++mask) {
    for (int offset = 0; offset < 8; ++offset) {
      Surface src(13, 1);
      src.SetColorKey(true);
      for (int i = 0; i < 13; ++i) src.SetPixel(i, 0, ((mask >> (i % 4)) & 1) ? static_cast<uint16_t>(0x100 + i) : 0);
      const Rect dr{offset, 0, offset + 13, 1};
      Surface dst = Filled(24, 1, 0x5555);
      BltFast(dst, offset, 0, src, Rect{0, 0, 13, 1});
      Surface want = Reference(Filled(24, 1, 0x5555), dr, src, Rect{0, 0, 13, 1}, true, false);
      EXPECT_EQ(FirstDifference(dst, want), -1) << "mask " << mask << " offset " << offset;
      dst = Filled(24, 1, 0x5555);
      BltMirrored(dst, dr, src, Rect{0, 0, 13, 1});
      want = Reference(Filled(24, 1, 0x5555), dr, src, Rect{0, 0, 13, 1}, true, true);
      EXPECT_EQ(FirstDifference(dst, want), -1) << "mirrored, mask " << mask << " offset " << offset;
    }
  }
}

struct ClipCase {
  const char* name;
  int32_t x, y;
  Rect src;
  int32_t expect;
};

TEST(BltFast, ClipsAtEveryEdge) {
  // 20x16 source onto a 32x24 destination.
  const ClipCase cases[] = {
      {"inside", 3, 4, {2, 2, 10, 9}, kBlitOk},
      {"left edge", -5, 4, {0, 0, 12, 8}, kBlitInvalidRect},
      {"top edge", 3, -6, {0, 0, 12, 8}, kBlitInvalidRect},
      {"right edge", 28, 4, {0, 0, 12, 8}, kBlitInvalidRect},
      {"bottom edge", 3, 20, {0, 0, 12, 8}, kBlitInvalidRect},
      {"left and top edges", -4, -3, {0, 0, 20, 16}, kBlitInvalidRect},
      {"source past all four sides", 2, 2, {-2, -2, 22, 18}, kBlitInvalidRect},
      {"source past its left", 5, 5, {-6, 0, 8, 8}, kBlitInvalidRect},
      {"source past its top", 5, 5, {0, -3, 8, 8}, kBlitInvalidRect},
      {"source past its right", 5, 5, {14, 0, 30, 8}, kBlitInvalidRect},
      {"source past its bottom", 5, 5, {0, 10, 8, 40}, kBlitInvalidRect},
      {"source and destination both cut", -3, 18, {-4, 8, 25, 20}, kBlitInvalidRect},
      {"entirely left", -40, 0, {0, 0, 20, 16}, kBlitNothingToDo},
      {"entirely below", 0, 24, {0, 0, 20, 16}, kBlitNothingToDo},
      {"source entirely outside", 0, 0, {20, 0, 30, 16}, kBlitNothingToDo},
      {"empty source rectangle", 0, 0, {5, 5, 5, 9}, kBlitNothingToDo},
      {"inverted source rectangle", 0, 0, {9, 5, 5, 9}, kBlitNothingToDo},
  };
  const Surface src = Pattern(20, 16);
  for (const ClipCase& c : cases) {
    Surface dst = Filled(32, 24, 0x1234);
    const int32_t result = BltFast(dst, c.x, c.y, src, c.src);
    const Rect dr{c.x, c.y, c.x + c.src.Width(), c.y + c.src.Height()};
    const Surface want = Reference(Filled(32, 24, 0x1234), dr, src, c.src, true, false);
    EXPECT_EQ(FirstDifference(dst, want), -1) << c.name;
    EXPECT_EQ(result, c.expect) << c.name;
  }
}

TEST(BltFast, ExtremeCoordinatesNeitherCrashNorDraw) {
  const Surface src = Pattern(8, 8);
  Surface dst = Filled(16, 16, 0x7777);
  const Surface before = dst;
  EXPECT_EQ(BltFast(dst, INT_MAX, 0, src, Rect{0, 0, 8, 8}), kBlitNothingToDo);
  EXPECT_EQ(BltFast(dst, INT_MIN, INT_MIN, src, Rect{0, 0, 8, 8}), kBlitNothingToDo);
  EXPECT_EQ(BltFast(dst, 0, 0, src, Rect{INT_MIN, INT_MIN, INT_MIN + 4, INT_MIN + 4}), kBlitNothingToDo);
  EXPECT_EQ(FirstDifference(dst, before), -1);
  // A huge source rectangle is cut down to the surface; its pixel 0 lands
  // 2^31 pixels right of INT_MIN, at 0.
  EXPECT_EQ(BltFast(dst, INT_MIN, INT_MIN, src, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}), kBlitInvalidRect);
  EXPECT_EQ(dst.Pixel(7, 7), src.Pixel(7, 7));
  EXPECT_EQ(dst.Pixel(8, 8), 0x7777);
  // Scale factors near 2^31 still map exactly.
  const Surface mid = dst;
  EXPECT_EQ(BltMirrored(dst, Rect{INT_MIN, 0, 16, 16}, src, Rect{0, 0, 8, 8}), kBlitInvalidRect);
  EXPECT_EQ(FirstDifference(dst, Reference(mid, Rect{INT_MIN, 0, 16, 16}, src, Rect{0, 0, 8, 8}, true, true)), -1);
  EXPECT_EQ(dst.Pixel(15, 2), src.Pixel(0, 1));
  EXPECT_EQ(BltStretched(dst, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, src, Rect{0, 0, 8, 8}), kBlitInvalidRect);
  EXPECT_EQ(FillRect(dst, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 3), kBlitInvalidRect);
  EXPECT_EQ(dst.Pixel(15, 15), 3);
}

TEST(BltFast, MissingSurface) {
  Surface none;
  Surface dst(4, 4);
  EXPECT_EQ(BltFast(dst, 0, 0, none, Rect{0, 0, 1, 1}), kBlitNoSurface);
  EXPECT_EQ(BltFast(none, 0, 0, dst, Rect{0, 0, 1, 1}), kBlitNoSurface);
  EXPECT_EQ(BltMirrored(none, Rect{0, 0, 1, 1}, dst, Rect{0, 0, 1, 1}), kBlitNoSurface);
  EXPECT_EQ(FillRect(none, Rect{0, 0, 1, 1}, 1), kBlitNoSurface);
}

TEST(BltFast, SameSurfaceOverlapReadsTheOriginal) {
  // Scrolling a surface within itself by one pixel each way.
  Surface s = Pattern(10, 6, /*keyed=*/false);
  const Surface original = s;
  BltFast(s, 1, 1, s, Rect{0, 0, 9, 5}, false);
  const Surface want = Reference(original, Rect{1, 1, 10, 6}, original, Rect{0, 0, 9, 5}, false, false);
  EXPECT_EQ(FirstDifference(s, want), -1);
}

TEST(BltMirrored, SpriteCutAtTheLeftEdge) {
  // A 64x64 sprite drawn mirrored with its left edge at x = -10: the 54
  // visible columns are the source's columns 0..53, right to left.
  const Surface sprite = Pattern(64, 64, true, 0);
  Surface dst = Filled(100, 80, 0x4321);
  EXPECT_EQ(BltMirrored(dst, Rect{-10, 5, 54, 69}, sprite, Rect{0, 0, 64, 64}), kBlitInvalidRect);
  for (int32_t y = 0; y < 64; ++y) {
    for (int32_t x = 0; x < 54; ++x) {
      ASSERT_EQ(dst.Pixel(x, 5 + y), sprite.Pixel(53 - x, y)) << x << "," << y;
    }
    ASSERT_EQ(dst.Pixel(54, 5 + y), 0x4321);
  }
  EXPECT_EQ(dst.Pixel(0, 4), 0x4321);
  EXPECT_EQ(dst.Pixel(0, 69), 0x4321);
}

TEST(BltMirrored, SpriteCutAtTheRightEdge) {
  // The same sprite sticking 10 pixels out on the right shows source
  // columns 10..63, still mirrored.
  const Surface sprite = Pattern(64, 64, true, 0);
  Surface dst = Filled(100, 64, 0);
  BltMirrored(dst, Rect{46, 0, 110, 64}, sprite, Rect{0, 0, 64, 64});
  for (int32_t x = 46; x < 100; ++x) ASSERT_EQ(dst.Pixel(x, 7), sprite.Pixel(63 - (x - 46), 7)) << x;
}

TEST(BltMirrored, KeyedAndScaled) {
  const Surface src = Pattern(8, 4);
  Surface dst = Filled(20, 12, 0x0F0F);
  EXPECT_EQ(BltMirrored(dst, Rect{2, 2, 18, 10}, src, Rect{0, 0, 8, 4}), kBlitOk);
  const Surface want = Reference(Filled(20, 12, 0x0F0F), Rect{2, 2, 18, 10}, src, Rect{0, 0, 8, 4}, true, true);
  EXPECT_EQ(FirstDifference(dst, want), -1);
  // Doubling, right to left: destination columns 6 and 7 both show source column 5.
  EXPECT_EQ(dst.Pixel(6, 2), src.Pixel(5, 0));
  EXPECT_EQ(dst.Pixel(7, 3), src.Pixel(5, 0));
  EXPECT_NE(src.Pixel(5, 0), 0);
}

TEST(BltStretched, ShrinksAndGrowsByNearestPixel) {
  const Surface src = Pattern(6, 6, false);
  Surface dst = Filled(3, 3, 0);
  EXPECT_EQ(BltStretched(dst, Rect{0, 0, 3, 3}, src, Rect{0, 0, 6, 6}, false), kBlitOk);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(dst.Pixel(x, y), src.Pixel(2 * x, 2 * y));
  }
}

// Random rectangles, many of them partly or wholly outside either surface,
// against the reference model. Any read or write out of range would stop
// the address sanitizer.
TEST(Blits, RandomRectanglesMatchTheReference) {
  std::mt19937 rng(12345);
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const Surface src = Pattern(23, 17);
  for (int i = 0; i < 3000; ++i) {
    const int kind = i % 3;
    Rect sr{coord(-30, 30), coord(-25, 25), 0, 0};
    sr.Right = sr.Left + coord(-2, 40);
    sr.Bottom = sr.Top + coord(-2, 30);
    Rect dr{coord(-40, 40), coord(-30, 30), 0, 0};
    if (kind == 0) {
      dr.Right = dr.Left + sr.Width();
      dr.Bottom = dr.Top + sr.Height();
    } else {
      dr.Right = dr.Left + coord(-2, 50);
      dr.Bottom = dr.Top + coord(-2, 40);
    }
    const bool keyed = coord(0, 1) == 1;
    Surface dst = Filled(29, 21, 0xABCD);
    Surface want;
    int32_t result;
    if (kind == 0) {
      result = BltFast(dst, dr.Left, dr.Top, src, sr, keyed);
      want = Reference(Filled(29, 21, 0xABCD), dr, src, sr, keyed, false);
    } else if (kind == 1) {
      result = BltMirrored(dst, dr, src, sr);
      want = Reference(Filled(29, 21, 0xABCD), dr, src, sr, true, true);
    } else {
      result = BltStretched(dst, dr, src, sr, keyed);
      want = Reference(Filled(29, 21, 0xABCD), dr, src, sr, keyed, false);
    }
    ASSERT_EQ(FirstDifference(dst, want), -1)
        << "case " << i << " kind " << kind << " src " << sr.Left << "," << sr.Top << "," << sr.Right << ","
        << sr.Bottom << " dst " << dr.Left << "," << dr.Top << "," << dr.Right << "," << dr.Bottom;
    ASSERT_GE(result, kBlitOk);
    ASSERT_LE(result, kBlitInvalidRect);
  }
}

// Sheets wider than several of the widest vectors, drawn by every form of
// the keyed copy the processor runs: random sheets (key scattered thinly,
// half and half, nearly all key, or in runs as drawn art has), source
// rectangles partly off the sheet, destinations cut by every edge of the
// screen, straight, mirrored at the same size and mirrored scaled.
TEST(Blits, EveryKeyedCopyFormMatchesTheReference) {
  struct Restore {
    CopyKernel was = ActiveCopyKernel();
    ~Restore() { UseCopyKernel(was); }
  } restore;
  std::mt19937 rng(4242);
  auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (CopyKernel k : {CopyKernel::kScalar, CopyKernel::kSse2, CopyKernel::kAvx2, CopyKernel::kAvx512}) {
    if (!UseCopyKernel(k)) continue;
    for (int i = 0; i < 400; ++i) {
      Surface src(coord(1, 150), coord(1, 20));
      src.SetColorKey(true);
      const int kind = i % 4;
      static const int kKeyPercent[] = {5, 50, 95};
      bool key = false;
      int run = 0;
      for (int32_t y = 0; y < src.Height(); ++y) {
        for (int32_t x = 0; x < src.Width(); ++x) {
          if (kind < 3) {
            key = coord(0, 99) < kKeyPercent[kind];
          } else if (run-- == 0) {
            key = !key;
            run = coord(0, 40);
          }
          src.SetPixel(x, y, key ? 0 : static_cast<uint16_t>(coord(1, 0xFFFF)));
        }
      }
      Rect sr{coord(-20, src.Width() - 1), coord(-5, src.Height() - 1), 0, 0};
      sr.Right = sr.Left + coord(1, 170);
      sr.Bottom = sr.Top + coord(1, 25);
      Rect dr{coord(-100, 150), coord(-10, 25), 0, 0};
      const bool mirrored = coord(0, 2) != 0;
      const bool same_size = !mirrored || coord(0, 3) != 0;
      dr.Right = dr.Left + (same_size ? sr.Width() : coord(1, 170));
      dr.Bottom = dr.Top + (same_size ? sr.Height() : coord(1, 25));
      Surface dst(160, 30);
      for (uint16_t& v : dst.Pixels()) v = static_cast<uint16_t>(coord(0, 0xFFFF));
      const Surface want = Reference(dst, dr, src, sr, true, mirrored);
      if (mirrored) BltMirrored(dst, dr, src, sr);
      else BltFast(dst, dr.Left, dr.Top, src, sr);
      ASSERT_EQ(FirstDifference(dst, want), -1)
          << CopyKernelName(k) << " case " << i << " sheet " << src.Width() << "x" << src.Height() << " src "
          << sr.Left << "," << sr.Top << "," << sr.Right << "," << sr.Bottom << " dst " << dr.Left << "," << dr.Top
          << "," << dr.Right << "," << dr.Bottom << (mirrored ? " mirrored" : "");
    }
  }
}

TEST(FillRect, ClipsAndReports) {
  Surface s = Filled(10, 8, 1);
  EXPECT_EQ(FillRect(s, Rect{2, 3, 5, 6}, 9), kBlitOk);
  EXPECT_EQ(s.Pixel(2, 3), 9);
  EXPECT_EQ(s.Pixel(4, 5), 9);
  EXPECT_EQ(s.Pixel(5, 5), 1);
  EXPECT_EQ(s.Pixel(4, 6), 1);
  EXPECT_EQ(FillRect(s, Rect{-5, -5, 2, 1}, 7), kBlitInvalidRect);
  EXPECT_EQ(s.Pixel(0, 0), 7);
  EXPECT_EQ(s.Pixel(1, 0), 7);
  EXPECT_EQ(s.Pixel(2, 0), 1);
  EXPECT_EQ(FillRect(s, Rect{8, 6, 50, 50}, 4), kBlitInvalidRect);
  EXPECT_EQ(s.Pixel(9, 7), 4);
  EXPECT_EQ(FillRect(s, Rect{10, 0, 20, 5}, 4), kBlitNothingToDo);
  EXPECT_EQ(FillRect(s, Rect{3, 3, 3, 5}, 4), kBlitNothingToDo);
}

TEST(Scaled, NearestPixelAndKeepsTheKey) {
  Surface src(2, 2);
  src.SetColorKey(true);
  src.SetPixel(0, 0, 1);
  src.SetPixel(1, 0, 2);
  src.SetPixel(0, 1, 0);
  src.SetPixel(1, 1, 4);
  const Surface big = Scaled(src, 4, 6);
  ASSERT_EQ(big.Width(), 4);
  ASSERT_EQ(big.Height(), 6);
  EXPECT_TRUE(big.ColorKey());
  const uint16_t want[6][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {1, 1, 2, 2}, {0, 0, 4, 4}, {0, 0, 4, 4}, {0, 0, 4, 4}};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(big.Pixel(x, y), want[y][x]) << x << "," << y;
  }
  EXPECT_FALSE(Scaled(src, 0, 3).Valid());
  EXPECT_FALSE(Scaled(Surface(), 3, 3).Valid());
}

}  // namespace
}  // namespace platform
