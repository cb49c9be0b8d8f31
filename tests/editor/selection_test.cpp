// The selection: the rectangle a Ctrl+Shift drag draws from any direction,
// the clipboard keeping every value of the cells and the dudes in them,
// cut, Delete and paste each one step of the history, a paste past the
// map's edge, the clipboard outliving a map load, a full dude table, and
// what Esc, the right button and the keys do with nothing to act on.
#include <string>
#include <utility>
#include <vector>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "editor/editor_fixture.h"
#include "editor/editor_state.h"
#include "editor/selection.h"
#include "input/control_states.h"
#include "input/input.h"
#include "input/input_state.h"
#include "ui/ui_state.h"
#include "world/cell.h"

namespace edtest {
namespace {

using editor::CellRect;

constexpr int16_t kCtrlShift = kCtrl | kShift;
constexpr int16_t kKeyC = 67, kKeyV = 86, kKeyX = 88, kKeyZ = 90, kKeyY = 89, kDelete = 46, kEsc = 27;

class SelectionTest : public EditorTest {
 public:
  editor::SelectionState& Sel() { return g.editor.Selection; }
  void Select(int c0, int r0, int c1, int r1) {
    Down(c0, r0, kLeft, kCtrlShift);
    Move(c1, r1, kCtrlShift);
    Up();
  }
  void Key(int16_t code, int16_t shift = 0) { input::OnKeyDown(g, code, shift); }
  void Copy() { Key(kKeyC, kCtrl); }
  void Cut() { Key(kKeyX, kCtrl); }
  void Delete() { Key(kDelete); }
  void Undo() { Key(kKeyZ, kCtrl); }
  void Redo() { Key(kKeyY, kCtrl); }
  // Ctrl+V, the mouse to the cell, and the click that places the paste.
  void PasteAt(int c, int r) {
    Key(kKeyV, kCtrl);
    editor::OnMouseMove(g, 0, 0, SX(c), SY(r));
    Click(c, r);
  }
  size_t Steps() const { return g.editor.Undo.done.size(); }
  // A cell's values without its edges, which follow from its neighbours.
  world::Cell Values(int x, int y) const {
    world::Cell c = world::ReadCell(g.map, x, y);
    c.Edges = {};
    return c;
  }
  actors::DudeInfo& AddDude(int16_t kind, int x, int y) {
    g.dudes.nBaddies += 1;
    actors::DudeInfo& d = g.dudes.Dude[static_cast<size_t>(g.dudes.nBaddies)];
    d = actors::DudeInfo{};
    d.Kind = kind;
    d.X = d.XOld = d.FromX = static_cast<int16_t>(x);
    d.Y = d.YOld = d.FromY = static_cast<int16_t>(y);
    return d;
  }
  // A chain anchored at (x, y): four links, then the head.
  void AddChain(int x, int y) {
    for (int k = 0; k < 4; ++k) AddDude(actors::kChainLink, x, y);
    AddDude(actors::kChainHead, x, y);
  }
};

TEST_F(SelectionTest, ADragSelectsTheSameRectangleFromEveryDirectionAndStaysInTheMap) {
  struct Case {
    const char* name;
    int c0, r0, c1, r1;
    CellRect expect;
  };
  const Case cases[] = {
      {"down right", 2, 1, 5, 4, {2, 1, 5, 4}},
      {"up left", 5, 4, 2, 1, {2, 1, 5, 4}},
      {"down left", 5, 1, 2, 4, {2, 1, 5, 4}},
      {"up right", 2, 4, 5, 1, {2, 1, 5, 4}},
      {"one cell", 3, 3, 3, 3, {3, 3, 3, 3}},
      // The map is 10 x 8: a drag past its corner stops at the last cell.
      {"past the edge", 7, 5, 11, 11, {7, 5, 9, 7}},
  };
  for (const Case& c : cases) {
    Mark(c.c0, c.r0, 1);
    const world::Cell before = world::ReadCell(g.map, c.c0, c.r0);
    Select(c.c0, c.r0, c.c1, c.r1);
    EXPECT_EQ(Sel().rect, c.expect) << c.name;
    EXPECT_FALSE(Sel().dragging) << c.name;
    EXPECT_EQ(world::ReadCell(g.map, c.c0, c.r0), before) << c.name << ": selecting paints nothing";
  }
  EXPECT_EQ(Steps(), 0u);
  EXPECT_EQ(editor::Span(4, 0, 1, 6), (CellRect{1, 0, 4, 6}));
}

TEST_F(SelectionTest, ACopyKeepsEveryValueOfTheCellsAndThePasteWritesThemElsewhere) {
  // Every grid different in each cell of a 3 x 2 block.
  for (int y = 1; y <= 2; ++y) {
    for (int x = 1; x <= 3; ++x) {
      Mark(x, y, 10 * y + x);
      g.map.Clip(x, y) = g.map.ClipOrig(x, y) = world::kClipSolid;
    }
  }
  g.map.TexMiddle(2, 1) = 777;                // play changed the live tile
  g.map.Clip(3, 2) = world::kClipCoin;        // and the live clip
  g.map.SpawnReady(1, 1) = true;
  world::UpdateCellEdges(g);
  Select(1, 1, 3, 2);
  Copy();
  const editor::Clipboard& clip = Sel().clip;
  ASSERT_EQ(clip.width, 3);
  ASSERT_EQ(clip.height, 2);
  for (int y = 1; y <= 2; ++y)
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(clip.At(x - 1, y - 1), world::ReadCell(g.map, x, y)) << x << "," << y;

  PasteAt(5, 4);
  for (int y = 1; y <= 2; ++y)
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(Values(x + 4, y + 3), Values(x, y)) << x << "," << y;
  EXPECT_EQ(Sel().rect, (CellRect{5, 4, 7, 5})) << "the pasted cells are the selection";
  EXPECT_FALSE(Sel().pasting);
  EXPECT_TRUE(g.map.ChangeMade);
  // The edges are worked out for the new place: the block's right column
  // is solid with nothing to its right.
  EXPECT_EQ(g.map.CellEdges(7, 4).Right, 1);
}

TEST_F(SelectionTest, CutDeleteAndPasteAreEachOneStepThatUndoRestoresExactly) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      if ((x + y) % 3) Mark(x, y, x + 10 * y);
  world::UpdateCellEdges(g);
  const auto cut = [](SelectionTest& t) { t.Cut(); };
  const auto del = [](SelectionTest& t) { t.Delete(); };
  const auto paste = [](SelectionTest& t) { t.PasteAt(4, 3); };
  const std::vector<std::pair<const char*, void (*)(SelectionTest&)>> cases = {
      {"cut", cut}, {"delete", del}, {"paste", paste}};
  Select(1, 1, 3, 3);
  Copy();
  for (const auto& [name, act] : cases) {
    Select(1, 1, 3, 3);
    const auto before = Snapshot();
    const size_t steps = Steps();
    act(*this);
    const auto after = Snapshot();
    EXPECT_NE(after, before) << name;
    EXPECT_EQ(Steps(), steps + 1) << name;
    Undo();
    EXPECT_EQ(Snapshot(), before) << name;
    Redo();
    EXPECT_EQ(Snapshot(), after) << name;
    Undo();
  }
  // Cut and Delete leave empty cells; Cut also fills the clipboard.
  Mark(1, 1, 5);
  Select(1, 1, 1, 1);
  Cut();
  EXPECT_EQ(world::ReadCell(g.map, 1, 1), world::Cell{});
  EXPECT_EQ(Sel().clip.cells.size(), 1u);
  EXPECT_EQ(Sel().clip.cells[0].Text, "cell5");
}

TEST_F(SelectionTest, APastePastTheMapsEdgeKeepsWhatFitsAndTouchesNothingOutside) {
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) Mark(x, y, 1 + x + 3 * y);
  Select(0, 0, 2, 2);
  Copy();
  // Outside the 10 x 8 map, inside the grids: column 10 and row 8.
  const world::Cell right = world::ReadCell(g.map, 10, 6);
  const world::Cell below = world::ReadCell(g.map, 8, 8);
  PasteAt(8, 6);
  EXPECT_EQ(Values(8, 6), Values(0, 0));
  EXPECT_EQ(Values(9, 7), Values(1, 1));
  EXPECT_EQ(world::ReadCell(g.map, 10, 6), right);
  EXPECT_EQ(world::ReadCell(g.map, 10, 7), right);
  EXPECT_EQ(world::ReadCell(g.map, 8, 8), below);
  EXPECT_EQ(world::ReadCell(g.map, 9, 8), below);
  EXPECT_EQ(Sel().rect, (CellRect{8, 6, 9, 7}));
  // A click beside the map places nothing and keeps the preview.
  const auto before = Snapshot();
  Key(kKeyV, kCtrl);
  ClickAt(SX(10) + 5, SY(3));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(Sel().pasting);
}

