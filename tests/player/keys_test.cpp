// Keys in any order and at any rate never move the player through a wall
// or leave a key held: a walled room, the player in it, and long runs of
// presses and releases between frames.
#include <gtest/gtest.h>

#include <cstdint>

#include "input/control_states.h"
#include "player/player_world.h"
#include "input/input_state.h"

namespace player {
namespace {

using player::testing::PlayerWorld;

constexpr int16_t kConsoleKey = 192, kPauseKey = 19, kEscKey = 27;
// The room: columns 6..14 between walls in columns 5 and 15, rows 10..14
// under a ceiling on row 9, on the floor of row 15.
constexpr int kWallLeft = 5, kWallRight = 15, kCeiling = 9;

void BuildRoom(PlayerWorld& w) {
  for (int y = kCeiling; y < PlayerWorld::kFloorRow; ++y) {
    w.Cell(kWallLeft, y, world::kClipSolid);
    w.Cell(kWallRight, y, world::kClipSolid);
  }
  w.Row(kWallLeft, kWallRight, kCeiling, world::kClipSolid);
  w.Edges();
  // Where a dead player rises again.
  w.g.map.ItemStatus(10, PlayerWorld::kFloorRow - 1) = world::kItemDoor;
  w.g.map.ItemInfo(10, PlayerWorld::kFloorRow - 1) = "start";
}

void ExpectInRoom(PlayerWorld& w, const char* what, int step) {
  const actors::DudeInfo& p = w.D(0);
  const double left = w.PixelX(0) + 10, right = w.PixelX(0) + p.moreWide * 64.0 - 10;
  EXPECT_GE(left, (kWallLeft + 1) * 64.0) << what << ", step " << step;
  EXPECT_LE(right, kWallRight * 64.0) << what << ", step " << step;
  EXPECT_LE(w.Feet(), PlayerWorld::kFloorRow * 64.0 + 24) << what << ", step " << step;
  EXPECT_GE(w.PixelY(0) + 16, (kCeiling + 1) * 64.0 - 24) << what << ", step " << step;
}

void ExpectNothingHeld(const PlayerWorld& w, const char* what) {
  const input::InputState& in = w.g.input;
    const player::PlayerState& held = w.g.player;
  EXPECT_FALSE(held.accUp || held.accDown || held.accLeft || held.accRight || held.accJump || held.accShift ||
               held.accSlow)
      << what;
  EXPECT_TRUE(in.OKToTryToJump) << what;
  EXPECT_TRUE(input::IsControlState(in.ControlRedirectedTo)) << what;
}

TEST(Keys, RandomPressesAndReleasesKeepThePlayerInItsRoom) {
  // The game's keys, some screen keys, and keys nothing uses.
  const int16_t keys[] = {37, 38, 39, 40, 32, 16, 17, 18, 19, 27, 13, 65, 0, -1, 300};
  for (int16_t form : {actors::kSmallPlayer, actors::kBigPlayer, actors::kBatPlayer}) {
    PlayerWorld w;
    BuildRoom(w);
    w.Stand(form, 10);
    w.Add(actors::kGreenShell, 8, 14);
    uint32_t state = 12345u + static_cast<uint32_t>(form);
    const auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return state >> 8;
    };
    for (int step = 0; step < 3000; ++step) {
      const int16_t key = keys[next() % (sizeof keys / sizeof keys[0])];
      if (next() % 2) {
        input::OnKeyDown(w.g, key, 0);
      } else {
        input::OnKeyUp(w.g, key, 0);
      }
      // Any open screen is left again now and then, so that play goes on.
      if (w.g.input.SuspendControl && next() % 4 == 0) input::OnKeyDown(w.g, 27, 0);
      if (!w.g.clock.GamePaused) w.Step();
      if (w.D(0).Kind == actors::kDeadPlayer) input::OnKeyDown(w.g, 38, 0);
      ExpectInRoom(w, "random keys", step);
      if (::testing::Test::HasFailure()) return;
    }
    for (int16_t key : keys) input::OnKeyUp(w.g, key, 0);
    ExpectNothingHeld(w, "random keys, all released");
  }
}

TEST(Keys, EveryKeyHeldAtOnceThenReleased) {
  PlayerWorld w;
  BuildRoom(w);
  w.Stand(actors::kBigPlayer, 10);
  // Every key but the ones that give the keyboard to a screen (pause and
  // Esc, tried below): all the game's keys are held together.
  for (int key = 1; key <= 255; ++key) {
    if (key == kConsoleKey || key == kPauseKey || key == kEscKey) continue;
    input::OnKeyDown(w.g, static_cast<int16_t>(key), 0);
  }
  EXPECT_TRUE(w.g.player.accLeft && w.g.player.accRight && w.g.player.accJump && w.g.player.accShift);
  for (int i = 0; i < 60; ++i) {
    w.Step();
    ExpectInRoom(w, "every key held", i);
  }
  EXPECT_EQ(w.D(0).Speed, 0) << "left and right cancel out";
  // Pause and Esc on top of them: the pause menu, and back.
  input::OnKeyDown(w.g, kPauseKey, 0);
  input::OnKeyDown(w.g, kEscKey, 0);
  EXPECT_EQ(w.g.input.ControlRedirectedTo, input::state::kMenu);
  input::OnKeyDown(w.g, kEscKey, 0);
  EXPECT_FALSE(w.g.player.accLeft || w.g.player.accRight) << "a key for the menu lets go of the held ones";
  EXPECT_FALSE(w.g.clock.GamePaused);
  for (int key = 1; key <= 255; ++key) input::OnKeyUp(w.g, static_cast<int16_t>(key), 0);
  ExpectNothingHeld(w, "every key released");
  EXPECT_EQ(w.g.input.ControlRedirectedTo, "");
  w.Steps(30);
  ExpectInRoom(w, "after the release", 0);
  EXPECT_EQ(w.D(0).Speed, 0);
}

}  // namespace
}  // namespace player
