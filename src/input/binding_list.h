#pragma once
// Every key binding of the game and the editor, written once. Each line is
//   X(name, default key, row, label)
// name     the field of InputState and the console's name for it
// default  the key code every start-up sets (platform/keymap.h; 0 unbound,
//          -1 waiting for a key)
// row      its SelectedSlot on the KEYBOARD CONTROLS screen, 0 when the
//          player cannot change it there
// label    its text on that screen (nullptr when not listed)
// The list is expanded into the fields (input_state.h), the defaults, the
// console's variables and the KEYBOARD CONTROLS screen.
#include "platform/keymap.h"

#define QVK_KEY_BINDINGS(X)                                             \
  X(GimboLeft, platform::vk::kLeft, 10, "Walk Left")                    \
  X(GimboRight, platform::vk::kRight, 11, "Walk Right")                 \
  X(GimboUp, platform::vk::kUp, 12, "Climb Up / Look Up")               \
  X(GimboDown, platform::vk::kDown, 13, "Climb Down / Look Down / Duck")\
  X(GimboJump, platform::vk::kSpace, 14, "Jump")                        \
  X(GimboAttack, platform::vk::kCtrl, 15, "Attack")                     \
  X(MShift, platform::vk::kShift, 16, "Pick Up / Hold")                 \
  X(MSlowDown, platform::vk::kAlt, 17, "Slow Time")                     \
  X(MPause, platform::vk::kPause, 18, "Pause Game")                     \
  X(MInventory, platform::vk::kEnter, 19, "Inventory")                  \
  X(MConsole, platform::vk::kGrave, 0, nullptr)                         \
  X(MPageUp, platform::vk::kPageUp, 0, nullptr)                         \
  X(MPageDown, platform::vk::kPageDown, 0, nullptr)                     \
  X(MToggleTexWindow, platform::vk::F(1), 0, nullptr)                   \
  X(MToggleBlockWindow, platform::vk::F(2), 0, nullptr)                 \
  X(MLayer, platform::vk::F(3), 0, nullptr)                             \
  X(MWorld, platform::vk::F(4), 0, nullptr)                             \
  X(MNew, platform::vk::F(5), 0, nullptr)                               \
  X(MSave, platform::vk::F(6), 0, nullptr)                              \
  X(MLoad, platform::vk::F(7), 0, nullptr)                              \
  X(MPlayStop, platform::vk::F(8), 0, nullptr)                          \
  X(MHideBack, platform::vk::F(9), 0, nullptr)                          \
  X(MHideFront, platform::vk::F(10), 0, nullptr)                        \
  X(MHideTop, platform::vk::F(11), 0, nullptr)                          \
  X(MHideDudes, platform::vk::F(12), 0, nullptr)
