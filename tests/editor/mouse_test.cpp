// Mouse editing on the map: painting the three layers with and without
// Shift, the tile rules of stuff.cfg, picking the brush, moving the player,
// grabbing dudes, dragging panels, double clicks, and where a click goes
// while a box, the menu or typing has the mouse.
#include <set>

#include "ui/ui.h"
#include "actors/dude_kinds.h"
#include "editor/editor_fixture.h"
#include "input/control_states.h"
#include "input/input_state.h"
#include "editor/editor_state.h"
#include "ui/ui_state.h"

namespace edtest {
namespace {

class Paint : public EditorTest {};

TEST_F(Paint, EachLayerTakesTheBrushAndShiftKeepsClipAndItem) {
  struct Case {
    const char* name;
    int16_t layer;
    int16_t shift;
    Cell expect;
  };
  // The cell holds back 7, middle 1007, front 2007, clip 1, item 2 "cell7";
  // the brush is tile 3005, solid, item 4 "prize".
  const Case cases[] = {
      {"back", -1, 0, {3005, 1007, 1007, 2007, 1, 1, 2, "cell7", false}},
      {"middle", 0, 0, {7, 3005, 3005, 2007, 2, 2, 4, "prize", false}},
      {"middle with Shift", 0, kShift, {7, 3005, 3005, 2007, 1, 1, 2, "cell7", false}},
      {"middle with Ctrl+Shift is not Shift alone", 0, kShift | 4, {7, 3005, 3005, 2007, 2, 2, 4, "prize", false}},
      {"front", 1, 0, {7, 1007, 1007, 3005, 1, 1, 2, "cell7", false}},
  };
  for (const Case& c : cases) {
    Mark(3, 2, 7);
    g.editor.PopularLayer = c.layer;
    g.editor.PopularTex = 3005;
    g.editor.PopularClip = 2;
    g.editor.PopularItem = 4;
    g.editor.PopularInfo = "prize";
    g.map.ChangeMade = false;
    Click(3, 2, kLeft, c.shift);
    EXPECT_EQ(At(3, 2), c.expect) << c.name;
    EXPECT_TRUE(g.map.ChangeMade) << c.name;
    EXPECT_EQ(g.editor.lastBlockX, 3);
    EXPECT_EQ(g.editor.lastBlockY, 2);
  }
}

TEST_F(Paint, ABrushWithoutItemKeepsTheCellsText) {
  Mark(1, 1, 5);
  g.editor.PopularTex = 12;
  g.editor.PopularClip = 2;
  g.editor.PopularItem = 0;
  g.editor.PopularInfo = "ignored";
  Click(1, 1);
  EXPECT_EQ(g.map.ItemStatus(1, 1), 0);
  EXPECT_EQ(g.map.ItemInfo(1, 1), "cell5");
}

TEST_F(Paint, AClickLeavesAHiddenLayerButADragPaintsIt) {
  for (int16_t layer : {-1, 0, 1}) {
    g.gfx.HideBack = g.gfx.HideFront = g.gfx.HideTop = true;
    g.editor.PopularLayer = layer;
    g.editor.PopularTex = 42;
    Mark(2, 3, 1);
    Mark(3, 3, 1);
    const Cell before = At(2, 3);
    Down(2, 3);
    EXPECT_EQ(At(2, 3), before) << "layer " << layer;
    Move(3, 3);
    Up();
    const Cell after = At(3, 3);
    const int32_t painted = layer == -1 ? std::get<0>(after) : layer == 0 ? std::get<1>(after) : std::get<3>(after);
    EXPECT_EQ(painted, 42) << "layer " << layer;
  }
}

TEST_F(Paint, ADragPaintsEachNewCellOnceAndStopsAtTheMapsEdge) {
  g.editor.PopularTex = 5;
  g.editor.PopularClip = 2;
  Down(0, 0);
  Move(1, 0);
  g.map.TexMiddle(1, 0) = 77;  // a repeated cell is not painted again
  Move(1, 0);
  Move(12, 0);                 // outside the map: nothing, the drag goes on
  Move(2, 1);
  Up();
  Move(4, 4);                  // after the button is up, moves do not paint
  EXPECT_EQ(g.map.TexMiddle(0, 0), 5);
  EXPECT_EQ(g.map.TexMiddle(1, 0), 77);
  EXPECT_EQ(g.map.TexMiddle(2, 1), 5);
  EXPECT_EQ(g.map.TexMiddle(4, 4), kE);
  EXPECT_EQ(g.map.X_MAX, 9);
}

TEST_F(Paint, EmptyOrNonSolidPaintDropsTheCellsDecals) {
  struct Case {
    int32_t tex;
    int16_t clip;
    bool drops;
  };
  for (const Case c : {Case{kE, 2, true}, Case{12, 1, true}, Case{12, 2, false}}) {
    g.gfx.nDecals = 1;
    g.gfx.DecalKind[0] = 0;
    g.gfx.DecalCell[0] = platform::Rect{4, 4, 4, 4};
    g.gfx.DecalFine[0] = platform::Rect{10, 0, 20, 10};
    g.map.Clip(4, 5) = g.map.ClipOrig(4, 5) = 2;
    g.editor.PopularTex = c.tex;
    g.editor.PopularClip = c.clip;
    Click(4, 4);
    EXPECT_EQ(g.gfx.DecalKind[0] != 0, c.drops) << c.tex << " clip " << c.clip;
  }
}

class TileRules : public EditorTest {
 protected:
  void Rule(int32_t tile, int16_t value) {
    g.gfx.SpecialTiles[g.gfx.nextETP] = {tile, value};
    g.gfx.nextETP += 1;
  }
  std::set<int32_t> PaintMany(int32_t tile, int times) {
    std::set<int32_t> seen;
    g.editor.PopularTex = tile;
    for (int i = 0; i < times; ++i) {
      Click(1, 1);
      EXPECT_EQ(g.map.TexMiddle(1, 1), g.map.TexMiddleOrig(1, 1));
      seen.insert(g.map.TexMiddle(1, 1));
    }
    return seen;
  }
};

TEST_F(TileRules, AHundredsRuleSetsTheItemStatus) {
  Rule(2007, 104);
  g.editor.PopularTex = 2007;
  Click(1, 1);
  EXPECT_EQ(g.map.ItemStatus(1, 1), 4);
  g.map.ItemStatus(2, 2) = 1;
  Click(2, 2, kLeft, kShift);  // Shift keeps the cell's own status
  EXPECT_EQ(g.map.ItemStatus(2, 2), 1);
  g.editor.PopularTex = 2008;  // another tile: the rule does not apply
  Click(3, 3);
  EXPECT_EQ(g.map.ItemStatus(3, 3), 0);
}

TEST_F(TileRules, AStatusNoCellCanHoldIsNotSet) {
  Rule(2007, 150);
  g.editor.PopularTex = 2007;
  Click(1, 1);
  EXPECT_EQ(g.map.ItemStatus(1, 1), 0);
}

TEST_F(TileRules, AVariantRulePaintsOneOfTheNextTilesAtRandom) {
  Rule(2010, 1003);
  EXPECT_EQ(PaintMany(2010, 60), (std::set<int32_t>{2010, 2011, 2012}));
}

TEST_F(TileRules, AVariantStaysInsideTheBrushsSlot) {
  struct Case {
    int32_t tile;
    int16_t value;
    std::set<int32_t> expect;
  };
  const Case cases[] = {
      {3247, 1010, {3247, 3248, 3249}},  // would run to 3256: past tile 249 and into slot 4
      {3249, 1005, {3249}},
      {3245, 1000, {3245}},              // no variants at all: the tile itself
  };
  for (const Case& c : cases) {
    g.gfx.nextETP = 0;
    Rule(c.tile, c.value);
    EXPECT_EQ(PaintMany(c.tile, 80), c.expect) << c.tile << " rule " << c.value;
  }
}

class Pick : public EditorTest {};

TEST_F(Pick, TheLayerFollowsWhatTheCellShows) {
  struct Case {
    const char* name;
    int32_t back, middle, front;
    int16_t item;
    bool hide_front;
    int16_t layer_before, layer_after;
    int32_t tex_after;
  };
  const Case cases[] = {
      {"only a back tile", 7, kE, kE, 0, false, 0, -1, 7},
      {"only a front tile", kE, kE, 2007, 0, false, 0, 1, 2007},
      {"only a middle tile", kE, 1007, kE, 0, false, 1, 0, 1007},
      {"an item in an empty middle", kE, kE, kE, 3, false, -1, 0, kE},
      {"back and front keep the layer", 7, kE, 2007, 0, false, 1, 1, 2007},
      {"back and middle keep the layer", 7, 1007, kE, 0, false, -1, -1, 7},
      {"a hidden middle counts as empty", 7, 1007, kE, 0, true, 1, -1, 7},
  };
  for (const Case& c : cases) {
    g.map.TexBack(5, 5) = c.back;
    g.map.TexMiddle(5, 5) = c.middle;
    g.map.TexFront(5, 5) = c.front;
    g.map.ItemStatus(5, 5) = c.item;
    g.map.Clip(5, 5) = 0;
    g.gfx.HideFront = c.hide_front;
    g.editor.PopularLayer = c.layer_before;
    g.map.ChangeMade = false;
    Click(5, 5, kRight);
    EXPECT_EQ(g.editor.PopularLayer, c.layer_after) << c.name;
    EXPECT_EQ(g.editor.PopularTex, c.tex_after) << c.name;
    EXPECT_FALSE(g.map.ChangeMade) << c.name;
  }
}

TEST_F(Pick, TheMiddleLayerTakesClipItemAndTextAndShowsTheTilesPage) {
  g.map.TexMiddle(2, 2) = 12034;
  g.map.Clip(2, 2) = 1;
  g.map.ItemStatus(2, 2) = 2;
  g.map.ItemInfo(2, 2) = "level2";
  Click(2, 2, kRight);
  EXPECT_EQ(g.editor.PopularTex, 12034);
  EXPECT_EQ(g.editor.PopularClip, 1);
  EXPECT_EQ(g.editor.PopularItem, 2);
  EXPECT_EQ(g.editor.PopularInfo, "level2");
  EXPECT_EQ(g.gfx.TexFile, 12);
  EXPECT_EQ(g.editor.TexPage, 3);
}

class Mouse : public EditorTest {};

TEST_F(Mouse, CtrlRightClickMovesThePlayerAndRevivesItInPlace) {
  struct Case {
    int16_t kind_before, kind_after;
    int row_after;
  };
  for (const Case c : {Case{actors::kSmallPlayer, actors::kSmallPlayer, 4}, Case{4, 4, 3},
                       Case{actors::kDeadPlayer, actors::kSmallPlayer, 4}}) {
    actors::DudeInfo& p = g.dudes.Dude[0];
    p.Kind = c.kind_before;
    p.FineX = 13;
    Click(2, 4, kRight, kCtrl);
    EXPECT_EQ(g.dudes.Dude[0].Kind, c.kind_after) << c.kind_before;
    EXPECT_EQ(g.dudes.Dude[0].X, 2) << c.kind_before;
    EXPECT_EQ(g.dudes.Dude[0].Y, c.row_after) << c.kind_before;
    EXPECT_EQ(g.dudes.Dude[0].FineX, 0);
    EXPECT_EQ(g.map.TexMiddle(2, 4), kE) << "no paint";
  }
}

TEST_F(Mouse, CtrlLeftClickGrabsANearDudeAndAnyButtonUpDropsIt) {
  g.dudes.nBaddies = 2;
  g.dudes.Dude[1] = actors::DudeInfo{};
  g.dudes.Dude[1].X = 5;
  g.dudes.Dude[1].Y = 5;
  g.dudes.Dude[2].X = 2;
  g.dudes.Dude[2].Y = 2;
  g.dudes.Dude[2].FineX = 10;
  // 70 pixels away from dude 1's corner: too far for any dude.
  editor::OnMouseDown(g, kLeft, kCtrl, 5 * 64 + 70, 5 * 64 + 5);
  EXPECT_EQ(g.dudes.MouseDude, -1);
  // 40 pixels right and down of dude 2's corner.
  editor::OnMouseMove(g, 0, 0, 2 * 64 + 50, 2 * 64 + 40);
  editor::OnMouseDown(g, kLeft, kCtrl, 2 * 64 + 50, 2 * 64 + 40);
  EXPECT_EQ(g.dudes.MouseDude, 2);
  // Dragged 150 pixels right and 20 up: more than two cells in one move.
  editor::OnMouseMove(g, kLeft, kCtrl, 2 * 64 + 200, 2 * 64 + 20);
  EXPECT_EQ(g.dudes.Dude[2].X, 4);
  EXPECT_EQ(g.dudes.Dude[2].FineX, 32);
  EXPECT_EQ(g.dudes.Dude[2].Y, 1);
  EXPECT_EQ(g.dudes.Dude[2].FineY, 44);
  editor::OnMouseUp(g, kRight, 0, 0, 0);
  EXPECT_EQ(g.dudes.MouseDude, -1);
  EXPECT_EQ(g.map.TexMiddle(2, 2), kE) << "grabbing does not paint";
}

TEST_F(Mouse, APanelIsDraggedByItsEmptyPartAndKeepsItsSize) {
  g.editor.BlockWindowOn = true;
  const platform::Rect r0 = g.editor.BlockWindowRect;
  editor::OnMouseMove(g, 0, 0, r0.Left + 50, r0.Top + 5);
  editor::OnMouseDown(g, kLeft, 0, r0.Left + 50, r0.Top + 5);
  EXPECT_EQ(g.editor.Dragon, 2);
  editor::OnMouseMove(g, kLeft, 0, r0.Left - 250, r0.Top + 305);
  const platform::Rect r1 = g.editor.BlockWindowRect;
  EXPECT_EQ(r1.Left, r0.Left - 300);
  EXPECT_EQ(r1.Top, r0.Top + 300);
  EXPECT_EQ(r1.Width(), 200);
  EXPECT_EQ(r1.Height(), 100);
  editor::OnMouseUp(g, kLeft, 0, 0, 0);
  EXPECT_EQ(g.editor.Dragon, 0);
  // The buttons went with it: clip up on the moved panel.
  g.editor.lastBlockX = 1;
  g.editor.lastBlockY = 1;
  ClickAt(r1.Left + 170, r1.Top + 30);
  EXPECT_EQ(g.map.ClipOrig(1, 1), 1);
  // A right click on the panel neither paints nor drags.
  ClickAt(r1.Left + 50, r1.Top + 5, kRight);
  EXPECT_EQ(g.editor.Dragon, 0);
}

TEST_F(Mouse, ADoubleClickReplaysALeftClickAtTheLastPress) {
  g.editor.PopularTex = 9;
  Down(6, 1, kRight);  // a pick: the replay is a left click there
  editor::OnMouseUp(g, kRight, 0, 0, 0);
  g.editor.PopularTex = 9;
  editor::OnDblClick(g);
  editor::OnMouseUp(g, kLeft, 0, 0, 0);
  EXPECT_EQ(g.map.TexMiddle(6, 1), 9);
  EXPECT_FALSE(g.editor.SpiffyDBL);
}

TEST_F(Mouse, ClicksGoToTypingTheMenuOrTheMessageBoxFirst) {
  g.editor.PopularTex = 9;
  // Typing: a click ends it and paints nothing.
  g.input.SuspendControl = true;
  g.input.ControlRedirectedTo = std::string(input::state::kTyping);
  Click(1, 1);
  EXPECT_FALSE(g.input.SuspendControl);
  EXPECT_EQ(g.map.TexMiddle(1, 1), kE);
  // The menu: ignored.
  g.input.MenuOn = true;
  Click(1, 1);
  EXPECT_EQ(g.map.TexMiddle(1, 1), kE);
  g.input.MenuOn = false;
  // Out of edit mode: ignored.
  g.session.EditMode = false;
  Click(1, 1);
  EXPECT_EQ(g.map.TexMiddle(1, 1), kE);
  g.session.EditMode = true;
}

TEST_F(Mouse, TheMessageBoxButtonsAnswerAsKeys) {
  struct Case {
    std::string_view state;
    int button;
    bool closed;
    bool change_made_after;
  };
  // "Exit Edit Mode?": Cancel closes it; in the save question the middle
  // button is No (discard: ChangeMade goes), and timed notices take no clicks.
  const Case cases[] = {
      {input::state::kExitEdit, 2, true, true},
      {input::state::kExitEdit, 0, false, true},
      {input::state::kChanges, 1, true, false},
      {input::state::kChanges, 2, true, true},
  };
  for (const Case& c : cases) {
    g.map.ChangeMade = true;
    g.ui.MessageWindowOn = true;
    g.ui.OKCanit = c.state == input::state::kExitEdit;
    g.ui.YesNoCanit = !g.ui.OKCanit;
    g.input.SuspendControl = true;
    g.input.ControlRedirectedTo = std::string(c.state);
    const platform::Rect b = ui::MessageButton(g, c.button);
    ClickAt(b.Left + 5, b.Top + 5);
    EXPECT_EQ(!g.ui.MessageWindowOn || g.input.ControlRedirectedTo != c.state, c.closed)
        << c.state << " button " << c.button;
    EXPECT_EQ(g.map.ChangeMade, c.change_made_after) << c.state << " button " << c.button;
    editor::CloseBrowser(g);
    g.ui.MessageWindowOn = false;
  }
}

TEST_F(Mouse, TheLayerSquaresPickALayerAndShowIt) {
  struct Case {
    int x, y;
    int16_t layer;
  };
  const int W = g.W(), H = g.H();
  for (const Case c : {Case{W - 10, H - 10, 1}, Case{W - 30, H - 30, 0}, Case{W - 38, H - 38, -1}}) {
    g.gfx.HideBack = g.gfx.HideFront = g.gfx.HideTop = true;
    g.editor.PopularLayer = 5;
    ClickAt(static_cast<float>(c.x), static_cast<float>(c.y));
    EXPECT_EQ(g.editor.PopularLayer, c.layer);
    EXPECT_EQ(g.gfx.HideBack, c.layer != -1);
    EXPECT_EQ(g.gfx.HideFront, c.layer != 0);
    EXPECT_EQ(g.gfx.HideTop, c.layer != 1);
  }
}

}  // namespace
}  // namespace edtest

