#pragma once
// The game's key codes (Windows virtual-key codes) and shift mask, and the
// characters keys type where no text arrives. SDL's keys are translated in
// sdl/sdl_keys.h.
#include <cstdint>

namespace platform {

// The fixed keys the game reads by code (menus, boxes, the console), as
// Windows virtual-key codes. Every other key is read through a binding.
namespace vk {
constexpr int16_t kBackspace = 8;
constexpr int16_t kEnter = 13;
constexpr int16_t kEsc = 27;
constexpr int16_t kUp = 38;
constexpr int16_t kDown = 40;
constexpr int16_t kKeyC = 67;
constexpr int16_t kKeyN = 78;
constexpr int16_t kKeyY = 89;
constexpr int16_t kKeyZ = 90;
}  // namespace vk

// Shift mask bits as the game tests them.
enum ShiftBits : int16_t { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };

// The key-press character Windows delivers for a key that types no text of
// its own: Enter 13, Backspace 8, Esc 27, Tab 9, Ctrl+letter 1..26 (and
// Ctrl+Enter 10, Ctrl+Backspace 127). 0 when the key types nothing, or its
// text arrives as text input instead.
int ControlCharacter(int virtual_key, int16_t shift);

}  // namespace platform
