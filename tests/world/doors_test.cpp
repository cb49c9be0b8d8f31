// Doors, pipes and named locations: where the player is placed, door and
// pipe targets in the same map and in other map files (and targets that are
// malformed or lead outside the game's folder), the pipe passage in all four
// directions, and what the save question before leaving a map does.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "game/game.h"
#include "platform/keymap.h"
#include "input/input_state.h"
#include "console/console_state.h"
#include "editor/editor_state.h"
#include "ui/ui_state.h"
#include "input/control_states.h"
#include "input/input.h"
#include "support/map_files.h"
#include "support/temp_dir.h"
#include "support/test_support.h"
#include "world/numbers.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;
namespace state = input::state;
using testsupport::MapBuilder;
using world::kItemDoor;
using world::kItemPipe;

constexpr int16_t kFloorRow = 10;
using platform::vk::kEnter;
using platform::vk::kKeyC;
using platform::vk::kKeyN;
using platform::vk::kKeyY;

class Doors : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();
  actors::DudeInfo& p = g.dudes.Dude[0];

  void SetUp() override {
    for (auto& r : g.gfx.DudeSrcRect) r = platform::Rect{0, 0, 64, 64};
    for (int16_t k : {actors::kBigPlayer, actors::kBatPlayer, actors::kMalletPlayer})
      g.gfx.DudeSrcRect[k] = platform::Rect{0, 0, 64, 128};
    g.clock.FrameScale = 1;
    g.clock.mlngElapsed = 63;
    g.session.nLives = 3;
    p.Kind = actors::kSmallPlayer;
    // Other maps to go to: one in the default folder, one two folders down.
    Level().Write(fx.root(), "default/level2.qgm");
    Level().Write(fx.root(), "a/b/c.qgm");
    fx.root().Write("default/broken.qgm", "not a map");
    fx.root().Write("default/notes.txt", "QGM");
    // The map played: 20 x 16 cells, a floor on row 10.
    MapBuilder(20, 16)
        .ClipRect(0, kFloorRow, 19, kFloorRow, world::kClipSolid)
        .Item(2, 9, kItemDoor, "START")
        .Item(12, 9, kItemDoor, "exit")
        .Write(fx.root(), "default/here.qgm");
    ASSERT_TRUE(world::LoadMap(g, Folder(), "here.qgm", ""));
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
    g.clock.GamePaused = false;
    g.ui.MessageWindowOn = false;
    g.ui.MessageInfo.clear();
  }

  // 12 x 10 cells: doors "start" and "Inside", and exit pipes of every
  // direction ("Up1" opening upwards from the floor).
  static MapBuilder Level() {
    MapBuilder m(12, 10);
    m.ClipRect(0, 8, 11, 8, world::kClipSolid)
        .Item(1, 7, kItemDoor, "start")
        .Item(9, 7, kItemDoor, "Inside")
        .Item(5, 8, kItemPipe, "Up1,back");
    return m;
  }

  std::string Folder() const { return fx.DefaultFolder(); }
  void Cell(int x, int y, int16_t status, const std::string& text) {
    g.map.ItemStatus(x, y) = status;
    g.map.ItemInfo(x, y) = text;
  }
  // The small player standing on the floor in column x.
  void Stand(int x, double fine_x = 0, int16_t kind = actors::kSmallPlayer) {
    p.Kind = kind;
    actors::SetDudeSize(g, 0);
    p.X = static_cast<int16_t>(x);
    p.FineX = fine_x;
    p.Y = static_cast<int16_t>(kFloorRow - p.moreTall);
    p.FineY = 0;
    p.Fall = p.Speed = 0;
    g.player.onFloor = true;
  }
  void Key(int16_t key) {
    input::OnKeyDown(g, key, 0);
    input::OnKeyUp(g, key, 0);
  }
  // Pipe travel frames until the passage is over (at most n).
  int Travel(int n = 200) {
    int frames = 0;
    while (g.map.AntiGimbo && frames < n) {
      world::PipeTravel(g);
      ++frames;
    }
    return frames;
  }
  bool Logged(const std::string& line) const {
    return g.console.ConsoleHistory.find(line) != std::string::npos;
  }
};

