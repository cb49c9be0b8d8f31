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
  // Lines the log is scrolled back from its end (Page Up / Page Down).
  int32_t ConsoleScroll = 0;
  // The last key was a Tab that left several names to choose from: the next
  // Tab lists them.
  bool ConsoleTabbed = false;

  // Called with every line of every log entry as it is written (the
  // headless runner prints them).
  std::function<void(const std::string&)> OnLogLine;
};

}  // namespace console
