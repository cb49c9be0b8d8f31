// The text form of a map: exact output, lossless round trips, and the
// reader's refusals with the line they name.
#include <gtest/gtest.h>

#include "world/map_test_util.h"
#include "world/map_text.h"

namespace {

using maptest::Blank;
using world::MapData;
using world::MapFromText;
using world::MapToText;

// The sample uses each part of the form: a "." cell, slot:tile codes, clip and item statuses, a
// texture name ending in an escaped space, and info texts with %-escapes, including an empty one.
const char kSample[] =
    "qvk-map 1\n"
    "size 4 2\n"
    "colour 0.3 0.84 1\n"
    "texture 0 \\default\\grass.bmp\n"
    "texture 253 \\default\\my tiles.bmp%20\n"
    "layer back\n"
    "0:1 0:1 253:249 .\n"
    ". . . .\n"
    "layer middle\n"
    ". . . .\n"
    ". 0:0 . .\n"
    "layer front\n"
    ". . . .\n"
    ". . . 0:12\n"
    "layer clip\n"
    "2 2 4 .\n"
    ". 1 3 5\n"
    "layer item\n"
    ". 1 . .\n"
    "5 . . 2\n"
    "info 1 0 pulvik\n"
    "info 0 1\n"
    "info 3 1 %20start,default\\level2.qgm:door%25%0A\n";

TEST(MapText, SampleReadsAsWritten) {
  MapData m;
  std::string error;
  // ASSERT stops the test on a failed read, before the grids below are indexed.
  ASSERT_TRUE(MapFromText(kSample, m, &error)) << error;
  EXPECT_EQ(m.x_max, 3);
  EXPECT_EQ(m.y_max, 1);
  EXPECT_EQ(m.G, 0.84);
  EXPECT_EQ(m.textures, (std::vector<world::TextureEntry>{{0, "\\default\\grass.bmp"},
                                                          {253, "\\default\\my tiles.bmp "}}));
  // "0:1" reads as 0 * 1000 + 1 = 1 and "253:249" as 253249, while each "." in a tile layer
  // becomes 254000.
  EXPECT_EQ(m.back, (std::vector<int32_t>{1, 1, 253249, 254000, 254000, 254000, 254000, 254000}));
  EXPECT_EQ(m.middle[m.Index(1, 1)], 0);
  EXPECT_EQ(m.front[m.Index(3, 1)], 12);
  // In the clip and item layers a "." stands for 0.
  EXPECT_EQ(m.clip, (std::vector<int16_t>{2, 2, 4, 0, 0, 1, 3, 5}));
  EXPECT_EQ(m.item, (std::vector<int16_t>{0, 1, 0, 0, 5, 0, 0, 2}));
  // The item grid is non-zero at (1, 0), (0, 1) and (3, 1) in row order, and the texts follow that
  // order. "info 0 1" with no text gives "", and %20, %25 and %0A give a space, '%' and a newline.
  EXPECT_EQ(m.item_texts, (std::vector<std::string>{"pulvik", "", " start,default\\level2.qgm:door%\n"}));
  // The sample is in the form's own spelling, so it comes back unchanged.
  EXPECT_EQ(MapToText(m), kSample);
}

TEST(MapText, EscapesOnlyWhatAPlainLineCannotHold) {
  EXPECT_EQ(world::EscapeMapText("plain text, with: marks"), "plain text, with: marks");
  // Spaces at either end are escaped but spaces inside are not, and so are '%', control bytes,
  // 0x7F and bytes above it, always with uppercase hex.
  EXPECT_EQ(world::EscapeMapText(" a%b\x01\x7f\xe9 "), "%20a%25b%01%7F%E9%20");
  EXPECT_EQ(world::EscapeMapText(" "), "%20");
  std::string out;
  // The reader also takes lowercase hex digits.
  EXPECT_TRUE(world::UnescapeMapText("%20a%25b%01%7f%E9%20", out));
  EXPECT_EQ(out, " a%b\x01\x7f\xe9 ");
  // A '%' needs exactly two hex digits after it, so a cut-off or non-hex escape fails.
  EXPECT_FALSE(world::UnescapeMapText("100%", out));
  EXPECT_FALSE(world::UnescapeMapText("%4", out));
  EXPECT_FALSE(world::UnescapeMapText("%G1", out));
}

TEST(MapText, RoundTripIsLossless) {
  // The sizes run from a single cell to 500 columns; a size line of 501 is refused in the cases
  // below.
  for (auto [columns, rows, seed] : {std::tuple{1, 1, 11u}, {9, 4, 12u}, {500, 2, 13u}, {60, 45, 14u}}) {
    MapData m = maptest::Varied(columns, rows, seed);
    // 0.1 + 0.2 is not 0.3 in binary, so the writer must print enough digits for the reader to get
    // the same double back.
    m.R = 0.1 + 0.2;  // not a short decimal: must still come back exactly
    // An empty texture name, and a second entry for slot 3 with edge spaces, high bytes and '%'.
    // The comparison below shows both entries survive in order.
    m.textures.push_back({7, ""});
    m.textures.push_back({3, " \xe9t\xe9% "});
    const std::string text = MapToText(m);
    MapData back;
    std::string error;
    ASSERT_TRUE(MapFromText(text, back, &error)) << error;
    EXPECT_EQ(back, m) << columns << "x" << rows;
    // Writing the read map again must give the same bytes.
    EXPECT_EQ(MapToText(back), text);
  }
}

// CR LF endings, '#' lines, blank lines, trailing spaces and extra spaces between cells are all
// skipped.
TEST(MapText, IgnoresCommentsBlankLinesAndLineEndings) {
  std::string text =
      "# a hand-made map\r\n\r\nqvk-map 1\r\nsize 2 1\r\ncolour 1 1 1   \r\n"
      "layer back\r\n# comments inside a layer too\r\n  0:3   0:4\r\nlayer middle\r\n. .\r\n"
      "layer front\r\n. .\r\nlayer clip\r\n2 .\r\nlayer item\r\n. 4\r\ninfo 1 0 redshroom\r\n";
  MapData m;
  std::string error;
  ASSERT_TRUE(MapFromText(text, m, &error)) << error;
  EXPECT_EQ(m.back, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(m.item_texts, std::vector<std::string>{"redshroom"});
}

TEST(MapText, RefusesMalformedText) {
  const std::string head = "qvk-map 1\nsize 2 1\ncolour 0 0 0\n";
  const std::string layers =
      "layer back\n. .\nlayer middle\n. .\nlayer front\n. .\nlayer clip\n. .\nlayer item\n. 1\n";
  struct Case {
    std::string text;
    std::string error_part;
  };
  // head.substr(10) drops "qvk-map 1\n". layers.substr(15) drops "layer back\n. .\n".
  // layers.substr(0, 63) ends just before "layer item". Cutting the last two characters turns the
  // final row into ". 7".
  const Case cases[] = {
      {"", "empty"},
      {"size 2 1\n", "line 1"},
      {"qvk-map 2\n" + head.substr(10) + layers + "info 1 0 x\n", "version"},
      {head + layers, "no 'info' line"},
      {head + layers + "info 1 0 a\ninfo 1 0 b\n", "line 15: a second item text"},
      {head + layers + "info 0 0 a\ninfo 1 0 b\n", "has an item text but no item"},
      {head + layers + "info 2 0 a\n", "line 14: cell (2, 0) is outside"},
      {head + layers + "info 1 0 a|b\n", "line 14"},
      {head + layers + "info 1 0 50%\n", "line 14"},
      {head + "texture 2 \\default\\a?.bmp\n" + layers + "info 1 0 x\n", "line 4"},
      {head + "texture 254 \\default\\a.bmp\n" + layers + "info 1 0 x\n", "line 4"},
      {head + "frobnicate\n" + layers + "info 1 0 x\n", "line 4: unknown line"},
      {"qvk-map 1\nlayer back\n", "line 2: the size line must come before"},
      {"qvk-map 1\nsize 501 1\n", "line 2"},
      {"qvk-map 1\nsize 0 1\n", "line 2"},
      {"qvk-map 1\nsize 2\n", "line 2"},
      {"qvk-map 1\nsize 2 1\ncolour 0 0\n", "line 3"},
      {"qvk-map 1\nsize 2 1\ncolour 0 0 red\n", "line 3"},
      {head + "layer back\n. . .\n", "line 5: the row has more than 2 cells"},
      {head + "layer back\n.\n", "line 5: the row has 1 cells"},
      {head + "layer back\n. 0:250\n" + layers.substr(15) + "info 1 0 x\n", "(1, 0) of the back layer"},
      {head + "layer back\n. x\n", "line 5: cell 1 'x'"},
      {head + "layer back\n", "the back layer ends after 0 rows"},
      {head + "layer back\n. .\n" + layers + "info 1 0 x\n", "a second back layer"},
      {head + "layer sky\n", "unknown layer"},
      {head + layers.substr(0, 63) + "info 1 0 x\n", "no item layer"},
      {"qvk-map 1\nsize 2 1\n" + layers + "info 1 0 x\n", "no colour line"},
      {head + layers.substr(0, layers.size() - 2) + "7\ninfo 1 0 x\n", "item status 7"},
  };
  // Each case must fail, and its message must contain the expected part, often the line number.
  for (const Case& c : cases) {
    MapData m;
    std::string error;
    EXPECT_FALSE(MapFromText(c.text, m, &error)) << c.text;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << "error: " << error << "\ntext:\n" << c.text;
  }
  MapData m;
  std::string error;
  // The unchanged head and layers plus one info line are accepted, so each refusal above comes
  // from its own change.
  EXPECT_TRUE(MapFromText(head + layers + "info 1 0 x\n", m, &error)) << error;
}

}  // namespace