TEST_F(SelectionTest, TheClipboardOutlivesLoadingAnotherMap) {
  const std::string folder = fx_.DefaultFolder();
  ASSERT_TRUE(world::SaveMap(g, folder, "empty.qgm"));
  g.ui.MessageWindowOn = false;
  Mark(2, 2, 4);
  Mark(3, 2, 5);
  Select(2, 2, 3, 2);
  Copy();
  const world::Cell a = Values(2, 2), b = Values(3, 2);
  Key(kKeyV, kCtrl);
  ASSERT_TRUE(world::LoadMap(g, folder, "empty.qgm", ""));
  g.session.EditMode = true;
  g.ui.MessageWindowOn = false;
  g.map.camX = g.W() / 2;
  g.map.camY = g.H() / 2;
  EXPECT_TRUE(Sel().rect.Empty()) << "the selection was the old map's";
  EXPECT_FALSE(Sel().pasting);
  ASSERT_EQ(g.map.TexBack(2, 2), kE);
  PasteAt(0, 5);
  EXPECT_EQ(Values(0, 5), a);
  EXPECT_EQ(Values(1, 5), b);
}

TEST_F(SelectionTest, TheDudesInTheCellsGoWithThemAndTheTableLimitIsKept) {
  AddDude(actors::kPulvik, 1, 1).FineX = 20;  // in the selection
  AddDude(actors::kPulvik, 5, 5);             // outside
  AddChain(2, 2);                             // in: links and head go together
  g.dudes.Dude[0].X = 1;                      // the player is never copied
  g.dudes.Dude[0].Y = 2;
  Select(1, 1, 2, 2);
  Copy();
  ASSERT_EQ(Sel().clip.dudes.size(), 6u);
  EXPECT_EQ(Sel().clip.dudes[0].X, 0);
  EXPECT_EQ(Sel().clip.dudes[5].Kind, actors::kChainHead);
  EXPECT_EQ(Sel().clip.dudes[5].FromX, 1) << "counted from the rectangle's corner";

  PasteAt(6, 4);
  ASSERT_EQ(g.dudes.nBaddies, 13);
  const actors::DudeInfo& pulvik = g.dudes.Dude[8];
  EXPECT_EQ(pulvik.Kind, actors::kPulvik);
  EXPECT_EQ(pulvik.X, 6);
  EXPECT_EQ(pulvik.Y, 4);
  EXPECT_EQ(pulvik.FineX, 20);
  for (int k = 9; k <= 12; ++k) EXPECT_EQ(g.dudes.Dude[k].Kind, actors::kChainLink) << k;
  const actors::DudeInfo& head = g.dudes.Dude[13];
  EXPECT_EQ(head.Kind, actors::kChainHead);
  EXPECT_EQ(head.X, 7);
  EXPECT_EQ(head.FromY, 5) << "the pasted chain hangs from the pasted anchor";

  // Cut takes the pasted ones away (and the player stays).
  g.dudes.Dude[0].X = 6;
  g.dudes.Dude[0].Y = 4;
  Select(6, 4, 7, 5);
  Cut();
  EXPECT_EQ(g.dudes.nBaddies, 7);
  EXPECT_EQ(g.dudes.Dude[0].X, 6);
  EXPECT_EQ(g.dudes.Dude[7].Kind, actors::kChainHead);

  // A table with room for three more takes the pulvik but not the chain.
  while (g.dudes.nBaddies < actors::kMaxDudes - 1 - 3) AddDude(actors::kPulvik, 9, 7);
  PasteAt(0, 5);
  EXPECT_EQ(g.dudes.nBaddies, actors::kMaxDudes - 1 - 2);
  EXPECT_EQ(g.dudes.Dude[static_cast<size_t>(g.dudes.nBaddies)].X, 0);
  EXPECT_EQ(g.dudes.Dude[static_cast<size_t>(g.dudes.nBaddies)].Y, 5);
  // And a full table takes none, the cells all the same.
  while (g.dudes.nBaddies < actors::kMaxDudes - 1) AddDude(actors::kPulvik, 9, 7);
  Mark(0, 5, 9);
  Select(0, 5, 0, 5);
  Copy();
  ASSERT_EQ(Sel().clip.dudes.size(), 1u);
  PasteAt(3, 3);
  EXPECT_EQ(g.dudes.nBaddies, actors::kMaxDudes - 1);
  EXPECT_EQ(Values(3, 3), Values(0, 5));
}

