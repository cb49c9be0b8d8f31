// Levels with names: the levels table as the game reads it (and what it
// says of a bad one), the build's check of the table against the maps, and
// the slide's caption naming the level behind the world map's door.
#include <gtest/gtest.h>

#include <map>

#include "console/console_state.h"
#include "content/content.h"
#include "content/map_checks.h"
#include "game/game.h"
#include "game/levels.h"
#include "support/map_files.h"
#include "support/test_support.h"
#include "world/numbers.h"
#include "world/world.h"

namespace {

using game::Level;
using game::LevelLineError;

// The name is everything after the door, trimmed at both ends but with its inner spaces and
// punctuation kept, such as "Dramok's Tower (Top!)". Comment lines, blank lines, CRLF endings and
// extra blanks between fields are passed over. The map keeps the case it was written in
// ("Level2"), and a number such as "10" needs no '-'.
TEST(LevelsTable, ReadsEachLevelWithItsWholeName) {
  std::vector<LevelLineError> errors;
  const std::vector<Level> levels = game::ParseLevels(
      "# a comment\r\n"
      "\r\n"
      "level 1-1 level1 door1 Meadow Run\r\n"
      "  level   1-2  Level2  door2   Dramok's Tower (Top!)  \n"
      "level 10 cave door3 \"Cave\" 2/3 + more\n",
      &errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].number, "1-1");
  EXPECT_EQ(levels[0].map, "level1");
  EXPECT_EQ(levels[0].door, "door1");
  EXPECT_EQ(levels[0].name, "Meadow Run");
  EXPECT_EQ(levels[1].name, "Dramok's Tower (Top!)");
  EXPECT_EQ(levels[1].map, "Level2");
  EXPECT_EQ(levels[2].number, "10");
  EXPECT_EQ(levels[2].name, "\"Cave\" 2/3 + more");
}

// Each bad line is placed between two good ones, so a single test checks three things: the error
// names the bad line's own number, the good lines on either side are still read, and only the bad
// line is left out.
TEST(LevelsTable, EachMalformedLineIsLeftOutAndNamed) {
  struct Case {
    const char* line;
    const char* why;
  } const cases[] = {
      {"levels 1-1 a b Name", "expected: level NUMBER MAP DOOR NAME"},
      {"level 1-1 a b", "expected: level NUMBER MAP DOOR NAME"},
      {"level one a b Name", "the number 'one' is not digits with '-' between them"},
      {"level -1 a b Name", "the number '-1' is not digits with '-' between them"},
      {"level 123456789 a b Name", "the number '123456789' is not digits with '-' between them"},
      {"level 1-1 le\\vel b Name", "a map or door name is letters, digits, '_' and '-'"},
      {"level 1-1 a b.c Name", "a map or door name is letters, digits, '_' and '-'"},
      {"level 1-1 a b A name far longer than fits", "the name is longer than 24 characters"},
      {"level 1-1 a b Caf\xe9", "the name holds a character the game's font does not have"},
      {"level 1-1 a b Under_score", "the name holds a character the game's font does not have"},
      {"level 1-1 a b Tab\there", "the name holds a character the game's font does not have"},
      {"level 1-1 x y Again", "the number, map or door of an earlier level"},
      {"level 2-2 LEVEL1 y Again", "the number, map or door of an earlier level"},
      {"level 2-2 x DOOR1 Again", "the number, map or door of an earlier level"},
  };
  for (const Case& c : cases) {
    std::vector<LevelLineError> errors;
    const std::vector<Level> levels =
        game::ParseLevels(std::string("level 1-1 level1 door1 First\n\n") + c.line + "\nlevel 3 three d3 Third\n",
                          &errors);
    ASSERT_EQ(errors.size(), 1u) << c.line;
    EXPECT_EQ(errors[0].line, 3) << c.line;
    EXPECT_EQ(errors[0].why, c.why) << c.line;
    ASSERT_EQ(levels.size(), 2u) << c.line;
    EXPECT_EQ(levels[1].name, "Third");
  }
}

