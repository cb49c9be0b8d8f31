// Checkpoints: a door cell named "checkpoint..." becomes where the player
// rises after a death once it has passed it (alive, by the column of its
// middle), for the rest of that visit to the map; and what a dead player is
// told about rising.
#include <gtest/gtest.h>

#include "actors/dude_kinds.h"
#include "game/game.h"
#include "input/input.h"
#include "input/input_state.h"
#include "journey/journey_fixture.h"
#include "platform/keymap.h"
#include "player/player.h"
#include "shell/journey.h"
#include "world/cell.h"

namespace {

using journeytest::JourneyGame;
using namespace platform::vk;

class Checkpoints : public ::testing::Test {
 protected:
  JourneyGame j;
  Game& g = j.g;

  void SetUp() override { j.EnterLevel(); }
  // The player, alive, at a column of the floor row, one frame of play.
  void At(int column, double fine_x = 0) {
    j.P().X = static_cast<int16_t>(column);
    j.P().Y = JourneyGame::kRow;
    j.P().FineX = fine_x;
    world::NoteProgress(g);
  }
  // Dies and presses Up.
  void DieAndRise() {
    player::KillPlayer(g);
    ASSERT_EQ(j.P().Kind, actors::kDeadPlayer);
    input::OnKeyDown(g, kUp, 0);
    input::OnKeyUp(g, kUp, 0);
  }
  std::pair<int, int> Where() const { return {j.g.dudes.Dude[0].X, j.g.dudes.Dude[0].Y}; }
};

TEST_F(Checkpoints, BeforeItTheStartAfterItTheCheckpoint) {
  At(JourneyGame::kStart);
  At(4);
  At(5, 20);  // the middle still in column 5
  DieAndRise();
  EXPECT_EQ(Where(), std::make_pair(JourneyGame::kStart, JourneyGame::kRow));
  EXPECT_EQ(j.P().Kind, actors::kSmallPlayer);

  At(4);
  At(5, 40);  // the middle over the checkpoint's column: passed
  At(9);
  player::SetPlayerKind(g, actors::kBigPlayer);
  DieAndRise();
  EXPECT_EQ(Where(), std::make_pair(JourneyGame::kCheckpoint, JourneyGame::kRow));
  EXPECT_EQ(j.P().Kind, actors::kSmallPlayer);
  // And again, for the rest of the visit.
  At(12);
  DieAndRise();
  EXPECT_EQ(Where(), std::make_pair(JourneyGame::kCheckpoint, JourneyGame::kRow));
}

TEST_F(Checkpoints, AFastStepPassesItAJumpAcrossTheMapOrTheDeadDoNot) {
  At(5);
  At(7);  // two columns in a frame: passed on the way
  EXPECT_EQ(g.map.CheckpointX, JourneyGame::kCheckpoint);

  j.EnterLevel();  // a new visit: nothing passed
  EXPECT_EQ(g.map.CheckpointX, -1);
  At(2);
  At(12);  // a door or the editor's hand: passes nothing
  EXPECT_EQ(g.map.CheckpointX, -1);

  j.EnterLevel();
  At(5);
  player::KillPlayer(g);
  At(6);  // the dead player's body
  EXPECT_EQ(g.map.CheckpointX, -1);
}

TEST_F(Checkpoints, TheLastPassedCountsAndARemovedOneIsForgotten) {
  world::Cell cell = world::ReadCell(g.map, 12, JourneyGame::kRow);
  cell.Item = world::kItemDoor;
  cell.Text = "Checkpoint2";
  world::WriteCell(g.map, 12, JourneyGame::kRow, cell);
  for (int x = 2; x <= 13; ++x) At(x);
  EXPECT_EQ(g.map.CheckpointX, 12);
  // Back past the first one: that is now the last passed.
  for (int x = 12; x >= 5; --x) At(x);
  EXPECT_EQ(g.map.CheckpointX, JourneyGame::kCheckpoint);
  DieAndRise();
  EXPECT_EQ(Where(), std::make_pair(JourneyGame::kCheckpoint, JourneyGame::kRow));

  cell = world::ReadCell(g.map, JourneyGame::kCheckpoint, JourneyGame::kRow);
  cell.Item = world::kItemNothing;
  cell.Text.clear();
  world::WriteCell(g.map, JourneyGame::kCheckpoint, JourneyGame::kRow, cell);
  DieAndRise();
  EXPECT_EQ(Where(), std::make_pair(JourneyGame::kStart, JourneyGame::kRow));
}

TEST_F(Checkpoints, TheNamesThatAreCheckpoints) {
  for (const char* text : {"checkpoint", "CheckPoint", "checkpoint7", "checkpoint,nowhere", "checkpoint west"})
    EXPECT_TRUE(world::IsCheckpointName(text)) << text;
  for (const char* text : {"", "check", "start", "my checkpoint", "exit,checkpoint"})
    EXPECT_FALSE(world::IsCheckpointName(text)) << text;
}

TEST_F(Checkpoints, ADeadPlayerIsToldTheKeyBoundToUp) {
  g.gfx.HUDon = true;
  EXPECT_EQ(shell::RiseHint(g), "");
  player::KillPlayer(g);
  EXPECT_EQ(shell::RiseHint(g), "PRESS UP ARROW");  // the key's name
  g.input.GimboUp = kKeyT;
  EXPECT_EQ(shell::RiseHint(g), "PRESS T");
  g.input.GimboUp = 0;
  EXPECT_EQ(shell::RiseHint(g), "UP HAS NO KEY: SEE OPTIONS");
  g.input.GimboUp = kUp;
  g.input.MenuOn = true;  // the pause menu is in front
  EXPECT_EQ(shell::RiseHint(g), "");
}

}  // namespace
