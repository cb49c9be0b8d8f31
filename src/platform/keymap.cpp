/*
 * Turns key codes into names and typed characters through one table sorted by code. FindKey
 * binary-searches that table, so every lookup depends on its order. TypedCharacter asks
 * ControlCharacter first, and only when that gives nothing (and neither Ctrl nor Alt is held) does
 * it take the table's plain or shifted character.
 */
#include "platform/keymap.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Must stay in ascending code order with no repeated code, because FindKey searches it with
// lower_bound. A 0 character means the key types nothing. Numpad keys type the same character with
// and without Shift.
constexpr KeyInfo kKeys[] = {
    {8, "Backspace", 0, 0},
    {9, "Tab", 0, 0},
    {12, "Clear", 0, 0},
    {13, "Enter", 0, 0},
    {16, "Shift", 0, 0},
    {17, "Ctrl", 0, 0},
    {18, "Alt", 0, 0},
    {19, "Pause", 0, 0},
    {20, "Caps Lock", 0, 0},
    {27, "Esc", 0, 0},
    {32, "Space Bar", ' ', ' '},
    {33, "Page Up", 0, 0},
    {34, "Page Down", 0, 0},
    {35, "End", 0, 0},
    {36, "Home", 0, 0},
    {37, "Left Arrow", 0, 0},
    {38, "Up Arrow", 0, 0},
    {39, "Right Arrow", 0, 0},
    {40, "Down Arrow", 0, 0},
    {45, "Insert", 0, 0},
    {46, "Delete", 0, 0},
    {48, "0", '0', ')'},
    {49, "1", '1', '!'},
    {50, "2", '2', '@'},
    {51, "3", '3', '#'},
    {52, "4", '4', '$'},
    {53, "5", '5', '%'},
    {54, "6", '6', '^'},
    {55, "7", '7', '&'},
    {56, "8", '8', '*'},
    {57, "9", '9', '('},
    {65, "A", 'a', 'A'},
    {66, "B", 'b', 'B'},
    {67, "C", 'c', 'C'},
    {68, "D", 'd', 'D'},
    {69, "E", 'e', 'E'},
    {70, "F", 'f', 'F'},
    {71, "G", 'g', 'G'},
    {72, "H", 'h', 'H'},
    {73, "I", 'i', 'I'},
    {74, "J", 'j', 'J'},
    {75, "K", 'k', 'K'},
    {76, "L", 'l', 'L'},
    {77, "M", 'm', 'M'},
    {78, "N", 'n', 'N'},
    {79, "O", 'o', 'O'},
    {80, "P", 'p', 'P'},
    {81, "Q", 'q', 'Q'},
    {82, "R", 'r', 'R'},
    {83, "S", 's', 'S'},
    {84, "T", 't', 'T'},
    {85, "U", 'u', 'U'},
    {86, "V", 'v', 'V'},
    {87, "W", 'w', 'W'},
    {88, "X", 'x', 'X'},
    {89, "Y", 'y', 'Y'},
    {90, "Z", 'z', 'Z'},
    {91, "Left Win Key", 0, 0},
    {92, "Right Win Key", 0, 0},
    {93, "Win Menu Key", 0, 0},
    {96, "Numpad 0", '0', '0'},
    {97, "Numpad 1", '1', '1'},
    {98, "Numpad 2", '2', '2'},
    {99, "Numpad 3", '3', '3'},
    {100, "Numpad 4", '4', '4'},
    {101, "Numpad 5", '5', '5'},
    {102, "Numpad 6", '6', '6'},
    {103, "Numpad 7", '7', '7'},
    {104, "Numpad 8", '8', '8'},
    {105, "Numpad 9", '9', '9'},
    {106, "Numpad Star", '*', '*'},
    {107, "Numpad Plus", '+', '+'},
    {108, "Numpad Enter", 0, 0},
    {109, "Numpad Minus", '-', '-'},
    {110, "Numpad Dot", '.', '.'},
    {111, "Numpad Slash", '/', '/'},
    {112, "F1", 0, 0},
    {113, "F2", 0, 0},
    {114, "F3", 0, 0},
    {115, "F4", 0, 0},
    {116, "F5", 0, 0},
    {117, "F6", 0, 0},
    {118, "F7", 0, 0},
    {119, "F8", 0, 0},
    {120, "F9", 0, 0},
    {121, "F10", 0, 0},
    {122, "F11", 0, 0},
    {123, "F12", 0, 0},
    {124, "F13", 0, 0},
    {125, "F14", 0, 0},
    {126, "F15", 0, 0},
    {127, "F16", 0, 0},
    {144, "Num Lock", 0, 0},
    {145, "Scroll Lock", 0, 0},
    {186, "Colon", ';', ':'},
    {187, "Plus", '=', '+'},
    {188, "Alligator Open", ',', '<'},
    {189, "Minus", '-', '_'},
    {190, "Alligator Close", '.', '>'},
    {191, "Question Mark", '/', '?'},
    {192, "Tilde", '`', '~'},
    {219, "Bracket Open", '[', '{'},
    {220, "Backslash", '\\', '|'},
    {221, "Bracket Close", ']', '}'},
    {222, "Quotation Mark", '\'', '"'},
};

}  // namespace

std::span<const KeyInfo> Keys() { return kKeys; }

// lower_bound lands on the first entry whose code is not below the one asked for. For code 94,
// which no key has, it lands on 96, the codes differ, and nullptr is returned; a code above 222
// reaches the end and also gives nullptr.
const KeyInfo* FindKey(int code) {
  const auto it = std::lower_bound(std::begin(kKeys), std::end(kKeys), code,
                                   [](const KeyInfo& k, int c) { return k.code < c; });
  return it != std::end(kKeys) && it->code == code ? it : nullptr;
}

int ControlCharacter(int virtual_key, int16_t shift) {
  // Alt is tested before Ctrl, so Ctrl+Alt+A gives 0 rather than 1.
  if (shift & kAltBit) return 0;  // Alt combinations are menu keys, not typing
  if (shift & kCtrlBit) {
    // Ctrl+C: 67 - 65 + 1 = 3.
    if (virtual_key >= vk::kKeyA && virtual_key <= vk::kKeyZ) return virtual_key - vk::kKeyA + 1;
    switch (virtual_key) {
      case vk::kEnter: return 10;
      case vk::kBackspace: return 127;
      case vk::kEsc: return 27;
      default: return 0;
    }
  }
  switch (virtual_key) {
    // These four key codes are already the characters they deliver (13, 8, 27, 9), with or without
    // Shift.
    case vk::kEnter: case vk::kBackspace: case vk::kEsc: case vk::kTab: return virtual_key;
    default: return 0;
  }
}

int TypedCharacter(int virtual_key, int16_t shift) {
  // Run first, so Enter yields 13 even though its table entry types nothing.
  if (const int c = ControlCharacter(virtual_key, shift); c != 0) return c;
  // Reached with Ctrl or Alt only when ControlCharacter gave 0, e.g. Ctrl+1, which then types
  // nothing.
  if (shift & (kCtrlBit | kAltBit)) return 0;
  const KeyInfo* key = FindKey(virtual_key);
  if (!key) return 0;
  // Key 49 with Shift gives '!', without it '1'; the unsigned char cast keeps the result
  // non-negative.
  return static_cast<unsigned char>((shift & kShiftBit) ? key->shifted : key->plain);
}

}  // namespace platform