TEST_F(Doors, LocationsAreDoorNamesIgnoringCase) {
  struct Case {
    const char* location;
    int16_t kind;
    int x, y;
    bool warned;
  };
  const Case cases[] = {
      {"", actors::kSmallPlayer, 2, 9, false},       // "" is "start", found as "START"
      {"start", actors::kSmallPlayer, 2, 9, false},
      {"Exit", actors::kSmallPlayer, 12, 9, false},
      {"EXIT", actors::kBigPlayer, 12, 8, false},     // a tall player one row up
      {"nowhere", actors::kSmallPlayer, 1, -2, true},
  };
  for (const Case& c : cases) {
    g.console.ConsoleHistory.clear();
    g.map.LockCamera = true;
    p.FineX = 7;
    world::LocatePlayer(g, c.kind, c.location);
    EXPECT_EQ(p.X, c.x) << c.location;
    EXPECT_EQ(p.Y, c.y) << c.location;
    EXPECT_EQ(p.FineX, 0) << c.location;
    EXPECT_EQ(p.Kind, c.kind) << c.location;
    EXPECT_FALSE(g.map.LockCamera) << c.location;
    EXPECT_EQ(Logged("WARNING: Couldn't find location '" + std::string(c.location) + "'."), c.warned) << c.location;
  }
  // "alreadythere" changes the form only.
  p.X = 7;
  p.Y = 3;
  world::LocatePlayer(g, actors::kBigPlayer, "alreadythere");
  EXPECT_EQ(p.X, 7);
  EXPECT_EQ(p.Y, 3);
  EXPECT_EQ(p.Kind, actors::kBigPlayer);
}

// Door targets from map files: folders one and two levels down, ".qgm"
// written or not, and every malformed target or one that would leave the
// game's folder: its message and nothing else (the map, the player and the
// list of visited maps stay as they were).
TEST_F(Doors, DoorTargets) {
  // A map just outside the game's folder, reachable by climbing out.
  const fs::path root(fx.root().path());
  const std::string outside_name = root.filename().string() + "-outside";
  const fs::path outside = root.parent_path() / outside_name;
  fs::create_directories(outside);
  fs::copy_file(root / "default" / "level2.qgm", outside / "x.qgm", fs::copy_options::overwrite_existing);
  struct Case {
    std::string target;
    std::string loaded;   // the map name after the door, "" = not left
    std::string message;  // the message box shown, "" = none of the door's
    int x = 0, y = 0;
  };
  const std::vector<Case> cases = {
      {"default\\level2.QGM:start", "level2.qgm", "", 1, 7},
      {"default\\level2:inside", "level2.qgm", "", 9, 7},
      {"DEFAULT\\Level2.qgm:Start", "Level2.qgm", "", 1, 7},
      {"a\\b\\c:Inside", "c.qgm", "", 9, 7},
      {"a\\b\\c.qgm:start", "c.qgm", "", 1, 7},
      {"level2.qgm:start", "", "Bad door target."},
      {"\\default\\level2:start", "", "Bad door target."},
      {g.files().AppPath() + "\\default\\level2:start", "", "Bad door target."},
      {"default\\..\\..\\" + outside_name + "\\x:start", "", "Bad door target."},
      {"..\\" + outside_name + "\\x:start", "", "Bad door target."},
      {"default\\..\\default\\level2:start", "", "Bad door target."},
      {"default/../../" + outside_name + "\\x:start", "", "Bad door target."},
      {"default\\.\\level2:start", "", "Bad door target."},
      {"default\\:start", "", "Bad door target."},
      {"default\\level2:", "", "Bad door target."},
      {":start", "", "Bad door target."},
      {"default\\level2/x:start", "", "Bad door target."},
      {"nofolder\\level2:start", "", "Folder does not exist."},
      {"default\\missing:start", "", "File does not exist."},
      // Only a .qgm file is ever opened: "notes.txt" is looked for as
      // "notes.txt.qgm".
      {"default\\notes.txt:start", "", "File does not exist."},
      {"default\\broken:start", "", "Invalid File."},
  };
  for (const Case& c : cases) {
    SetUp();
    Cell(5, 9, kItemDoor, "door," + c.target);
    Stand(5);
    const size_t visited = g.session.UsedMaps.size();
    world::UseDoor(g, 5, 9);
    if (c.loaded.empty()) {
      EXPECT_EQ(g.map.MapName, "here.qgm") << c.target;
      EXPECT_EQ(p.X, 5) << c.target;
      EXPECT_EQ(p.Y, 9) << c.target;
      EXPECT_EQ(g.session.UsedMaps.size(), visited) << c.target;
      EXPECT_TRUE(g.ui.MessageWindowOn) << c.target;
      EXPECT_EQ(g.ui.MessageInfo, c.message) << c.target;
    } else {
      EXPECT_EQ(g.map.MapName, c.loaded) << c.target;
      EXPECT_EQ(p.X, c.x) << c.target;
      EXPECT_EQ(p.Y, c.y) << c.target;
    }
  }
  fs::remove_all(outside);
}

