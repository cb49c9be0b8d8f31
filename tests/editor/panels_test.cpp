// The panels: the texture, block, layer and world buttons, growing and
// shrinking the map on each side (content, dudes, decals, camera), the size
// limits, the background colours and typing an item text.
#include <string>

#include "editor/editor_fixture.h"
#include "input/control_states.h"
#include "shell/shell.h"
#include "support/temp_dir.h"
#include "input/input_state.h"
#include "editor/editor_state.h"
#include "ui/ui_state.h"

namespace edtest {
namespace {

class Panels : public EditorTest {
 protected:
  // All four panels start open, so each test can click their buttons straight away.
  Panels() {
    g.editor.TexWindowOn = g.editor.BlockWindowOn = g.editor.LayerWindowOn = g.editor.WorldWindowOn = true;
  }
  // A click at a point relative to a panel's top-left corner.
  void On(const platform::Rect& panel, int dx, int dy, int16_t shift = 0) {
    // The offsets are from the panel's top-left corner; the click is always with the left button,
    // and shift carries Shift or Ctrl.
    ClickAt(static_cast<float>(panel.Left + dx), static_cast<float>(panel.Top + dy), kLeft, shift);
  }
  void World(int dx, int dy, int16_t shift = 0) { On(g.editor.WorldWindowRect, dx, dy, shift); }
};

// The world panel's size buttons, relative to its corner.
struct SizeButton {
  // The name only labels a failing case in the trace.
  const char* name;
  int dx, dy;
};
constexpr SizeButton kAddLeft{"add left", 10, 100}, kRemoveLeft{"remove left", 30, 100},
    kRemoveRight{"remove right", 76, 100}, kAddRight{"add right", 94, 100}, kAddTop{"add top", 172, 30},
    kRemoveTop{"remove top", 172, 48}, kRemoveBottom{"remove bottom", 172, 84}, kAddBottom{"add bottom", 172, 102};

// Each case starts over on a 10 x 8 map (X_MAX 9, Y_MAX 7) with one baddie, the player and a decal
// near the middle. For example, add left makes X_MAX 10, moves cell (4,5) with its dude and decal
// to (5,5), and fills the new column 0 with a copy of the old column 0. With Shift the new column
// is blank instead.
TEST_F(Panels, GrowingAndShrinkingMovesContentDudesDecalsAndTheCamera) {
  struct Case {
    SizeButton button;
    int16_t shift;
    int dx_max, dy_max;  // size change
    int mx, my;          // how far the content (and dudes and decals) moved
    int new_edge_x, new_edge_y;  // a cell of the new edge line (-1: none)
    int copy_x, copy_y;          // the cell it copies (without Shift)
  };
  const Case cases[] = {
      {kAddLeft, 0, 1, 0, 1, 0, 0, 3, 1, 3},
      {kAddLeft, kShift, 1, 0, 1, 0, 0, 3, 1, 3},
      {kRemoveLeft, 0, -1, 0, -1, 0, -1, -1, 0, 0},
      {kRemoveRight, 0, -1, 0, 0, 0, -1, -1, 0, 0},
      {kAddRight, 0, 1, 0, 0, 0, 10, 3, 9, 3},
      {kAddRight, kShift, 1, 0, 0, 0, 10, 3, 9, 3},
      {kAddTop, 0, 0, 1, 0, 1, 3, 0, 3, 1},
      {kAddTop, kShift, 0, 1, 0, 1, 3, 0, 3, 1},
      {kRemoveTop, 0, 0, -1, 0, -1, -1, -1, 0, 0},
      {kRemoveBottom, 0, 0, -1, 0, 0, -1, -1, 0, 0},
      {kAddBottom, 0, 0, 1, 0, 0, 3, 8, 3, 7},
      {kAddBottom, kShift, 0, 1, 0, 0, 3, 8, 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button.name) + (c.shift ? " with Shift" : ""));
    // The marks reach column 10 and row 8, one past the map, so a copy that wrongly read beyond
    // the edge would show.
    for (int y = 0; y <= 8; ++y)
      for (int x = 0; x <= 10; ++x) Mark(x, y, 100 * y + x);  // also one cell beyond each edge
    g.map.X_MAX = 9;
    g.map.Y_MAX = 7;
    g.map.camY = 600;
    g.dudes.nBaddies = 1;
    g.dudes.Dude[1].X = g.dudes.Dude[1].XOld = 4;
    g.dudes.Dude[1].Y = g.dudes.Dude[1].YOld = 5;
    g.dudes.Dude[0].X = 8;
    g.dudes.Dude[0].Y = 6;
    g.gfx.nDecals = 1;
    g.gfx.DecalCell[0] = platform::Rect{4, 5, 5, 5};
    const Cell centre = At(4, 5);
    // Read before the click, so a move toward higher indices is taken back. For add left, copy
    // (1,3) less mx 1 reads (0,3), the cell the move puts at (1,3). For add right nothing moves
    // and (9,3) is read as it is.
    const Cell edge_source = At(c.copy_x - (c.mx > 0 ? 1 : 0), c.copy_y - (c.my > 0 ? 1 : 0));
    g.map.ChangeMade = false;

    World(c.button.dx, c.button.dy, c.shift);

    EXPECT_EQ(g.map.X_MAX, 9 + c.dx_max);
    EXPECT_EQ(g.map.Y_MAX, 7 + c.dy_max);
    EXPECT_EQ(At(4 + c.mx, 5 + c.my), centre);
    EXPECT_EQ(g.dudes.Dude[1].X, 4 + c.mx);
    EXPECT_EQ(g.dudes.Dude[1].XOld, 4 + c.mx);
    EXPECT_EQ(g.dudes.Dude[1].Y, 5 + c.my);
    EXPECT_EQ(g.dudes.Dude[0].X, 8 + c.mx);
    EXPECT_EQ(g.gfx.DecalCell[0].Left, 4 + c.mx);
    EXPECT_EQ(g.gfx.DecalCell[0].Right, 5 + c.mx);
    EXPECT_EQ(g.gfx.DecalCell[0].Top, 5 + c.my);
    // Each row moves the camera by 64, so add top takes camY from 600 to 664.
    EXPECT_EQ(g.map.camY, 600 + 64 * c.my) << "only row moves move the camera";
    EXPECT_TRUE(g.map.ChangeMade);
    if (c.new_edge_x >= 0) {
      // The blank cell a Shift-add leaves in the new edge line.
      const Cell empty{kE, kE, kE, kE, 0, 0, 0, "", true};
      EXPECT_EQ(At(c.new_edge_x, c.new_edge_y), c.shift ? empty : edge_source);
    }
  }
}

// Column 9 falls outside the map after the click, yet its data is left in the grid.
TEST_F(Panels, RemovingTheRightColumnKeepsTheCellsBeyondTheEdge) {
  Mark(9, 2, 5);
  World(kRemoveRight.dx, kRemoveRight.dy);
  EXPECT_EQ(g.map.X_MAX, 8);
  EXPECT_EQ(g.map.ItemInfo(9, 2), "cell5");
}

// A side can be removed while the highest index is 2 or more, and added
// while it is below 499.
TEST_F(Panels, TheSizeLimits) {
  // Each case sits at a limit: removing at a highest index of 1, or adding at 499, must change
  // neither size nor cell (0,0).
  struct Case {
    SizeButton button;
    int16_t x_max, y_max;
  };
  const Case cases[] = {
      {kRemoveLeft, 1, 7},  {kRemoveRight, 1, 7}, {kRemoveTop, 9, 1},  {kRemoveBottom, 9, 1},
      {kAddLeft, 499, 7},   {kAddRight, 499, 7},  {kAddTop, 9, 499},   {kAddBottom, 9, 499},
  };
  for (const Case& c : cases) {
    g.map.X_MAX = c.x_max;
    g.map.Y_MAX = c.y_max;
    // A known value in (0,0) shows whether the content was shifted anyway.
    Mark(0, 0, 1);
    const Cell before = At(0, 0);
    World(c.button.dx, c.button.dy);
    EXPECT_EQ(g.map.X_MAX, c.x_max) << c.button.name;
    EXPECT_EQ(g.map.Y_MAX, c.y_max) << c.button.name;
    EXPECT_EQ(At(0, 0), before) << c.button.name;
  }
  // One step inside the limits still works.
  g.map.X_MAX = 2;
  World(kRemoveLeft.dx, kRemoveLeft.dy);
  EXPECT_EQ(g.map.X_MAX, 1);
  g.map.Y_MAX = 498;
  World(kAddBottom.dx, kAddBottom.dy);
  EXPECT_EQ(g.map.Y_MAX, 499);
}

// Codes 0 to 6 are presets and -1 is the custom colour, taken from customR/G/B. Next at (94,30)
// goes 6 to -1 to 0, and previous at (76,30) goes 1 to 0 to -1 to 6.
TEST_F(Panels, TheColourButtonsStepThroughThePresetsAndCustom) {
  g.map.customR = 0.5;
  g.map.customG = 0.25;
  g.map.customB = 0.125;
  g.map.BGColorCode = 6;
  World(94, 30);  // next
  EXPECT_EQ(g.map.BGColorCode, -1);
  EXPECT_EQ(g.map.R, 0.5);
  EXPECT_EQ(g.map.B, 0.125);
  World(94, 30);
  EXPECT_EQ(g.map.BGColorCode, 0);
  World(94, 30);
  EXPECT_EQ(g.map.BGColorCode, 1);
  EXPECT_EQ(shell::BackgroundColour(g.map.R, g.map.G, g.map.B), 12710) << "Night Smoke";
  World(76, 30);  // previous
  World(76, 30);
  EXPECT_EQ(g.map.BGColorCode, -1);
  World(76, 30);
  EXPECT_EQ(g.map.BGColorCode, 6);
  g.map.BGColorCode = 2;
  World(94, 30);
  EXPECT_EQ(shell::BackgroundColour(g.map.R, g.map.G, g.map.B), 65535) << "Vanilla Overcast";
}

// A save and a load must give back presets 1 and 5 and the custom colour -1.
TEST_F(Panels, APresetIsReadBackFromASavedMapAndAnyOtherColourIsCustom) {
  const std::string folder = fx_.DefaultFolder();
  struct Case {
    int32_t code;  // set through the panel (-1: a custom colour)
    int32_t read_back;
  };
  for (const Case c : {Case{1, 1}, Case{5, 5}, Case{-1, -1}}) {
    g.map.customR = 0.1;
    g.map.customG = 0.7;
    g.map.customB = 0.3;
    // Starts one code before the target, so a single Next lands on it; custom follows code 6.
    g.map.BGColorCode = c.code == -1 ? 6 : c.code - 1;
    World(94, 30);
    ASSERT_EQ(g.map.BGColorCode, c.code);
    ASSERT_TRUE(world::SaveMap(g, folder, "colour.qgm"));
    // Clobbered so that only the load can put the code back.
    g.map.BGColorCode = 3;
    g.map.R = g.map.G = g.map.B = 1;
    world::LoadMap(g, folder, "colour.qgm", "");
    EXPECT_EQ(g.map.BGColorCode, c.read_back);
    g.ui.MessageWindowOn = false;  // the fixture has no stuff.cfg: its notice goes
  }
  // The custom values outlive the three loads.
  EXPECT_DOUBLE_EQ(g.map.customG, 0.7);
}

// (170,30) and (188,30) step the clip up and down, and (170,70) and (188,70) the item, all on the
// cell at lastBlockX and lastBlockY.
TEST_F(Panels, BlockButtonsChangeTheSelectedCell) {
  const platform::Rect& b = g.editor.BlockWindowRect;
  g.editor.lastBlockX = 2;
  g.editor.lastBlockY = 3;
  // Clip and ClipOrig both reach 3 and go no higher.
  for (int i = 0; i < 5; ++i) On(b, 170, 30);  // clip up, stops at 3
  EXPECT_EQ(g.map.ClipOrig(2, 3), 3);
  EXPECT_EQ(g.map.Clip(2, 3), 3);
  On(b, 188, 30);  // clip down
  EXPECT_EQ(g.map.Clip(2, 3), 2);
  EXPECT_EQ(g.map.CellEdges(2, 3).Left, 1) << "a solid cell gets its edges";
  for (int i = 0; i < 3; ++i) On(b, 170, 70);  // item up to 3
  g.map.CellEdges(2, 3).Bottom = 0;
  // With the cell no longer solid and its bottom edge cleared, the step to item 4 must set that
  // edge by itself.
  g.map.Clip(2, 3) = g.map.ClipOrig(2, 3) = 0;
  On(b, 170, 70);
  EXPECT_EQ(g.map.ItemStatus(2, 3), 4);
  EXPECT_EQ(g.map.CellEdges(2, 3).Bottom, 1) << "a prize block can be hit from below";
  // Seven steps down from 4 stop at 0.
  for (int i = 0; i < 7; ++i) On(b, 188, 70);
  EXPECT_EQ(g.map.ItemStatus(2, 3), 0);
}

// (170,88) on the block panel starts typing only on a cell with a nonzero item.
TEST_F(Panels, TypingAnItemTextNeedsAnItemAndRefusesSomeCharacters) {
  const platform::Rect& b = g.editor.BlockWindowRect;
  g.editor.lastBlockX = 1;
  g.editor.lastBlockY = 1;
  On(b, 170, 88);
  EXPECT_FALSE(g.input.SuspendControl) << "no item: no typing";
  g.map.ItemStatus(1, 1) = 2;
  On(b, 170, 88);
  EXPECT_EQ(g.input.ControlRedirectedTo, input::state::kTyping);
  EXPECT_TRUE(g.clock.GamePaused);
  // The quote, *, /, <, >, @, | and the tab are dropped; letters, the colon, digits and the space
  // are kept.
  for (char ch : std::string("a\"*/<>@|b:1 \t")) editor::TypeItemChar(g, static_cast<unsigned char>(ch));
  EXPECT_EQ(g.map.ItemInfo(1, 1), "ab:1 ");
  // Code 8 takes off one character each time, so "ab:1 " becomes "ab:".
  editor::TypeItemChar(g, 8);
  editor::TypeItemChar(g, 8);
  EXPECT_EQ(g.map.ItemInfo(1, 1), "ab:");
  // The text stops growing at 100 characters: "ab:" plus 97 of the x's.
  for (int i = 0; i < 120; ++i) editor::TypeItemChar(g, 'x');
  EXPECT_EQ(g.map.ItemInfo(1, 1).size(), 100u);
}

// (188,30) steps up and stops at 1; (170,30) steps down and stops at -1.
TEST_F(Panels, TheLayerButtonsStepBetweenBackAndFront) {
  const platform::Rect& l = g.editor.LayerWindowRect;
  g.editor.PopularLayer = 0;
  On(l, 188, 30);
  On(l, 188, 30);
  EXPECT_EQ(g.editor.PopularLayer, 1);
  On(l, 170, 30);
  On(l, 170, 30);
  On(l, 170, 30);
  EXPECT_EQ(g.editor.PopularLayer, -1);
}

// Slot 0 holds a 200 x 128 sheet and slot 7 a second file; the other slots have no name.
TEST_F(Panels, TheTexturePanelPicksTilesAndStepsThroughSlots) {
  const platform::Rect& t = g.editor.TexWindowRect;
  g.gfx.TexFileName[0] = "\\default\\a.bmp";
  g.gfx.TexDesc[0] = platform::Rect{0, 0, 200, 128};
  g.gfx.TexFileName[7] = "\\default\\b.bmp";
  g.gfx.TexFile = 0;
  g.editor.TexPage = 1;
  g.editor.PopularItem = 3;
  // Picking a tile also resets PopularItem to 0.
  On(t, 130, 40);
  EXPECT_EQ(g.editor.PopularTex, 12);
  EXPECT_EQ(g.editor.PopularClip, 2);
  EXPECT_EQ(g.editor.PopularItem, 0);
  On(t, 205, 40);  // beyond the sheet's 200 pixels
  EXPECT_EQ(g.editor.PopularTex, 12);
  // (570,10) is the previous slot and also resets TexPage to 0.
  On(t, 570, 10);  // previous slot: 0 wraps to the empty tile
  EXPECT_EQ(g.gfx.TexFile, 254);
  EXPECT_EQ(g.editor.TexPage, 0);
  // In slot 254 only the first tile position picks anything, and it gives kE with clip 0.
  On(t, 70, 40);   // only the first tile position works there
  EXPECT_EQ(g.editor.PopularTex, 12);
  On(t, 20, 40);
  EXPECT_EQ(g.editor.PopularTex, kE);
  EXPECT_EQ(g.editor.PopularClip, 0);
  On(t, 570, 10);
  EXPECT_EQ(g.gfx.TexFile, 7) << "the highest loaded slot";
  On(t, 588, 10);  // next slot
  EXPECT_EQ(g.gfx.TexFile, 254);
  On(t, 588, 10);
  EXPECT_EQ(g.gfx.TexFile, 0);
  // With the sheet 128 pixels high, TexPage stops at 1.
  On(t, 628, 10);  // next row, through the page key
  EXPECT_EQ(g.editor.TexPage, 1);
  On(t, 628, 10);  // the sheet has only two rows
  EXPECT_EQ(g.editor.TexPage, 1);
  On(t, 610, 10);
  EXPECT_EQ(g.editor.TexPage, 0);
}

}  // namespace
}  // namespace edtest