// Log returns the console's history as one string, so tests can search it or compare it whole.
class LevelsInGame : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();
  std::string Log() const { return g.console.ConsoleHistory; }
};

// The fixture writes no levels.txt at first, so the first load has no table to read. The third
// load gives a table of 70000 bytes, and it is refused whole with the same message as a missing
// table. A skipped line gets its own '~' line in the log.
TEST_F(LevelsInGame, AMissingOrDamagedTableIsSaidAndTheRestIsUsed) {
  game::LoadLevels(g);
  EXPECT_TRUE(g.session.Levels.empty());
  EXPECT_NE(Log().find("The levels have no names: levels.txt cannot be read"), std::string::npos) << Log();

  g.console.ConsoleHistory.clear();
  fx.root().Write("default/levels.txt", "level 1-1 level1 level1 Meadow Run\nlevel x\nlevel 1-2 level2 level2 Lakeside\n");
  game::LoadLevels(g);
  ASSERT_EQ(g.session.Levels.size(), 2u);
  EXPECT_EQ(Log(), "\r\n~ levels.txt line 2 skipped: expected: level NUMBER MAP DOOR NAME");

  g.console.ConsoleHistory.clear();
  fx.root().Write("default/levels.txt", std::string(70000, 'x'));
  game::LoadLevels(g);
  EXPECT_TRUE(g.session.Levels.empty());
  EXPECT_NE(Log().find("The levels have no names"), std::string::npos) << Log();
}

// LevelOfMap matches the map's name regardless of case and with or without ".qgm", but only inside
// the content folder. LevelOfDoor looks up the world map's door name, not the map's name.
TEST_F(LevelsInGame, ALevelIsAMapOfTheContentFolderByItsNameInAnyCase) {
  fx.root().Write("default/levels.txt", "level 1-3 level3 cave Deep Cavern\n");
  fx.root().Write("maker/placeholder", "");
  game::LoadLevels(g);
  const std::string content = fx.DefaultFolder();
  const std::string maker = g.files().AppPath() + "\\maker";
  ASSERT_NE(game::LevelOfMap(g, content, "level3.qgm"), nullptr);
  EXPECT_EQ(game::LevelOfMap(g, content, "LEVEL3.QGM")->name, "Deep Cavern");
  EXPECT_NE(game::LevelOfMap(g, content, "level3"), nullptr);
  EXPECT_EQ(game::LevelOfMap(g, content, "level4.qgm"), nullptr);
  EXPECT_EQ(game::LevelOfMap(g, maker, "level3.qgm"), nullptr) << "a map of the same name elsewhere is no level";
  EXPECT_EQ(game::LevelOfDoor(g, "CAVE")->map, "level3");
  EXPECT_EQ(game::LevelOfDoor(g, "level3"), nullptr);
}

// ---- The build's check of the table against the maps.

// A map of 6 x 4 cells with a floor in its last row and its items.
world::MapData Room(const std::vector<std::pair<int, std::string>>& doors) {
  world::MapData m;
  m.Resize(5, 3);
  for (int x = 0; x <= 5; ++x) m.clip[m.Index(x, 3)] = world::kClipSolid;
  for (const auto& [x, text] : doors) {
    m.item[m.Index(x, 2)] = world::kItemDoor;
    m.item_texts.push_back(text);
  }
  return m;
}

// Builds three maps: level1, whose exit door at x 4 carries the given text; goal; and a one-row
// overmap. The overmap has "start" at x 0 and the given world door at x 5. A door text
// "name,folder\map:door" leads through a door of that name into the named door of another map.
content::MapSet Maps(const std::string& level1_exit, const std::string& world_door) {
  content::MapSet set;
  set["level1"] = content::NamedMap{"level1", Room({{1, "start"}, {4, level1_exit}})};
  set["goal"] = content::NamedMap{"goal", Room({{1, "start"}})};
  world::MapData w;
  w.Resize(5, 0);
  w.item[w.Index(0, 0)] = w.item[w.Index(5, 0)] = world::kItemDoor;
  w.item_texts = {"start", world_door};
  set["overmap"] = content::NamedMap{"overmap", w};
  return set;
}

