#pragma once
// Key routing state, held-key flags, key bindings and the title menu.
#include <array>
#include <cstdint>
#include <string>

#include "input/binding_list.h"

namespace input {

struct InputState {
  bool SuspendControl = true;
  std::string ControlRedirectedTo = "JUSTSTARTED";  // one of control_states.h
  bool IgnoreNextKeyPress = false;
  int16_t DoAfterSave = 0;
  bool NoAskExitEdit = false;
  bool UpIsDown = false;
  bool OKToTryToJump = true;

  // Key bindings (Windows virtual-key codes; 0 unbound, -1 waiting for a
  // key), one field per line of the binding list.
#define QVK_BINDING_FIELD(name, key, row, label) int16_t name = key;
  QVK_KEY_BINDINGS(QVK_BINDING_FIELD)
#undef QVK_BINDING_FIELD

  // The key each pad control sent when it went down, so that its release
  // lets go of that same key (0: none held). Indexed by platform::PadControl.
  std::array<int16_t, 8> PadHeldKey{};

  // Title menu.
  bool MenuOn = false;
  std::array<std::string, 6> MenuItemText{};
  int16_t SelectedSlot = 0;
};

}  // namespace input
