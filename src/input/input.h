#pragma once
// Key routing by control state: the window's key events, the game and
// editor key actions, and the answers of the message boxes. The menus and
// the key capture screens are in menus.h, the bindings in bindings.h.
#include <cstdint>
#include <vector>

#include "game/report.h"
#include "input/input_state.h"

struct Game;

namespace input {

// ---- routing.cpp: where every key goes.
// The window's key-down event; other parts send synthetic keys through it
// too (shift 0). The console key comes first in every state; then the
// console, the screen or dialog that has the keyboard, the world map, or
// the game and the editor.
void OnKeyDown(Game& g, int16_t key_code, int16_t shift);
// The window's key-up event: the game and editor action of the release,
// whatever the control state (off the world map).
void OnKeyUp(Game& g, int16_t key_code, int16_t shift);
// A typed character: for the console, the file name box or an item text.
void OnKeyPress(Game& g, int16_t character);
// The game and editor action of a key going down (is_down) or up: the held
// keys of the player, doors and pipes, pause, Esc, and the editor's keys.
void KeyAction(Game& g, int16_t key_code, int16_t shift, bool is_down);
// A key down while an item text is being typed.
void TypingKey(Game& g, int16_t key_code);
// The keys that would take the player into a door or pipe if they went down
// now, by the same cell tests as the keys themselves (for tools that play
// the game: a key already held must go up and down again to act).
enum EntryKey : unsigned { kEntryLeft = 1, kEntryRight = 2, kEntryUp = 4, kEntryDown = 8 };
unsigned EntryKeys(const Game& g);
// After a map save: the key waiting for it (DoAfterSave) is sent, once.
void SendAfterSave(Game& g);
// The bindings the editor's keys are read from (for the editor's key list).
std::vector<int16_t InputState::*> EditKeyBindings();
// A fixed key with its shift mask (1 Shift, 2 Ctrl).
struct EditChord {
  int16_t key = 0;
  int16_t shift = 0;
};
// The editor's fixed keys that test-play the map (Ctrl+T, Ctrl+Shift+T)
// and show it whole (Tab).
std::vector<EditChord> OutsideKeys();

// The keyboard follows the slide into a level: taken when it starts,
// given back when it ends.
void OnEvent(Game& g, game::Event event);

// ---- world_map_keys.cpp: a key down on the world map (Esc: the menu; the
// direction keys: a walk to the next door; jump or Enter on a level's door:
// the slide into it).
void WorldMapKey(Game& g, int16_t key_code);

// ---- pad.cpp: the game pad.
// A pad control (platform::PadControl) going down or up: it stands for the
// key currently bound to its action and takes that key's way through
// OnKeyDown / OnKeyUp. Start is Esc in play and the editor (the menu) and
// Enter on every screen and box that takes the keyboard.
void OnPadControl(Game& g, int16_t control, bool is_down);
// The key a pad control stands for now; 0 when it stands for none.
int16_t PadKey(const Game& g, int16_t control);

}  // namespace input