// Doors in a map of the maker's own folder: maps of that folder (at its top
// without a folder part, or in its folders), then maps of the game's folder,
// the maker's first where both hold one; nothing else. A map of the game's
// folder reaches none of the maker's.
TEST_F(Doors, DoorTargetsInTheMakersMaps) {
  testsupport::TempDir mine;
  ASSERT_TRUE(g.files().SetMakerFolder(mine.path() + "/maps"));
  const std::string maker = g.files().MakerPath();
  const std::string app = g.files().AppPath();
  Level().Write(mine, "maps/hall.qgm");
  Level().Write(mine, "maps/castle/hall.qgm");
  Level().Write(mine, "maps/a/b/c.qgm");  // the game has an a\b\c.qgm too
  Level().Write(mine, "x.qgm");           // beside the maker's folder, not in it
  MapBuilder(20, 16)
      .ClipRect(0, kFloorRow, 19, kFloorRow, world::kClipSolid)
      .Item(2, 9, kItemDoor, "start")
      .Write(mine, "maps/here.qgm");
  struct Case {
    bool from_maker;      // the door is in the maker's map (else the game's)
    std::string target;
    std::string folder;   // the folder of the map loaded, "" = not left
    std::string message;  // the message box shown when not left
  };
  const std::vector<Case> cases = {
      {true, "hall:start", maker, ""},
      {true, "HALL.qgm:inside", maker, ""},
      {true, "castle\\hall:start", maker + "\\castle", ""},
      {true, "a\\b\\c:start", maker + "\\a\\b", ""},
      {true, "default\\level2:start", app + "\\default", ""},
      {true, "missing:start", "", "File does not exist."},
      {true, "castle\\missing:start", "", "File does not exist."},
      {true, "nofolder\\hall:start", "", "Folder does not exist."},
      {true, "..\\x:start", "", "Bad door target."},
      {true, "castle\\..\\..\\x:start", "", "Bad door target."},
      {true, "\\castle\\hall:start", "", "Bad door target."},
      {true, maker + "\\hall:start", "", "Bad door target."},
      {true, "..:start", "", "Bad door target."},
      {false, "hall:start", "", "Bad door target."},
      {false, "castle\\hall:start", "", "Folder does not exist."},
      {false, "a\\b\\c:start", app + "\\a\\b", ""},
  };
  for (const Case& c : cases) {
    const std::string what = (c.from_maker ? "maker's map: " : "game's map: ") + c.target;
    SetUp();
    if (c.from_maker) {
      ASSERT_TRUE(world::LoadMap(g, maker, "here.qgm", "")) << what;
    }
    Cell(5, 9, kItemDoor, "door," + c.target);
    Stand(5);
    world::UseDoor(g, 5, 9);
    if (c.folder.empty()) {
      EXPECT_EQ(g.map.MapName, "here.qgm") << what;
      EXPECT_EQ(g.ui.MessageInfo, c.message) << what;
    } else {
      EXPECT_EQ(g.map.MapFolder, c.folder) << what;
      EXPECT_EQ(p.X, c.target.find("inside") != std::string::npos ? 9 : 1) << what;
    }
  }

  // A pipe of a maker's map leads to the maker's maps as a door does.
  SetUp();
  ASSERT_TRUE(world::LoadMap(g, maker, "here.qgm", ""));
  Stand(5, 32);
  Cell(5, kFloorRow, kItemPipe, "in,castle\\hall:up1");
  world::EnterPipe(g, 5, kFloorRow, false);
  for (int i = 0; i < 20; ++i) world::PipeTravel(g);
  EXPECT_EQ(g.map.MapFolder, maker + "\\castle");
  EXPECT_EQ(g.map.MapName, "hall.qgm");
}