// Returns the text of the content::Error that CheckLevels throws, or "" when the table passes.
std::string Check(const content::MapSet& maps, const std::string& table) {
  try {
    content::CheckLevels(maps, table);
  } catch (const content::Error& e) {
    return e.what();
  }
  return "";
}

// Each case changes one input from the passing set. For example, "exit,start" names no other map,
// so level1 counts as having no exit. In the last case the table names no level, yet the world
// door "one" leads into level1; that failure has no line number because it concerns the table as a
// whole.
TEST(LevelsCheck, TheBuildStopsOnATableThatDoesNotFitTheMaps) {
  const std::string exit = "exit,default\\goal:start", door = "one,default\\level1:start";
  const std::string good = "# the levels\nlevel 1-1 level1 one Meadow Run\n";
  EXPECT_EQ(Check(Maps(exit, door), good), "");
  struct Case {
    std::string exit, door, table, failure;
  } const cases[] = {
      {exit, door, "# the levels\nlevel 1-1 level1 one Caf\xe9\n",
       "levels.txt line 2: the name holds a character the game's font does not have"},
      {exit, door, good + "level 1-2 level2 two Lakeside\n", "levels.txt line 3: no map 'level2' among the game's maps"},
      {exit, door, good + "level 1-2 overmap two World\n", "levels.txt line 3: the world map is not a level"},
      {"out,default\\goal:start", door, good,
       "levels.txt line 2: map 'level1' has no door named \"exit\" into another map"},
      {"exit,start", door, good, "levels.txt line 2: map 'level1' has no door named \"exit\" into another map"},
      {exit, "two,default\\level1:start", good, "levels.txt line 2: the world map has no door named 'one'"},
      {exit, "one,default\\goal:start", good,
       "levels.txt line 2: the world map's door 'one' does not lead into level1's \"start\""},
      {exit, door, "# none\n", "levels.txt: the world map's entrance 'one' is no level of the table"},
  };
  for (const Case& c : cases) EXPECT_EQ(Check(Maps(c.exit, c.door), c.table), c.failure) << c.table;
}

// ---- The slide's caption.

class SlideCaption : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();

  // The door "cave" is in the table, but "other" is not, even though both lead into level3's
  // "start". Row 1 is cleared inside a solid frame so the player can stand in front of each door.
  // OverMap is set so that StartSlide treats this as the world map.
  void SetUp() override {
    fx.root().Write("default/levels.txt", "level 1-3 level3 cave Deep Cavern\n");
    game::LoadLevels(g);
    testsupport::MapBuilder w(6, 3);
    w.ClipRect(0, 0, 5, 2, world::kClipSolid)
        .ClipRect(0, 1, 5, 1, world::kClipEmpty)
        .Item(0, 1, world::kItemDoor, "start")
        .Item(2, 1, world::kItemDoor, "cave,default\\level3:start")
        .Item(4, 1, world::kItemDoor, "other,default\\level3:start");
    w.Write(fx.root(), "default/overmap.qgm");
    ASSERT_TRUE(world::LoadMap(g, fx.DefaultFolder(), "overmap.qgm", ""));
    g.session.OverMap = true;
  }
  // Puts player 0 on the door's cell in row 1 before starting the slide.
  void SlideFrom(int x) {
    g.dudes.Dude[0].X = static_cast<int16_t>(x);
    g.dudes.Dude[0].Y = 1;
    world::StartSlide(g);
  }
};

// The caption depends on the door taken, not on the map it leads to. The door at x 4 reaches the
// same level3 but is not in the table, so it shows "WORLD 1-1" with no name.
TEST_F(SlideCaption, NamesTheLevelBehindTheDoorOrSaysWhatItAlwaysSaid) {
  SlideFrom(2);
  EXPECT_EQ(g.map.SlideCaption, "WORLD 1-3");
  EXPECT_EQ(g.map.SlideName, "Deep Cavern");
  SlideFrom(4);  // a door the table does not name
  EXPECT_EQ(g.map.SlideCaption, "WORLD 1-1");
  EXPECT_EQ(g.map.SlideName, "");
}

}  // namespace
