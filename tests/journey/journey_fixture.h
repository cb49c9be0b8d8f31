#pragma once
// A small journey: a world map with one entrance, a level with a
// checkpoint, its exit and another door out, the map after it, the levels
// table naming the level, the pieces the journey plays, and a state folder
// of its own for the progress file.
//
//   level.qgm (20 x 8, a floor in row 6, the doors standing on it in row 5):
//     column 2 "start", 6 "checkpoint", 10 "exit,default\next:start",
//     14 "side,default\next:start"
//   next.qgm: a floor and "start"
//   overmap.qgm: a path from "start" (1,1) to "one,default\level:start" (3,1)
#include <fstream>
#include <iterator>
#include <string>

#include "actors/dude_kinds.h"
#include "game/game.h"
#include "game/levels.h"
#include "input/input_state.h"
#include "support/map_files.h"
#include "support/temp_dir.h"
#include "support/test_support.h"
#include "world/numbers.h"
#include "world/world.h"

namespace journeytest {

inline std::string Built(const std::string& name) {
  std::ifstream f(std::string(QVK_BUILD_DIR) + "/default/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class JourneyGame {
 public:
  static constexpr int kRow = 5;
  static constexpr int kStart = 2, kCheckpoint = 6, kExit = 10, kSide = 14;

  explicit JourneyGame(bool with_state_folder = true) : g(fx_.game()) {
    testsupport::MapBuilder level(20, 8);
    level.ClipRect(0, 6, 19, 6, world::kClipSolid)
        .Item(kStart, kRow, world::kItemDoor, "start")
        .Item(kCheckpoint, kRow, world::kItemDoor, "checkpoint")
        .Item(kExit, kRow, world::kItemDoor, "exit,default\\next:start")
        .Item(kSide, kRow, world::kItemDoor, "side,default\\next:start");
    level.Write(fx_.root(), "default/level.qgm");
    testsupport::MapBuilder next(12, 8);
    next.ClipRect(0, 6, 11, 6, world::kClipSolid).Item(2, kRow, world::kItemDoor, "start");
    next.Write(fx_.root(), "default/next.qgm");
    testsupport::MapBuilder world(5, 3);
    world.ClipRect(0, 0, 4, 2, world::kClipSolid)
        .ClipRect(1, 1, 3, 1, world::kClipEmpty)
        .Item(1, 1, world::kItemDoor, "start")
        .Item(3, 1, world::kItemDoor, "one,default\\level:start");
    world.Write(fx_.root(), "default/overmap.qgm");
    fx_.root().Write("default/levels.txt", "level 1-1 level one First Steps\n");
    for (const char* piece : {"clear.mid", "newgim2.mid", "town.mid"}) {
      fx_.root().Write(std::string("default/") + piece, Built(piece));
    }
    std::ifstream in(std::string(QVK_SOURCE_DIR) + "/content/stuff.cfg", std::ios::binary);
    fx_.root().Write("default/stuff.cfg", std::string(std::istreambuf_iterator<char>(in), {}));
    if (with_state_folder) fx_.host().Get().state_folder = state_.path();
    game::LoadLevels(g);
    // The keys drive play (a new game waits on its title).
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
    g.clock.mlngElapsed = 40;
    g.clock.FrameScale = 40 / 63.0;
  }

  std::string Folder() const { return fx_.DefaultFolder(); }
  const testsupport::TempDir& state() const { return state_; }
  const testsupport::TempDir& root() const { return fx_.root(); }
  platform::HeadlessHost& host() { return fx_.host(); }
  actors::DudeInfo& P() { return g.dudes.Dude[0]; }

  // The level from its start, as a game plays it.
  void EnterLevel() {
    g.session.EditMode = false;
    world::LoadMap(g, Folder(), "level.qgm", "");
  }
  // The player stands at a door of the row and takes it.
  void TakeDoor(int x) {
    P().X = static_cast<int16_t>(x);
    P().Y = kRow;
    P().FineX = P().FineY = 0;
    P().Fall = 0;
    world::UseDoor(g, x, kRow);
  }
  // The progress file as written, "" when there is none.
  std::string Progress() const {
    std::ifstream f(state_.path() + "/progress", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

 private:
  testsupport::TempDir state_;
  testsupport::GameFixture fx_;

 public:
  Game& g;
};

}  // namespace journeytest
