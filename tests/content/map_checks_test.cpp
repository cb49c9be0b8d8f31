// The content builder's map checks: a small set of maps that passes, and
// one mistake at a time that the build must stop on, with its message.
//
// The checker is compiled into this test from its source file.
#include <gtest/gtest.h>

#include <functional>

#include "content/content.h"
#include "content/map_checks.h"

namespace {

using content::CheckMaps;
using content::MapSet;
using content::NamedMap;

// A map 6 cells wide and 4 high: open air above a solid floor in the last
// row, and a door "start" standing on it at (1, 2).
world::MapData Room() {
  world::MapData m;
  m.Resize(5, 3);
  for (int x = 0; x <= 5; ++x) m.clip[m.Index(x, 3)] = 2;
  return m;
}

struct Maps {
  // Items per map, applied in grid order when the set is built.
  std::map<std::string, std::map<std::pair<int, int>, std::pair<int16_t, std::string>>> items;
  std::map<std::string, world::MapData> grids;

  void Put(const std::string& map, int x, int y, int16_t status, const std::string& text) {
    items[map][{y, x}] = {status, text};  // ordered by row, then column
  }

  MapSet Build() const {
    MapSet set;
    for (const auto& [name, grid] : grids) {
      NamedMap nm{name, grid};
      world::MapData& m = nm.data;
      m.item_texts.clear();
      if (auto it = items.find(name); it != items.end()) {
        for (const auto& [yx, item] : it->second) {
          m.item[m.Index(yx.second, yx.first)] = item.first;
          if (item.first != 0) m.item_texts.push_back(item.second);
        }
      }
      set.emplace(name, std::move(nm));
    }
    return set;
  }
};

// The smallest game that passes: title, begin and one level with its exit,
// and a world map whose path joins "start" to the level's entrance.
Maps Passing() {
  Maps s;
  for (const char* name : {"title", "begin", "level1", "goal"}) {
    s.grids[name] = Room();
    s.Put(name, 1, 2, 2, "start");
  }
  s.Put("level1", 4, 2, 2, "exit,default\\goal.qgm:start");
  world::MapData world;
  world.Resize(5, 0);  // one row of path
  s.grids["overmap"] = std::move(world);
  s.Put("overmap", 0, 0, 2, "start");
  s.Put("overmap", 5, 0, 2, "one,default\\level1.qgm:start");
  return s;
}

std::string Failure(const Maps& s) {
  try {
    CheckMaps(s.Build());
  } catch (const content::Error& e) {
    return e.what();
  }
  return "";
}

TEST(MapChecks, TheSmallestGamePasses) { EXPECT_EQ(Failure(Passing()), ""); }

TEST(MapChecks, EachMistakeStopsTheBuildWithItsMessage) {
  struct Case {
    const char* what;
    std::function<void(Maps&)> spoil;
    const char* message;
  } cases[] = {
      {"a door into the world map", [](Maps& s) { s.Put("level1", 3, 2, 2, "back,default\\overmap.qgm:start"); },
       "leads into the world map"},
      {"a door to a missing map", [](Maps& s) { s.Put("level1", 3, 2, 2, "x,default\\nowhere.qgm:start"); },
       "no map 'nowhere'"},
      {"a door to a missing location", [](Maps& s) { s.Put("level1", 3, 2, 2, "x,default\\goal.qgm:attic"); },
       "has no door named 'attic'"},
      {"a door outside the default folder", [](Maps& s) { s.Put("level1", 3, 2, 2, "x,levels\\goal.qgm:start"); },
       "bad target"},
      {"a map without start", [](Maps& s) { s.items["goal"].clear(); }, "maps/goal: no door named \"start\""},
      {"a level without an exit", [](Maps& s) { s.items["level1"].erase({2, 4}); }, "needs a door that leads on"},
      {"an entrance no path reaches",
       [](Maps& s) { s.grids["overmap"].clip[s.grids["overmap"].Index(3, 0)] = 2; }, "no path leads from \"start\""},
      {"a misspelt monster", [](Maps& s) { s.Put("level1", 2, 2, 1, "pulvick"); }, "no such monster: 'pulvick'"},
      {"the hero as a monster", [](Maps& s) { s.Put("level1", 2, 2, 1, "3"); }, "is a form of the hero"},
      {"a monster inside a wall", [](Maps& s) { s.Put("level1", 2, 3, 1, "pulvik"); }, "inside a solid cell"},
      {"a chain under a ceiling",
       [](Maps& s) {
         s.grids["level1"].clip[s.grids["level1"].Index(2, 1)] = 2;
         s.Put("level1", 2, 2, 1, "21");
       },
       "a chain needs a free cell above"},
      {"a door in the air", [](Maps& s) { s.Put("level1", 3, 1, 2, "loft"); }, "has no floor under it"},
      {"a door under a ceiling",
       [](Maps& s) { s.grids["level1"].clip[s.grids["level1"].Index(4, 1)] = 2; }, "no room above it"},
      {"a misspelt prize", [](Maps& s) { s.Put("level1", 2, 0, 4, "redshrom"); }, "a prize box holds"},
      {"a breakable block without a tile", [](Maps& s) { s.Put("level1", 2, 0, 5, ""); }, "needs a middle-layer tile"},
      {"a pipe without a target", [](Maps& s) { s.Put("level1", 2, 2, 3, "p1"); }, "a pipe needs 'name,target'"},
      {"a pipe opening into a wall",
       [](Maps& s) {
         s.Put("level1", 2, 2, 3, "3a,b");  // leads left: the hero comes out to its right
         s.Put("level1", 5, 2, 3, "b,a");   // its partner, so only the way out is wrong
         s.grids["level1"].clip[s.grids["level1"].Index(3, 1)] = 2;
       },
       "lets the hero out into cell"},
      {"an item text with a bar", [](Maps& s) { s.Put("level1", 2, 0, 4, "coin|x"); }, "cannot hold '|'"},
  };
  for (const Case& c : cases) {
    Maps s = Passing();
    c.spoil(s);
    const std::string failure = Failure(s);
    EXPECT_NE(failure.find(c.message), std::string::npos) << c.what << ": " << failure;
  }
}

// The smallest game with level1 drawn in characters, top row first: '#'
// solid, '=' a platform, 'S' and 'E' its doors start and exit, 'R' a red
// mushroom, '$' a solid box holding one, '?' a hidden box holding a coin.
Maps WithLevel(const std::vector<std::string>& rows) {
  Maps s = Passing();
  world::MapData& m = s.grids["level1"];
  m.Resize(static_cast<int16_t>(rows[0].size() - 1), static_cast<int16_t>(rows.size() - 1));
  s.items["level1"].clear();
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[0].size()); ++x) {
      const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (c == '#' || c == '$') m.clip[m.Index(x, y)] = 2;
      if (c == '=') m.clip[m.Index(x, y)] = 1;
      if (c == 'S') s.Put("level1", x, y, 2, "start");
      if (c == 'E') s.Put("level1", x, y, 2, "exit,default\\goal.qgm:start");
      if (c == 'R') s.Put("level1", x, y, 1, "redshroom");
      if (c == '$') s.Put("level1", x, y, 4, "redshroom");
      if (c == '?') s.Put("level1", x, y, 4, "coin");
    }
  return s;
}

