#pragma once
// An editor on a small map made in the test: edit mode on, the camera at
// the map's top-left corner so that cell (c, r) is under screen pixel
// (64c + 32, 64r + 32), and helpers to click, drag and compare maps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "editor/editor.h"
#include "game/game.h"
#include "input/input_state.h"
#include "platform/events.h"
#include "support/test_support.h"
#include "world/numbers.h"
#include "world/world.h"

namespace edtest {

constexpr int16_t kLeft = platform::kLeftButton, kRight = platform::kRightButton;
constexpr int16_t kShift = 1, kCtrl = 2;
constexpr int32_t kE = world::kEmptyTile;

// Every grid of one cell, for cell-by-cell comparisons.
using Cell = std::tuple<int32_t, int32_t, int32_t, int32_t, int16_t, int16_t, int16_t, std::string, bool>;

class EditorTest : public ::testing::Test {
 public:
  EditorTest() : g(fx_.game()) {
    editor::LoadColourPresets(g);
    editor::LayoutWindows(g);
    g.session.EditMode = true;
    // Editing: the keyboard is the editor's (a new game waits on the title).
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
    g.map.X_MAX = 9;
    g.map.Y_MAX = 7;
    g.map.camX = g.W() / 2;
    g.map.camY = g.H() / 2;
    g.dudes.nBaddies = 0;
    g.dudes.Dude[0].Kind = 3;
    // Park the player far from the clicks.
    g.dudes.Dude[0].X = 8;
    g.dudes.Dude[0].Y = 6;
    world::UpdateCellEdges(g);
  }
  float SX(int c) const { return static_cast<float>(c * 64 + 32); }
  float SY(int r) const { return static_cast<float>(r * 64 + 32); }
  void Down(int c, int r, int16_t button = kLeft, int16_t shift = 0) {
    editor::OnMouseDown(g, button, shift, SX(c), SY(r));
  }
  void Move(int c, int r, int16_t shift = 0) { editor::OnMouseMove(g, kLeft, shift, SX(c), SY(r)); }
  void Up() { editor::OnMouseUp(g, kLeft, 0, 0, 0); }
  void Click(int c, int r, int16_t button = kLeft, int16_t shift = 0) {
    Down(c, r, button, shift);
    editor::OnMouseUp(g, button, shift, SX(c), SY(r));
  }
  void ClickAt(float x, float y, int16_t button = kLeft, int16_t shift = 0) {
    editor::OnMouseDown(g, button, shift, x, y);
    editor::OnMouseUp(g, button, shift, x, y);
  }
  Cell At(int x, int y) const {
    const world::MapState& m = g.map;
    return {m.TexBack(x, y),  m.TexMiddle(x, y),  m.TexMiddleOrig(x, y), m.TexFront(x, y),  m.Clip(x, y),
            m.ClipOrig(x, y), m.ItemStatus(x, y), m.ItemInfo(x, y),      m.SpawnReady(x, y)};
  }
  // The cells of the top-left corner (the small maps' cells and one beyond
  // each edge) and two far away in column 0 and row 0, which the map moves
  // reach too.
  std::vector<Cell> Snapshot() const {
    std::vector<Cell> out;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) out.push_back(At(x, y));
    out.push_back(At(0, 300));
    out.push_back(At(300, 0));
    return out;
  }
  // A cell with something in every grid, told apart by n.
  void Mark(int x, int y, int n) {
    world::MapState& m = g.map;
    m.TexBack(x, y) = n;
    m.TexMiddle(x, y) = m.TexMiddleOrig(x, y) = 1000 + n;
    m.TexFront(x, y) = 2000 + n;
    m.Clip(x, y) = m.ClipOrig(x, y) = 1;
    m.ItemStatus(x, y) = 2;
    m.ItemInfo(x, y) = "cell" + std::to_string(n);
    m.SpawnReady(x, y) = false;
  }

  testsupport::GameFixture fx_;
  Game& g;
};

}  // namespace edtest
