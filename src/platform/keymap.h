#pragma once
// The game's key codes (Windows virtual-key codes) and shift mask, and the
// characters keys type where no text arrives. SDL's keys are translated in
// sdl/sdl_keys.h.
#include <cstdint>

namespace platform {

// Shift mask bits as the game tests them.
enum ShiftBits : int16_t { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };

// The key-press character Windows delivers for a key that types no text of
// its own: Enter 13, Backspace 8, Esc 27, Tab 9, Ctrl+letter 1..26 (and
// Ctrl+Enter 10, Ctrl+Backspace 127). 0 when the key types nothing, or its
// text arrives as text input instead.
int ControlCharacter(int virtual_key, int16_t shift);

}  // namespace platform
