#pragma once
// The console: the log, the input line and its memory.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace console {

struct ConsoleState {
  bool ConsoleOn = false;
  bool ConsoleLeaving = false;
  double ConsolePercent = 0;
  std::string ConsoleText;
  std::string ConsoleHistory;
  int16_t ConsoleMemoryIndex = -1;
  std::array<std::string, 20> ConsoleMemory{};
  bool PaletteOn = false;

  // Called with every line of every log entry as it is written (the
  // headless runner prints them).
  std::function<void(const std::string&)> OnLogLine;
};

}  // namespace console
