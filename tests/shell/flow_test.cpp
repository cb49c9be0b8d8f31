// The game flow: what starting a game, starting the editor and returning to
// the title reset, and the walk on the world map from door to door.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/keymap.h"
#include "input/control_states.h"
#include "input/input.h"
#include "shell/flow_fixture.h"
#include "player/player.h"
#include "shell/shell.h"
#include "input/input_state.h"
#include "editor/editor_state.h"
#include "ui/ui_state.h"

namespace {

namespace state = input::state;

using platform::vk::kEnter;
using platform::vk::kEsc;

class Flow : public ::testing::Test, public flowtest::FlowGame {
 protected:
  void Key(int16_t key) {
    input::OnKeyDown(g, key, 0);
    input::OnKeyUp(g, key, 0);
  }
  bool Walking() const { return g.player.accLeft || g.player.accRight || g.player.accUp || g.player.accDown; }
  // World-map frames until the walk stops (at most n); the frames taken.
  int Walk(int n = 5000) {
    int frames = 0;
    while (Walking() && frames < n) {
      player::WorldMapMovement(g);
      ++frames;
    }
    return frames;
  }
  // On the world map, standing on the door in cell (x, y).
  void OnWorldMapAt(int x, int y) {
    if (!g.session.OverMap) shell::StartGame(g);
    ASSERT_TRUE(g.session.OverMap);
    P().X = static_cast<int16_t>(x);
    P().Y = static_cast<int16_t>(y);
    P().FineX = P().FineY = 0;
  }
};

TEST_F(Flow, StartGameEntersTheWorldMapAtItsStart) {
  // The smallest MIDI file: its header and one empty track.
  root().Write("default/town.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26));
  g.session.TakenPrizes.resize(3);
  g.session.UsedMaps.push_back("\\somewhere\\before.qgm");
  g.session.nLives = 0;
  g.session.nCoins = 12;
  g.session.EditMode = true;
  g.clock.GamePaused = true;
  g.input.MenuOn = true;
  g.input.MenuItemText[0] = " START  ";
  g.input.SuspendControl = true;
  g.input.ControlRedirectedTo = std::string(state::kMenu);
  P().Kind = actors::kBigPlayer;
  const int64_t before = clock().NowMs();

  shell::StartGame(g);

  EXPECT_TRUE(g.session.OverMap);
  EXPECT_EQ(g.map.MapName, "overmap.qgm");
  EXPECT_EQ(P().Kind, actors::kSmallPlayer);
  EXPECT_EQ(P().X, 1);
  EXPECT_EQ(P().Y, 3);
  EXPECT_EQ(g.session.nLives, 3);
  EXPECT_EQ(g.session.nCoins, 0);
  EXPECT_TRUE(g.gfx.HUDon);
  EXPECT_FALSE(g.session.EditMode);
  EXPECT_FALSE(g.clock.GamePaused);
  EXPECT_FALSE(g.input.SuspendControl);
  EXPECT_EQ(g.input.ControlRedirectedTo, "");
  EXPECT_FALSE(g.input.MenuOn);
  EXPECT_EQ(g.input.MenuItemText[0], "");
  EXPECT_EQ(g.session.TakenPrizes.size(), 1u);
  // The visited maps are kept: only the title forgets them.
  EXPECT_EQ(g.session.UsedMaps[1], "\\somewhere\\before.qgm");
  EXPECT_EQ(g.audio.MusicFile, "town.mid");
  // The wait after the music stopped is taken on the game's clock.
  EXPECT_EQ(clock().NowMs() - before, 200);
}

TEST_F(Flow, StartGameWithoutAWorldMapStaysOffIt) {
  std::filesystem::remove(root().path() + "/default/overmap.qgm");
  shell::StartGame(g);
  EXPECT_FALSE(g.session.OverMap);
  EXPECT_EQ(g.session.nLives, 3);
}

TEST_F(Flow, StartEditorLoadsTheBeginningMap) {
  g.session.TakenPrizes.resize(2);
  g.session.nLives = 1;
  g.input.MenuOn = true;
  g.input.SuspendControl = true;
  g.input.ControlRedirectedTo = std::string(state::kMenu);
  shell::StartEditor(g);
  EXPECT_TRUE(g.session.EditMode);
  EXPECT_FALSE(g.session.OverMap);
  EXPECT_EQ(g.map.MapName, "begin.qgm");
  EXPECT_EQ(g.session.nLives, 3);
  EXPECT_TRUE(g.gfx.HUDon);
  EXPECT_FALSE(g.input.SuspendControl);
  EXPECT_FALSE(g.input.MenuOn);
  EXPECT_EQ(g.session.TakenPrizes.size(), 1u);
}

TEST_F(Flow, ReturnToTitleForgetsVisitedMapsAndResetsPlay) {
  shell::StartEditor(g);
  world::LoadMap(g, Folder(), "level.qgm", "");
  const int16_t level_index = g.session.ThisUsedMap;
  ASSERT_GE(level_index, 2);
  g.session.TakenPrizes.push_back(game::TakenPrize{3, 4, level_index});
  g.editor.TexWindowOn = g.editor.BlockWindowOn = g.editor.LayerWindowOn = g.editor.WorldWindowOn = true;
  g.gfx.HideBack = g.gfx.HideFront = g.gfx.HideTop = true;
  g.editor.HideNotes = false;
  g.ui.MessageWindowOn = true;
  g.clock.SlowFactor = 2.5;
  g.player.accLeft = g.player.accJump = true;
  g.player.GoingRight = false;

  shell::ReturnToTitle(g);

  EXPECT_EQ(g.map.MapName, "title.qgm");
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kJustStarted);
  EXPECT_TRUE(g.input.SuspendControl);
  EXPECT_FALSE(g.session.EditMode);
  EXPECT_FALSE(g.clock.GamePaused);
  EXPECT_FALSE(g.gfx.HUDon);
  EXPECT_EQ(P().Kind, 0);
  EXPECT_FALSE(g.dudes.Dude[0].LookingRight);
  EXPECT_TRUE(g.player.GoingRight);
  EXPECT_FALSE(g.ui.MessageWindowOn);
  EXPECT_TRUE(g.editor.HideNotes);
  EXPECT_FALSE(g.editor.TexWindowOn || g.editor.BlockWindowOn || g.editor.LayerWindowOn || g.editor.WorldWindowOn);
  EXPECT_FALSE(g.gfx.HideBack || g.gfx.HideFront || g.gfx.HideTop);
  EXPECT_EQ(g.clock.SlowFactor, 1.0);
  EXPECT_FALSE(g.player.accLeft || g.player.accJump);
  EXPECT_EQ(g.session.UsedMaps.size(), 1u);
  EXPECT_EQ(g.session.TakenPrizes.size(), 1u);
  // A map visited before is new again: it gets the next index.
  world::LoadMap(g, Folder(), "level.qgm", "");
  EXPECT_EQ(g.session.ThisUsedMap, 1);
}

// From door to door: walking right or down stops on the first door
// entered, walking left or up never on the door it started from; a wall
// ends a walk where there is no door.
TEST_F(Flow, WorldMapWalkFromDoorToDoor) {
  struct Case {
    int from_x, from_y;
    const char* key;
    int to_x, to_y;
  };
  const Case cases[] = {
      {1, 3, "right", 5, 3},  {5, 3, "right", 10, 3}, {10, 3, "left", 5, 3},  {5, 3, "left", 1, 3},
      {5, 3, "up", 5, 1},     {5, 1, "down", 5, 3},   {5, 3, "down", 5, 5},   {5, 5, "up", 5, 3},
      {10, 3, "up", 10, 1},   {10, 1, "down", 10, 3}, {5, 5, "down", 5, 5},   {1, 3, "left", 1, 3},
      {10, 3, "right", 10, 3},
  };
  for (double scale : {40 / 63.0, 0.05}) {
    g.clock.FrameScale = scale;
    for (const Case& c : cases) {
      OnWorldMapAt(c.from_x, c.from_y);
      const std::string key = c.key;
      Key(key == "left" ? g.input.GimboLeft : key == "right" ? g.input.GimboRight
                          : key == "up"    ? g.input.GimboUp   : g.input.GimboDown);
      Walk();
      const std::string what = std::to_string(c.from_x) + "," + std::to_string(c.from_y) + " " + key + " at " +
                               std::to_string(scale);
      EXPECT_FALSE(Walking()) << what;
      EXPECT_EQ(P().X, c.to_x) << what;
      EXPECT_EQ(P().Y, c.to_y) << what;
      EXPECT_EQ(P().FineX, 0) << what;
      EXPECT_EQ(P().FineY, 0) << what;
    }
  }
}

TEST_F(Flow, WorldMapKeys) {
  OnWorldMapAt(1, 3);
  // The walk faces the player the way it goes.
  Key(g.input.GimboRight);
  EXPECT_TRUE(g.player.accRight);
  EXPECT_TRUE(g.player.GoingRight);
  // Another direction while walking does nothing.
  player::WorldMapMovement(g);
  Key(g.input.GimboLeft);
  Key(g.input.GimboUp);
  EXPECT_FALSE(g.player.accLeft || g.player.accUp);
  EXPECT_TRUE(g.player.GoingRight);
  // The camera stays where the load put it.
  const int32_t cam_x = g.map.camX, cam_y = g.map.camY;
  Walk();
  EXPECT_EQ(g.map.camX, cam_x);
  EXPECT_EQ(g.map.camY, cam_y);
  EXPECT_EQ(P().X, 5);
  // Jump or Enter on a door without a target starts nothing.
  Key(g.input.GimboJump);
  Key(kEnter);
  EXPECT_EQ(g.map.SlideAway, 0);
  EXPECT_EQ(g.input.ControlRedirectedTo, "");
  // Esc opens the menu, even while walking.
  Key(g.input.GimboLeft);
  ASSERT_TRUE(g.player.accLeft);
  Key(kEsc);
  EXPECT_TRUE(g.input.MenuOn);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kMenu);
  EXPECT_EQ(g.input.MenuItemText[0], " START  ");
  // On a door with a target, Enter (or Jump) starts the slide into it.
  for (int16_t key : {kEnter, g.input.GimboJump}) {
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
    g.input.MenuOn = false;
    g.map.SlideAway = 0;
    g.player.accLeft = false;
    OnWorldMapAt(5, 1);
    Key(key);
    EXPECT_EQ(g.map.SlideAway, -1) << key;
    EXPECT_EQ(g.input.ControlRedirectedTo, state::kSlideScreen) << key;
    EXPECT_TRUE(g.clock.GamePaused) << key;
  }
}

