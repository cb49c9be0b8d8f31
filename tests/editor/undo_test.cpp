// Undo and redo: every kind of change comes back exactly (the whole grid,
// the size, the dudes, decals and camera it moved, the colour and what is
// drawn with it, the texture slots), the keys,
// the depth of the history, what a new change, a load and a save do to it,
// ChangeMade, play state left alone, and the memory a long session holds.
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "editor/editor_fixture.h"
#include "graphics/graphics.h"
#include "graphics/gfx_state.h"
#include "platform/bmp.h"
#include "platform/surface.h"
#include "shell/shell.h"
#include "input/control_states.h"
#include "input/input.h"
#include "input/input_state.h"
#include "editor/editor_state.h"
#include "ui/ui_state.h"

namespace edtest {
namespace {

constexpr int16_t kKeyZ = 90, kKeyY = 89;

// The background colour: its code, its three components and the 16-bit
// colour the frame fills the screen with.
struct Colour {
  int32_t code;
  double r, g, b;
  int32_t drawn;
  bool operator==(const Colour&) const = default;
};

// A texture slot: its file name, the name the map keeps, the sheet's size
// and whether a sheet is loaded.
using Slot = std::tuple<std::string, std::string, platform::Rect, bool>;

// What an edit may change, beyond the cells.
struct State {
  std::vector<Cell> cells;
  int16_t x_max, y_max;
  // X, Y, XOld and YOld of the player and of dude 1.
  std::array<std::array<int16_t, 4>, 2> dudes;
  platform::Rect decal;
  int32_t cam_x, cam_y;
  Colour colour;
  std::array<Slot, world::kTextureSlots> slots;
  bool operator==(const State&) const = default;
};

class UndoTest : public EditorTest {
 public:
  UndoTest() {
    g.editor.TexWindowOn = g.editor.BlockWindowOn = g.editor.WorldWindowOn = true;
    g.dudes.nBaddies = 1;
    g.dudes.Dude[1].X = 4;
    g.dudes.Dude[1].Y = 5;
    g.dudes.Dude[1].StoreOld();
    g.dudes.Dude[0].StoreOld();
    g.gfx.nDecals = 1;
    g.gfx.DecalKind[0] = 0;
    g.gfx.DecalCell[0] = platform::Rect{4, 5, 5, 6};
    // Two sheets for the texture slots.
    platform::Surface sheet(64, 128);
    sheet.Clear(0x1234);
    std::string bytes;
    EXPECT_TRUE(platform::EncodeBmp24(sheet, bytes));
    fx_.root().Write("default/a.bmp", bytes);
    fx_.root().Write("default/b.bmp", bytes);
  }
  // The map's colour as its code gives it.
  void SetColour(int32_t code) {
    g.map.BGColorCode = code;
    editor::ApplyBackgroundColour(g);
  }
  Colour Background() const {
    const world::MapState& m = g.map;
    return Colour{m.BGColorCode, m.R, m.G, m.B, shell::BackgroundColour(m.R, m.G, m.B)};
  }
  State Now() const {
    State s{Snapshot(), g.map.X_MAX, g.map.Y_MAX, {}, g.gfx.DecalCell[0], g.map.camX, g.map.camY, Background(), {}};
    for (int i = 0; i < 2; ++i) {
      const actors::DudeInfo& d = g.dudes.Dude[i];
      s.dudes[static_cast<size_t>(i)] = {d.X, d.Y, d.XOld, d.YOld};
    }
    for (size_t i = 0; i < s.slots.size(); ++i) {
      s.slots[i] = {g.gfx.TexFileName[i], g.map.KeptTexName[i], g.gfx.TexDesc[i], g.gfx.TexSurf[i] != nullptr};
    }
    return s;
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
      {"previous colour", [](UndoTest& t) { t.World(76, 30); }},
      {"remove the texture of slot 1",
       [](UndoTest& t) {
         t.g.gfx.TexFile = 1;
         const platform::Rect& w = t.g.editor.TexWindowRect;
         t.ClickAt(static_cast<float>(w.Left + 548), static_cast<float>(w.Top + 10), kLeft, kShift);
         input::OnKeyDown(t.g, 13, 0);  // Enter: yes
       }},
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
    // Wheat Field: both neighbours differ from it in every component.
    SetColour(5);
    graphics::AddTexture(g, "\\default\\a.bmp", 0);
    graphics::AddTexture(g, "\\default\\b.bmp", 1);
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

// A step through the colours and back, to and from the custom colour:
// undo brings back the code, all three components and the colour drawn,
// redo the new ones.
TEST_F(UndoTest, AColourStepComesBackWhole) {
  g.map.customR = 0.5;
  g.map.customG = 0.25;
  g.map.customB = 0.125;
  struct Case {
    int32_t code;
    int dx;  // the panel's previous (76) or next (94) button
    int32_t code_after;
  } const cases[] = {
      {5, 94, 6}, {5, 76, 4}, {6, 94, -1}, {0, 76, -1}, {-1, 94, 0}, {-1, 76, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.code << " to " << c.code_after);
    editor::ClearHistory(g);
    SetColour(c.code);
    g.map.ChangeMade = false;
    const Colour before = Background();
    World(c.dx, 30);
    const Colour after = Background();
    ASSERT_EQ(after.code, c.code_after);
    ASSERT_NE(after.r, before.r);
    ASSERT_NE(after.g, before.g);
    ASSERT_NE(after.b, before.b);
    ASSERT_NE(after.drawn, before.drawn);
    Undo();
    EXPECT_EQ(Background(), before);
    EXPECT_FALSE(g.map.ChangeMade);
    Redo();
    EXPECT_EQ(Background(), after);
    EXPECT_TRUE(g.map.ChangeMade);
    Undo();
    EXPECT_EQ(Background(), before);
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
