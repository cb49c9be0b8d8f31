#pragma once
// A small hand-built world for the dude tests: a blank map, sprite sizes of
// one cell (two cells tall for the big player forms), FrameScale 1, and the
// camera on a chosen cell.
#include <cstdint>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "game/game.h"
#include "support/test_support.h"
#include "world/numbers.h"
#include "world/world.h"

namespace actors::testing {

class DudeWorld {
 public:
  explicit DudeWorld(int16_t x_max = 29, int16_t y_max = 19) : g(fx_.game()) {
    g.map.X_MAX = x_max;
    g.map.Y_MAX = y_max;
    for (int k = 0; k < kDudeKinds; ++k) g.gfx.DudeSrcRect[k] = platform::Rect{0, 0, 64, 64};
    for (int16_t k : {kBigPlayer, kBatPlayer, kMalletPlayer}) g.gfx.DudeSrcRect[k] = platform::Rect{0, 0, 64, 128};
    g.clock.FrameScale = 1;
    g.clock.mlngElapsed = 63;
    // The player stays out of the passes unless a test brings it in, and its
    // record holds no map cell.
    g.clock.FirstUpdatedDude = 1;
    g.dudes.Dude[0].FromX = -100;
    g.dudes.Dude[0].FromY = -100;
    g.dudes.Dude[0].Kind = kSmallPlayer;
    CameraAtCell(x_max / 2, y_max / 2);
    Edges();
  }

  // Sets the live clip of a cell; call Edges() after a batch of changes.
  void Cell(int x, int y, int16_t clip) { g.map.Clip(x, y) = clip; }
  void Row(int from_x, int to_x, int y, int16_t clip) {
    for (int x = from_x; x <= to_x; ++x) Cell(x, y, clip);
  }
  void Edges() { world::UpdateCellEdges(g); }
  void Monster(int x, int y, const char* text) {
    g.map.ItemStatus(x, y) = world::kItemMonster;
    g.map.ItemInfo(x, y) = text;
  }
  void CameraAtCell(int x, int y) {
    g.map.camX = x * world::kCellPixels;
    g.map.camY = y * world::kCellPixels;
  }

  // Puts a dude straight into the next record (no guards), at rest.
  int Add(int16_t kind, int x, int y, double fine_x = 0, double fine_y = 0) {
    const int i = ++g.dudes.nBaddies;
    DudeInfo& d = g.dudes.Dude[i];
    d = DudeInfo{};
    d.Kind = kind;
    d.X = static_cast<int16_t>(x);
    d.Y = static_cast<int16_t>(y);
    d.FineX = fine_x;
    d.FineY = fine_y;
    d.FromX = static_cast<int16_t>(x);
    d.FromY = static_cast<int16_t>(y);
    d.StoreOld();
    SetDudeSize(g, i);
    return i;
  }

  // The dude passes of a game frame: motion, collision, contacts.
  void Frame() {
    MoveDudes(g);
    for (int16_t i = g.clock.FirstUpdatedDude; i <= g.dudes.nBaddies; ++i) CollideDude(g, i);
    DudePairContacts(g);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  DudeInfo& D(int i) { return g.dudes.Dude[i]; }
  double PixelX(int i) { return D(i).X * 64.0 + D(i).FineX; }
  double PixelY(int i) { return D(i).Y * 64.0 + D(i).FineY; }
  uint32_t Plays(audio::Sfx s) const { return g.audio.PlayCount[static_cast<size_t>(s)]; }

 private:
  testsupport::GameFixture fx_;

 public:
  Game& g;
};

}  // namespace actors::testing