// A small player that touches a red mushroom with a solid cell right above
// its head dies instead of growing: the build stops where a red mushroom
// can walk or fall to a cell under a one-cell ceiling.
TEST(MapChecks, RedMushroomsMustNotReachAOneCellCeiling) {
  const char* const kLow = "under a one-cell ceiling";
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    const char* message;  // "" when the map passes
  } cases[] = {
      {"a box's mushroom drops and walks under a low step",
       {"............",
        "..$.........",
        "......###...",
        "SE..........",
        "############"},
       kLow},
      {"the same step a row higher leaves room to grow",
       {"............",
        "..$...###...",
        "............",
        "SE..........",
        "############"},
       ""},
      {"a mushroom turns at a wall and walks back under a low ledge",
       {"............",
        "............",
        "..###.......",
        "SE....R.#...",
        "############"},
       kLow},
      {"a platform is no ceiling",
       {"............",
        "............",
        "..===.......",
        "SE....R.#...",
        "############"},
       ""},
      {"a hidden box over the gap turns solid when struck",
       {"............",
        "............",
        "...?........",
        "SE....R.#...",
        "############"},
       kLow},
      {"a wall keeps the mushroom from the low gap",
       {"............",
        "..$....#....",
        ".......#.###",
        "SE.....#....",
        "############"},
       ""},
      {"a pit takes the mushroom before the low gap",
       {"............",
        "..$.........",
        "........###.",
        "SE..........",
        "#####..#####"},
       ""},
  };
  for (const Case& c : cases) {
    const std::string failure = Failure(WithLevel(c.rows));
    if (*c.message == '\0') {
      EXPECT_EQ(failure, "") << c.what;
    } else {
      EXPECT_NE(failure.find(c.message), std::string::npos) << c.what << ": " << failure;
    }
  }
}

TEST(MapChecks, TheThreeNamedMapsMustExist) {
  Maps s = Passing();
  s.grids.erase("begin");
  s.items.erase("begin");
  EXPECT_EQ(Failure(s), "maps/begin.qvkmap is missing");
}

}  // namespace
