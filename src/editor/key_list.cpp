// The editor's keys at a glance: the table, and the list drawn as the
// message box is (a white sheet with a black edge under a cyan caption),
// in as many columns as the screen's height needs.
#include "editor/key_list.h"

#include <algorithm>
#include <vector>

#include "game/game.h"
#include "graphics/graphics.h"
#include "input/control_states.h"
#include "input/key_names.h"
#include "platform/keymap.h"

namespace editor {
namespace {

using graphics::RGB;
using input::InputState;
using platform::Rect;

// Drawn in this order, filling each column top to bottom. A row with a binding shows its keys text
// as a prefix (empty or "Shift+") to the name of the key that binding holds at draw time; a row
// without one shows its keys text as written.
constexpr EditorKeyRow kRows[] = {
    // The mouse.
    {"Left button", "paint the brush into the cell (dragged: cell after cell)"},
    {"Shift+left button", "paint the middle layer's tile, keeping the cell's clip and item"},
    {"Right button", "take the brush from the cell"},
    {"Ctrl+left button", "grab the monster there and drag it"},
    {"Ctrl+right button", "put the player in the cell"},
    {"Left button on a caption", "drag the panel"},
    {"Click on a layer square", "paint into that layer, and show it (bottom right)"},
    {"Double click", "in the file browser: open the folder or the map"},
    {"Ctrl+Shift+left drag", "select a rectangle of cells"},
    {"Ctrl+C, Ctrl+X", "copy, cut the selected cells (with their monsters)"},
    {"Delete", "empty the selected cells"},
    {"Ctrl+V, then left button", "show the copy at the pointer, then paste it there"},
    {"Right button, a copy shown", "drop the copy"},
    {"Ctrl+Shift+right button", "fill the joined cells that are alike with the brush"},
    {"Tab in the file browser", "switch between My maps and the game's maps"},
    // The panels and the map.
    {"", "the texture panel", &InputState::MToggleTexWindow},
    {"", "the block panel: the cell's clip, item and text", &InputState::MToggleBlockWindow},
    {"", "the layer panel", &InputState::MLayer},
    {"", "the world panel: map size and background colour", &InputState::MWorld},
    {"", "the monsters near the camera come out", &InputState::MNew},
    {"Shift+", "the monsters near the camera come out, also where one is out", &InputState::MNew},
    {"", "save the map", &InputState::MSave},
    {"", "load a map", &InputState::MLoad},
    {"", "broken blocks and used boxes back as stored", &InputState::MPlayStop},
    {"Shift+", "every monster and prize box fresh again", &InputState::MPlayStop},
    {"", "hide or show the back layer", &InputState::MHideBack},
    {"", "hide or show the middle layer", &InputState::MHideFront},
    {"", "hide or show the front layer", &InputState::MHideTop},
    {"", "show or hide the item notes", &InputState::MHideDudes},
    {"", "the texture panel's page above", &InputState::MPageUp},
    {"", "the texture panel's page below", &InputState::MPageDown},
    {"Ctrl+Z", "undo"},
    {"Ctrl+Y, Ctrl+Shift+Z", "redo"},
    // Seeing the map from outside.
    {"Ctrl+T", "play the map from its door start (Esc or Ctrl+T: back here)"},
    {"Ctrl+Shift+T", "play the map from the cell under the pointer"},
    {"Tab", "the whole map at a glance (a click goes there)"},
    {"?", "this list"},
    {"Esc", "drop the copy shown, else the selection, else leave the editor"},
    {"The key left of 1", "the console"},
    {"Alt+Enter", "full screen or a window"},
};

// Line height and the sheet's margins.
constexpr int32_t kLine = 16;
constexpr int32_t kCaption = 18;
constexpr int32_t kPad = 10;
constexpr int32_t kGap = 16;  // between a line's keys and what they do, and between columns

}  // namespace

// The same rows, in the same order, that DrawKeyList draws.
std::span<const EditorKeyRow> EditorKeyRows() { return kRows; }

// The binding is a pointer to a member of InputState, read from g.input, so the list follows any
// rebinding: "Shift+" with MNew becomes "Shift+" plus whatever key MNew is set to now.
std::string KeysOf(const Game& g, const EditorKeyRow& row) {
  if (!row.binding) return row.keys;
  return row.keys + input::KeyName(g.input.*row.binding);
}

// The list is shown and takes keys only while the input is redirected to the key-list state; the
// handlers below and DrawKeyList all test for that state.
void OpenKeyList(Game& g) { input::Redirect(g, input::state::kKeyList); }

void CloseKeyList(Game& g) {
  // The control state is cleared only when the key list holds it, so a close while another state
  // holds the input leaves that state alone.
  if (input::InState(g, input::state::kKeyList)) input::ClearControlState(g);
}

// Esc comes in as a key code and ? as a typed character, so each has its own handler.
void KeyListKey(Game& g, int16_t key_code) {
  if (key_code == platform::vk::kEsc) CloseKeyList(g);
}

void KeyListChar(Game& g, int16_t character) {
  if (character == '?') CloseKeyList(g);
}

// Any button closes an open list, and true tells the caller the click was used up by it; false
// means the list was not open.
bool KeyListMouseDown(Game& g) {
  if (!input::InState(g, input::state::kKeyList)) return false;
  CloseKeyList(g);
  return true;
}

void DrawKeyList(Game& g) {
  if (!input::InState(g, input::state::kKeyList)) return;
  platform::Display& display = g.display();
  const int32_t W = g.W(), H = g.H();
  std::vector<std::string> keys;
  int32_t keys_w = 0, does_w = 0;
  // The widest keys text and the widest description set the widths of every column, so all columns
  // line up alike.
  for (const EditorKeyRow& row : kRows) {
    keys.push_back(KeysOf(g, row));
    keys_w = std::max(keys_w, display.TextWidth(keys.back()));
    does_w = std::max(does_w, display.TextWidth(row.does));
  }
  const int32_t n = static_cast<int32_t>(std::size(kRows));
  // The height left for lines once the caption and the pads are taken off, never less than one
  // line. With H = 600: 600 - 20 - 18 - 20 = 542.
  const int32_t room = std::max(kLine, H - 2 * kPad - kCaption - 2 * kPad);
  // Columns are the needed height divided by the room, rounded up. With the table's 40 rows and H
  // = 600: (640 + 541) / 542 = 2 columns of 20 lines, and h = 18 + 20 + 320 = 358.
  const int32_t columns = std::clamp((n * kLine + room - 1) / room, 1, n);
  const int32_t per_column = (n + columns - 1) / columns;
  const int32_t column_w = keys_w + kGap + does_w;
  const int32_t w = std::min(W - 2, columns * column_w + (columns - 1) * kGap + 2 * kPad);
  const int32_t h = kCaption + 2 * kPad + per_column * kLine;
  // Kept at least 1 from the screen's edges so the one-pixel black border stays on screen.
  const int32_t left = std::max(1, (W - w) / 2), top = std::max(1, (H - h) / 2);

  // The order matters: each fill paints over part of the one before it, leaving a black edge, a
  // white sheet and a cyan caption.
  graphics::FillBack(g, Rect{left - 1, top - 1, left + w + 1, top + h + 1}, RGB(0, 0, 0));
  graphics::FillBack(g, Rect{left, top, left + w, top + h}, RGB(255, 255, 255));
  graphics::FillBack(g, Rect{left, top, left + w, top + kCaption}, RGB(16, 255, 255));
  graphics::PrintText(g, "EDITOR KEYS       ? or Esc: close", left + 4, top, RGB(0, 0, 0));
  for (int32_t i = 0; i < n; ++i) {
    // i / per_column picks the column and i % per_column the line within it. Each description
    // starts keys_w + kGap to the right of its keys.
    const int32_t x = left + kPad + (i / per_column) * (column_w + kGap);
    const int32_t y = top + kCaption + kPad + (i % per_column) * kLine;
    graphics::PrintText(g, keys[static_cast<size_t>(i)], x, y, RGB(0, 0, 160));
    graphics::PrintText(g, kRows[i].does, x + keys_w + kGap, y, RGB(0, 0, 0));
  }
}

}  // namespace editor
