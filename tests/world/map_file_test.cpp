// LoadMap and SaveMap on a game: what a load replaces and resets, what a
// failed load leaves alone, and what a save writes or keeps.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>

#include <filesystem>
#include <functional>
#include <memory>

#include "console/console.h"
#include "game/game.h"
#include "console/console_state.h"
#include "editor/editor_state.h"
#include "ui/ui_state.h"
#include "platform/bmp.h"
#include "platform/surface.h"
#include "support/temp_dir.h"
#include "support/test_support.h"
#include "world/map_codec.h"
#include "world/map_test_util.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;
using maptest::Bytes;
using world::MapData;

class MapFile : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();
  const std::string folder = fx.DefaultFolder();

  std::string HostFile(const std::string& name) const { return fx.root().path() + "/default/" + name; }
  void WriteBytes(const std::string& name, const std::string& bytes) { fx.root().Write("default/" + name, bytes); }
  std::string ReadBytes(const std::string& name) const { return fx.root().Read("default/" + name); }
  void WriteMap(const std::string& name, const MapData& m) {
    std::string bytes, error;
    ASSERT_TRUE(world::EncodeMap(m, bytes, &error)) << error;
    WriteBytes(name, bytes);
  }
  bool Logged(const std::string& line) const {
    return g.console.ConsoleHistory.find("\r\n" + line) != std::string::npos;
  }

  // A 5 x 4 map with something in every layer.
  static MapData Sample() {
    MapData m = maptest::Blank(5, 4);
    m.R = 0.25;
    m.G = 0.5;
    m.B = 0.75;
    m.textures = {{0, "\\default\\grass.bmp"}, {3, "\\default\\castle.bmp"}};
    for (int x = 0; x < 5; ++x) m.back[m.Index(x, 3)] = 3000 + x;
    m.middle[m.Index(2, 1)] = 7;
    m.front[m.Index(4, 0)] = 3249;
    for (int x = 0; x < 5; ++x) m.clip[m.Index(x, 3)] = 2;
    m.clip[m.Index(1, 2)] = 4;  // stored solid-4
    m.clip[m.Index(3, 1)] = 3;  // a coin
    m.item[m.Index(2, 1)] = 4;  // prize
    m.item[m.Index(0, 2)] = 2;  // door
    m.item[m.Index(4, 2)] = 5;  // breakable, empty text
    m.item_texts = {"redshroom", "start", ""};
    return m;
  }
};

TEST_F(MapFile, LoadReplacesTheMapAndResetsPlay) {
  WriteMap("a.qgm", Sample());
  g.session.OverMap = true;
  g.player.HasShell = 3;
  g.dudes.MouseDude = 2;
  g.editor.IsPainting = true;
  g.map.ChangeMade = true;
  g.dudes.Dude[0].Fall = 3;
  g.dudes.Dude[0].Speed = 2;
  g.dudes.nBaddies = 4;
  g.gfx.nDecals = 5;
  g.gfx.curDecal = 4;
  g.gfx.nFX = 7;
  g.map.SpawnReady(1, 1) = false;
  g.map.ItemInfo(1, 1) = "stale";
  g.map.Clip(3, 1) = 2;

  world::LoadMap(g, folder, "a.qgm", "");

  world::MapState& m = g.map;
  EXPECT_TRUE(Logged("~ Successfully loaded 'a.qgm'."));
  EXPECT_EQ(m.X_MAX, 4);
  EXPECT_EQ(m.Y_MAX, 3);
  EXPECT_EQ(m.TexBack(3, 3), 3003);
  EXPECT_EQ(m.TexBack(3, 2), 254000);
  EXPECT_EQ(m.TexMiddleOrig(2, 1), 7);
  EXPECT_EQ(m.TexMiddle(2, 1), 7);
  EXPECT_EQ(m.TexFront(4, 0), 3249);
  EXPECT_EQ(m.ClipOrig(1, 2), 4);
  EXPECT_EQ(m.Clip(1, 2), 2);  // 4 is solid in play
  EXPECT_EQ(m.Clip(3, 1), 3);  // the live grid comes from the stored one
  EXPECT_EQ(m.ItemStatus(2, 1), 4);
  EXPECT_EQ(m.ItemInfo(2, 1), "redshroom");
  EXPECT_EQ(m.ItemInfo(0, 2), "start");
  EXPECT_EQ(m.ItemInfo(4, 2), "");
  EXPECT_EQ(m.ItemInfo(1, 1), "");
  EXPECT_TRUE(m.SpawnReady(1, 1));
  EXPECT_EQ(m.CellEdges(2, 1).Bottom, 1);  // the prize can be hit from below
  EXPECT_EQ(m.CellEdges(1, 2).Left, 1);
  EXPECT_EQ(m.camXmax, 5 * 64 - 512);
  EXPECT_EQ(m.R, 0.25);
  EXPECT_EQ(m.BGColorCode, -1);
  EXPECT_EQ(m.customR, 0.25);
  EXPECT_EQ(m.customG, 0.5);
  EXPECT_EQ(m.customB, 0.75);
  EXPECT_EQ(m.MapName, "a.qgm");
  EXPECT_EQ(g.editor.fName, "a.qgm");
  EXPECT_FALSE(g.session.OverMap);
  EXPECT_EQ(g.player.HasShell, 0);
  EXPECT_EQ(g.dudes.MouseDude, -1);
  EXPECT_FALSE(g.editor.IsPainting);
  EXPECT_FALSE(g.map.ChangeMade);
  EXPECT_EQ(g.dudes.Dude[0].Fall, 0);
  EXPECT_EQ(g.dudes.Dude[0].Speed, 0);
  EXPECT_EQ(g.dudes.nBaddies, 0);
  EXPECT_EQ(g.gfx.nDecals, 0);
  EXPECT_EQ(g.gfx.curDecal, 0);
  EXPECT_EQ(g.gfx.nFX, 0);
  EXPECT_EQ(g.files().FullPath("."), g.files().FullPath(folder));
}

