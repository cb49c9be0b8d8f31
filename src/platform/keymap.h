#pragma once
// The game's keys, written once: their codes (Windows virtual-key codes),
// their names, and the characters they type on a US keyboard. The key
// names on the KEYBOARD CONTROLS screen, the runner's typed characters, the
// default bindings and the tests all read this. SDL's keys are translated
// into these codes in sdl/sdl_keys.cpp.
#include <cstdint>
#include <span>

namespace platform {

// The keys the game names in code (the fixed keys of menus, boxes, the
// console and the editor, and the default bindings). Every other key is
// read through a binding.
namespace vk {
constexpr int16_t kBackspace = 8;
constexpr int16_t kTab = 9;
constexpr int16_t kEnter = 13;
constexpr int16_t kShift = 16;
constexpr int16_t kCtrl = 17;
constexpr int16_t kAlt = 18;
constexpr int16_t kPause = 19;
constexpr int16_t kEsc = 27;
constexpr int16_t kSpace = 32;
constexpr int16_t kPageUp = 33;
constexpr int16_t kPageDown = 34;
constexpr int16_t kLeft = 37;
constexpr int16_t kUp = 38;
constexpr int16_t kRight = 39;
constexpr int16_t kDown = 40;
constexpr int16_t kDelete = 46;
constexpr int16_t kKeyA = 65;
constexpr int16_t kKeyC = 67;
constexpr int16_t kKeyN = 78;
constexpr int16_t kKeyT = 84;
constexpr int16_t kKeyV = 86;
constexpr int16_t kKeyX = 88;
constexpr int16_t kKeyY = 89;
constexpr int16_t kKeyZ = 90;
constexpr int16_t kNumpad0 = 96;
constexpr int16_t kF1 = 112;
// F2..F16 follow F1 one code apart.
constexpr int16_t F(int n) { return static_cast<int16_t>(kF1 + n - 1); }
constexpr int16_t kGrave = 192;  // the key left of 1
}  // namespace vk

// Shift mask bits as the game tests them.
enum ShiftBits : int16_t { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };

// One key: its code, its name, and the characters it types without and
// with Shift (0 for a key that types nothing).
struct KeyInfo {
  int16_t code;
  const char* name;
  char plain;
  char shifted;
};

// Every key the game knows, in code order.
std::span<const KeyInfo> Keys();
// The key of a code; nullptr for a code no key has.
const KeyInfo* FindKey(int code);

// The key-press character Windows delivers for a key that types no text of
// its own: Enter 13, Backspace 8, Esc 27, Tab 9, Ctrl+letter 1..26 (and
// Ctrl+Enter 10, Ctrl+Backspace 127). 0 when the key types nothing, or its
// text arrives as text input instead.
int ControlCharacter(int virtual_key, int16_t shift);

// The character a key press delivers between the key's down and up, as a
// US keyboard types it: the control character above, else the key's own
// character (none with Ctrl or Alt held); 0 for a key that types nothing.
int TypedCharacter(int virtual_key, int16_t shift);

}  // namespace platform
