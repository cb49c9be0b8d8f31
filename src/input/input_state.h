#pragma once
// Key routing state, held-key flags, key bindings and the title menu.
#include <array>
#include <cstdint>
#include <string>

namespace input {

struct InputState {
  bool SuspendControl = true;
  std::string ControlRedirectedTo = "JUSTSTARTED";
  bool IgnoreNextKeyPress = false;
  int16_t DoAfterSave = 0;
  bool NoAskExitEdit = false;
  bool UpIsDown = false;
  bool OKToTryToJump = true;
  bool accUp = false;
  bool accDown = false;
  bool accLeft = false;
  bool accRight = false;
  bool accJump = false;
  bool accSlow = false;
  bool accShift = false;

  // Key bindings (Windows virtual-key codes; 0 unbound, -1 waiting for a key).
  int16_t GimboLeft = 37;
  int16_t GimboRight = 39;
  int16_t GimboUp = 38;
  int16_t GimboDown = 40;
  int16_t GimboJump = 32;
  int16_t GimboAttack = 17;
  int16_t MShift = 16;
  int16_t MSlowDown = 18;
  int16_t MPause = 19;
  int16_t MInventory = 13;
  int16_t MPageUp = 33;
  int16_t MPageDown = 34;
  int16_t MToggleTexWindow = 112;
  int16_t MToggleBlockWindow = 113;
  int16_t MLayer = 114;
  int16_t MWorld = 115;
  int16_t MNew = 116;
  int16_t MSave = 117;
  int16_t MLoad = 118;
  int16_t MPlayStop = 119;
  int16_t MHideBack = 120;
  int16_t MHideFront = 121;
  int16_t MHideTop = 122;
  int16_t MHideDudes = 123;

  // Title menu.
  bool MenuOn = false;
  std::array<std::string, 6> MenuItemText{};
  int16_t SelectedSlot = 0;
};

}  // namespace input
