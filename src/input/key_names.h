#pragma once
// The names the KEYBOARD CONTROLS screen and the console show for key codes.
#include <string>

namespace input {

// The display name of a Windows virtual-key code: "" for an unbound action
// (0), "PRESS ANY KEY" while one waits for its key (-1), the digit or
// capital letter of a character key, "Numpad n", "Fn" for the function keys
// F1 to F16, the name in the table for the other known keys, and
// "KeyCode n" for every other code.
std::string KeyName(int code);

}  // namespace input
