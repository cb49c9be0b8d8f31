// Reading stuff.cfg.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "ui/ui_state.h"

namespace gfxtest {
namespace {

const char* const kFont = "33\n63\n46\n44\n45\n58\n39\n34\n40\n41\n43\n61\n47\n42\n37\n36\n";

// A file from its six sections (each a block of lines ending in "\n").
std::string Cfg(const std::string& dudes, const std::string& fx = "", const std::string& decals = "",
                const std::string& behaviours = "", const std::string& rules = "") {
  return std::string(kFont) + dudes + "?\n" + fx + "?\n" + decals + "?\n" + behaviours + "?\n" + rules + "?\n";
}

class StuffCfgTest : public DrawTest {
 protected:
  // The message window is closed and emptied first, so an earlier test's message cannot satisfy an
  // expectation.
  void Load(const std::string& text) {
    fx_.root().Write("default/stuff.cfg", text);
    g.ui.MessageWindowOn = false;
    g.ui.MessageInfo.clear();
    graphics::LoadStuffConfig(g);
  }
  // The text counts only while the window is open, so an empty result means no error was shown.
  std::string Message() const { return g.ui.MessageWindowOn ? g.ui.MessageInfo : std::string(); }
  const Rect& Dude(int i) const { return g.gfx.DudeSrcRect[i]; }
};

TEST_F(StuffCfgTest, FontNumbersAndFiveMarkersOnly) {
  // These values are set beforehand to show that loading resets the tile tables.
  g.gfx.Behaviour(3, 4) = 100;
  g.gfx.nextETP = 5;
  g.gfx.UsedPrizeBoxTex = 1;
  Load(Cfg(""));
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(g.gfx.FontExtraChars[0], 33);
  EXPECT_EQ(g.gfx.FontExtraChars[15], 36);
  EXPECT_EQ(g.gfx.Behaviour(3, 4), 0);
  EXPECT_EQ(g.gfx.nextETP, 0);
  EXPECT_EQ(g.gfx.UsedPrizeBoxTex, 254000);
  EXPECT_TRUE(g.gfx.CenterText.empty());
}

TEST_F(StuffCfgTest, FontSectionSkipsWhatIsNotANumberAndEndsAtTheSixteenth) {
  // Words, markers and comments among the font numbers; the 17th number is
  // already the first dude line, which has no comma: a read error on line 20.
  Load("/ font\n?\nx\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16.4\n17\n");
  // "16.4" is taken as 16, the sixteenth number.
  EXPECT_EQ(g.gfx.FontExtraChars[0], 1);
  EXPECT_EQ(g.gfx.FontExtraChars[15], 16);
  EXPECT_EQ(Message(), "Stuff.cfg error: line 20");
}

// Nothing after the fifth marker is read, so the junk lines cause no error.
TEST_F(StuffCfgTest, ReadingStopsAtTheFifthMarker) {
  Load(Cfg("") + "this,is,never,read\nnor this\n");
  EXPECT_EQ(Message(), "");
}

// Fields are entry, top, left, right and bottom. For example, "5,10,0,64,74" gives Left 0 and Top
// 10. A side that is not a number keeps its old value.
TEST_F(StuffCfgTest, RectangleLinesPutTopBeforeLeft) {
  g.gfx.DudeSrcRect[5] = Rect{7, 7, 7, 7};
  const struct {
    const char* line;
    Rect expected;
  } cases[] = {
      {"5,10,0,64,74", {0, 10, 64, 74}},
      {"5,10,x,64,74", {7, 10, 64, 74}},         // a word keeps that side
      {"5, 1 ,2,3 , 4", {2, 1, 3, 4}},           // spaces around numbers
      {"5,,,,", {7, 7, 7, 7}},                   // all sides kept
      {"5,0,0,64,74,99", {0, 0, 64, 7}},         // the last field runs to the end of the line
      {"5.4,1.5,2.5,-3.5,1e2", {2, 2, -4, 100}},  // whole numbers, halves to even
  };
  for (const auto& c : cases) {
    // The entry is reset for each case, so sides kept from one case cannot leak into the next.
    g.gfx.DudeSrcRect[5] = Rect{7, 7, 7, 7};
    Load(Cfg(std::string(c.line) + "\n"));
    EXPECT_EQ(Message(), "") << c.line;
    EXPECT_EQ(Dude(5), c.expected) << c.line;
  }
}

TEST_F(StuffCfgTest, EachSectionFillsItsOwnTable) {
  Load(Cfg("30,1,2,3,4\n", "20,5,6,7,8\n", "50,9,10,11,12\n"));
  EXPECT_EQ(Message(), "");
  // Each section writes to its own table: dudes to DudeSrcRect, FX to FXSrcRect and decals to
  // DecalSrcRect.
  EXPECT_EQ(Dude(30), (Rect{2, 1, 3, 4}));
  EXPECT_EQ(g.gfx.FXSrcRect[20], (Rect{6, 5, 7, 8}));
  EXPECT_EQ(g.gfx.DecalSrcRect[50], (Rect{10, 9, 11, 12}));
}

TEST_F(StuffCfgTest, EntryNumberCarriesOverFromThePreviousLine) {
  // The "x" entry is not a number and keeps the starting entry 0. The empty entry and "name" reuse
  // entry 4, and the last line changes only the bottom.
  Load(Cfg("x,1,1,1,1\n4,0,0,64,64\n,10,20,30,40\nname,,,,99\n"));
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(Dude(0), (Rect{1, 1, 1, 1}));  // 0 before any line
  EXPECT_EQ(Dude(4), (Rect{20, 10, 30, 99}));
}

TEST_F(StuffCfgTest, SpriteTablesKeepWhatTheFileDoesNotName) {
  // Entries the file does not name keep their values, unlike the tile tables, which are cleared.
  g.gfx.DudeSrcRect[7] = Rect{1, 2, 3, 4};
  g.gfx.FXSrcRect[3] = Rect{5, 6, 7, 8};
  Load(Cfg("1,0,0,64,64\n"));
  EXPECT_EQ(Dude(7), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(g.gfx.FXSrcRect[3], (Rect{5, 6, 7, 8}));
}

TEST_F(StuffCfgTest, EntryAboveTheLimitEndsTheSectionWithACentreMessage) {
  // Line 17 is the first dude line; line 18 exceeds 30; lines 19 and 20 are
  // then read as FX lines and the "?" of line 21 ends the FX section.
  Load(Cfg("1,0,0,64,64\n31,0,0,64,64\n2,1,2,3,4\n3,5,6,7,8\n", "", ""));
  // Dudes above 30 are not a read error. The error goes to the centre text with a life of 40, not
  // to the message window.
  EXPECT_EQ(g.gfx.CenterText, "Error in stuff.cfg: Dude number exceeds limit on line 18");
  EXPECT_EQ(g.gfx.CenterTextLife, 40);
  EXPECT_EQ(g.gfx.FXSrcRect[2], (Rect{2, 1, 3, 4}));
  EXPECT_EQ(g.gfx.FXSrcRect[3], (Rect{6, 5, 7, 8}));
  // Dude 2 keeps the fixture's empty rectangle, since its line was read as FX.
  EXPECT_EQ(Dude(2), Rect{});
  // One marker fewer is then needed, so the file ends one section early and
  // its last marker is simply never read.
  EXPECT_EQ(Message(), "");
}

TEST_F(StuffCfgTest, LimitMessagesOfFxAndDecals) {
  // FX entries above 20 and decal entries above 50 also hit the limit. Their lines are 18 and 19
  // because the earlier empty sections each take one marker line.
  Load(Cfg("", "21,0,0,1,1\n"));
  EXPECT_EQ(g.gfx.CenterText, "Error in stuff.cfg: FX number exceeds limit on line 18");
  Load(Cfg("", "", "51,0,0,1,1\n"));
  EXPECT_EQ(g.gfx.CenterText, "Error in stuff.cfg: Decal number exceeds limit on line 19");
}

TEST_F(StuffCfgTest, MalformedLinesStopWithTheirLineNumber) {
  const struct {
    const char* what;
    std::string text;
    int line;
  } cases[] = {
      {"too few fields", Cfg("3,1,2\n"), 17},
      {"no comma", Cfg("1,0,0,64,64\njust words\n"), 18},
      {"negative entry", Cfg("-1,0,0,64,64\n"), 17},
      {"number too large", Cfg("1,0,0,64,99999999999\n"), 17},
      {"entry too large", Cfg("1e9,0,0,64,64\n"), 17},
      {"tile not a number", Cfg("", "", "", "\\default\\a.bmp,x,100\n"), 20},
      {"value not a number", Cfg("", "", "", "\\default\\a.bmp,3,fast\n"), 20},
      {"value missing", Cfg("", "", "", "\\default\\a.bmp,3\n"), 20},
      {"tile above 249", Cfg("", "", "", "\\default\\a.bmp,250,100\n"), 20},
      {"negative tile", Cfg("", "", "", "", "\\default\\a.bmp,-1,1005\n"), 21},
      {"rule without comma", Cfg("", "", "", "", "rule\n"), 21},
      {"comments and empty lines count", Cfg("/ dudes\n\n\n1,0\n"), 20},
      {"end of file before the last marker", std::string(kFont) + "?\n?\n?\n?\n", 20},
      {"end of file inside the font", "1\n2\n3\n", 3},
      {"empty file", "", 0},
  };
  for (const auto& c : cases) {
    Load(c.text);
    EXPECT_EQ(Message(), "Stuff.cfg error: line " + std::to_string(c.line)) << c.what;
    // The error also sets UsefulCountDown to 40.
    EXPECT_EQ(g.ui.UsefulCountDown, 40) << c.what;
  }
}

TEST_F(StuffCfgTest, WhatWasReadBeforeAnErrorStays) {
  Load(Cfg("6,1,2,3,4\n7,1,2\n8,1,2,3,4\n"));
  EXPECT_EQ(Message(), "Stuff.cfg error: line 18");
  EXPECT_EQ(Dude(6), (Rect{2, 1, 3, 4}));
  EXPECT_EQ(Dude(8), Rect{});
}

TEST_F(StuffCfgTest, MissingFileIsAnErrorOnLineZeroAndStillClearsTheTileTables) {
  g.gfx.Behaviour(0, 0) = 200;
  g.gfx.UsedPrizeBoxTex = 5;
  graphics::LoadStuffConfig(g);
  EXPECT_EQ(Message(), "Stuff.cfg error: line 0");
  EXPECT_EQ(g.gfx.Behaviour(0, 0), 0);
  EXPECT_EQ(g.gfx.UsedPrizeBoxTex, 254000);
}

TEST_F(StuffCfgTest, TileBehavioursApplyToEverySlotHoldingTheFile) {
  g.gfx.TexFileName[2] = "\\default\\a.bmp";
  g.gfx.TexFileName[7] = "\\default\\a.bmp";
  g.gfx.TexFileName[8] = "\\default\\A.bmp";  // names compare exactly
  // A behaviour line is file, tile and value. It is applied to every slot whose name matches
  // exactly, so slot 8's "A.bmp" does not match, and tile 249 is still in range.
  Load(Cfg("", "", "", "\\default\\a.bmp,12,100\n\\default\\b.bmp,13,200\n\\default\\a.bmp,249,200\n"));
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(g.gfx.Behaviour(2, 12), 100);
  EXPECT_EQ(g.gfx.Behaviour(7, 12), 100);
  EXPECT_EQ(g.gfx.Behaviour(2, 249), 200);
  EXPECT_EQ(g.gfx.Behaviour(8, 12), 0);
  EXPECT_EQ(g.gfx.Behaviour(0, 13), 0);  // b.bmp is in no slot
}

TEST_F(StuffCfgTest, LinesNeverApplyToEmptySlots) {
  // A line with no file name matches no slot in either section.
  Load(Cfg("", "", "", ",12,100\n", ",0,1001\n"));
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(g.gfx.Behaviour(0, 12), 0);
  EXPECT_EQ(g.gfx.nextETP, 0);
}

TEST_F(StuffCfgTest, Value300MarksTheUsedPrizeBoxOnly) {
  g.gfx.TexFileName[3] = "\\default\\a.bmp";
  // Value 300 sets UsedPrizeBoxTex to slot * 1000 + tile, here 3 * 1000 + 17 = 3017, and writes no
  // behaviour.
  Load(Cfg("", "", "", "\\default\\a.bmp,17,300\n"));
  EXPECT_EQ(g.gfx.UsedPrizeBoxTex, 3017);
  EXPECT_EQ(g.gfx.Behaviour(3, 17), 0);
}

TEST_F(StuffCfgTest, EditorRulesAreCollectedPerMatchingSlot) {
  g.gfx.TexFileName[1] = "\\default\\a.bmp";
  g.gfx.TexFileName[4] = "\\default\\a.bmp";
  g.gfx.TexFileName[5] = "\\default\\b.bmp";
  // An editor rule adds one SpecialTiles entry per matching slot, in slot order, with Tile = slot
  // * 1000 + tile. c.bmp is in no slot and adds none.
  Load(Cfg("", "", "", "", "\\default\\a.bmp,20,104\n\\default\\b.bmp,3,1004\n\\default\\c.bmp,3,1\n"));
  EXPECT_EQ(Message(), "");
  ASSERT_EQ(g.gfx.nextETP, 3);
  EXPECT_EQ(g.gfx.SpecialTiles[0].Tile, 1020);
  EXPECT_EQ(g.gfx.SpecialTiles[0].Value, 104);
  EXPECT_EQ(g.gfx.SpecialTiles[1].Tile, 4020);
  EXPECT_EQ(g.gfx.SpecialTiles[2].Tile, 5003);
  EXPECT_EQ(g.gfx.SpecialTiles[2].Value, 1004);
}

TEST_F(StuffCfgTest, TheHundredAndFirstEditorRuleIsAReadError) {
  g.gfx.TexFileName[0] = "\\default\\a.bmp";
  std::string rules;
  for (int i = 0; i < 101; ++i) rules += "\\default\\a.bmp," + std::to_string(i) + ",1\n";
  Load(Cfg("", "", "", "", rules));
  EXPECT_EQ(Message(), "Stuff.cfg error: line " + std::to_string(21 + 100));
  // The table holds 100 rules; the last stored is slot 0, tile 99.
  EXPECT_EQ(g.gfx.nextETP, 100);
  EXPECT_EQ(g.gfx.SpecialTiles[99].Tile, 99);
}

TEST_F(StuffCfgTest, WindowsLineEndsAreRead) {
  std::string text = Cfg("9,1,2,3,4\n");
  std::string crlf;
  // Every "\n" becomes "\r\n", and the file must still parse the same way.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Load(crlf);
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(Dude(9), (Rect{2, 1, 3, 4}));
}

}  // namespace
}  // namespace gfxtest
