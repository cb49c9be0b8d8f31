#pragma once
// The dudes' small world with the player in it: the player goes through the
// passes, keys go through the game's routing (play, not the title screen),
// and a frame is the game update's player steps in their order.
#include <cstdint>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "game/game.h"
#include "input/input_state.h"
#include "input/input.h"
#include "player/player.h"
#include "support/dude_world.h"

namespace player::testing {

class PlayerWorld : public actors::testing::DudeWorld {
 public:
  // A map of 30 x 20 cells with a solid floor on row 15.
  PlayerWorld() {
    g.clock.FirstUpdatedDude = 0;
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
    g.session.nLives = 3;
    Row(0, 29, kFloorRow, world::kClipSolid);
    Edges();
  }

  static constexpr int kFloorRow = 15;

  // The player as a form, standing on the floor in column x (offset fine_x).
  actors::DudeInfo& Stand(int16_t kind, int x, double fine_x = 0) {
    actors::DudeInfo& p = D(0);
    p.Kind = kind;
    actors::SetDudeSize(g, 0);
    p.X = static_cast<int16_t>(x);
    p.FineX = fine_x;
    p.Y = static_cast<int16_t>(kFloorRow - p.moreTall);
    p.FineY = 0;
    p.Speed = p.Fall = 0;
    p.StoreOld();
    return p;
  }

  // One game frame's player steps: input, motion, collision, contacts.
  void Step() {
    PlayerInput(g);
    actors::MoveDudes(g);
    for (int16_t i = g.clock.FirstUpdatedDude; i <= g.dudes.nBaddies; ++i) actors::CollideDude(g, i);
    PlayerContacts(g);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }

  void Down(int16_t key) { input::OnKeyDown(g, key, 0); }
  void Up(int16_t key) { input::OnKeyUp(g, key, 0); }

  // Bottom of the player's body in world pixels.
  double Feet() { return PixelY(0) + D(0).moreTall * 64.0; }
  void Reseed(uint64_t seed) { g.platform->random->Seed(seed); }
};

}  // namespace player::testing