namespace edtest {
namespace {

// What the map file keeps of a cell (the spawn flags and the live clip are
// the game's, not the file's).
std::vector<std::tuple<int32_t, int32_t, int32_t, int16_t, int16_t, std::string>> Stored(const Game& g) {
  std::vector<std::tuple<int32_t, int32_t, int32_t, int16_t, int16_t, std::string>> out;
  const world::MapState& m = g.map;
  for (int y = 0; y <= m.Y_MAX; ++y)
    for (int x = 0; x <= m.X_MAX; ++x)
      out.emplace_back(m.TexBack(x, y), m.TexMiddleOrig(x, y), m.TexFront(x, y), m.ClipOrig(x, y),
                       m.ItemStatus(x, y), m.ItemInfo(x, y));
  return out;
}

TEST_F(Paint, APaintedMapIsSavedAndReadBackCellByCell) {
  const std::string folder = fx_.DefaultFolder();
  g.editor.PopularTex = 3005;
  g.editor.PopularClip = 2;
  g.editor.PopularItem = 4;
  g.editor.PopularInfo = "prize";
  g.editor.PopularLayer = 0;
  Click(2, 1);  // middle layer: tile, clip, item and text
  g.editor.PopularLayer = -1;
  g.editor.PopularTex = 3007;
  Down(0, 3);  // a drag on the back layer
  Move(1, 3);
  Move(4, 3);
  Up();
  g.editor.PopularLayer = 1;
  g.editor.PopularTex = 3009;
  g.editor.PopularClip = 1;
  g.editor.PopularItem = 1;
  g.editor.PopularInfo = "pulvik";
  Click(6, 5);  // front layer: the tile only
  g.editor.PopularLayer = 0;
  Click(7, 5);  // middle: a platform with a monster
  const auto painted = Stored(g);
  ASSERT_EQ(std::get<1>(painted[1 * 10 + 2]), 3005);
  ASSERT_EQ(std::get<0>(painted[3 * 10 + 4]), 3007);

  ASSERT_TRUE(world::SaveMap(g, folder, "painted.qgm"));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) Mark(x, y, x + 10 * y);
  ASSERT_TRUE(world::LoadMap(g, folder, "painted.qgm", ""));
  g.ui.MessageWindowOn = false;
  EXPECT_EQ(g.map.X_MAX, 9);
  EXPECT_EQ(g.map.Y_MAX, 7);
  EXPECT_EQ(Stored(g), painted);
}

}  // namespace
}  // namespace edtest