// The walk never looks at a cell beyond the map's edges: those count as
// solid, on the last grid row too, and a world map without a door "start"
// (the player then starts above the map) leaves the player stuck but
// inside the map.
TEST_F(Flow, WorldMapEdges) {
  struct Case {
    int16_t x_max, y_max;
    int x, y;
  };
  for (const Case& c : {Case{4, 6, 2, 6}, Case{4, 499, 2, 499}, Case{499, 4, 499, 2}}) {
    g.session.OverMap = true;
    g.map.X_MAX = c.x_max;
    g.map.Y_MAX = c.y_max;
    g.map.Clip.Fill(0);
    g.map.ItemStatus.Fill(0);
    P().X = static_cast<int16_t>(c.x);
    P().Y = static_cast<int16_t>(c.y);
    P().FineX = P().FineY = 0;
    if (c.y == c.y_max) {
      Key(g.input.GimboDown);
      EXPECT_FALSE(g.player.accDown) << c.y_max;
    }
    if (c.x == c.x_max) {
      Key(g.input.GimboRight);
      EXPECT_FALSE(g.player.accRight) << c.x_max;
    }
  }

  flowtest::WorldMap().Item(1, 3, world::kItemDoor, "house").Write(root(), "default/overmap.qgm");
  shell::StartGame(g);
  ASSERT_TRUE(g.session.OverMap);
  ASSERT_EQ(P().Y, -2);
  for (int16_t key : {g.input.GimboLeft, g.input.GimboRight, g.input.GimboUp, g.input.GimboDown}) {
    Key(key);
    EXPECT_FALSE(Walking()) << key;
  }
  for (int i = 0; i < 10; ++i) player::WorldMapMovement(g);
  EXPECT_TRUE(world::InMap(g, P().X, P().Y));
  EXPECT_FALSE(Walking());
}

}  // namespace
