#include "input/key_names.h"

namespace input {
namespace {

struct NamedKey {
  int code;
  const char* name;
};

// The keys with a name of their own; the character keys, the numeric
// keypad's digits and the function keys are named by rule below.
constexpr NamedKey kKeyNames[] = {
    {-1, "PRESS ANY KEY"},
    {0, ""},
    {8, "Backspace"},
    {9, "Tab"},
    {12, "Clear"},
    {13, "Enter"},
    {16, "Shift"},
    {17, "Ctrl"},
    {18, "Alt"},
    {19, "Pause"},
    {20, "Caps Lock"},
    {27, "Esc"},
    {32, "Space Bar"},
    {33, "Page Up"},
    {34, "Page Down"},
    {35, "End"},
    {36, "Home"},
    {37, "Left Arrow"},
    {38, "Up Arrow"},
    {39, "Right Arrow"},
    {40, "Down Arrow"},
    {45, "Insert"},
    {46, "Delete"},
    {91, "Left Win Key"},
    {92, "Right Win Key"},
    {93, "Win Menu Key"},
    {106, "Numpad Star"},
    {107, "Numpad Plus"},
    {108, "Numpad Enter"},
    {109, "Numpad Minus"},
    {110, "Numpad Dot"},
    {111, "Numpad Slash"},
    {144, "Num Lock"},
    {145, "Scroll Lock"},
    {186, "Colon"},
    {187, "Plus"},
    {188, "Alligator Open"},
    {189, "Minus"},
    {190, "Alligator Close"},
    {191, "Question Mark"},
    {192, "Tilde"},
    {219, "Bracket Open"},
    {220, "Backslash"},
    {221, "Bracket Close"},
    {222, "Quotation Mark"},
};

constexpr int kNumpad0 = 96, kNumpad9 = 105;
constexpr int kF1 = 112, kF16 = 127;

}  // namespace

std::string KeyName(int code) {
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return std::string(1, static_cast<char>(code));
  if (code >= kNumpad0 && code <= kNumpad9) return "Numpad " + std::to_string(code - kNumpad0);
  if (code >= kF1 && code <= kF16) return "F" + std::to_string(code - kF1 + 1);
  for (const NamedKey& k : kKeyNames)
    if (k.code == code) return k.name;
  return "KeyCode " + std::to_string(code);
}

}  // namespace input