TEST_F(Doors, DoorInTheSameMapAndWhenItIsRefused) {
  struct Case {
    std::string text;
    double fine_x;
    double fall;
    bool used;
  };
  const Case cases[] = {
      {"d,exit", 0, 0, true},        // on the cell boundary
      {"d,exit", 23.9, 0, true},
      {"d,exit", 24, 0, false},      // refused from 24 ...
      {"d,exit", 32, 0, false},
      {"d,exit", 40, 0, false},      // ... to 40
      {"d,exit", 40.5, 0, true},
      {"d,exit", 0, 2, true},
      {"d,exit", 0, -2.5, false},    // jumping
      {"d,exit", 0, 2.5, false},     // falling
      {"exit", 0, 0, false},         // a door that leads nowhere
      {"d,", 0, 0, true},            // an empty target is "start"
  };
  for (const Case& c : cases) {
    Cell(5, 9, kItemDoor, c.text);
    Stand(5, c.fine_x);
    p.Fall = c.fall;
    world::UseDoor(g, 5, 9);
    const int want_x = c.text == "d," ? 2 : 12;
    EXPECT_EQ(p.X, c.used ? want_x : 5) << c.text << " at " << c.fine_x << " falling " << c.fall;
  }
  // The Up key finds the door at the player's feet and uses it once per
  // press.
  Cell(5, 9, kItemDoor, "d,exit");
  Stand(5);
  input::OnKeyDown(g, g.input.GimboUp, 0);
  EXPECT_EQ(p.X, 12);
  Cell(12, 9, kItemDoor, "exit,START");
  input::OnKeyDown(g, g.input.GimboUp, 0);  // still held: not again
  EXPECT_EQ(p.X, 12);
  input::OnKeyUp(g, g.input.GimboUp, 0);
  Key(g.input.GimboUp);
  EXPECT_EQ(p.X, 2);
}

// Each kind of pipe is entered by its own key only, from its own place.
TEST_F(Doors, PipeEntryByDirection) {
  struct Case {
    const char* text;
    int px;          // the player's column (the pipe is in column 5)
    int py_offset;   // the pipe's row relative to the player's
    int16_t key;
    bool entered;
    int16_t piping;
  };
  const int16_t up = g.input.GimboUp, down = g.input.GimboDown, left = g.input.GimboLeft,
                right = g.input.GimboRight;
  const Case cases[] = {
      {"dn,x", 5, 1, down, true, 4},
      {"dn,x", 5, 1, up, false, 0},
      {"d,x", 5, 1, down, true, 4},
      {"0n,x", 5, 1, down, true, 0},  // entered standing still
      {"1r,x", 4, 0, right, true, 1},
      {"1r,x", 5, 0, left, false, 0},
      {"1r,x", 5, 1, down, false, 0},
      {"3l,x", 5, 0, left, true, 3},
      {"3l,x", 4, 0, right, false, 0},
      {"2u,x", 5, 0, up, true, 2},
      {"2u,x", 5, 1, down, false, 0},
      {"dn", 5, 1, down, false, 0},   // no target
  };
  for (const Case& c : cases) {
    g.map.AntiGimbo = false;
    g.map.Piping = 0;
    for (int x = 3; x <= 6; ++x)
      for (int y = 8; y <= 11; ++y) Cell(x, y, 0, "");
    Stand(c.px, 32);
    Cell(5, p.Y + c.py_offset, kItemPipe, c.text);
    const double fine_y = p.FineY;
    Key(c.key);
    EXPECT_EQ(g.map.AntiGimbo, c.entered) << c.text << " key " << c.key;
    if (!c.entered) continue;
    EXPECT_EQ(g.map.Piping, c.piping) << c.text;
    EXPECT_EQ(g.map.PipeGoesTo, "x") << c.text;
    EXPECT_EQ(g.map.nowPipeX, 5) << c.text;
    EXPECT_EQ(p.FineY, fine_y - (c.piping == 1 || c.piping == 3 ? 8 : 0)) << c.text;
  }
}

