#pragma once
// A small game for the flow tests: the title, begin and level maps, and a
// world map of paths:
//
//   column   0 1 2 3 4 5 6 7 8 9 10 11
//   row 1              N         .
//   row 2              .         .
//   row 3      S . . . C . . . . E
//   row 4              .
//   row 5              s
//
// S "start", C "cross", E "east" and s "south" are doors without a target;
// N "north" leads into level.qgm. Every other cell is solid.
#include <fstream>
#include <iterator>
#include <string>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "game/game.h"
#include "input/input_state.h"
#include "support/map_files.h"
#include "support/test_support.h"
#include "world/numbers.h"
#include "world/world.h"

namespace flowtest {

inline testsupport::MapBuilder WorldMap() {
  testsupport::MapBuilder m(12, 7);
  m.ClipRect(0, 0, 11, 6, world::kClipSolid)
      .ClipRect(1, 3, 10, 3, world::kClipEmpty)
      .ClipRect(5, 1, 5, 5, world::kClipEmpty)
      .ClipRect(10, 1, 10, 3, world::kClipEmpty)
      .Item(1, 3, world::kItemDoor, "start")
      .Item(5, 3, world::kItemDoor, "cross")
      .Item(10, 3, world::kItemDoor, "east")
      .Item(5, 5, world::kItemDoor, "south")
      .Item(5, 1, world::kItemDoor, "north,default\\level:start");
  return m;
}

// A plain map with a floor and a door "start".
inline testsupport::MapBuilder Plain(int columns, int rows) {
  testsupport::MapBuilder m(columns, rows);
  m.ClipRect(0, rows - 2, columns - 1, rows - 2, world::kClipSolid).Item(2, rows - 3, world::kItemDoor, "start");
  return m;
}

class FlowGame {
 public:
  // A small screen keeps the slide's thousands of frames quick.
  explicit FlowGame(int width = 1024, int height = 768) : fx_(width, height), g(fx_.game()) {
    for (auto& r : g.gfx.DudeSrcRect) r = platform::Rect{0, 0, 64, 64};
    for (int16_t k : {actors::kBigPlayer, actors::kBatPlayer, actors::kMalletPlayer})
      g.gfx.DudeSrcRect[k] = platform::Rect{0, 0, 64, 128};
    g.clock.FrameScale = 40 / 63.0;
    g.clock.mlngElapsed = 40;
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
    WorldMap().Write(fx_.root(), "default/overmap.qgm");
    Plain(20, 12).Write(fx_.root(), "default/title.qgm");
    Plain(16, 10).Write(fx_.root(), "default/begin.qgm");
    Plain(30, 12).Write(fx_.root(), "default/level.qgm");
    // The game's own sprite configuration, which every map load reads.
    std::ifstream in(std::string(QVK_SOURCE_DIR) + "/content/stuff.cfg", std::ios::binary);
    fx_.root().Write("default/stuff.cfg", std::string(std::istreambuf_iterator<char>(in), {}));
  }
  const testsupport::TempDir& root() const { return fx_.root(); }
  std::string Folder() const { return fx_.DefaultFolder(); }
  actors::DudeInfo& P() { return g.dudes.Dude[0]; }
  platform::ManualClock& clock() { return fx_.host().clock(); }
  platform::HeadlessHost& host() { return fx_.host(); }

 private:
  testsupport::GameFixture fx_;

 public:
  Game& g;
};

}  // namespace flowtest
