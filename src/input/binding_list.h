#pragma once
// Every key binding of the game and the editor, written once. Each line is
//   X(name, default key, row, label)
// name     the field of InputState and the console's name for it
// default  the Windows virtual-key code every start-up sets (0 unbound,
//          -1 waiting for a key)
// row      its SelectedSlot on the KEYBOARD CONTROLS screen, 0 when the
//          player cannot change it there
// label    its text on that screen (nullptr when not listed)
// The list is expanded into the fields (input_state.h), the defaults, the
// console's variables and the KEYBOARD CONTROLS screen.
#define QVK_KEY_BINDINGS(X)                                 \
  X(GimboLeft, 37, 10, "Walk Left")                         \
  X(GimboRight, 39, 11, "Walk Right")                       \
  X(GimboUp, 38, 12, "Climb Up / Look Up")                  \
  X(GimboDown, 40, 13, "Climb Down / Look Down / Duck")     \
  X(GimboJump, 32, 14, "Jump")                              \
  X(GimboAttack, 17, 15, "Attack")                          \
  X(MShift, 16, 16, "Pick Up / Hold")                       \
  X(MSlowDown, 18, 17, "Slow Time")                         \
  X(MPause, 19, 18, "Pause Game")                           \
  X(MInventory, 13, 19, "Inventory")                        \
  X(MConsole, 192, 0, nullptr)                              \
  X(MPageUp, 33, 0, nullptr)                                \
  X(MPageDown, 34, 0, nullptr)                              \
  X(MToggleTexWindow, 112, 0, nullptr)                      \
  X(MToggleBlockWindow, 113, 0, nullptr)                    \
  X(MLayer, 114, 0, nullptr)                                \
  X(MWorld, 115, 0, nullptr)                                \
  X(MNew, 116, 0, nullptr)                                  \
  X(MSave, 117, 0, nullptr)                                 \
  X(MLoad, 118, 0, nullptr)                                 \
  X(MPlayStop, 119, 0, nullptr)                             \
  X(MHideBack, 120, 0, nullptr)                             \
  X(MHideFront, 121, 0, nullptr)                            \
  X(MHideTop, 122, 0, nullptr)                              \
  X(MHideDudes, 123, 0, nullptr)
