// Placeholder until the console lands.
#include "console/console.h"
#include "shell/game.h"

namespace console {

void ProcessCommand(Game&, const std::string&) {}
void PushConsoleMemory(Game&, const std::string&) {}
void ToggleConsole(Game&) {}
void ConsoleKeyDown(Game&, int16_t) {}
void ConsoleChar(Game&, int16_t) {}
// Only appends the line to the log as the user's own entry, without the "~ " prefix.
// ProcessCommand here does nothing, so no command runs.
void EnterLine(Game& g, const std::string& line) { Hist(g, line, true); }
void ConsoleStep(Game&) {}
void DrawConsole(Game&) {}

}  // namespace console
