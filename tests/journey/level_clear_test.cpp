// A moment at the end: leaving a level through its exit shows the
// level-clear picture over the next map (paused, with its jingle) with the
// level's coins, time and lives lost; a fresh key or its time goes on, a
// key held from play does not. Other doors, other maps and the editor
// finish nothing.
#include <gtest/gtest.h>

#include "game/game.h"
#include "input/control_states.h"
#include "input/input.h"
#include "input/input_state.h"
#include "journey/journey_fixture.h"
#include "platform/keymap.h"
#include "player/player.h"
#include "shell/journey.h"
#include "shell/shell.h"
#include "shell/shell_state.h"

namespace {

using journeytest::JourneyGame;
using namespace platform::vk;

class LevelClear : public ::testing::Test {
 protected:
  JourneyGame j;
  Game& g = j.g;

  void SetUp() override { shell::StartGame(g); }
  bool PictureUp() const { return g.shell.LevelClearOn; }
};

TEST_F(LevelClear, TheExitShowsThePictureOverTheNextMapWithTheLevelsCount) {
  g.session.nCoins = 5;
  j.EnterLevel();
  g.session.nCoins = 12;
  game::LoseLife(g);
  game::LoseLife(g);
  for (int i = 0; i < 50; ++i) world::NoteProgress(g);  // 50 frames of 40 ms
  j.TakeDoor(JourneyGame::kExit);

  EXPECT_EQ(g.map.MapName, "next.qgm");
  EXPECT_TRUE(PictureUp());
  EXPECT_TRUE(g.clock.GamePaused);
  EXPECT_TRUE(input::InState(g, input::state::kLevelClear));
  EXPECT_EQ(g.audio.MusicFile, "clear.mid");
  const game::LevelVisit& v = g.session.Cleared;
  EXPECT_EQ(v.level, "level");
  EXPECT_EQ(v.coins_at_start, 5);
  EXPECT_EQ(v.deaths, 2);
  EXPECT_EQ(v.played_ms, 2000);
  EXPECT_EQ(g.session.Finished, std::vector<std::string>{"level"});
}

TEST_F(LevelClear, AKeyHeldFromPlayLeavesItUpAFreshKeyGoesOn) {
  j.EnterLevel();
  input::OnKeyDown(g, kRight, 0);  // running into the exit
  ASSERT_TRUE(g.player.accRight);
  j.TakeDoor(JourneyGame::kExit);
  ASSERT_TRUE(PictureUp());
  input::OnKeyDown(g, kRight, 0);  // its auto-repeat
  EXPECT_TRUE(PictureUp());
  EXPECT_TRUE(g.player.accRight) << "still held for the next map";
  input::OnKeyUp(g, kRight, 0);
  EXPECT_FALSE(g.player.accRight);
  input::OnKeyDown(g, kRight, 0);  // pressed again
  EXPECT_FALSE(PictureUp());
  EXPECT_FALSE(g.clock.GamePaused);
  EXPECT_FALSE(g.input.SuspendControl);
  EXPECT_EQ(g.audio.MusicFile, "newgim2.mid");
  EXPECT_EQ(g.map.MapName, "next.qgm");
}

TEST_F(LevelClear, AnyOtherKeyGoesOnAndSoDoesTheTime) {
  for (int16_t key : {kEnter, kEsc, kSpace, kKeyA}) {
    j.EnterLevel();
    j.TakeDoor(JourneyGame::kExit);
    ASSERT_TRUE(PictureUp());
    input::OnKeyDown(g, key, 0);
    EXPECT_FALSE(PictureUp()) << key;
    EXPECT_FALSE(g.input.MenuOn) << key << ": the key only goes on";
    input::OnKeyUp(g, key, 0);
  }
  j.EnterLevel();
  j.TakeDoor(JourneyGame::kExit);
  int frames = 0;
  while (PictureUp() && frames < 1000) {
    shell::JourneyStep(g);  // 40 ms a frame
    ++frames;
  }
  EXPECT_EQ(frames, static_cast<int>(shell::kLevelClearMs / 40) + (shell::kLevelClearMs % 40 ? 1 : 0));
  EXPECT_FALSE(g.clock.GamePaused);
  EXPECT_EQ(g.input.ControlRedirectedTo, "");
}

TEST_F(LevelClear, OtherDoorsOtherMapsAndTheEditorFinishNothing) {
  j.EnterLevel();
  j.TakeDoor(JourneyGame::kSide);  // into the next map, but not the exit
  EXPECT_EQ(g.map.MapName, "next.qgm");
  EXPECT_FALSE(PictureUp());

  g.session.EditMode = true;  // the editor plays the level
  world::LoadMap(g, j.Folder(), "level.qgm", "");
  j.TakeDoor(JourneyGame::kExit);
  EXPECT_EQ(g.map.MapName, "next.qgm");
  EXPECT_FALSE(PictureUp());
  g.session.EditMode = false;

  // The same level in a maker's folder is no level of the table.
  j.root().Write("maker/level.qgm", j.root().Read("default/level.qgm"));
  j.root().Write("maker/next.qgm", j.root().Read("default/next.qgm"));
  world::LoadMap(g, g.files().AppPath() + "\\maker", "level.qgm", "");
  j.TakeDoor(JourneyGame::kExit);
  EXPECT_EQ(g.map.MapName, "next.qgm");
  EXPECT_FALSE(PictureUp());
  EXPECT_TRUE(g.session.Finished.empty());
}

TEST_F(LevelClear, TheStateNamedFromTheConsoleWithoutAPictureOnlyHandsTheKeysBack) {
  input::Redirect(g, input::state::kLevelClear);
  input::OnKeyDown(g, kEnter, 0);
  EXPECT_FALSE(g.input.SuspendControl);
  EXPECT_FALSE(g.clock.GamePaused);
}

}  // namespace