// A sideways pipe is entered from its open side, by a player of either size
// standing on the floor with its feet in the pipe's row: a "1" pipe (open
// to the left) with Right from the cell to its left, a "3" pipe (open to
// the right) with Left from its own cell; the passage then takes the player
// into it. Not from the closed side, nor when the pipe is a row above the
// feet (level with a big player's head).
TEST_F(Doors, SidewaysPipesAreEnteredFromTheirOpenSideAtTheFeet) {
  const int16_t left = g.input.GimboLeft, right = g.input.GimboRight;
  struct Case {
    const char* what;
    const char* text;  // the pipe's, in column 5
    int px;            // the player's column
    int16_t key;
    int rows_up;       // the pipe's row above the player's feet
    bool entered;
    int dir;           // the way the passage takes the player
  } const cases[] = {
      {"open to the left, from the left", "1r,x", 4, right, 0, true, 1},
      {"open to the left, from the right", "1r,x", 5, left, 0, false, 0},
      {"open to the left, a row up", "1r,x", 4, right, 1, false, 0},
      {"open to the right, from the right", "3l,x", 5, left, 0, true, -1},
      {"open to the right, from the left", "3l,x", 4, right, 0, false, 0},
      {"open to the right, a row up", "3l,x", 5, left, 1, false, 0},
  };
  for (const int16_t kind : {actors::kSmallPlayer, actors::kBigPlayer}) {
    for (const Case& c : cases) {
      SetUp();
      Stand(c.px, 32, kind);
      const int feet = kFloorRow - 1;
      Cell(5, feet - c.rows_up, kItemPipe, c.text);
      const double x0 = p.X * 64 + p.FineX, y0 = p.Y * 64 + p.FineY;
      Key(c.key);
      ASSERT_EQ(g.map.AntiGimbo, c.entered) << c.what << ", kind " << kind;
      if (!c.entered) continue;
      EXPECT_EQ(g.map.nowPipeX, 5) << c.what << ", kind " << kind;
      EXPECT_EQ(g.map.nowPipeY, feet) << c.what << ", kind " << kind;
      for (int i = 0; i < 10; ++i) world::PipeTravel(g);
      EXPECT_EQ(p.X * 64 + p.FineX, x0 + c.dir * 100) << c.what << ", kind " << kind;
      EXPECT_EQ(p.Y * 64 + p.FineY, y0 - 8) << c.what << ", kind " << kind;
    }
  }
}

TEST_F(Doors, PipeRefusals) {
  struct Case {
    const char* what;
    double fine_x;
    bool on_floor;
    int16_t kind;
    bool in_pipe;
  };
  const Case cases[] = {
      {"at the left edge of the cell", 5, true, actors::kSmallPlayer, false},
      {"at the right edge of the cell", 59, true, actors::kSmallPlayer, false},
      {"in the air", 32, false, actors::kSmallPlayer, false},
      {"dead", 32, true, actors::kDeadPlayer, false},
      {"already in a pipe", 32, true, actors::kSmallPlayer, true},
  };
  for (const Case& c : cases) {
    Cell(5, kFloorRow, kItemPipe, "dn,x");
    Stand(5, c.fine_x, c.kind);
    g.player.onFloor = c.on_floor;
    g.map.AntiGimbo = c.in_pipe;
    g.map.PipeGoesTo = "before";
    world::EnterPipe(g, 5, kFloorRow, false);
    EXPECT_EQ(g.map.PipeGoesTo, "before") << c.what;
  }
  // An upward pipe needs no floor.
  Cell(5, 9, kItemPipe, "2u,x");
  Stand(5, 32);
  g.player.onFloor = false;
  g.map.AntiGimbo = false;
  world::EnterPipe(g, 5, 9, true);
  EXPECT_TRUE(g.map.AntiGimbo);
}

