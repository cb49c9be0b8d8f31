#pragma once
// The editor's keys and mouse actions at a glance (?): one table, which the
// key list on the screen shows and the README's editing section lists.
#include <cstdint>
#include <span>
#include <string>

#include "input/input_state.h"

struct Game;

namespace editor {

// One line of the list. A line of a key binding names the key bound now
// (after `keys`, "" or a modifier such as "Shift+"); any other line's keys
// are its text.
struct EditorKeyRow {
  const char* keys;
  const char* does;
  int16_t input::InputState::*binding = nullptr;
};
std::span<const EditorKeyRow> EditorKeyRows();
// The keys of a line as the list shows them.
std::string KeysOf(const Game& g, const EditorKeyRow& row);

// The keyboard goes to the key list.
void OpenKeyList(Game& g);
void CloseKeyList(Game& g);
// A key down while it is open: Esc closes it (so does the ? typed again).
void KeyListKey(Game& g, int16_t key_code);
// A typed character while it is open.
void KeyListChar(Game& g, int16_t character);
// A mouse button down in edit mode; false when the list is not open. Any
// click closes it.
bool KeyListMouseDown(Game& g);
// Drawn over the editor while it is open.
void DrawKeyList(Game& g);

}  // namespace editor