TEST_F(MapFile, SaveAfterPlayWritesTheStoredGrids) {
  const MapData sample = Sample();
  WriteMap("a.qgm", sample);
  world::LoadMap(g, folder, "a.qgm", "");
  // Play takes the coin and uses the prize box; only the live grids change.
  g.map.Clip(3, 1) = 0;
  g.map.TexMiddle(2, 1) = 12;
  g.map.ChangeMade = true;

  ASSERT_TRUE(world::SaveMap(g, folder, "b.qgm"));
  EXPECT_EQ(g.ui.MessageInfo, "File Saved.");
  EXPECT_TRUE(g.ui.MessageWindowOn);
  EXPECT_EQ(g.ui.UsefulCountDown, 12);
  EXPECT_FALSE(g.map.ChangeMade);
  // Byte for byte the file it came from: clip 4 stays 4, the coin and the
  // box are back, the texture names survive although no bitmap exists.
  EXPECT_EQ(ReadBytes("b.qgm"), ReadBytes("a.qgm"));

  world::LoadMap(g, folder, "b.qgm", "");
  EXPECT_EQ(g.map.Clip(3, 1), 3);
  EXPECT_EQ(g.map.TexMiddle(2, 1), 7);
}

// A texture that is missing or is not a bitmap leaves its slot empty with a
// console line naming it; the map loads, and saving writes the names back.
TEST_F(MapFile, MissingAndNonBitmapTexturesAreNamedAndKept) {
  MapData m = Sample();
  m.textures = {{0, "\\default\\missing.bmp"}, {2, "\\default\\notes.bmp"}};
  WriteMap("t.qgm", m);
  WriteBytes("notes.bmp", "these are notes, not a picture");
  ASSERT_TRUE(world::LoadMap(g, folder, "t.qgm", ""));
  EXPECT_TRUE(Logged("~ WARNING: Texture file missing or not a bitmap in slot 0! '\\default\\missing.bmp'"));
  EXPECT_TRUE(Logged("~ WARNING: Texture file missing or not a bitmap in slot 2! '\\default\\notes.bmp'"));
  EXPECT_FALSE(g.gfx.TexSurf[0]);
  EXPECT_FALSE(g.gfx.TexSurf[2]);
  EXPECT_EQ(g.map.TexMiddle(2, 1), 7);
  ASSERT_TRUE(world::SaveMap(g, folder, "t2.qgm"));
  EXPECT_EQ(ReadBytes("t2.qgm"), ReadBytes("t.qgm"));
}