// Through a pipe to an exit pipe of each direction in the same map: where
// the player comes out, which way it moves, the camera's jump, and how it
// leaves the exit pipe.
TEST_F(Doors, PassageToEachKindOfExitPipe) {
  struct Case {
    const char* exit;  // the exit pipe's text, in cell (20, 16)
    int16_t kind;
    int x, y;          // start of the way out
    double fine_x, fine_y;
    int16_t piping;    // moving out
    int cam_dx, cam_dy;
    bool faces_right;  // once out
    double fall;
  };
  const Case cases[] = {
      {"1out,x", actors::kSmallPlayer, 22, 16, 10, -8, 3, -192, 0, false, 0},
      {"1out,x", actors::kBigPlayer, 22, 15, 10, -8, 3, -192, 0, false, 0},
      {"2out,x", actors::kSmallPlayer, 20, 14, 32, 0, 4, 0, 192, true, 1},
      {"2out,x", actors::kBigPlayer, 20, 14, 32, -20, 4, 0, 192, true, 1},
      {"3out,x", actors::kSmallPlayer, 18, 16, -10, -8, 1, 192, 0, true, 0},
      {"3out,x", actors::kBigPlayer, 18, 15, -10, -8, 1, 192, 0, true, 0},
      {"out,x", actors::kSmallPlayer, 20, 18, 32, 0, 2, 0, -192, true, 0},
      {"OUT", actors::kBigPlayer, 20, 17, 32, 0, 2, 0, -192, true, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // A big map, so that the camera's jump is not clamped.
    g.map.X_MAX = 40;
    g.map.Y_MAX = 30;
    world::UpdateCellEdges(g);
    Cell(20, 16, kItemPipe, c.exit);
    // The entry names the exit pipe in other letters.
    std::string name = std::string(c.exit).substr(0, std::string(c.exit).find(','));
    for (char& ch : name) {
      const unsigned char u = static_cast<unsigned char>(ch);
      ch = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
    }
    Cell(5, kFloorRow, kItemPipe, "in," + name);
    Stand(5, 32, c.kind);
    g.player.GoingRight = c.piping != 1;
    world::EnterPipe(g, 5, kFloorRow, false);
    ASSERT_TRUE(g.map.AntiGimbo) << c.exit;
    // In: 20 frames of 10 pixels take the player past 192 pixels down.
    for (int i = 0; i < 20; ++i) world::PipeTravel(g);
    EXPECT_EQ(g.map.PipeGoesTo, "") << c.exit;
    EXPECT_EQ(p.X, c.x) << c.exit;
    EXPECT_EQ(p.Y, c.y) << c.exit;
    EXPECT_EQ(p.FineX, c.fine_x) << c.exit;
    EXPECT_EQ(p.FineY, c.fine_y) << c.exit;
    EXPECT_EQ(g.map.Piping, c.piping) << c.exit;
    EXPECT_EQ(g.map.nowPipeX, 20) << c.exit;
    EXPECT_EQ(g.map.nowPipeY, 16) << c.exit;
    const double cam_x = c.x * 64.0 + c.fine_x + p.moreWide * 32;
    const double cam_y = (p.moreTall + 1) / 2.0 * 32 + c.y * 64.0;
    EXPECT_EQ(g.map.camX, std::nearbyint(cam_x) + c.cam_dx) << c.exit;
    EXPECT_EQ(g.map.camY, std::nearbyint(cam_y) + c.cam_dy) << c.exit;
    EXPECT_FALSE(g.player.onFloor);
    // Out: the passage ends after 192 more pixels (20 frames).
    EXPECT_EQ(Travel(), 20) << c.exit;
    EXPECT_FALSE(g.map.AntiGimbo) << c.exit;
    const double end_x = c.x * 64 + c.fine_x + (c.piping == 1 ? 200 : c.piping == 3 ? -200 : 0);
    const double end_y = c.y * 64 + c.fine_y + (c.piping == 4 ? 200 : c.piping == 2 ? -200 : 0);
    EXPECT_EQ(p.X * 64 + p.FineX, end_x) << c.exit;
    EXPECT_EQ(p.Y * 64 + p.FineY, end_y) << c.exit;
    EXPECT_EQ(p.X, std::floor(end_x / 64)) << c.exit;
    EXPECT_EQ(p.Y, std::floor(end_y / 64)) << c.exit;
    EXPECT_EQ(g.player.GoingRight, c.faces_right) << c.exit;
    EXPECT_EQ(p.Fall, c.fall) << c.exit;
  }
}

TEST_F(Doors, APipeToAMissingExitPipeKillsThePlayer) {
  Cell(5, kFloorRow, kItemPipe, "in,nowhere");
  Stand(5, 32);
  world::EnterPipe(g, 5, kFloorRow, false);
  EXPECT_EQ(Travel(), 20);
  EXPECT_FALSE(g.map.AntiGimbo);
  EXPECT_EQ(p.Kind, actors::kDeadPlayer);
  EXPECT_EQ(g.session.nLives, 2);
}

// Pipes into other maps: one and two folder levels, exit pipe names with
// their digit and ignoring case; a target that cannot be followed shows its
// message once and the player comes back out of the pipe it went into.
TEST_F(Doors, PipeTargetsInOtherMaps) {
  struct Case {
    std::string target;
    std::string loaded;   // "" = the map stays
    std::string message;
  };
  const std::vector<Case> cases = {
      {"default\\level2:up1", "level2.qgm", ""},
      {"a\\b\\C.QGM:UP1", "C.qgm", ""},
      {"level2:up1", "", "Bad pipe target."},
      {"\\default\\level2:up1", "", "Bad pipe target."},
      {"default\\..\\..\\x:up1", "", "Bad pipe target."},
      {"default\\level2:", "", "Bad pipe target."},
      {"nofolder\\level2:up1", "", "Folder does not exist."},
      {"default\\missing:up1", "", "File does not exist."},
      {"default\\broken:up1", "", "Invalid File."},
  };
  for (const Case& c : cases) {
    for (const char* entry : {"dn", "1r", "2u", "3l"}) {
      SetUp();
      const std::string what = std::string(entry) + "," + c.target;
      // The pipe of each direction, entered from its own place.
      int pipe_x = 5, pipe_y = kFloorRow;
      if (entry[0] == '1') Stand(4, 32), pipe_y = p.Y;
      else if (entry[0] == '2' || entry[0] == '3') Stand(5, 32), pipe_y = p.Y;
      else Stand(5, 32);
      Cell(pipe_x, pipe_y, kItemPipe, what);
      const int x0 = p.X, y0 = p.Y;
      const double fx0 = p.FineX, fy0 = p.FineY;
      world::EnterPipe(g, pipe_x, pipe_y, entry[0] == '2');
      ASSERT_TRUE(g.map.AntiGimbo) << what;
      for (int i = 0; i < 20; ++i) world::PipeTravel(g);
      if (!c.loaded.empty()) {
        EXPECT_EQ(g.map.MapName, c.loaded) << what;
        // Out of "Up1" at (5, 8): two rows below it, moving up.
        EXPECT_TRUE(g.map.AntiGimbo) << what;
        EXPECT_EQ(g.map.Piping, 2) << what;
        EXPECT_EQ(p.X, 5) << what;
        EXPECT_EQ(p.Y, 10) << what;
        Travel();
        EXPECT_EQ(p.Y * 64 + p.FineY, 10 * 64 - 200) << what;
        continue;
      }
      EXPECT_EQ(g.map.MapName, "here.qgm") << what;
      EXPECT_EQ(g.ui.MessageInfo, c.message) << what;
      // Back out the way it went in, to where it stood.
      EXPECT_TRUE(g.map.AntiGimbo) << what;
      EXPECT_EQ(g.map.PipeGoesTo, "") << what;
      g.ui.MessageInfo.clear();
      Travel();
      EXPECT_FALSE(g.map.AntiGimbo) << what;
      EXPECT_EQ(g.ui.MessageInfo, "") << what << ": the message came again";
      EXPECT_EQ(p.X, x0) << what;
      EXPECT_EQ(p.Y, y0) << what;
      EXPECT_DOUBLE_EQ(p.FineX, fx0) << what;
      EXPECT_DOUBLE_EQ(p.FineY, fy0) << what;
    }
  }
}

// A map loaded while the player is inside a pipe (the console, the
// editor's load) ends the passage; only the far end of a pipe keeps it.
TEST_F(Doors, ALoadEndsAPassageUnlessItIsThePipesFarEnd) {
  Cell(5, kFloorRow, kItemPipe, "in,default\\level2:up1");
  Stand(5, 32);
  world::EnterPipe(g, 5, kFloorRow, false);
  world::PipeTravel(g);
  ASSERT_TRUE(g.map.AntiGimbo);
  ASSERT_TRUE(world::LoadMap(g, Folder(), "level2.qgm", "inside"));
  EXPECT_FALSE(g.map.AntiGimbo);
  EXPECT_EQ(g.map.PipeGoesTo, "");
  EXPECT_EQ(g.map.Piping, 0);
  EXPECT_EQ(g.map.PipeDistance, 0);
  EXPECT_EQ(p.X, 9);
  // A load that fails leaves the passage as it is.
  Cell(5, 8, kItemPipe, "in,default\\level2:up1");
  Stand(5, 32);
  p.Y = 7;
  world::EnterPipe(g, 5, 8, false);
  ASSERT_TRUE(g.map.AntiGimbo);
  EXPECT_FALSE(world::LoadMap(g, Folder(), "broken.qgm", ""));
  EXPECT_TRUE(g.map.AntiGimbo);
}

// With unsaved edits, a door or pipe into another map asks first; one in
// the same map does not. After the answer, the pipe asked about is the one
// entered, not whatever the Down key would find.
TEST_F(Doors, SaveQuestionBeforeLeavingTheMap) {
  g.session.EditMode = true;
  struct Case {
    const char* text;
    bool asks;
  };
  for (const Case& c : {Case{"in,x", false}, Case{"in,default\\level2:up1", true}}) {
    g.map.AntiGimbo = false;
    g.map.ChangeMade = true;
    Cell(5, kFloorRow, kItemPipe, c.text);
    Stand(5, 32);
    Key(g.input.GimboDown);
    EXPECT_EQ(g.input.ControlRedirectedTo, c.asks ? state::kPipeChanges : state::kNone) << c.text;
    EXPECT_EQ(g.map.AntiGimbo, !c.asks) << c.text;
    EXPECT_EQ(g.clock.GamePaused, c.asks) << c.text;
    if (c.asks) {
      EXPECT_EQ(g.ui.MessageInfo, "Save changes to map?");
      EXPECT_TRUE(g.ui.YesNoCanit);
    }
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
    g.clock.GamePaused = false;
  }

  // An upward pipe (entered without a floor) asks; the Down key would find
  // another pipe under the player, but the answers enter the upward one.
  const auto ask = [&] {
    SetUp();
    g.session.EditMode = true;
    g.map.ChangeMade = true;
    Cell(5, 9, kItemPipe, "2u,default\\level2:up1");
    Cell(5, kFloorRow, kItemPipe, "dn,somewhere");
    Stand(5, 32);
    g.player.onFloor = false;
    Key(g.input.GimboUp);
    ASSERT_EQ(g.input.ControlRedirectedTo, state::kPipeChanges);
  };
  // No: the edits are dropped and the pipe is entered at once.
  ask();
  Key(kKeyN);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kNone);
  EXPECT_FALSE(g.map.ChangeMade);
  EXPECT_TRUE(g.map.AntiGimbo);
  EXPECT_EQ(g.map.Piping, 2);
  EXPECT_EQ(g.map.PipeGoesTo, "default\\level2:up1");
  // Yes: the save browser; once the map is written the pipe is entered.
  ask();
  Key(kKeyY);
  ASSERT_EQ(g.input.ControlRedirectedTo, state::kSave);
  EXPECT_FALSE(g.map.AntiGimbo);
  g.editor.QGMPath = Folder();
  g.editor.fName = "saved.qgm";
  g.input.ControlRedirectedTo = std::string(state::kOverwrite);
  Key(kEnter);
  EXPECT_TRUE(g.files().FileExists(Folder() + "\\saved.qgm"));
  EXPECT_TRUE(g.map.AntiGimbo);
  EXPECT_EQ(g.map.Piping, 2);
  EXPECT_EQ(g.map.PipeGoesTo, "default\\level2:up1");
  // Cancel: nothing is entered, then or after a later save.
  ask();
  Key(kKeyC);
  EXPECT_FALSE(g.map.AntiGimbo);
  EXPECT_FALSE(g.map.PipeAsked);
  EXPECT_TRUE(g.map.ChangeMade);
}

}  // namespace
