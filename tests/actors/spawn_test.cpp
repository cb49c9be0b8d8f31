// Creating and removing dudes: the guards of each creation mode, the table
// limits, chains, removal shifting the table, the spawn and re-arm rings.
#include <gtest/gtest.h>

#include "actors/actors.h"
#include "actors/dude_world.h"

namespace actors {
namespace {

using testing::DudeWorld;

// Refit moves a dude by at most one 64-unit cell per axis each call: FineX 130 becomes cell 1 with
// 66 left, and FineY -70 becomes cell -1 with -6, so a negative remainder still steps one more
// cell down on the next call (-6 + 64 = 58).
TEST(Refit, MovesOneCellPerAxisPerCall) {
  DudeInfo d;
  d.FineX = 130;
  d.FineY = -70;
  d.Refit();
  EXPECT_EQ(d.X, 1);
  EXPECT_DOUBLE_EQ(d.FineX, 66);
  EXPECT_EQ(d.Y, -1);
  EXPECT_DOUBLE_EQ(d.FineY, -6);
  d.Refit();
  EXPECT_EQ(d.X, 2);
  EXPECT_DOUBLE_EQ(d.FineX, 2);
  EXPECT_EQ(d.Y, -2);
  EXPECT_DOUBLE_EQ(d.FineY, 58);
}

// Each case creates one dude on a 30 x 20 map and checks whether the count grew; forced creation
// reaches 10 columns and 8 rows from the camera cell, while editor creation already fails 11
// columns out.
TEST(CreateDude, GuardsOfEachMode) {
  // Camera on cell (15, 10) of a 30 x 20 map.
  struct Case {
    const char* what;
    int x, y;
    int16_t kind, mode;
    // Value written to the target cell's spawn flag before the call.
    bool spawn_ready;
    // When set, another dude whose From cell equals the target cell is added first, standing for
    // the live dude that cell already produced.
    bool other_from_same_cell;
    bool created;
  } const cases[] = {
      {"spawned where the flag allows", 15, 10, kPulvik, kCreateSpawn, true, false, true},
      {"spawned where the flag is down", 15, 10, kPulvik, kCreateSpawn, false, false, false},
      {"spawned far from the camera", 29, 19, kPulvik, kCreateSpawn, true, false, true},
      {"spawned while its cell's dude lives", 15, 10, kPulvik, kCreateSpawn, true, true, false},
      {"an unknown mode acts as spawning", 15, 10, kPulvik, 7, false, false, false},
      {"forced ignores the flag", 15, 10, kPulvik, kCreateForced, false, false, true},
      {"forced ignores a live dude of the cell", 15, 10, kPulvik, kCreateForced, true, true, true},
      {"forced 10 columns away", 25, 10, kPulvik, kCreateForced, true, false, true},
      {"forced 11 columns away", 26, 10, kPulvik, kCreateForced, true, false, false},
      {"forced 8 rows away", 15, 2, kPulvik, kCreateForced, true, false, true},
      {"forced 9 rows away", 15, 1, kPulvik, kCreateForced, true, false, false},
      {"editor ignores the flag", 15, 10, kPulvik, kCreateEditor, false, false, true},
      {"editor respects a live dude of the cell", 15, 10, kPulvik, kCreateEditor, true, true, false},
      {"editor 11 columns away", 4, 10, kPulvik, kCreateEditor, true, false, false},
      {"no kind", 15, 10, kNoKind, kCreateForced, true, false, false},
      {"a kind beyond the sprite table", 15, 10, 31, kCreateForced, true, false, false},
      {"the last kind of the table", 15, 10, 30, kCreateForced, true, false, true},
      {"a row above the map", 15, -1, kPulvik, kCreateForced, true, false, false},
  };
  // A fresh world per case keeps flags and table records from carrying over between cases.
  for (const Case& c : cases) {
    DudeWorld w(29, 19);
    w.CameraAtCell(15, 10);
    // The row -1 case skips this write because that cell lies outside the map.
    if (c.x >= 0 && c.y >= 0) w.g.map.SpawnReady(c.x, c.y) = c.spawn_ready;
    if (c.other_from_same_cell) {
      const int i = w.Add(kGreenTessle, 3, 3);
      w.D(i).FromX = static_cast<int16_t>(c.x);
      w.D(i).FromY = static_cast<int16_t>(c.y);
    }
    // Counting from the old total covers the cases where an extra dude already sits at index 1.
    const int before = w.g.dudes.nBaddies;
    CreateDude(w.g, c.x, c.y, c.kind, c.mode);
    ASSERT_EQ(w.g.dudes.nBaddies, before + (c.created ? 1 : 0)) << c.what;
    if (!c.created) continue;
    // A new dude takes the record just past the old count, so the last live index holds it.
    const DudeInfo& d = w.D(w.g.dudes.nBaddies);
    EXPECT_EQ(d.Kind, c.kind) << c.what;
    EXPECT_EQ(d.X, c.x) << c.what;
    EXPECT_EQ(d.Y, c.y) << c.what;
    EXPECT_EQ(d.FromX, c.x) << c.what;
    EXPECT_EQ(d.FromY, c.y) << c.what;
    // Each successful creation lowers the flag of the cell it came from, which is what later
    // blocks spawning there again.
    EXPECT_FALSE(w.g.map.SpawnReady(c.x, c.y)) << c.what;
  }
}

// Pulvik and both tessles start with negative speeds, the shrooms with positive ones, and the
// button, dramok and mallet item stand still.
TEST(CreateDude, StartSpeedsByKind) {
  struct Case {
    int16_t kind;
    double speed;
  } const cases[] = {{kPulvik, -0.5},     {kGreenShroom, 0.9}, {kRedShroom, 0.7}, {kGreenTessle, -0.6},
                     {kRedTessle, -0.6},  {kPButton, 0},       {kDramok, 0},      {kMalletItem, 0}};
  for (const Case& c : cases) {
    DudeWorld w;
    CreateDude(w.g, 15, 10, c.kind, kCreateSpawn);
    ASSERT_EQ(w.g.dudes.nBaddies, 1) << c.kind;
    EXPECT_DOUBLE_EQ(w.D(1).Speed, c.speed) << c.kind;
  }
}

// Index 0 is the player, so baddies fill indices 1 to 100; the 101st request leaves the count at
// 100 and the last record unchanged.
TEST(CreateDude, TableHoldsAHundredDudesBesidesThePlayer) {
  DudeWorld w;
  for (int i = 0; i < 99; ++i) CreateDude(w.g, 15, 10, kPulvik, kCreateForced);
  EXPECT_EQ(w.g.dudes.nBaddies, 99);
  CreateDude(w.g, 15, 10, kPulvik, kCreateForced);
  EXPECT_EQ(w.g.dudes.nBaddies, 100);
  CreateDude(w.g, 15, 10, kPulvik, kCreateForced);
  EXPECT_EQ(w.g.dudes.nBaddies, 100);
  EXPECT_EQ(w.D(100).Kind, kPulvik);
}

// A chain takes five records at once, so it fits only while at most 95 are alive (95 + 5 = 100); a
// refused chain leaves its cell's flag up.
TEST(CreateDude, ChainNeedsFiveFreeRecords) {
  for (int alive : {94, 95, 96, 99}) {
    DudeWorld w;
    // Fillers come from (14, 9), so the flags they lower are not the one checked below.
    for (int i = 0; i < alive; ++i) CreateDude(w.g, 14, 9, kPulvik, kCreateForced);
    ASSERT_EQ(w.g.dudes.nBaddies, alive);
    CreateDude(w.g, 15, 10, kChainHead, kCreateForced);
    const bool fits = alive <= 95;
    EXPECT_EQ(w.g.dudes.nBaddies, alive + (fits ? 5 : 0)) << alive;
    EXPECT_EQ(w.g.map.SpawnReady(15, 10), !fits) << alive;
  }
}

TEST(CreateDude, ChainIsFourLinksThenItsHeadOneRowUp) {
  DudeWorld w;
  // The extra dude at index 1 makes the chain start at index 2, after the existing records.
  w.Add(kPulvik, 3, 3);
  CreateDude(w.g, 15, 10, kChainHead, kCreateSpawn);
  ASSERT_EQ(w.g.dudes.nBaddies, 6);
  // All five records sit one row above the creating cell, on row 9, yet keep row 10 as their From
  // cell; indices 2 to 5 are links and index 6 is the head.
  for (int i = 2; i <= 6; ++i) {
    EXPECT_EQ(w.D(i).Kind, i == 6 ? kChainHead : kChainLink) << i;
    EXPECT_EQ(w.D(i).X, 15) << i;
    EXPECT_EQ(w.D(i).Y, 9) << i;
    EXPECT_EQ(w.D(i).FromX, 15) << i;
    EXPECT_EQ(w.D(i).FromY, 10) << i;
  }
  EXPECT_FALSE(w.g.map.SpawnReady(15, 10));
}

// A chain head coming in with the spawn ring, 10 cells from the camera,
// brings its links although they are beyond the reach of forced creation.
TEST(CreateDude, ChainFromTheSpawnRingHasItsLinks) {
  // A camera at (30, 30) puts column 40 exactly on the spawn ring; the links take indices 1 to 4
  // ahead of their head.
  DudeWorld w(59, 59);
  w.CameraAtCell(30, 30);
  w.Monster(40, 30, "21");
  SpawnAroundCamera(w.g);
  ASSERT_EQ(w.g.dudes.nBaddies, 5);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(w.D(i).Kind, kChainLink) << i;
  EXPECT_EQ(w.D(5).Kind, kChainHead);
}

TEST(RemoveDude, LaterDudesMoveDownAndHeldAndDraggedFollow) {
  struct Case {
    int removed;
    int16_t held_before, held_after;
    int32_t dragged_before, dragged_after;
  } const cases[] = {
      {3, 5, 4, 5, 4},    // below: both move down with the shift
      {5, 3, 3, 3, 3},    // above: unchanged
      {5, 5, 0, 5, -1},   // the held and dragged dude itself: nothing held or dragged
      {1, 0, 0, 0, 0},    // nothing held; the player dragged stays dragged
      {2, 0, 0, -1, -1},  // nothing held or dragged
      {6, 6, 0, 6, -1},   // the last dude
  };
  // Six dudes at columns 1 to 6 let each record's X show where it stood before the shift.
  for (const Case& c : cases) {
    DudeWorld w;
    for (int i = 1; i <= 6; ++i) w.Add(kPulvik, i, 2);
    // HasShell holds a table index with 0 meaning nothing held; MouseDude holds an index where 0
    // is the player and -1 means nothing dragged.
    w.g.player.HasShell = c.held_before;
    w.g.dudes.MouseDude = c.dragged_before;
    EXPECT_TRUE(RemoveDude(w.g, c.removed));
    EXPECT_EQ(w.g.dudes.nBaddies, 5);
    EXPECT_EQ(w.g.player.HasShell, c.held_after) << c.removed;
    EXPECT_EQ(w.g.dudes.MouseDude, c.dragged_after) << c.removed;
    // Dude i (placed at column i) is now at index i - 1 when it came after
    // the removed one; the freed last record is cleared.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(w.D(i).X, i < c.removed ? i : i + 1) << c.removed;
    // The record freed at the end of the shift is emptied, so its X reads 0.
    EXPECT_EQ(w.D(6).X, 0);
  }
}

TEST(RemoveDude, NothingToRemove) {
  DudeWorld w;
  w.Add(kPulvik, 4, 4);
  // Index 0 is the player, 2 lies past the single live dude and 101 past the table, so each call
  // returns false and changes nothing.
  for (int index : {0, -1, 2, 101, 30000}) EXPECT_FALSE(RemoveDude(w.g, index)) << index;
  EXPECT_EQ(w.g.dudes.nBaddies, 1);
  EXPECT_EQ(w.D(1).Kind, kPulvik);
}

TEST(RemoveDude, ARemovedHeadLetsItsLinksLoose) {
  DudeWorld w;
  w.Add(kPulvik, 2, 2);
  CreateDude(w.g, 15, 10, kChainHead, kCreateForced);
  w.Add(kPulvik, 4, 2);
  // Records: pulvik at 1, links at 2 to 5, head at 6, second pulvik at 7.
  ASSERT_EQ(w.g.dudes.nBaddies, 7);
  // Removing the head turns its four links into loose links and shifts the pulvik from 7 down to
  // 6.
  ASSERT_TRUE(RemoveDude(w.g, 6));
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(w.D(i).Kind, kLooseLink) << i;
  EXPECT_EQ(w.D(1).Kind, kPulvik);
  EXPECT_EQ(w.D(6).Kind, kPulvik);
}

// A head without links (its records below are other dudes or the player)
// turns nothing into a loose link.
TEST(RemoveDude, AHeadWithoutLinksChangesNoOtherDude) {
  DudeWorld w;
  w.Add(kPulvik, 2, 2);
  // With the head at index 2, the records below it are a pulvik and the player, and both keep
  // their kinds.
  w.Add(kChainHead, 5, 5);
  ASSERT_TRUE(RemoveDude(w.g, 2));
  EXPECT_EQ(w.D(1).Kind, kPulvik);
  EXPECT_EQ(w.D(0).Kind, kSmallPlayer);
}

// Spawning happens only where the larger of the column and row distances from the camera cell is
// exactly 10: (20, 21) is 10 columns and 9 rows out and spawns, while (41, 30) at 11 and (35, 35)
// at 5 do not.
TEST(SpawnAroundCamera, OnlyTheRingTenCellsOutSpawns) {
  struct Case {
    int x, y;
    bool spawned;
  } const cases[] = {
      {40, 30, true},  {20, 30, true},  {30, 20, true},  {30, 40, true},  {40, 40, true},  {20, 21, true},
      {39, 30, false}, {41, 30, false}, {30, 30, false}, {35, 35, false}, {30, 41, false}, {19, 30, false},
  };
  for (const Case& c : cases) {
    DudeWorld w(59, 59);
    w.CameraAtCell(30, 30);
    w.Monster(c.x, c.y, "pulvik");
    SpawnAroundCamera(w.g);
    EXPECT_EQ(w.g.dudes.nBaddies, c.spawned ? 1 : 0) << c.x << ',' << c.y;
  }
}

TEST(SpawnAroundCamera, CameraCellIsRoundedToTheNearest) {
  DudeWorld w(59, 59);
  w.Monster(40, 20, "pulvik");  // the ring's top-right corner when the camera's cell is (30, 30)
  // 1889 / 64 is about 29.52.
  w.g.map.camX = 30 * 64 - 31;  // 29.52 cells: rounds to 30
  w.g.map.camY = 30 * 64 + 32;  // 30.5: halves go to the even cell, 30
  // With the camera cell at (30, 30), the monster at (40, 20) is 10 columns and 10 rows out.
  SpawnAroundCamera(w.g);
  EXPECT_EQ(w.g.dudes.nBaddies, 1);
}

TEST(SpawnAroundCamera, AMonsterComesBackOnlyAfterTheRearmRingPassed) {
  DudeWorld w(99, 59);
  w.Monster(40, 30, "pulvik");
  w.CameraAtCell(30, 30);
  // The first pass over (40, 30) creates the pulvik and lowers that cell's flag.
  SpawnAroundCamera(w.g);
  ASSERT_EQ(w.g.dudes.nBaddies, 1);

  // Alive: the ring passing again makes no second one, nor does re-arming.
  SpawnAroundCamera(w.g);
  // Raising the flag by hand still spawns nothing, because a live dude came from this cell.
  w.g.map.SpawnReady(40, 30) = true;
  SpawnAroundCamera(w.g);
  EXPECT_EQ(w.g.dudes.nBaddies, 1);

  // Removed: not back while its flag is down.
  ASSERT_TRUE(RemoveDude(w.g, 1));
  // The flag is put down so only the re-arm ring can raise it again.
  w.g.map.SpawnReady(40, 30) = false;
  SpawnAroundCamera(w.g);
  EXPECT_EQ(w.g.dudes.nBaddies, 0);

  // The camera 29 columns away leaves the flag down; 30 columns away the
  // re-arm ring passes over the cell.
  w.CameraAtCell(69, 30);
  // 69 - 40 = 29 columns, short of the re-arm ring.
  SpawnAroundCamera(w.g);
  EXPECT_FALSE(w.g.map.SpawnReady(40, 30));
  // 70 - 40 = 30 columns puts the cell on the re-arm ring, which raises its flag but creates
  // nothing.
  w.CameraAtCell(70, 30);
  SpawnAroundCamera(w.g);
  EXPECT_TRUE(w.g.map.SpawnReady(40, 30));
  EXPECT_EQ(w.g.dudes.nBaddies, 0);

  // Back at (30, 30), the spawn ring meets the raised flag and the monster returns.
  w.CameraAtCell(30, 30);
  SpawnAroundCamera(w.g);
  EXPECT_EQ(w.g.dudes.nBaddies, 1);
}

// The re-arm ring lies 25 rows but 30 columns out: row 55 is 25 rows away and re-arms, while row
// 54 at 24 rows and column 59 at 29 columns do not.
TEST(SpawnAroundCamera, RearmRingRowsAreTwentyFiveAway) {
  DudeWorld w(59, 99);
  w.CameraAtCell(30, 30);
  w.g.map.SpawnReady(30, 55) = false;
  w.g.map.SpawnReady(30, 54) = false;
  w.g.map.SpawnReady(59, 30) = false;
  SpawnAroundCamera(w.g);
  EXPECT_TRUE(w.g.map.SpawnReady(30, 55));
  EXPECT_FALSE(w.g.map.SpawnReady(30, 54));
  EXPECT_FALSE(w.g.map.SpawnReady(59, 30));  // 29 columns away
}

// A 10 x 10 map with the camera in its corner leaves most of both rings off the map.
TEST(SpawnAroundCamera, RingsNearTheMapEdgeStayInsideTheMap) {
  DudeWorld w(9, 9);
  w.CameraAtCell(0, 0);
  // Row 9 is only 9 rows below the camera, short of the spawn ring.
  w.Monster(0, 9, "pulvik");
  w.g.map.SpawnReady(9, 9) = false;
  SpawnAroundCamera(w.g);
  EXPECT_EQ(w.g.dudes.nBaddies, 0);
  // (9, 9) is 9 cells away, well inside the re-arm distances, so its flag stays down.
  EXPECT_FALSE(w.g.map.SpawnReady(9, 9));
  // A camera row of -1 lies off the map, yet it puts row 9 exactly 10 rows away, so the monster
  // spawns.
  w.CameraAtCell(0, -1);
  SpawnAroundCamera(w.g);
  EXPECT_EQ(w.g.dudes.nBaddies, 1);
}

// A monster text names a kind in either letter case or by a number up to 30; out-of-range numbers,
// unknown names, an empty text and exponent notation create nothing.
TEST(SpawnAllMonsters, MonsterTextsThatNameNoKindCreateNothing) {
  struct Case {
    const char* text;
    int16_t kind;
  } const cases[] = {
      {"pulvik", kPulvik}, {"RedTessle", kRedTessle}, {"7", kGreenTessle}, {"30", 30},  {"31", kNoKind},
      {"-1", kNoKind},     {"99999", kNoKind},        {"goomba", kNoKind}, {"", kNoKind}, {"1e9", kNoKind},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    w.Monster(15, 10, c.text);
    SpawnAllMonsters(w.g, kCreateForced);
    if (c.kind == kNoKind) {
      EXPECT_EQ(w.g.dudes.nBaddies, 0) << '"' << c.text << '"';
    } else {
      ASSERT_EQ(w.g.dudes.nBaddies, 1) << '"' << c.text << '"';
      EXPECT_EQ(w.D(1).Kind, c.kind) << '"' << c.text << '"';
    }
  }
}

// Forced creation goes column by column and top to bottom within a column: column 15 gives the
// green tessle at row 3, then the red one at row 12, then column 16 gives the pulvik.
TEST(SpawnAllMonsters, ColumnByColumnNearTheCamera) {
  DudeWorld w(29, 19);
  w.CameraAtCell(15, 10);
  w.Monster(16, 4, "pulvik");
  w.Monster(15, 12, "redtessle");
  w.Monster(15, 3, "greentessle");
  w.Monster(2, 10, "pulvik");  // 13 columns from the camera
  SpawnAllMonsters(w.g, kCreateForced);
  // Only three dudes are created, because (2, 10) is outside the 10-column forced reach.
  ASSERT_EQ(w.g.dudes.nBaddies, 3);
  EXPECT_EQ(w.D(1).Kind, kGreenTessle);
  EXPECT_EQ(w.D(2).Kind, kRedTessle);
  EXPECT_EQ(w.D(3).Kind, kPulvik);
}

// Each call removes only the first dude in table order that is far and not of a kept kind; red
// shrooms and chain links stay however far they are.
TEST(RemoveFarDude, FirstFarDudeThatIsNotKeptGoes) {
  DudeWorld w(99, 99);
  w.CameraAtCell(50, 50);
  w.Add(kPulvik, 60, 50);       // near
  w.Add(kRedShroom, 80, 50);    // far but kept
  w.Add(kChainLink, 50, 90);    // far but kept
  w.Add(kPulvik, 50, 76);       // 26 rows away
  w.Add(kGreenTessle, 20, 50);  // 30 columns away
  RemoveFarDude(w.g);
  // The pulvik 26 rows out at index 4 goes first, so the green tessle shifts down from 5 to 4.
  ASSERT_EQ(w.g.dudes.nBaddies, 4);
  EXPECT_EQ(w.D(4).Kind, kGreenTessle);
  RemoveFarDude(w.g);
  ASSERT_EQ(w.g.dudes.nBaddies, 3);
  // The third call finds only near or kept dudes and removes nothing.
  RemoveFarDude(w.g);
  EXPECT_EQ(w.g.dudes.nBaddies, 3);
}

TEST(RemoveFarDude, DistanceIsToTheExactCameraPosition) {
  DudeWorld w(99, 99);
  // 3220 / 64 = 50.3125.
  w.g.map.camX = 50 * 64 + 20;  // 50.3 cells, not rounded
  w.g.map.camY = 50 * 64;
  w.Add(kPulvik, 75, 50);  // 24.7 columns away
  w.Add(kPulvik, 25, 50);  // 25.3 columns away
  // Columns 75 and 25 are about 24.7 and 25.3 from 50.3125, so only the second is removed; a
  // camera rounded to 50 would put both exactly 25 away.
  RemoveFarDude(w.g);
  ASSERT_EQ(w.g.dudes.nBaddies, 1);
  EXPECT_EQ(w.D(1).X, 75);
}

// The size comes from the kind's sprite rectangle read as left, top, right, bottom, divided by 64
// per axis with halves rounded to even: (0, 0, 100, 160) gives 1.5625 → 2 and 2.5 → 2.
TEST(SetDudeSize, CellsOfTheSpriteRectangle) {
  DudeWorld w;
  const int i = w.Add(kDramok, 4, 4);
  struct Case {
    platform::Rect r;
    int16_t wide, tall;
  } const cases[] = {
      {{0, 0, 64, 64}, 1, 1},       {{64, 0, 192, 128}, 2, 2}, {{0, 0, 96, 32}, 2, 0},  // 1.5 and 0.5 round to even
      {{0, 0, 100, 160}, 2, 2},     {{0, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    // Changing the kind's rectangle between calls shows SetDudeSize reads it afresh each time.
    w.g.gfx.DudeSrcRect[kDramok] = c.r;
    SetDudeSize(w.g, i);
    EXPECT_EQ(w.D(i).moreWide, c.wide);
    EXPECT_EQ(w.D(i).moreTall, c.tall);
  }
}

}  // namespace
}  // namespace actors