TEST_F(MapFile, SmallerMapLeavesNothingOfTheLargerOneOutsideIt) {
  const MapData sample = Sample();  // 5 x 4
  WriteMap("big.qgm", maptest::Varied(40, 30, 21));
  WriteMap("a.qgm", sample);
  world::LoadMap(g, folder, "big.qgm", "");
  ASSERT_EQ(g.map.X_MAX, 39);
  // Play leaves marks in the live grids and the spawn flags as well.
  g.map.SpawnReady(30, 20) = false;
  g.map.Clip(35, 2) = 10005;
  g.map.TexMiddle(2, 25) = 12;
  world::LoadMap(g, folder, "a.qgm", "");
  ASSERT_EQ(g.map.X_MAX, 4);
  ASSERT_EQ(g.map.Y_MAX, 3);

  // Every cell outside the map, in every grid, is as in a fresh grid: the
  // rest of each row in use and every row below.
  const auto fresh = std::make_unique<world::MapState>();
  const auto check = [&](const char* name, const auto& grid, const auto& fresh_grid, auto same) {
    int stale = 0;
    for (int y = 0; y < world::kGridSize; ++y) {
      for (int x = 0; x < world::kGridSize; ++x) {
        if ((x > 4 || y > 3) && !same(grid(x, y), fresh_grid(x, y)) && stale++ == 0) {
          ADD_FAILURE() << name << " keeps the old map's cell (" << x << ", " << y << ")";
        }
      }
    }
    EXPECT_EQ(stale, 0) << name;
  };
  const auto equal = [](const auto& a, const auto& b) { return a == b; };
  const world::MapState& m = g.map;
  check("TexBack", m.TexBack, fresh->TexBack, equal);
  check("TexMiddleOrig", m.TexMiddleOrig, fresh->TexMiddleOrig, equal);
  check("TexMiddle", m.TexMiddle, fresh->TexMiddle, equal);
  check("TexFront", m.TexFront, fresh->TexFront, equal);
  check("ClipOrig", m.ClipOrig, fresh->ClipOrig, equal);
  check("Clip", m.Clip, fresh->Clip, equal);
  check("ItemStatus", m.ItemStatus, fresh->ItemStatus, equal);
  check("ItemInfo", m.ItemInfo, fresh->ItemInfo, equal);
  check("SpawnReady", m.SpawnReady, fresh->SpawnReady, equal);
  check("CellEdges", m.CellEdges, fresh->CellEdges, [](const world::CellEdge& a, const world::CellEdge& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
  });

  // Raising the size in the console shows empty cells, and a save writes the
  // small map's cells and nothing else.
  console::EnterLine(g, "X_MAX 39");
  console::EnterLine(g, "Y_MAX 29");
  ASSERT_EQ(g.map.X_MAX, 39);
  ASSERT_EQ(g.map.Y_MAX, 29);
  ASSERT_TRUE(world::SaveMap(g, folder, "grown.qgm"));
  MapData saved;
  std::string error;
  ASSERT_TRUE(world::DecodeMap(ReadBytes("grown.qgm"), world::DecodeStart{}, saved, &error)) << error;
  // What it must hold: the small map in the corner of an empty 40 x 30 one.
  MapData expected = maptest::Blank(40, 30);
  for (int y = 0; y <= 3; ++y) {
    for (int x = 0; x <= 4; ++x) {
      const size_t i = expected.Index(x, y), j = sample.Index(x, y);
      expected.back[i] = sample.back[j];
      expected.middle[i] = sample.middle[j];
      expected.front[i] = sample.front[j];
      expected.clip[i] = sample.clip[j];
      expected.item[i] = sample.item[j];
    }
  }
  ASSERT_EQ(saved.columns(), 40);
  ASSERT_EQ(saved.rows(), 30);
  EXPECT_TRUE(saved.back == expected.back);
  EXPECT_TRUE(saved.middle == expected.middle);
  EXPECT_TRUE(saved.front == expected.front);
  EXPECT_TRUE(saved.clip == expected.clip);
  EXPECT_TRUE(saved.item == expected.item);
  EXPECT_EQ(saved.item_texts, sample.item_texts);
}

