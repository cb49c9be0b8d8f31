// The .qgm byte code: the writer's exact layout, what the reader accepts and
// refuses, and round trips.
#include <gtest/gtest.h>

#include "world/map_codec.h"
#include "world/map_test_util.h"

namespace {

using maptest::Blank;
using maptest::Bytes;
using maptest::Header;
using world::DecodeMap;
using world::DecodeStart;
using world::EncodeMap;
using world::MapData;

std::string Encode(const MapData& m) {
  std::string out, error;
  EXPECT_TRUE(EncodeMap(m, out, &error)) << error;
  return out;
}

// The grid part of an encoded map (everything after the colour's "?").
std::string GridBytes(const MapData& m) {
  const std::string file = Encode(m);
  const std::string head = Header(m.x_max, m.y_max);
  EXPECT_EQ(file.substr(0, head.size()), head);
  return file.substr(head.size());
}

TEST(MapWriter, WholeFileOfASmallMap) {
  MapData m = Blank(6, 2);
  m.R = 0.3;
  m.G = 0.8;
  m.B = 1;
  m.textures = {{0, "\\default\\grass.bmp"}, {3, "\\default\\castle.bmp"}};
  for (int x = 0; x < 5; ++x) m.back[m.Index(x, 0)] = 1;     // slot 0, tile 1: a run of 5
  for (int x = 1; x < 4; ++x) m.back[m.Index(x, 1)] = 3009;  // slot 3, tile 9: three singles (byte 10)
  const int16_t clip[12] = {2, 2, 2, 2, 2, 0, 0, 1, 1, 3, 0, 4};
  for (int i = 0; i < 12; ++i) m.clip[i] = clip[i];
  m.item[m.Index(2, 0)] = 1;
  m.item[m.Index(1, 1)] = 2;
  m.item[m.Index(5, 1)] = 5;
  m.item_texts = {"pulvik", "start", ""};

  const std::string expected =
      "QGM" + Bytes({1}) + "\\default\\grass.bmp?" + Bytes({4}) + "\\default\\castle.bmp?" + Bytes({255}) +
      "5x1?0.3 0.8 1?" +
      // back: slot 0, run of 5 (count 4) of tile 1; slot 254, one empty cell;
      // row 2: empty, slot 3, three single tile-9 cells, slot 254, two empty
      Bytes({254, 1, 255, 4, 2, 254, 255, 1, 1, 254, 4, 10, 10, 10, 254, 255, 1, 1}) +
      // middle and front: all empty in the slot already current
      Bytes({255, 5, 1, 255, 5, 1, 255, 5, 1, 255, 5, 1}) +
      // clip: run of five 2s, a 0; 0 1 1 3 0 4 one by one
      Bytes({255, 4, 3, 1, 1, 2, 2, 4, 1, 5}) +
      // item: . . 1 . . . / . 2 . . . 5
      Bytes({1, 1, 2, 1, 1, 1, 1, 3, 1, 1, 1, 6}) + "pulvik|start||";
  EXPECT_EQ(Encode(m), expected);
}

TEST(MapWriter, RunsAndSingles) {
  struct Case {
    const char* what;
    std::vector<int32_t> row;  // one row of the back layer, all in slot 0
    std::string back;          // expected bytes of the back layer
  };
  const Case cases[] = {
      {"three equal then one different: four singles", {5, 5, 5, 6}, Bytes({254, 1, 6, 6, 6, 7})},
      {"four equal: one run with count byte 3", {5, 5, 5, 5}, Bytes({254, 1, 255, 3, 6})},
      {"a run then singles", {7, 7, 7, 7, 7, 1, 1}, Bytes({254, 1, 255, 4, 8, 2, 2})},
      {"tiles 0 and 249 are bytes 1 and 250", {0, 249}, Bytes({254, 1, 1, 250})},
  };
  for (const Case& c : cases) {
    MapData m = Blank(static_cast<int>(c.row.size()), 1);
    m.back = c.row;
    const std::string grids = GridBytes(m);
    EXPECT_EQ(grids.substr(0, c.back.size()), c.back) << c.what;
    // Middle starts in slot 0, so no marker: the empty cells need one.
    EXPECT_EQ(static_cast<uint8_t>(grids[c.back.size()]), 254) << c.what;
  }
}

TEST(MapWriter, RowOf500EqualCellsIsARunOf256AndOneOf244) {
  MapData m = Blank(500, 2);
  for (int x = 0; x < 500; ++x) m.back[m.Index(x, 0)] = 2003;
  const std::string grids = GridBytes(m);
  EXPECT_EQ(grids.substr(0, 8), Bytes({254, 3, 255, 255, 4, 255, 243, 4}));
  // Row 2 is empty: the runs of row 1 did not run on into it.
  EXPECT_EQ(grids.substr(8, 8), Bytes({254, 255, 255, 255, 1, 255, 243, 1}));
}

TEST(MapWriter, RunsStopAtTheEndOfEachRow) {
  MapData m = Blank(3, 3);  // nine equal empty cells, three per row
  const std::string grids = GridBytes(m);
  // Marker once, then 3 x 3 singles per tile layer; the other layers alike.
  EXPECT_EQ(grids, Bytes({254, 255}) + std::string(27, '\x01') + std::string(18, '\x01'));
}

TEST(MapWriter, AllEmptyTileLayersHaveTheMarkerOnlyOnce) {
  MapData m = Blank(10, 4);
  const std::string grids = GridBytes(m);
  EXPECT_EQ(grids.substr(0, 2), Bytes({254, 255}));
  EXPECT_EQ(grids.find('\xfe', 2), std::string::npos);
}

TEST(MapWriter, SlotMarkerOnlyWhenTheSlotChanges) {
  MapData m = Blank(2, 2);
  m.back = {1001, 1002, 1003, 2000};   // slot 1, slot 1 / slot 1, slot 2
  m.middle = {2001, 2001, 2001, 2001}; // still slot 2: no marker at all
  m.front = {254000, 254000, 5, 254000};
  const std::string grids = GridBytes(m);
  EXPECT_EQ(grids.substr(0, 20), Bytes({254, 2, 2, 3, 4, 254, 3, 1, 2, 2, 2, 2, 254, 255, 1, 1, 254, 1, 6, 254}));
}

TEST(MapWriter, TextureListAndNumbers) {
  MapData m = Blank(3, 1);
  m.textures = {{0, "\\default\\a.bmp"}, {253, "\\default\\z.bmp"}};
  m.R = 1;
  m.G = 0.2;
  m.B = 0.84;
  const std::string file = Encode(m);
  // Slot 253 is written with the byte 254, which the list reader takes as
  // an ordinary slot byte.
  EXPECT_EQ(file.substr(0, 38), "QGM" + Bytes({1}) + "\\default\\a.bmp?" + Bytes({254}) + "\\default\\z.bmp?" +
                                    Bytes({255}) + "2x");
  EXPECT_NE(file.find("0?1 0.2 0.84?"), std::string::npos);
  MapData back;
  std::string error;
  ASSERT_TRUE(DecodeMap(file, DecodeStart{}, back, &error)) << error;
  EXPECT_EQ(back.textures, m.textures);
}

TEST(MapWriter, ItemTextsOnlyForCellsWithAnItem) {
  MapData m = Blank(3, 1);
  m.item = {5, 0, 1};
  m.item_texts = {"", "7"};
  const std::string file = Encode(m);
  EXPECT_EQ(file.substr(file.size() - 3), "|7|");  // a lone "|" for the breakable block
}

TEST(MapWriter, RefusesWhatCannotBeReadBack) {
  struct Case {
    const char* what;
    void (*change)(MapData&);
  };
  const Case cases[] = {
      {"tile 250", [](MapData& m) { m.back[0] = 250; }},
      {"tile 999 of slot 3", [](MapData& m) { m.middle[1] = 3999; }},
      {"slot 255", [](MapData& m) { m.front[0] = 255000; }},
      {"a tile of slot 254", [](MapData& m) { m.front[0] = 254001; }},
      {"negative tile code", [](MapData& m) { m.back[0] = -1; }},
      {"clip status 6", [](MapData& m) { m.clip[0] = 6; }},
      {"clip bump state", [](MapData& m) { m.clip[0] = 10001; }},
      {"item status -1", [](MapData& m) { m.item[0] = -1; }},
      {"missing item text", [](MapData& m) { m.item[0] = 1; }},
      {"item text with '|'", [](MapData& m) { m.item[0] = 1; m.item_texts = {"a|b"}; }},
      {"texture name with '?'", [](MapData& m) { m.textures = {{2, "\\default\\what?.bmp"}}; }},
      {"texture slot 254", [](MapData& m) { m.textures = {{254, "\\default\\a.bmp"}}; }},
      {"grid of the wrong length", [](MapData& m) { m.clip.pop_back(); }},
      {"size 501", [](MapData& m) { m.x_max = 500; }},
  };
  for (const Case& c : cases) {
    MapData m = Blank(2, 2);
    c.change(m);
    std::string out = "untouched", error;
    EXPECT_FALSE(EncodeMap(m, out, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(out, "untouched") << c.what;
  }
}

TEST(MapReader, ReadsBackWhatTheWriterWrote) {
  for (auto [columns, rows, seed] : {std::tuple{1, 1, 1u}, {7, 3, 2u}, {500, 3, 3u}, {40, 60, 4u}, {300, 300, 5u}}) {
    const MapData m = maptest::Varied(columns, rows, seed);
    const std::string file = Encode(m);
    MapData back;
    std::string error;
    ASSERT_TRUE(DecodeMap(file, DecodeStart{}, back, &error)) << error;
    EXPECT_EQ(back, m) << columns << "x" << rows;
    EXPECT_EQ(Encode(back), file);
  }
}

TEST(MapReader, LineBreaksAndBarsInsideGridDataSurvive) {
  MapData m = Blank(4, 1);
  m.back = {9, 12, 123, 9};  // cell bytes 10, 13, 124, 10
  m.middle = {123, 123, 123, 123};
  m.item = {1, 0, 0, 0};
  m.item_texts = {"x"};
  const std::string file = Encode(m);
  EXPECT_NE(file.find(Bytes({10, 13, 124, 10})), std::string::npos);
  EXPECT_NE(file.find(Bytes({255, 3, 124})), std::string::npos);
  MapData back;
  std::string error;
  ASSERT_TRUE(DecodeMap(file, DecodeStart{}, back, &error)) << error;
  EXPECT_EQ(back, m);
}

TEST(MapReader, ToleratesWhatTheWriterDoesNotWrite) {
  DecodeStart start;
  start.slot = 7;
  start.R = 0.5;
  start.G = 0.25;
  start.B = 0.125;
  std::string error;

  // Tiles before any slot marker belong to the start slot; runs covering 1
  // to 3 cells, runs past the row's end (clipped), textures in any order,
  // repeated slots, short names; a colour without a space keeps the start
  // colour; bytes after the last item text are ignored.
  const std::string file = "QGM" + Bytes({6}) + "\\b.bmp?" + Bytes({1}) + "ab?" + Bytes({6}) + "\\c.bmp?" +
                           Bytes({255}) + "2x1?none?" +
                           Bytes({2, 255, 0, 3, 255, 200, 4, 255, 200, 4}) +  // back: 7001 7002 7003 / 7003 x3
                           Bytes({255, 1, 1, 2, 254, 2, 255, 9, 5}) +  // middle: 7000 7000 7001 / 1004 x3
                           Bytes({255, 2, 1, 255, 2, 1}) +          // front: 1000 x6
                           Bytes({255, 255, 6, 1, 1, 1}) +          // clip: 5 5 5 / 0 0 0
                           Bytes({1, 1, 2, 1, 1, 1}) + "goomba|and then some|";
  MapData m;
  ASSERT_TRUE(DecodeMap(file, start, m, &error)) << error;
  EXPECT_EQ(m.x_max, 2);
  EXPECT_EQ(m.y_max, 1);
  EXPECT_EQ(m.R, 0.5);
  EXPECT_EQ(m.G, 0.25);
  EXPECT_EQ(m.B, 0.125);
  EXPECT_EQ(m.textures, (std::vector<world::TextureEntry>{{5, "\\b.bmp"}, {0, "ab"}, {5, "\\c.bmp"}}));
  EXPECT_EQ(m.back, (std::vector<int32_t>{7001, 7002, 7003, 7003, 7003, 7003}));
  EXPECT_EQ(m.middle, (std::vector<int32_t>{7000, 7000, 7001, 1004, 1004, 1004}));
  EXPECT_EQ(m.front, std::vector<int32_t>(6, 1000));
  EXPECT_EQ(m.clip, (std::vector<int16_t>{5, 5, 5, 0, 0, 0}));
  EXPECT_EQ(m.item, (std::vector<int16_t>{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(m.item_texts, std::vector<std::string>{"goomba"});
  EXPECT_EQ(world::EndSlot(m), 1);

  // The game writes the last entry of each slot, in order, names over 4 characters.
  EXPECT_EQ(world::WriterTextureList(m.textures), (std::vector<world::TextureEntry>{{5, "\\c.bmp"}}));
}

TEST(MapReader, SizeAndColourNumbers) {
  struct Case {
    std::string size_and_colour;
    int x_max, y_max;
    double r, g, b;
  };
  const Case cases[] = {
      {"0x0?1 0.2 0.84?", 0, 0, 1, 0.2, 0.84},
      {"499x499?0 0 0?", 499, 499, 0, 0, 0},
      {" 12 x 3 ?1E-05 0.5 1?", 12, 3, 1e-05, 0.5, 1},
      {"2.5x3.5?0.3 0.8 1?", 2, 4, 0.3, 0.8, 1},  // halves to even
  };
  for (const Case& c : cases) {
    const int cells = (c.x_max + 1) * (c.y_max + 1);
    std::string grids;
    for (int k = 0; k < 5; ++k) grids += std::string(static_cast<size_t>(cells), '\x01');
    MapData m;
    std::string error;
    ASSERT_TRUE(DecodeMap("QGM" + Bytes({255}) + c.size_and_colour + grids, DecodeStart{254}, m, &error))
        << c.size_and_colour << ": " << error;
    EXPECT_EQ(m.x_max, c.x_max) << c.size_and_colour;
    EXPECT_EQ(m.y_max, c.y_max) << c.size_and_colour;
    EXPECT_EQ(m.R, c.r) << c.size_and_colour;
    EXPECT_EQ(m.G, c.g) << c.size_and_colour;
    EXPECT_EQ(m.B, c.b) << c.size_and_colour;
  }
}

TEST(MapReader, LongColourNumbersAreWrittenWith15Digits) {
  const std::string grids = Bytes({254, 255, 1, 1, 1, 1, 1});
  MapData m;
  std::string error;
  ASSERT_TRUE(DecodeMap("QGM" + Bytes({255}) + "0x0?0.123456789012345678 0.5 066666.8?" + grids, DecodeStart{}, m,
                        &error))
      << error;
  EXPECT_EQ(m.R, 0.123456789012345678);
  EXPECT_EQ(m.B, 66666.8);
  const std::string once = Encode(m);
  EXPECT_NE(once.find("?0.123456789012346 0.5 66666.8?"), std::string::npos);
  MapData again;
  ASSERT_TRUE(DecodeMap(once, DecodeStart{}, again, &error)) << error;
  EXPECT_EQ(Encode(again), once);  // stable from the first write on
}

TEST(MapReader, RefusesMalformedFiles) {
  // A valid 2 x 1 map is Header(1, 0) + these grid bytes.
  const std::string grids = Bytes({254, 255, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"too short for the magic", "QG"},
      {"wrong magic", "QGX" + Bytes({255}) + "1x0?0 0 0?" + grids},
      {"lower-case magic", "qgm" + Bytes({255}) + "1x0?0 0 0?" + grids},
      {"texture list without end", "QGM" + Bytes({1}) + "\\default\\a.bmp?"},
      {"texture entry without '?'", "QGM" + Bytes({1}) + "\\default\\a.bmp"},
      {"texture slot byte 0", "QGM" + Bytes({0}) + "\\default\\a.bmp?" + Bytes({255}) + "1x0?0 0 0?" + grids},
      {"size without 'x'", "QGM" + Bytes({255}) + "12?0 0 0?"},
      {"size not a number", "QGM" + Bytes({255}) + "ax0?0 0 0?" + grids},
      {"empty size", "QGM" + Bytes({255}) + "x?0 0 0?" + grids},
      {"columns 500", "QGM" + Bytes({255}) + "500x0?0 0 0?" + grids},
      {"rows 500", "QGM" + Bytes({255}) + "1x500?0 0 0?" + grids},
      {"negative size", "QGM" + Bytes({255}) + "-1x0?0 0 0?" + grids},
      {"huge size", "QGM" + Bytes({255}) + "99999999999x0?0 0 0?" + grids},
      {"rows without '?'", "QGM" + Bytes({255}) + "1x0"},
      {"colour without '?'", "QGM" + Bytes({255}) + "1x0?0 0 0"},
      {"empty colour", "QGM" + Bytes({255}) + "1x0??" + grids},
      {"colour of two parts", "QGM" + Bytes({255}) + "1x0?0 0?" + grids},
      {"colour not numbers", "QGM" + Bytes({255}) + "1x0?a b c?" + grids},
      {"colour with a comma", "QGM" + Bytes({255}) + "1x0?0,5 0 0?" + grids},
      {"no grids", Header(1, 0)},
      {"back layer ends early", Header(1, 0) + Bytes({254, 255, 1})},
      {"marker without operand", Header(1, 0) + Bytes({254})},
      {"marker naming slot -1", Header(1, 0) + Bytes({254, 0, 1, 1}) + grids.substr(4)},
      {"run without cell byte", Header(1, 0) + Bytes({254, 255, 255, 1})},
      {"tile byte 0", Header(1, 0) + Bytes({254, 1, 0, 1}) + grids.substr(4)},
      {"tile byte 251", Header(1, 0) + Bytes({254, 1, 251, 1}) + grids.substr(4)},
      {"tile byte 253", Header(1, 0) + Bytes({254, 1, 1, 253}) + grids.substr(4)},
      {"run of tile 254", Header(1, 0) + Bytes({254, 1, 255, 1, 255}) + grids.substr(4)},
      {"a tile of slot 254", Header(1, 0) + Bytes({254, 255, 2, 1}) + grids.substr(4)},
      {"clip byte 0", Header(1, 0) + grids.substr(0, 8) + Bytes({0, 1, 1, 1})},
      {"clip status 6", Header(1, 0) + grids.substr(0, 8) + Bytes({7, 1, 1, 1})},
      {"run of clip status 200", Header(1, 0) + grids.substr(0, 8) + Bytes({255, 1, 201, 1, 1})},
      {"item status -1", Header(1, 0) + grids.substr(0, 10) + Bytes({1, 0})},
      {"item status 9", Header(1, 0) + grids.substr(0, 10) + Bytes({10, 1}) + "x|"},
      {"item layer ends early", Header(1, 0) + grids.substr(0, 11)},
      {"item text without '|'", Header(1, 0) + grids.substr(0, 10) + Bytes({2, 1}) + "goomba"},
      {"second item text missing", Header(1, 0) + grids.substr(0, 10) + Bytes({2, 2}) + "a|b"},
  };
  for (const Case& c : cases) {
    MapData m;
    std::string error;
    EXPECT_FALSE(DecodeMap(c.bytes, DecodeStart{}, m, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
  // The same base is valid, so each case fails for its own fault.
  MapData m;
  std::string error;
  EXPECT_TRUE(DecodeMap(Header(1, 0) + grids, DecodeStart{}, m, &error)) << error;
}

}  // namespace
