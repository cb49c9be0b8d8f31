// Undo and redo: every kind of change comes back exactly (the whole grid,
// the size, the dudes, decals and camera it moved, the colour), the keys,
// the depth of the history, what a new change, a load and a save do to it,
// ChangeMade, play state left alone, and the memory a long session holds.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "input/control_states.h"
#include "input/input.h"
#include "input/input_state.h"
#include "editor/editor_state.h"
#include "ui/ui_state.h"

namespace edtest {
namespace {

constexpr int16_t kKeyZ = 90, kKeyY = 89;

// What an edit may change, beyond the cells.
struct State {
  std::vector<Cell> cells;
  int16_t x_max, y_max;
  int16_t dude_x, dude_y;
  int32_t decal_left, decal_top;
  int32_t cam_y;
  int32_t code;
  double r;
  bool operator==(const State&) const = default;
};

class UndoTest : public EditorTest {
 public:
  UndoTest() {
    g.editor.TexWindowOn = g.editor.BlockWindowOn = g.editor.WorldWindowOn = true;
    g.dudes.nBaddies = 1;
    g.dudes.Dude[1].X = 4;
    g.dudes.Dude[1].Y = 5;
    g.gfx.nDecals = 1;
    g.gfx.DecalKind[0] = 0;
    g.gfx.DecalCell[0] = platform::Rect{4, 5, 4, 5};
  }
  State Now() const {
    return State{Snapshot(), g.map.X_MAX, g.map.Y_MAX, g.dudes.Dude[1].X, g.dudes.Dude[1].Y,
                 g.gfx.DecalCell[0].Left, g.gfx.DecalCell[0].Top, g.map.camY, g.map.BGColorCode, g.map.R};
  }
  void Undo() { input::OnKeyDown(g, kKeyZ, kCtrl); }
  void Redo() { input::OnKeyDown(g, kKeyY, kCtrl); }
  void RedoShiftZ() { input::OnKeyDown(g, kKeyZ, kCtrl | kShift); }
  void World(int dx, int dy, int16_t shift = 0) {
    const platform::Rect& w = g.editor.WorldWindowRect;
    ClickAt(static_cast<float>(w.Left + dx), static_cast<float>(w.Top + dy), kLeft, shift);
  }
  void Block(int dx, int dy) {
    const platform::Rect& b = g.editor.BlockWindowRect;
    ClickAt(static_cast<float>(b.Left + dx), static_cast<float>(b.Top + dy));
  }
  void Drag(std::initializer_list<std::pair<int, int>> cells, int16_t shift = 0) {
    auto it = cells.begin();
    Down(it->first, it->second, kLeft, shift);
    for (++it; it != cells.end(); ++it) Move(it->first, it->second, shift);
    Up();
  }
};

TEST_F(UndoTest, EveryChangeGoesBackAndComesAgainExactly) {
  struct Case {
    const char* name;
    std::function<void(UndoTest&)> edit;
  };
  const std::vector<Case> cases = {
      {"a drag on the middle layer", [](UndoTest& t) { t.Drag({{1, 1}, {2, 1}, {3, 2}, {1, 1}}); }},
      {"a drag with Shift", [](UndoTest& t) { t.Drag({{0, 3}, {1, 3}}, kShift); }},
      {"a drag on the back layer",
       [](UndoTest& t) {
         t.g.editor.PopularLayer = -1;
         t.Drag({{5, 5}, {6, 5}});
       }},
      {"clip up", [](UndoTest& t) { t.Block(170, 30); }},
      {"item up to a prize", [](UndoTest& t) { t.Block(170, 70); }},
      {"an item text",
       [](UndoTest& t) {
         t.g.map.ItemStatus(2, 2) = 2;  // the test's own setting, not an edit
         t.g.editor.lastBlockX = t.g.editor.lastBlockY = 2;
         t.Block(170, 88);
         for (char ch : std::string("abc")) editor::TypeItemChar(t.g, ch);
         editor::TypeItemChar(t.g, 8);
         input::OnKeyDown(t.g, 13, 0);
       }},
      {"add a column at the left", [](UndoTest& t) { t.World(10, 100); }},
      {"add an empty column at the left", [](UndoTest& t) { t.World(10, 100, kShift); }},
      {"remove the left column", [](UndoTest& t) { t.World(30, 100); }},
      {"remove the right column", [](UndoTest& t) { t.World(76, 100); }},
      {"add a column at the right", [](UndoTest& t) { t.World(94, 100); }},
      {"add a row at the top", [](UndoTest& t) { t.World(172, 30); }},
      {"add an empty row at the top", [](UndoTest& t) { t.World(172, 30, kShift); }},
      {"remove the top row", [](UndoTest& t) { t.World(172, 48); }},
      {"remove the bottom row", [](UndoTest& t) { t.World(172, 84); }},
      {"add a row at the bottom", [](UndoTest& t) { t.World(172, 102); }},
      {"next colour", [](UndoTest& t) { t.World(94, 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor::ClearHistory(g);
    // Content inside the map, on its edges, and outside it (below and to the
    // right): the moves write over some of it.
    for (int y = 0; y <= 8; ++y)
      for (int x = 0; x <= 10; ++x)
        if ((x + y) % 3 != 0) Mark(x, y, 100 * y + x);
    Mark(0, 300, 1);
    Mark(300, 0, 2);
    Mark(10, 2, 3);
    g.map.X_MAX = 9;
    g.map.Y_MAX = 7;
    g.map.BGColorCode = 2;
    g.map.R = 0.6;
    g.editor.PopularLayer = 0;
    g.editor.PopularTex = 4321;
    g.editor.PopularClip = 1;
    g.editor.PopularItem = 5;
    g.editor.PopularInfo = "brick";
    g.editor.lastBlockX = g.editor.lastBlockY = 3;
    g.map.ChangeMade = false;
    const State before = Now();
    c.edit(*this);
    const State after = Now();
    ASSERT_NE(after, before);
    ASSERT_TRUE(g.input.ControlRedirectedTo.empty());
    Undo();
    EXPECT_TRUE(Now() == before);
    EXPECT_FALSE(g.map.ChangeMade) << "back at the map as loaded";
    Redo();
    EXPECT_TRUE(Now() == after);
    EXPECT_TRUE(g.map.ChangeMade);
    Undo();
    RedoShiftZ();
    EXPECT_TRUE(Now() == after);
    Redo();  // nothing more to redo
    EXPECT_TRUE(Now() == after);
  }
}

TEST_F(UndoTest, OneDragIsOneStepAndAHundredStepsAreKept) {
  g.editor.PopularTex = 5;
  Drag({{0, 0}, {1, 0}, {2, 0}});
  Undo();
  EXPECT_EQ(g.map.TexMiddle(0, 0), kE);
  EXPECT_EQ(g.map.TexMiddle(2, 0), kE);
  for (int i = 0; i < 150; ++i) {
    g.editor.PopularTex = 1000 + i;
    Click(i % 10, (i / 10) % 8);
  }
  for (int i = 0; i < 150; ++i) Undo();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(g.map.TexMiddle(x, y), kE) << x << "," << y;
  for (int i = 0; i < 150; ++i) Redo();
  EXPECT_EQ(g.map.TexMiddle(9, 6), 1149);
}

TEST_F(UndoTest, ANewChangeDropsTheRedoSteps) {
  g.editor.PopularTex = 5;
  Click(1, 1);
  g.editor.PopularTex = 6;
  Click(2, 1);
  Undo();
  g.editor.PopularTex = 7;
  Click(3, 1);
  Redo();
  EXPECT_EQ(g.map.TexMiddle(2, 1), kE);
  Undo();
  Undo();
  EXPECT_EQ(g.map.TexMiddle(1, 1), kE);
  EXPECT_EQ(g.map.TexMiddle(3, 1), kE);
}

TEST_F(UndoTest, ChangeMadeIsFalseExactlyAtTheSavedState) {
  const std::string folder = fx_.DefaultFolder();
  g.editor.PopularTex = 5;
  Click(1, 1);
  ASSERT_TRUE(world::SaveMap(g, folder, "u.qgm"));
  EXPECT_FALSE(g.map.ChangeMade);
  g.ui.MessageWindowOn = false;  // "File Saved." would take the next click
  Click(2, 1);
  EXPECT_TRUE(g.map.ChangeMade);
  Undo();
  EXPECT_FALSE(g.map.ChangeMade);
  Undo();
  EXPECT_TRUE(g.map.ChangeMade) << "before the save";
  Redo();
  EXPECT_FALSE(g.map.ChangeMade);
  // Undone past the save, then a new change: the saved state is gone.
  Undo();
  Click(3, 3);
  Undo();
  EXPECT_TRUE(g.map.ChangeMade);
}

TEST_F(UndoTest, LoadingAMapEmptiesTheHistory) {
  const std::string folder = fx_.DefaultFolder();
  ASSERT_TRUE(world::SaveMap(g, folder, "u.qgm"));
  g.ui.MessageWindowOn = false;
  g.editor.PopularTex = 5;
  Click(1, 1);
  Click(2, 1);
  Undo();
  world::LoadMap(g, folder, "u.qgm", "");
  g.session.EditMode = true;
  g.map.TexMiddle(4, 4) = 99;
  Undo();
  Redo();
  EXPECT_EQ(g.map.TexMiddle(1, 1), kE);
  EXPECT_EQ(g.map.TexMiddle(2, 1), kE);
  EXPECT_EQ(g.map.TexMiddle(4, 4), 99);
  EXPECT_TRUE(editor::HistoryBytes(g) < 1024);
}

TEST_F(UndoTest, UndoLeavesPlayAlone) {
  g.editor.PopularTex = 5;
  g.editor.PopularClip = 3;  // coins
  Drag({{1, 1}, {2, 1}});
  // Play goes on: the player takes a coin, a dude walks, a life is won.
  g.map.Clip(2, 1) = 0;
  g.dudes.Dude[1].X = 7;
  g.session.nLives = 4;
  g.session.nCoins = 12;
  Undo();
  EXPECT_EQ(g.map.ClipOrig(1, 1), 0);
  EXPECT_EQ(g.map.ClipOrig(2, 1), 0);
  EXPECT_EQ(g.map.TexMiddle(1, 1), kE);
  EXPECT_EQ(g.dudes.Dude[1].X, 7);
  EXPECT_EQ(g.session.nLives, 4);
  EXPECT_EQ(g.session.nCoins, 12);
}

TEST_F(UndoTest, TheKeysWorkOnlyInEditModeAndNotWhileADialogHasTheKeyboard) {
  g.editor.PopularTex = 5;
  Click(1, 1);
  g.session.EditMode = false;
  Undo();
  EXPECT_EQ(g.map.TexMiddle(1, 1), 5);
  g.session.EditMode = true;
  g.input.SuspendControl = true;
  g.input.ControlRedirectedTo = std::string(input::state::kExitEdit);
  Undo();
  EXPECT_EQ(g.map.TexMiddle(1, 1), 5);
  g.input.SuspendControl = false;
  g.input.ControlRedirectedTo.clear();
  input::OnKeyDown(g, kKeyZ, 0);  // Z alone
  EXPECT_EQ(g.map.TexMiddle(1, 1), 5);
  Undo();
  EXPECT_EQ(g.map.TexMiddle(1, 1), kE);
}

// The back layer, so that the drags do not recompute the cell edges of a
// 500 x 500 map on every cell (what the history keeps does not depend on
// the layer).
TEST_F(UndoTest, AHundredFullScreenDragsOnTheLargestMapStaySmall) {
  g.map.X_MAX = g.map.Y_MAX = world::kMaxMapIndex;
  g.editor.PopularLayer = -1;
  const int columns = g.W() / 64, rows = g.H() / 64;
  for (int step = 0; step < 100; ++step) {
    g.editor.PopularTex = 1000 + step;
    Down(0, 0);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x) Move(y % 2 ? columns - 1 - x : x, y);
    Up();
  }
  ASSERT_EQ(g.map.TexBack(columns - 1, rows - 1), 1099);
  const size_t cells = 100u * static_cast<size_t>(columns * rows);
  const size_t bytes = editor::HistoryBytes(g);
  // Each painted cell is kept as it was and as it became: well under 100
  // bytes. One copy of the grids would be some 30 MB per step.
  std::printf("undo history after 100 full-screen drags (%zu cells): %zu bytes\n", cells, bytes);
  EXPECT_LT(bytes, cells * 100);
  for (int i = 0; i < 100; ++i) Undo();
  EXPECT_EQ(g.map.TexBack(columns - 1, rows - 1), kE);
  EXPECT_EQ(g.map.TexBack(0, 0), kE);
}

}  // namespace
}  // namespace edtest