// A load empties only as far as the map has ever reached, so every way of
// growing the map must widen that reach: cells written while the map was
// grown, by the console, the editor's resize or a redo, are gone after the
// next load of a small map.
TEST_F(MapFile, CellsOfAMapGrownAfterItsLoadAreEmptiedByTheNextLoad) {
  WriteMap("a.qgm", Sample());  // 5 x 4
  struct Case {
    const char* how;
    std::function<void()> grow, shrink;
  } cases[] = {
      {"console", [&] { console::EnterLine(g, "X_MAX 300"), console::EnterLine(g, "Y_MAX 200"); },
       [&] { console::EnterLine(g, "X_MAX 4"), console::EnterLine(g, "Y_MAX 3"); }},
      {"size set then edges updated", [&] { g.map.X_MAX = 300, g.map.Y_MAX = 200, world::UpdateCellEdges(g); },
       [&] { g.map.X_MAX = 4, g.map.Y_MAX = 3, world::UpdateCellEdges(g); }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(world::LoadMap(g, folder, "a.qgm", ""));
    c.grow();
    ASSERT_EQ(g.map.X_MAX, 300) << c.how;
    g.map.TexBack(250, 150) = 3007;
    g.map.Clip(299, 3) = 2;
    g.map.ItemInfo(10, 199) = "left behind";
    c.shrink();
    ASSERT_TRUE(world::LoadMap(g, folder, "a.qgm", ""));
    EXPECT_EQ(g.map.TexBack(250, 150), world::MapState().TexBack(250, 150)) << c.how;
    EXPECT_EQ(g.map.Clip(299, 3), world::MapState().Clip(299, 3)) << c.how;
    EXPECT_EQ(g.map.ItemInfo(10, 199), "") << c.how;
  }
}

TEST_F(MapFile, UsedMapsRegistersEachFolderAndFileTextOnce) {
  WriteMap("a.qgm", Sample());
  WriteMap("b.qgm", maptest::Blank(3, 3));
  ASSERT_EQ(g.session.UsedMaps.size(), 1u);
  world::LoadMap(g, folder, "a.qgm", "");
  world::LoadMap(g, folder, "a.qgm", "");
  EXPECT_EQ(g.session.UsedMaps, (std::vector<std::string>{"", folder + "\\a.qgm"}));
  EXPECT_EQ(g.session.ThisUsedMap, 1);
  world::LoadMap(g, folder, "b.qgm", "");
  EXPECT_EQ(g.session.ThisUsedMap, 2);
  world::LoadMap(g, folder, "a.qgm", "");
  EXPECT_EQ(g.session.ThisUsedMap, 1);
  // The same file through another folder text is another entry.
  world::LoadMap(g, folder + "\\", "a.qgm", "");
  EXPECT_TRUE(Logged("~ Successfully loaded 'a.qgm'."));
  EXPECT_EQ(g.session.UsedMaps.size(), 4u);
  EXPECT_EQ(g.session.UsedMaps.back(), folder + "\\\\a.qgm");
  EXPECT_EQ(g.session.ThisUsedMap, 3);
}

TEST_F(MapFile, ColourPresetsMatchExactly) {
  struct Case {
    std::string colour;
    int32_t code;
  };
  const Case cases[] = {
      {"1 1 1", 3},
      {"0.84 0.79 0.58", 5},
      {"0.84 0.79 0.59", -1},
      {"0.3 0.8 1", 4},
      {"0.3 0.8 0.999999999999999", -1},
      {"0 0 0", 0},
  };
  for (const Case& c : cases) {
    WriteBytes("c.qgm", maptest::Header(0, 0, c.colour) + Bytes({254, 255, 1, 1, 1, 1, 1}));
    g.map.customR = g.map.customG = g.map.customB = 9;
    world::LoadMap(g, folder, "c.qgm", "");
    EXPECT_EQ(g.map.BGColorCode, c.code) << c.colour;
    if (c.code == -1) {
      EXPECT_EQ(g.map.customR, g.map.R) << c.colour;
      EXPECT_EQ(g.map.customB, g.map.B) << c.colour;
    } else {
      EXPECT_EQ(g.map.customR, 9) << c.colour;  // the custom colour is kept
    }
  }
  // A colour text without a space keeps the colour the game had.
  g.map.R = 0.84;
  g.map.G = 0.79;
  g.map.B = 0.58;
  WriteBytes("c.qgm", maptest::Header(0, 0, "same") + Bytes({254, 255, 1, 1, 1, 1, 1}));
  world::LoadMap(g, folder, "c.qgm", "");
  EXPECT_TRUE(Logged("~ Successfully loaded 'c.qgm'."));
  EXPECT_EQ(g.map.R, 0.84);
  EXPECT_EQ(g.map.BGColorCode, 5);
}

TEST_F(MapFile, MissingFileOnlyWritesTheConsoleLine) {
  WriteMap("a.qgm", Sample());
  world::LoadMap(g, folder, "a.qgm", "");
  const size_t used = g.session.UsedMaps.size();
  for (auto [dir, file] : {std::pair{folder, std::string("nope.qgm")}, {folder + "\\nowhere", std::string("a.qgm")}}) {
    g.ui.MessageWindowOn = false;
    world::LoadMap(g, dir, file, "");
    EXPECT_TRUE(Logged("~ Couldn't find '" + file + "' in directory '" + dir + "'.")) << g.console.ConsoleHistory;
    EXPECT_EQ(g.map.MapName, "a.qgm");
    EXPECT_EQ(g.map.X_MAX, 4);
    EXPECT_EQ(g.session.UsedMaps.size(), used);
    EXPECT_FALSE(g.ui.MessageWindowOn);
  }
}

TEST_F(MapFile, InvalidFileChangesNothing) {
  const std::string good = [] {
    std::string bytes, error;
    world::EncodeMap(maptest::Blank(2, 1), bytes, &error);
    return bytes;
  }();
  const std::string header = maptest::Header(1, 0);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"wrong magic", "QGX" + good.substr(3)},
      {"texture list cut short", "QGM" + Bytes({1}) + "\\default\\grass.bmp?"},
      {"width 500", "QGM" + Bytes({255}) + "500x0?0 0 0?" + good.substr(header.size())},
      {"height -1", "QGM" + Bytes({255}) + "1x-1?0 0 0?" + good.substr(header.size())},
      {"colour of words", "QGM" + Bytes({255}) + "1x0?red green blue?" + good.substr(header.size())},
      {"grids cut short", good.substr(0, good.size() - 3)},
      {"tile 250", header + Bytes({254, 1, 251, 1}) + good.substr(header.size() + 4)},
      {"slot marker operand 0", header + Bytes({254, 0}) + good.substr(header.size() + 2)},
      {"clip status -1", good.substr(0, good.size() - 4) + Bytes({0, 1, 1, 1})},
      {"item text missing", good.substr(0, good.size() - 1) + Bytes({2})},
      {"texture outside the folder in a broken file",
       "QGM" + Bytes({1}) + "\\..\\..\\x.bmp?" + Bytes({255}) + "1x0?0 0 0?" + Bytes({254, 1, 1})},
  };
  WriteMap("a.qgm", Sample());
  world::LoadMap(g, folder, "a.qgm", "");
  for (const Case& c : cases) {
    // State a load would change.
    g.map.Clip(3, 1) = 0;
    g.map.KeptTexName[9] = "\\default\\kept.bmp";
    g.gfx.TexFileName[5] = "\\default\\loaded.bmp";
    g.map.ChangeMade = true;
    g.session.OverMap = true;
    g.dudes.Dude[0].Fall = 1.5;
    g.gfx.nDecals = 3;
    g.ui.MessageWindowOn = false;
    const int32_t reader_slot = g.map.ReaderSlot;
    const size_t used = g.session.UsedMaps.size();
    const std::string history = g.console.ConsoleHistory;

    WriteBytes("bad.qgm", c.bytes);
    world::LoadMap(g, folder, "bad.qgm", "");

    EXPECT_TRUE(g.ui.MessageWindowOn) << c.what;
    EXPECT_EQ(g.ui.MessageInfo, "Invalid File.") << c.what;
    EXPECT_EQ(g.ui.UsefulCountDown, 12) << c.what;
    EXPECT_EQ(g.console.ConsoleHistory, history) << c.what;  // the notice is the whole report
    EXPECT_FALSE(Logged("~ Successfully loaded 'bad.qgm'.")) << c.what;
    EXPECT_EQ(g.map.MapName, "a.qgm") << c.what;
    EXPECT_EQ(g.editor.fName, "a.qgm") << c.what;
    EXPECT_EQ(g.map.X_MAX, 4) << c.what;
    EXPECT_EQ(g.map.Y_MAX, 3) << c.what;
    EXPECT_EQ(g.map.TexBack(3, 3), 3003) << c.what;
    EXPECT_EQ(g.map.TexBack(0, 0), 254000) << c.what;
    EXPECT_EQ(g.map.ClipOrig(0, 0), 0) << c.what;
    EXPECT_EQ(g.map.Clip(3, 1), 0) << c.what;
    EXPECT_EQ(g.map.ItemInfo(2, 1), "redshroom") << c.what;
    EXPECT_EQ(g.map.R, 0.25) << c.what;
    EXPECT_EQ(g.map.KeptTexName[9], "\\default\\kept.bmp") << c.what;
    EXPECT_EQ(g.gfx.TexFileName[5], "\\default\\loaded.bmp") << c.what;
    EXPECT_EQ(g.map.ReaderSlot, reader_slot) << c.what;
    EXPECT_EQ(g.session.UsedMaps.size(), used) << c.what;
    EXPECT_TRUE(g.map.ChangeMade) << c.what;
    EXPECT_TRUE(g.session.OverMap) << c.what;
    EXPECT_EQ(g.dudes.Dude[0].Fall, 1.5) << c.what;
    EXPECT_EQ(g.gfx.nDecals, 3) << c.what;
  }
}