TEST_F(SelectionTest, EscDropsThePreviewThenTheSelectionThenAsksToLeave) {
  Mark(1, 1, 1);
  Select(1, 1, 1, 1);
  Copy();
  Key(kKeyV, kCtrl);
  ASSERT_TRUE(Sel().pasting);
  Key(kEsc);
  EXPECT_FALSE(Sel().pasting);
  EXPECT_FALSE(g.input.SuspendControl) << "no question yet";
  EXPECT_FALSE(Sel().rect.Empty());
  Key(kEsc);
  EXPECT_TRUE(Sel().rect.Empty());
  EXPECT_FALSE(g.input.SuspendControl);
  Key(kEsc);
  EXPECT_TRUE(input::InState(g, input::state::kExitEdit));
}

TEST_F(SelectionTest, TheRightButtonDropsThePreviewAndTheKeysWithNothingToActOnChangeNothing) {
  const auto before = Snapshot();
  Copy();
  Cut();
  Delete();
  Key(kKeyV, kCtrl);
  EXPECT_FALSE(Sel().pasting) << "nothing to paste";
  EXPECT_TRUE(Sel().clip.Empty());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Steps(), 0u);

  Mark(1, 1, 1);
  Select(1, 1, 1, 1);
  Copy();
  Key(kKeyV, kCtrl);
  const auto marked = Snapshot();
  Click(5, 5, kRight);
  EXPECT_FALSE(Sel().pasting);
  EXPECT_EQ(Snapshot(), marked);
  EXPECT_EQ(g.editor.PopularTex, 0) << "the right click took no brush";
  // The keys want Ctrl alone: Ctrl+Shift+C copies nothing new.
  Mark(4, 4, 2);
  Select(4, 4, 4, 4);
  Key(kKeyC, kCtrlShift);
  EXPECT_EQ(Sel().clip.cells[0].Text, "cell1");
}

}  // namespace
}  // namespace edtest
