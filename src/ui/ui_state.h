#pragma once
// The message box: its text, which buttons it shows (or that it is a notice
// counting down), and where it stands.
#include <cstdint>
#include <string>

#include "platform/rect.h"

namespace ui {

struct UiState {
  bool MessageWindowOn = false;
  std::string MessageInfo;
  bool OKCanit = false;     // Ok and Cancel
  bool YesNoCanit = false;  // Yes, No and Cancel
  int16_t UsefulCountDown = 0;   // a notice's animation steps left
  int16_t MessageAnimCount = 0;  // AnimCount when the countdown last moved
  platform::Rect MessageWindowRect{};
};

}  // namespace ui