TEST_F(MapFile, TileCodesWithoutAMarkerUseTheSlotThePreviousMapEndedIn) {
  MapData first = maptest::Blank(2, 1);
  first.front = {254000, 6042};  // ends in slot 6
  WriteMap("first.qgm", first);
  world::LoadMap(g, folder, "first.qgm", "");
  EXPECT_EQ(g.map.ReaderSlot, 6);
  // Back layer without a marker: tiles 1 and 2 of slot 6.
  WriteBytes("second.qgm", maptest::Header(1, 0) + Bytes({2, 3, 254, 255, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  world::LoadMap(g, folder, "second.qgm", "");
  EXPECT_EQ(g.map.TexBack(0, 0), 6001);
  EXPECT_EQ(g.map.TexBack(1, 0), 6002);
  EXPECT_EQ(g.map.ReaderSlot, 254);
}

TEST_F(MapFile, TextureNamesStayInsideTheGameFolderAndSurviveASave) {
  MapData m = maptest::Blank(1, 1);
  m.textures = {{0, "\\default\\..\\default\\.\\grass.bmp"},
                {1, "\\..\\..\\..\\etc\\passwd"},
                {2, "\\default\\..\\..\\outside.bmp"},
                {4, "/default/slashes.bmp"}};
  WriteMap("t.qgm", m);
  world::LoadMap(g, folder, "t.qgm", "");
  EXPECT_TRUE(Logged("~ Successfully loaded 't.qgm'."));
  EXPECT_TRUE(Logged("~ WARNING: Texture file outside the game folder in slot 1! '\\..\\..\\..\\etc\\passwd'"));
  EXPECT_TRUE(Logged("~ WARNING: Texture file outside the game folder in slot 2! '\\default\\..\\..\\outside.bmp'"));
  // None of the bitmaps exists, so every slot is empty, but a save writes
  // the names again: inside the folder in their plain form, outside ones as
  // they were.
  for (int s = 0; s < 5; ++s) EXPECT_EQ(g.gfx.TexFileName[s], "") << s;
  ASSERT_TRUE(world::SaveMap(g, folder, "t2.qgm"));
  MapData saved;
  std::string error;
  ASSERT_TRUE(world::DecodeMap(ReadBytes("t2.qgm"), world::DecodeStart{}, saved, &error)) << error;
  EXPECT_EQ(saved.textures, (std::vector<world::TextureEntry>{{0, "\\default\\grass.bmp"},
                                                              {1, "\\..\\..\\..\\etc\\passwd"},
                                                              {2, "\\default\\..\\..\\outside.bmp"},
                                                              {4, "\\default\\slashes.bmp"}}));
  // The next load starts afresh: names of the previous map are not kept.
  WriteMap("plain.qgm", maptest::Blank(1, 1));
  world::LoadMap(g, folder, "plain.qgm", "");
  ASSERT_TRUE(world::SaveMap(g, folder, "plain2.qgm"));
  EXPECT_EQ(ReadBytes("plain2.qgm"), ReadBytes("plain.qgm"));
}

// A map of the maker's folder names bitmaps there with the maker's mark:
// they load, and a save writes each name back in its plain form (a missing
// one too); a name that climbs out of the maker's folder is not opened, and
// a run without a maker's folder keeps the names without opening any.
TEST_F(MapFile, TexturesOfTheMakersFolderLoadAndSurviveASave) {
  testsupport::TempDir mine;
  platform::Surface sheet(64, 128);
  sheet.Clear(0x1234);
  std::string bmp;
  ASSERT_TRUE(platform::EncodeBmp24(sheet, bmp));
  mine.Write("maps/tiles/brick.bmp", bmp);
  mine.Write("outside.bmp", bmp);
  MapData m = maptest::Blank(1, 1);
  m.textures = {{1, "mymaps:\\tiles\\brick.bmp"},
                {2, "MYMAPS:\\tiles\\..\\tiles\\.\\gone.bmp"},
                {3, "mymaps:\\..\\outside.bmp"},
                {4, "\\default\\missing.bmp"}};
  std::string bytes, error;
  ASSERT_TRUE(world::EncodeMap(m, bytes, &error)) << error;
  mine.Write("maps/m.qgm", bytes);

  ASSERT_TRUE(g.files().SetMakerFolder(mine.path() + "/maps"));
  const std::string maker = g.files().MakerPath();
  ASSERT_TRUE(world::LoadMap(g, maker, "m.qgm", ""));
  EXPECT_EQ(g.gfx.TexFileName[1], "mymaps:\\tiles\\brick.bmp");
  ASSERT_TRUE(g.gfx.TexSurf[1]);
  EXPECT_EQ(g.gfx.TexDesc[1].Bottom, 128);
  EXPECT_FALSE(g.gfx.TexSurf[2]);
  EXPECT_FALSE(g.gfx.TexSurf[3]);
  EXPECT_TRUE(Logged("~ WARNING: Texture file missing or not a bitmap in slot 2! 'mymaps:\\tiles\\gone.bmp'"));
  EXPECT_TRUE(Logged("~ WARNING: Texture file outside the game folder in slot 3! 'mymaps:\\..\\outside.bmp'"));
  ASSERT_TRUE(world::SaveMap(g, maker, "m2.qgm"));
  MapData saved;
  ASSERT_TRUE(world::DecodeMap(mine.Read("maps/m2.qgm"), world::DecodeStart{}, saved, &error)) << error;
  const std::vector<world::TextureEntry> kept = {{1, "mymaps:\\tiles\\brick.bmp"},
                                                 {2, "mymaps:\\tiles\\gone.bmp"},
                                                 {3, "mymaps:\\..\\outside.bmp"},
                                                 {4, "\\default\\missing.bmp"}};
  EXPECT_EQ(saved.textures, kept);
  // The saved map names the same sheet again.
  ASSERT_TRUE(world::LoadMap(g, maker, "m2.qgm", ""));
  ASSERT_TRUE(g.gfx.TexSurf[1]);

  // Without a maker's folder nothing is opened, and the names are kept.
  EXPECT_FALSE(g.files().SetMakerFolder(""));
  g.console.ConsoleHistory.clear();
  ASSERT_TRUE(world::LoadMap(g, maker, "m2.qgm", ""));
  EXPECT_FALSE(g.gfx.TexSurf[1]);
  EXPECT_TRUE(Logged("~ WARNING: No folder of your maps for the texture file in slot 1! 'mymaps:\\tiles\\brick.bmp'"));
  ASSERT_TRUE(world::SaveMap(g, folder, "m3.qgm"));
  ASSERT_TRUE(world::DecodeMap(ReadBytes("m3.qgm"), world::DecodeStart{}, saved, &error)) << error;
  EXPECT_EQ(saved.textures, kept);
}

TEST_F(MapFile, SaveOverwritesAReadOnlyMap) {
  WriteMap("a.qgm", Sample());
  world::LoadMap(g, folder, "a.qgm", "");
  WriteBytes("ro.qgm", "old content");
  fs::permissions(HostFile("ro.qgm"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(world::SaveMap(g, folder, "ro.qgm"));
  EXPECT_EQ(ReadBytes("ro.qgm"), ReadBytes("a.qgm"));
}

TEST_F(MapFile, FailedSaveKeepsTheOldFileAndTheUnsavedFlag) {
  WriteMap("a.qgm", Sample());
  world::LoadMap(g, folder, "a.qgm", "");
  fs::create_directory(HostFile("dir.qgm"));
  WriteBytes("old.qgm", "old content");

  struct Case {
    const char* what;
    std::string folder, file;
    void (*spoil)(Game&);
  };
  const Case cases[] = {
      {"target is a folder", folder, "dir.qgm", [](Game&) {}},
      {"folder does not exist", folder + "\\missing", "old.qgm", [](Game&) {}},
      {"item text with the separator", folder, "old.qgm", [](Game& g) { g.map.ItemInfo(2, 1) = "red|shroom"; }},
      {"texture name with '?'", folder, "old.qgm", [](Game& g) { g.gfx.TexFileName[7] = "\\default\\what?.bmp"; }},
      {"clip status the file cannot hold", folder, "old.qgm", [](Game& g) { g.map.ClipOrig(0, 0) = 10001; }},
  };
  for (const Case& c : cases) {
    world::LoadMap(g, folder, "a.qgm", "");
    c.spoil(g);
    g.map.ChangeMade = true;
    g.ui.MessageWindowOn = false;
    EXPECT_FALSE(world::SaveMap(g, c.folder, c.file)) << c.what;
    EXPECT_TRUE(g.map.ChangeMade) << c.what;
    EXPECT_TRUE(g.ui.MessageWindowOn) << c.what;
    EXPECT_EQ(g.ui.MessageInfo.rfind("Save failed: ", 0), 0u) << c.what << ": " << g.ui.MessageInfo;
    EXPECT_TRUE(Logged("~ " + g.ui.MessageInfo)) << c.what;
    EXPECT_EQ(ReadBytes("old.qgm"), "old content") << c.what;
    EXPECT_TRUE(fs::is_directory(HostFile("dir.qgm"))) << c.what;
  }
  // No temporary file is left behind.
  for (const auto& entry : fs::directory_iterator(fx.root().path() + "/default"))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(MapFile, FailedSaveInAFolderWithoutWritePermission) {
  WriteMap("a.qgm", Sample());
  world::LoadMap(g, folder, "a.qgm", "");
  fs::create_directory(fx.root().path() + "/default/locked");
  fx.root().Write("default/locked/m.qgm", "old content");
  fs::permissions(fx.root().path() + "/default/locked", fs::perms::owner_read | fs::perms::owner_exec);
  g.map.ChangeMade = true;
  // 0: refused and the map still counts as changed; 1: saved; 2: refused but
  // the change was dropped.
  const int result = testsupport::RunUnprivileged(fx.root().path(), [&] {
    if (world::SaveMap(g, folder + "\\locked", "m.qgm")) return 1;
    return g.map.ChangeMade ? 0 : 2;
  });
  fs::permissions(fx.root().path() + "/default/locked", fs::perms::owner_all);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(fx.root().Read("default/locked/m.qgm"), "old content");
}

// A save killed at any moment leaves either the old map or the new one,
// whole and loadable, never a mix or a truncated file.
TEST_F(MapFile, SaveKilledAtRandomMomentsKeepsAWholeMap) {
  MapData old_map = Sample();
  WriteMap("m.qgm", old_map);
  const std::string old_bytes = ReadBytes("m.qgm");
  // The new map is larger, so that a torn write would show.
  MapData bigger = maptest::Blank(120, 90);
  for (size_t i = 0; i < bigger.back.size(); ++i) bigger.back[i] = 3000 + static_cast<int>(i % 200);
  WriteMap("new.qgm", bigger);
  ASSERT_TRUE(world::LoadMap(g, folder, "new.qgm", ""));
  // Kill moments spread over about three saves' time, so that some rounds die
  // before the first save is in place and some after.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(world::SaveMap(g, folder, "ref.qgm"));
  const auto save_us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  const unsigned spread = static_cast<unsigned>(std::max<int64_t>(3 * save_us.count(), 1000));
  const std::string new_bytes = ReadBytes("ref.qgm");
  ASSERT_NE(new_bytes, old_bytes);

  unsigned seed = 12345;
  int kept_old = 0, got_new = 0;
  for (int round = 0; round < 30; ++round) {
    WriteBytes("m.qgm", old_bytes);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (;;) world::SaveMap(g, folder, "m.qgm");
    }
    seed = seed * 1103515245u + 12345u;
    usleep((seed >> 8) % spread);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string now = ReadBytes("m.qgm");
    ASSERT_TRUE(now == old_bytes || now == new_bytes) << "round " << round << ": " << now.size() << " bytes";
    (now == old_bytes ? kept_old : got_new) += 1;
  }
  // Both outcomes are whole maps the game loads.
  for (const std::string* bytes : {&old_bytes, &new_bytes}) {
    WriteBytes("m.qgm", *bytes);
    EXPECT_TRUE(world::LoadMap(g, folder, "m.qgm", ""));
  }
  std::printf("killed saves: %d kept the old map, %d left the new one\n", kept_old, got_new);
}

}  // namespace
