// The console's commands, its keys and its memory of entered lines.
#include "console/console.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/numeric.h"
#include "base/text.h"
#include "console/variables.h"
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "game/game.h"
#include "console/console_state.h"
#include "input/input_state.h"
#include "input/control_states.h"
#include "input/menus.h"
#include "world/world.h"
#include "platform/keymap.h"
#include "game/folders.h"
#include "base/paths.h"

namespace console {
namespace {

using namespace platform::vk;

constexpr int16_t kLastMemory = 19;
// The DEL character (Ctrl+Backspace types it): a control character, not text.
constexpr int16_t kDelCharacter = 127;
// The commands, as help lists them (and Tab completes them).
constexpr const char* kCommands[] = {"exit", "quit", "map", "locate", "help", "rain"};
// Width of a line of the candidates' list, in characters.
constexpr size_t kListWidth = 90;

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && base::EqualsIgnoreCase(text.substr(0, start.size()), start);
}

// The candidates' names in lines of at most kListWidth characters.
std::string ListNames(const std::vector<std::string>& names) {
  std::string out, line;
  for (const std::string& n : names) {
    if (!line.empty() && line.size() + 2 + n.size() > kListWidth) {
      out += (out.empty() ? "" : "\r\n") + line;
      line.clear();
    }
    line += (line.empty() ? "" : "  ") + n;
  }
  if (!line.empty()) out += (out.empty() ? "" : "\r\n") + line;
  return out;
}

void Say(Game& g, const std::string& text) { Hist(g, text, false); }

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
  std::string folder = game::ContentFolder(g);
  if (!base::PlainFileName(file)) {
    // Only maps of the content folder: a name that climbs out of it is not there.
    Say(g, "Couldn't find '" + file + "' in directory '" + folder + "'.");
    return;
  }
  // A map of the maker's own folder first: the maker plays a map made
  // from one of the game's under its own name.
  const std::string maker = game::MakerFolder(g);
  if (!maker.empty() && g.files().FileExists(base::JoinPath(maker, file))) folder = maker;
  world::LoadMap(g, folder, file, location);
  input::InputState& in = g.input;
  if (in.SuspendControl && !g.clock.GamePaused &&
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

// help NAME: what a command or a variable is.
void HelpOn(Game& g, const std::string& name) {
  const std::string lower = base::Lower(name);
  if (lower == "map") {
    Say(g, "map: plays a map of My maps, else of the game's content folder. Usage: map <filename> (<location>)");
  } else if (lower == "locate") {
    Say(g, "locate: puts the player at a door of this map. Usage: locate <doorname>");
  } else if (lower == "exit" || lower == "quit") {
    Say(g, lower + ": ends the game.");
  } else if (lower == "rain") {
    Say(g, "rain: a shower of blood over the screen.");
  } else if (lower == "help") {
    Say(g, "help: the commands; help <name>: what a command or variable is.");
  } else if (const Variable* v = FindVariable(name)) {
    Say(g, std::string(v->name) + ": " + v->description + ".");
    Say(g, DescribeVariable(*v));
  } else {
    Say(g, "Unrecognized command or variable name.");
  }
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
    Say(g, DescribeVariable(*v));
    Say(g, std::string(v->name) + ": " + v->description + ".");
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
    game::Require(g, game::Request::kEnd);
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
  } else if (command == "help" && has_arg) {
    HelpOn(g, arg);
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

void CompleteName(Game& g) {
  ConsoleState& c = g.console;
  std::string_view text = c.ConsoleText;
  // Only the first word is a name; a leading slash is kept as typed.
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  if (start < text.size() && (text[start] == '/' || text[start] == '\\')) ++start;
  if (text.find(' ', start) != std::string_view::npos) return;
  const std::string_view typed = text.substr(start);

  std::vector<std::string> fits;
  for (const char* name : kCommands)
    if (StartsWithIgnoringCase(name, typed)) fits.emplace_back(name);
  for (const Variable& v : AllVariables())
    if (StartsWithIgnoringCase(v.name, typed)) fits.emplace_back(v.name);
  if (fits.empty()) return;
  std::sort(fits.begin(), fits.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return base::LowerAscii(x) < base::LowerAscii(y);
    });
  });
  fits.erase(std::unique(fits.begin(), fits.end(), [](const std::string& a, const std::string& b) {
               return base::EqualsIgnoreCase(a, b);
             }), fits.end());
  const std::string before(text.substr(0, start));
  if (fits.size() == 1) {
    c.ConsoleText = before + fits[0] + " ";
    c.ConsoleTabbed = false;
    return;
  }
  // What all of them start with (ignoring case), in the first one's case.
  size_t common = fits[0].size();
  for (const std::string& f : fits) {
    size_t n = 0;
    while (n < common && n < f.size() && base::LowerAscii(f[n]) == base::LowerAscii(fits[0][n])) ++n;
    common = n;
  }
  if (common > typed.size()) c.ConsoleText = before + fits[0].substr(0, common);
  if (c.ConsoleTabbed) Say(g, ListNames(fits));
  c.ConsoleTabbed = true;
}

int32_t LogLineCount(const Game& g) {
  // The lines the drawing walks: every one after a line break, and the
  // text before the first break when there is some.
  std::string_view text = g.console.ConsoleHistory;
  int32_t n = 0;
  size_t p = 0;
  while ((p = text.find("\r\n", p)) != std::string_view::npos) {
    ++n;
    p += 2;
  }
  if (!text.empty() && !text.starts_with("\r\n")) ++n;
  return n;
}

int32_t LogLinesShown(const Game& g) { return std::max<int32_t>(g.H() / 32 - 2, 1); }

int32_t MaxLogScroll(const Game& g) { return std::max<int32_t>(LogLineCount(g) - LogLinesShown(g), 0); }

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
  } else if (key_code == kPageUp || key_code == kPageDown) {
    // A page at a time, keeping one line of the page before in view.
    const int32_t step = std::max<int32_t>(LogLinesShown(g) - 1, 1);
    const int32_t to = c.ConsoleScroll + (key_code == kPageUp ? step : -step);
    c.ConsoleScroll = std::clamp<int32_t>(to, 0, MaxLogScroll(g));
  }
}

void ConsoleChar(Game& g, int16_t character) {
  ConsoleState& c = g.console;
  if (character != kTab) c.ConsoleTabbed = false;
  switch (character) {
    case kTab:
      CompleteName(g);
      break;
    case kBackspace:
      if (!c.ConsoleText.empty()) c.ConsoleText.pop_back();
      break;
    case kEnter:
      if (!c.ConsoleText.empty()) {
        const std::string line = c.ConsoleText;
        EnterLine(g, line);
        c.ConsoleText.clear();
        c.ConsoleScroll = 0;  // back to the end of the log, where the answer is
      }
      break;
    case kEsc:
      c.ConsoleLeaving = true;
      break;
    default:
      // Characters are 8-bit codes; anything else has no place in the line,
      // nor have the control characters (Ctrl+U, Ctrl+Backspace...): they
      // are keys, not text.
      if (character >= 32 && character <= 255 && character != kDelCharacter) {
        c.ConsoleText += static_cast<char>(character);
      }
      break;
  }
}

}  // namespace console
