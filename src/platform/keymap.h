#pragma once
// SDL keys to the game's key codes (Windows virtual-key codes) and shift
// mask. Plain integers in and out so that callers need no SDL header.
#include <cstdint>

namespace platform {

// Shift mask bits as the game tests them.
enum ShiftBits : int16_t { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };

// The virtual-key code of a key as SDL reports it (SDL_Keycode and
// SDL_Scancode); 0 for a key the game has no code for. Letters follow the
// keyboard layout; digits, punctuation and the key left of 1 follow the
// physical (US) position, so the console key is 192 on any layout.
int VirtualKeyFromSdl(int32_t keycode, int32_t scancode);

// The shift mask (1 Shift, 2 Ctrl, 4 Alt) of SDL's modifier state (SDL_Keymod).
int16_t ShiftMaskFromSdl(uint32_t sdl_mod);

// The key-press character Windows delivers for a key that types no text of
// its own: Enter 13, Backspace 8, Esc 27, Tab 9, Ctrl+letter 1..26 (and
// Ctrl+Enter 10, Ctrl+Backspace 127). 0 when the key types nothing, or its
// text arrives as text input instead.
int ControlCharacter(int virtual_key, int16_t shift);

}  // namespace platform
