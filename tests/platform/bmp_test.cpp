/*
 * Tests the BMP decoder and the 24-bit encoder by building files byte by byte with BmpSpec and
 * Build, decoding them into a Surface of 16-bit pixels, and comparing every pixel, top row first,
 * through ExpectPixels. Build writes the 14-byte file header, an info header of the chosen size,
 * optional masks and palette, then the pixel offset and the padded rows. Because every field sits
 * at a fixed offset, the refusal cases damage a good file by overwriting one field with Put16 or
 * Put32. Failed decodes must report a message and leave the output surface as it was, and an
 * encode followed by a decode must give back every pixel.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/bmp.h"
#include "platform/display.h"

namespace platform {
namespace {

// Writes the low 16 bits of v, little-endian, at offset at; s[] does not grow the string, so the
// caller must have made room already.
void Put16(std::string& s, size_t at, uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
// Writes 32 bits little-endian as two halves, low half first; for example 0x12345678 becomes the
// bytes 78 56 34 12.
void Put32(std::string& s, size_t at, uint32_t v) {
  Put16(s, at, v & 0xFFFF);
  Put16(s, at + 2, v >> 16);
}

// Builds a BMP file: headers, palette (0xRRGGBB entries), colour masks, then
// the given rows in file order, each padded to four bytes.
struct BmpSpec {
  int32_t width = 1;
  int32_t height = 1;  // negative: rows run top-down
  uint16_t bits = 24;
  // BMP compression code: 0 is plain and 3 is BI_BITFIELDS. It is written only when the header is
  // not the 12-byte core one.
  uint32_t compression = 0;
  // 12 selects the core header, with 16-bit width and height and 3-byte palette entries. Any other
  // size gets the 32-bit layout.
  uint32_t header_size = 40;
  // Written at offset 46. The tests set it when the palette is shorter than the depth allows.
  uint32_t colours_used = 0;
  std::vector<uint32_t> palette;
  std::vector<uint32_t> masks;  // BI_BITFIELDS
  // Rows are unpadded here; Build pads each one to a multiple of four bytes.
  std::vector<std::string> rows;
};

std::string Build(const BmpSpec& b) {
  // The buffer starts zero-filled, so every field Build does not write, such as the image size or
  // resolution, reads as zero.
  std::string f(14 + b.header_size, '\0');
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 14, b.header_size);
  // Core header layout: width at 18, height at 20, planes at 22 and depth at 24, each 16 bits.
  if (b.header_size == 12) {
    Put16(f, 18, static_cast<uint32_t>(b.width));
    Put16(f, 20, static_cast<uint32_t>(b.height));
    Put16(f, 22, 1);
    Put16(f, 24, b.bits);
  } else {
    // Wider header layout: width at 18, height at 22, planes at 26, depth at 28, compression at 30
    // and colours used at 46.
    Put32(f, 18, static_cast<uint32_t>(b.width));
    Put32(f, 22, static_cast<uint32_t>(b.height));
    Put16(f, 26, 1);
    Put16(f, 28, b.bits);
    Put32(f, 30, b.compression);
    Put32(f, 46, b.colours_used);
  }
  if (!b.masks.empty()) {
    // A 40-byte header ends at offset 54, so 12 bytes are appended to hold the masks there. A
    // 108-byte header already spans offset 54, so its masks are written inside it.
    if (b.header_size == 40) f.resize(f.size() + 12);
    for (size_t i = 0; i < b.masks.size(); ++i) Put32(f, 54 + 4 * i, b.masks[i]);
  }
  // Each palette entry is stored as blue, green, red, plus a zero fourth byte except in the core
  // header.
  for (uint32_t c : b.palette) {
    f += static_cast<char>(c & 0xFF);
    f += static_cast<char>((c >> 8) & 0xFF);
    f += static_cast<char>((c >> 16) & 0xFF);
    if (b.header_size != 12) f += '\0';
  }
  // The pixel offset is fixed only after the headers, masks and palette are in place, so the rows
  // begin right behind them.
  Put32(f, 10, static_cast<uint32_t>(f.size()));
  // row is taken by value so the padding does not touch the spec. For example, a 9-byte row of
  // three 24-bit pixels gains three zeros and becomes 12 bytes.
  for (std::string row : b.rows) {
    while (row.size() % 4) row += '\0';
    f += row;
  }
  // The file size at offset 2 is written last, over the whole file.
  Put32(f, 2, static_cast<uint32_t>(f.size()));
  return f;
}

// Stores each integer's low 8 bits as one raw byte, so 255 becomes the byte 0xFF.
std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int c : v) s += static_cast<char>(c);
  return s;
}

// Expected pixels, top row first.
void ExpectPixels(const Surface& s, const std::vector<std::vector<uint16_t>>& rows) {
  // These ASSERTs return from this helper only, but they stop the pixel comparison whenever the
  // sizes already differ.
  ASSERT_EQ(s.Height(), static_cast<int32_t>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    ASSERT_EQ(s.Width(), static_cast<int32_t>(rows[y].size()));
    for (size_t x = 0; x < rows[y].size(); ++x) {
      EXPECT_EQ(s.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y)), rows[y][x]) << x << "," << y;
    }
  }
}

// EXPECT_TRUE records a failed decode and still returns the surface, so the pixel comparison that
// follows shows what came out.
Surface Decode(const std::string& file) {
  Surface s;
  std::string error;
  EXPECT_TRUE(DecodeBmp(file, s, &error)) << error;
  return s;
}

// Expectations are built with Rgb565, so they follow the display's own 16-bit packing.
const uint16_t kRed = Rgb565(255, 0, 0), kGreen = Rgb565(0, 255, 0), kBlue = Rgb565(0, 0, 255);
const uint16_t kWhite = 0xFFFF;

TEST(DecodeBmp, OneBitBottomUp) {
  BmpSpec b;
  b.width = 10;
  b.height = 2;
  b.bits = 1;
  b.palette = {0x000000, 0xFF8000};
  // The most significant bit is the leftmost pixel. 0x80,0x40 sets pixels 0 and 9 (the bottom
  // row), while 0x55,0xC0 gives 0101010111 (the top row).
  b.rows = {Bytes({0x80, 0x40}), Bytes({0x55, 0xC0})};  // bottom row first
  const uint16_t o = Rgb565(0xFF, 0x80, 0x00);
  ExpectPixels(Decode(Build(b)), {{0, o, 0, o, 0, o, 0, o, o, o}, {o, 0, 0, 0, 0, 0, 0, 0, 0, o}});
}

TEST(DecodeBmp, FourBitTopDownWithShortPalette) {
  BmpSpec b;
  b.width = 3;
  // A negative height makes the first file row the top row.
  b.height = -2;
  b.bits = 4;
  // Tells the decoder the palette holds three entries rather than the sixteen four bits could
  // index.
  b.colours_used = 3;
  b.palette = {0x0000FF, 0x00FF00, 0xFF0000};
  // An index past the palette reads as black rather than out of range.
  b.rows = {Bytes({0x01, 0x20}), Bytes({0x2F, 0x00})};
  ExpectPixels(Decode(Build(b)), {{kBlue, kGreen, kRed}, {kRed, 0, kBlue}});
}

TEST(DecodeBmp, EightBitFullPalette) {
  BmpSpec b;
  b.width = 5;
  b.height = 1;
  b.bits = 8;
  // A grey ramp: entry i has red, green and blue all equal to i.
  for (uint32_t i = 0; i < 256; ++i) b.palette.push_back(i * 0x010101);
  b.rows = {Bytes({0, 8, 128, 255, 1})};
  ExpectPixels(Decode(Build(b)), {{0, Rgb565(8, 8, 8), Rgb565(128, 128, 128), kWhite, Rgb565(1, 1, 1)}});
}

TEST(DecodeBmp, SixteenBitLayouts) {
  // 5-5-5 (the plain 16-bit layout): white, red, a half green.
  BmpSpec b;
  b.width = 3;
  b.bits = 16;
  b.rows = {Bytes({0xFF, 0x7F, 0x00, 0x7C, 0x00, 0x02})};  // 0x7FFF 0x7C00 0x0200
  // The third pixel's green field is (0x0200 >> 5) & 31 = 16 of 31. The expected 132 equals (16 <<
  // 3) | (16 >> 2).
  ExpectPixels(Decode(Build(b)), {{kWhite, kRed, Rgb565(0, 132, 0)}});

  // 5-6-5 through BI_BITFIELDS masks after a 40-byte header: copied as is.
  b.compression = 3;
  // Red, green and blue masks in that order, placed after the 40-byte header by Build.
  b.masks = {0xF800, 0x07E0, 0x001F};
  b.rows = {Bytes({0x34, 0x12, 0x1F, 0x00, 0xE0, 0x07})};
  ExpectPixels(Decode(Build(b)), {{0x1234, kBlue, kGreen}});

  // The same masks inside a version 4 header.
  b.header_size = 108;
  ExpectPixels(Decode(Build(b)), {{0x1234, kBlue, kGreen}});
}

TEST(DecodeBmp, TwentyFourBitBothDirections) {
  BmpSpec b;
  b.width = 3;
  b.height = 2;
  b.bits = 24;
  // File rows hold blue, green, red bytes.
  b.rows = {Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0}), Bytes({255, 255, 255, 0, 0, 0, 10, 20, 30})};
  const std::vector<std::vector<uint16_t>> first = {{kRed, kGreen, kBlue}};
  const std::vector<std::vector<uint16_t>> second = {{kWhite, 0, Rgb565(30, 20, 10)}};
  // The height is positive, so the rows are stored bottom-up and the second file row is the top.
  // Its last pixel, 10,20,30 as B,G,R, is Rgb565(30,20,10).
  ExpectPixels(Decode(Build(b)), {second[0], first[0]});
  // Changing only the sign of the height reverses the order the rows are read back in.
  b.height = -2;
  ExpectPixels(Decode(Build(b)), {first[0], second[0]});
}

TEST(DecodeBmp, ThirtyTwoBitAndCoreHeader) {
  BmpSpec b;
  b.width = 2;
  b.bits = 32;
  b.rows = {Bytes({0, 0, 255, 0, 255, 0, 0, 99})};  // B G R X
  // The fourth byte is unused, so the 99 in the second pixel leaves its blue unchanged.
  ExpectPixels(Decode(Build(b)), {{kRed, kBlue}});

  b.compression = 3;
  b.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};  // R G B X in that order
  // Read as little-endian words, the pixels are 0x00FF0000 and 0x630000FF: blue, then red, with
  // the 99 outside every mask.
  ExpectPixels(Decode(Build(b)), {{kBlue, kRed}});

  // The old 12-byte header with 3-byte palette entries.
  BmpSpec core;
  core.header_size = 12;
  core.width = 2;
  core.bits = 8;
  core.palette = {0x00FF00, 0xFFFFFF};
  // Index 1 is white and index 0 is green, so the pixels read white, then green.
  core.rows = {Bytes({1, 0})};
  ExpectPixels(Decode(Build(core)), {{kWhite, kGreen}});
}

TEST(DecodeBmp, LastRowWithoutPaddingIsAccepted) {
  BmpSpec b;
  b.width = 1;
  b.height = 2;
  b.rows = {Bytes({0, 0, 255}), Bytes({255, 0, 0})};
  std::string f = Build(b);
  f.resize(f.size() - 1);  // the last row's padding byte
  // Bottom-up again: the second file row, 255,0,0 as B,G,R, is the blue top pixel.
  ExpectPixels(Decode(f), {{kBlue}, {kRed}});
}

TEST(DecodeBmp, RefusesBrokenFilesWithAMessage) {
  BmpSpec base;
  base.width = 4;
  base.height = 4;
  // Four rows of 12 bytes each: four 3-byte pixels, which is already a multiple of four.
  base.rows.assign(4, std::string(12, '\x40'));
  const std::string good = Build(base);
  BmpSpec pal = base;
  pal.bits = 8;
  pal.palette.assign(256, 0x123456);
  // 8-bit rows of four one-byte pixels, all index 1.
  pal.rows.assign(4, std::string(4, '\x01'));
  const std::string good8 = Build(pal);

  struct Case {
    const char* name;
    std::function<std::string()> make;
  };
  // Offsets used: 10 pixel offset, 14 header size, 18 width, 22 height, 28 depth, 30 compression.
  // good8's palette runs from 54 to 54 + 1024, so a cut at 154 falls inside it.
  const Case cases[] = {
      {"empty", [] { return std::string(); }},
      {"signature only", [] { return std::string("BM"); }},
      {"wrong signature", [&] { std::string f = good; f[0] = 'X'; return f; }},
      {"file header cut", [&] { return good.substr(0, 16); }},
      {"info header cut", [&] { return good.substr(0, 40); }},
      {"unknown header size", [&] { std::string f = good; Put32(f, 14, 20); return f; }},
      {"header size past the end", [&] { std::string f = good; Put32(f, 14, 0xFFFFFFF0u); return f; }},
      {"zero width", [&] { std::string f = good; Put32(f, 18, 0); return f; }},
      {"negative width", [&] { std::string f = good; Put32(f, 18, static_cast<uint32_t>(-4)); return f; }},
      {"zero height", [&] { std::string f = good; Put32(f, 22, 0); return f; }},
      {"width too large", [&] { std::string f = good; Put32(f, 18, 16385); return f; }},
      {"height too large", [&] { std::string f = good; Put32(f, 22, 0x7FFFFFFF); return f; }},
      {"most negative height", [&] { std::string f = good; Put32(f, 22, 0x80000000u); return f; }},
      {"largest size, tiny file", [&] { std::string f = good8; Put32(f, 18, 16384); Put32(f, 22, 16384); return f; }},
      {"odd depth", [&] { std::string f = good; Put16(f, 28, 7); return f; }},
      {"zero depth", [&] { std::string f = good; Put16(f, 28, 0); return f; }},
      {"run-length compressed", [&] { std::string f = good8; Put32(f, 30, 1); return f; }},
      {"PNG inside", [&] { std::string f = good; Put32(f, 30, 5); return f; }},
      {"bit fields on 24 bits", [&] { std::string f = good; Put32(f, 30, 3); return f; }},
      {"pixels cut short", [&] { return good.substr(0, good.size() - 4); }},
      {"pixel offset past the end", [&] { std::string f = good; Put32(f, 10, 0xFFFFFFF0u); return f; }},
      {"pixel offset inside the header", [&] { std::string f = good; Put32(f, 10, 20); return f; }},
      {"palette cut short", [&] { return good8.substr(0, 54 + 100); }},
      {"zero colour mask",
       [&] {
         BmpSpec b = base;
         b.bits = 16;
         b.compression = 3;
         b.masks = {0xF800, 0, 0x001F};
         b.rows.assign(4, std::string(8, '\0'));
         return Build(b);
       }},
      {"scattered colour mask",
       [&] {
         BmpSpec b = base;
         b.bits = 16;
         b.compression = 3;
         b.masks = {0xF801, 0x07E0, 0x001E};
         b.rows.assign(4, std::string(8, '\0'));
         return Build(b);
       }},
      {"16-bit mask wider than the pixel",
       [&] {
         BmpSpec b = base;
         b.bits = 16;
         b.compression = 3;
         // These masks use bits above 15, which a 16-bit pixel cannot hold.
         b.masks = {0xFF0000, 0xFF00, 0xFF};
         b.rows.assign(4, std::string(8, '\0'));
         return Build(b);
       }},
      {"masks missing",
       [&] {
         // The header claims 16-bit bit fields, but the cut at 60 leaves only 6 of the 12 mask
         // bytes.
         std::string f = good;
         Put16(f, 28, 16);
         Put32(f, 30, 3);
         return f.substr(0, 60);
       }},
  };
  // Each case gets a fresh 2x2 surface with one marked pixel, so the checks can see that its size
  // and content survive a refusal. The second decode repeats the case with no error string.
  for (const Case& c : cases) {
    Surface out(2, 2);
    out.SetPixel(0, 0, 77);
    std::string error;
    EXPECT_FALSE(DecodeBmp(c.make(), out, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(out.Width(), 2) << c.name << ": the output was changed";
    EXPECT_EQ(out.Pixel(0, 0), 77) << c.name;
    EXPECT_FALSE(DecodeBmp(c.make(), out, nullptr)) << c.name;
  }
}

TEST(DecodeBmp, EveryTruncationOfAGoodFileIsRefused) {
  BmpSpec b;
  b.width = 3;
  b.height = 3;
  b.bits = 8;
  b.palette.assign(16, 0xFFFFFF);
  b.colours_used = 16;
  b.rows.assign(3, std::string(3, '\x05'));
  const std::string f = Build(b);
  Surface out;
  // The whole file decodes, so each refusal below comes from the cut alone.
  ASSERT_TRUE(DecodeBmp(f, out, nullptr));
  // Up to the last row's padding, every shorter file lacks something.
  for (size_t n = 0; n + 1 < f.size(); ++n) {
    std::string error;
    // Cuts run from 0 to size-2 bytes. A cut at size-1 only drops the last row's padding byte,
    // which is accepted.
    EXPECT_FALSE(DecodeBmp(std::string_view(f).substr(0, n), out, &error)) << n;
  }
}

TEST(EncodeBmp24, HeaderAndBottomUpRows) {
  Surface s(1, 2);
  s.SetPixel(0, 0, kWhite);
  s.SetPixel(0, 1, kRed);
  std::string f;
  ASSERT_TRUE(EncodeBmp24(s, f));
  // A 54-byte header plus two rows, each one 3-byte pixel padded to 4.
  ASSERT_EQ(f.size(), 54u + 2 * 4);
  EXPECT_EQ(f.substr(0, 2), "BM");
  // Byte 10 holds the pixel offset, 54, and byte 28 the depth, 24.
  EXPECT_EQ(static_cast<uint8_t>(f[10]), 54);
  EXPECT_EQ(static_cast<uint8_t>(f[28]), 24);
  // The bottom row comes first: red as blue, green, red bytes.
  EXPECT_EQ(f.substr(54, 4), Bytes({0, 0, 255, 0}));
  EXPECT_EQ(f.substr(58, 4), Bytes({255, 255, 255, 0}));

  // An empty surface is refused.
  EXPECT_FALSE(EncodeBmp24(Surface(), f));
}

TEST(EncodeBmp24, RoundTripsEveryColour) {
  // The fixed seed gives the same pixels on every run.
  std::mt19937 rng(7);
  // Rows of 3*w bytes need 1, 2, 3 or 0 padding bytes for w = 1 to 4, so every padding case is
  // covered.
  for (int w = 1; w <= 6; ++w) {
    Surface s(w, 3);
    for (uint16_t& p : s.Pixels()) p = static_cast<uint16_t>(rng());
    // White and black are placed at opposite corners, so both extremes are always present.
    s.SetPixel(0, 0, 0xFFFF);
    s.SetPixel(w - 1, 2, 0);
    std::string f;
    ASSERT_TRUE(EncodeBmp24(s, f));
    Surface back;
    std::string error;
    ASSERT_TRUE(DecodeBmp(f, back, &error)) << error;
    EXPECT_EQ(back.Pixels(), s.Pixels()) << "width " << w;
  }
}

}  // namespace
}  // namespace platform
