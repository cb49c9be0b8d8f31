// The console's commands, its keys and its memory of entered lines.
#include "console/console.h"

#include <algorithm>
#include <string_view>

#include "base/format.h"
#include "base/numeric.h"
#include "base/text.h"
#include "console/variables.h"
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "game/game.h"
#include "input/control_states.h"
#include "input/menus.h"
#include "shell/shell.h"
#include "world/world.h"
#include "platform/keymap.h"

namespace console {
namespace {

using namespace platform::vk;

constexpr int16_t kLastMemory = 19;

void Say(Game& g, const std::string& text) { Hist(g, text, false); }

// Characters that would let a map name leave the content folder (folder
// separators, a drive colon) or that no file name holds.
bool HasPathCharacters(std::string_view name) {
  for (unsigned char c : name)
    if (c < 32 || c == '\\' || c == '/' || c == ':') return true;
  return false;
}

// The title menu's texts go when a map is played from the console.
void MapCommand(Game& g, std::string_view arg) {
  std::string file;
  std::string location;
  const size_t space = arg.find(' ');
  if (space == std::string_view::npos) {
    file = arg;
  } else {
    file = arg.substr(0, space);
    location = base::TrimSpaces(arg.substr(space + 1));
  }
  if (file.size() < 4 || !file.ends_with(".qgm")) file += ".qgm";
  const std::string folder = g.files().AppPath() + "\\default";
  if (HasPathCharacters(file)) {
    // Only maps of the content folder: a name that climbs out of it is not there.
    Say(g, "Couldn't find '" + file + "' in directory '" + folder + "'.");
    return;
  }
  world::LoadMap(g, folder, file, location);
  input::InputState& in = g.input;
  if (in.SuspendControl && !g.shell.GamePaused &&
      (in.ControlRedirectedTo == input::state::kMenu || in.ControlRedirectedTo == input::state::kJustStarted ||
       in.ControlRedirectedTo == input::state::kOptions)) {
    // Played at once: the title or its menu gives way.
    in.SuspendControl = false;
    in.ControlRedirectedTo.clear();
    in.MenuOn = false;
    input::ClearMenuItems(g);
  }
}

// One drop from rest in the top row of every column on the screen.
void RainCommand(Game& g) {
  const double half = g.W() / 2.0;
  int64_t c0 = base::Nearest((g.map.camX - half) / world::kCellPixels) - 1;
  int64_t c1 = base::Nearest((g.map.camX + half) / world::kCellPixels);
  c0 = std::max<int64_t>(c0, 0);
  c1 = std::min<int64_t>({c1, g.map.X_MAX, world::kGridSize - 1});
  for (int64_t c = c0; c <= c1; ++c) graphics::SpawnFX(g, static_cast<int16_t>(c), 0, 0, 0, 0, 0, 0);
}

void VariableCommand(Game& g, const std::string& command, bool has_arg, const std::string& arg) {
  const Variable* v = FindVariable(command);
  if (!v) {
    Say(g, "Unrecognized command or variable name.");
    return;
  }
  const std::string old = VariableText(g, *v);
  if (!has_arg) {
    Say(g, command + " is " + old);
    return;
  }
  if (!AssignVariable(g, *v, arg)) {
    Say(g, "Illegal assignment.");
    return;
  }
  Say(g, command + " changed from " + old + " to " + arg);
}

}  // namespace

void ProcessCommand(Game& g, const std::string& line) {
  std::string_view text = base::TrimSpaces(line);
  if (text.empty()) return;
  if (text.front() == '/' || text.front() == '\\') {
    text.remove_prefix(1);
    if (text.empty()) return;
  }
  std::string command;
  std::string arg;
  bool has_arg = false;
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) {
    command = text;
  } else {
    command = text.substr(0, space);
    arg = base::TrimSpaces(text.substr(space + 1));
    has_arg = true;
  }
  if (command.empty()) return;

  if (command == "exit" || command == "quit") {
    shell::EndIt(g);
  } else if (command == "map") {
    if (has_arg) {
      MapCommand(g, arg);
    } else {
      Say(g, "Usage: map <filename> (<location>)");
    }
  } else if (command == "locate") {
    if (has_arg) {
      world::LocatePlayer(g, g.dudes.Dude[0].Kind, arg);
    } else {
      Say(g, "Usage: locate <doorname>");
    }
  } else if (command == "help") {
    Say(g,
        "Type a command to execute its action.\r\n"
        "  Some commands require parameters, to find out what they are,\r\n"
        "  just enter the command with no parameters.\r\n"
        "  Commands:\r\n"
        "   EXIT\r\n"
        "   QUIT\r\n"
        "   MAP\r\n"
        "   LOCATE\r\n"
        "   RAIN");
  } else if (command == "rain") {
    RainCommand(g);
  } else {
    VariableCommand(g, command, has_arg, arg);
  }
}

void PushConsoleMemory(Game& g, const std::string& line) {
  auto& memory = g.console.ConsoleMemory;
  std::move_backward(memory.begin(), memory.end() - 1, memory.end());
  memory[0] = line;
}

void EnterLine(Game& g, const std::string& line) {
  if (line.empty()) return;
  const std::string entered = line;  // the command may change what line refers to
  Hist(g, entered, true);
  ProcessCommand(g, entered);
  PushConsoleMemory(g, entered);
  g.console.ConsoleMemoryIndex = -1;
}

void ToggleConsole(Game& g) {
  ConsoleState& c = g.console;
  if (c.ConsoleOn) {
    c.ConsoleLeaving = true;
  } else {
    c.ConsolePercent = 0;
    c.ConsoleOn = true;
  }
}

void ConsoleKeyDown(Game& g, int16_t key_code) {
  ConsoleState& c = g.console;
  int16_t& index = c.ConsoleMemoryIndex;
  if (index < -1 || index > kLastMemory) index = -1;
  if (key_code == kUp) {
    if (index < kLastMemory && !c.ConsoleMemory[static_cast<size_t>(index + 1)].empty()) index += 1;
    if (index >= 0) c.ConsoleText = c.ConsoleMemory[static_cast<size_t>(index)];
  } else if (key_code == kDown) {
    if (index >= 0) index -= 1;
    c.ConsoleText = index == -1 ? std::string() : c.ConsoleMemory[static_cast<size_t>(index)];
  }
}

void ConsoleChar(Game& g, int16_t character) {
  ConsoleState& c = g.console;
  switch (character) {
    case kBackspace:
      if (!c.ConsoleText.empty()) c.ConsoleText.pop_back();
      break;
    case kEnter:
      if (!c.ConsoleText.empty()) {
        const std::string line = c.ConsoleText;
        EnterLine(g, line);
        c.ConsoleText.clear();
      }
      break;
    case kEsc:
      c.ConsoleLeaving = true;
      break;
    default:
      // Characters are 8-bit codes; anything else has no place in the line.
      if (character >= 0 && character <= 255) c.ConsoleText += static_cast<char>(character);
      break;
  }
}

}  // namespace console
