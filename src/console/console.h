#pragma once
// The drop-down console: the log, the input line, commands and variables.
#include <cstdint>
#include <functional>
#include <string>

#include "console/console_state.h"

struct Game;

namespace console {

// ---- hist.cpp: the log.
// Appends one entry to the log; program notices get the prefix "~ ".
void Hist(Game& g, const std::string& text, bool from_user);

// ---- console.cpp: commands, memory and keys.
void ProcessCommand(Game& g, const std::string& line);
void PushConsoleMemory(Game& g, const std::string& line);
// Opens the console, or starts closing it when open (the console key).
void ToggleConsole(Game& g);
// Memory keys (Up, Down) while the console is open.
void ConsoleKeyDown(Game& g, int16_t key_code);
// A typed character while the console is open.
void ConsoleChar(Game& g, int16_t character);
// Tab: completes the command or variable name being typed; when several
// names fit, a second Tab lists them in the log.
void CompleteName(Game& g);
// Lines of the log, and how far it can scroll back while the console shows
// lines_shown of them at a time.
int32_t LogLineCount(const Game& g);
int32_t LogLinesShown(const Game& g);
int32_t MaxLogScroll(const Game& g);
// Runs a line exactly as typing it and pressing Enter would.
void EnterLine(Game& g, const std::string& line);
// ---- draw.cpp: the slide and the drawing.
// The slide of the console, once per frame before drawing.
void ConsoleStep(Game& g);
void DrawConsole(Game& g);

}  // namespace console
