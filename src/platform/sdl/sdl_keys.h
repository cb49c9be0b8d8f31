#pragma once
// SDL keys to the game's key codes (Windows virtual-key codes) and shift
// mask. Plain integers in and out so that callers need no SDL header.
#include <cstdint>

#include "platform/keymap.h"

namespace platform {

// The virtual-key code of a key as SDL reports it (SDL_Keycode and
// SDL_Scancode); 0 for a key the game has no code for. Letters follow the
// keyboard layout; digits, punctuation and the key left of 1 follow the
// physical (US) position, so the console key is 192 on any layout.
int VirtualKeyFromSdl(int32_t keycode, int32_t scancode);

// The shift mask (1 Shift, 2 Ctrl, 4 Alt) of SDL's modifier state (SDL_Keymod).
int16_t ShiftMaskFromSdl(uint32_t sdl_mod);

}  // namespace platform
