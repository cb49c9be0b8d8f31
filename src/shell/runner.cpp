#include "shell/runner.h"

#include <ostream>
#include <sstream>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "console/console.h"
#include "game/game.h"
#include "platform/bmp.h"
#include "platform/host_io.h"
#include "platform/keymap.h"
#include "platform/text_encoding.h"
#include "shell/shell.h"

namespace shell {
namespace {

// The text after the command word, with one separating space removed.
std::string RestOf(std::string_view line, std::string_view word) {
  size_t p = line.find(word);
  std::string_view rest = line.substr(p + word.size());
  if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.remove_prefix(1);
  return std::string(rest);
}

// The character a key types on a US keyboard, as a real key press delivers
// it between the key's down and up; 0 for keys that type nothing.
int16_t TypedCharacter(int64_t code, int64_t shift) {
  const bool shifted = (shift & platform::kShiftBit) != 0;
  if (int c = platform::ControlCharacter(static_cast<int>(code), static_cast<int16_t>(shift)); c != 0) {
    return static_cast<int16_t>(c);
  }
  if (shift & (platform::kCtrlBit | platform::kAltBit)) return 0;
  if (code >= 'A' && code <= 'Z') return static_cast<int16_t>(shifted ? code : code + 32);
  if (code >= '0' && code <= '9') return static_cast<int16_t>(shifted ? ")!@#$%^&*("[code - '0'] : code);
  if (code == 32) return 32;
  if (code >= 96 && code <= 105) return static_cast<int16_t>('0' + (code - 96));  // numpad digits
  struct Punct {
    int code;
    char plain, shifted;
  };
  static const Punct kPunct[] = {{186, ';', ':'}, {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},
                                 {190, '.', '>'}, {191, '/', '?'}, {192, '`', '~'}, {219, '[', '{'},
                                 {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'}, {106, '*', '*'},
                                 {107, '+', '+'}, {109, '-', '-'}, {110, '.', '.'}, {111, '/', '/'}};
  for (const Punct& p : kPunct) {
    if (p.code == code) return static_cast<int16_t>(static_cast<unsigned char>(shifted ? p.shifted : p.plain));
  }
  return 0;
}

// One script line split into its words; words[0] is the command.
struct Line {
  std::string_view text;
  std::vector<std::string_view> words;

  // The words after the command as integers when there are min to max of
  // them and each is a whole number.
  bool Ints(size_t min, size_t max, std::vector<int64_t>& out) const {
    const size_t n = words.size() - 1;
    if (n < min || n > max) return false;
    out.clear();
    for (size_t i = 1; i < words.size(); ++i) {
      int64_t v;
      if (!base::ParseInt(words[i], v)) return false;
      out.push_back(v);
    }
    return true;
  }
  // The text after the command word, with one separating blank removed.
  std::string Rest() const { return RestOf(text, words[0]); }
};

enum Result { kOk, kBadLine, kFailed, kEnded };

class Runner;

// One script command: its name, its arguments as "expected: NAME ARGS"
// shows them, what it does (the --help text), and its handler. A handler
// that returns kBadLine without a problem of its own gets the usage.
struct Command {
  const char* name;
  const char* args;
  const char* does;
  Result (Runner::*run)(const Line& line, std::string& problem);
};

class Runner {
 public:
  Runner(platform::HeadlessHost& host, std::ostream& out, std::ostream& err) : host_(host), out_(out), err_(err) {}

  static const Command kCommands[];

  int Run(const std::string& script) {
    game_ = NewGame(&host_.Get());
    Game& g = *game_;
    g.console.OnLogLine = [this](const std::string& line) { out_ << platform::Cp1252ToUtf8(line) << '\n'; };
    std::string why;
    if (!StartUp(g, &why)) {
      err_ << kFailureText << "\n(" << why << ")\n";
      Release(g);
      return 1;
    }

    std::vector<std::string> lines;
    {
      std::string line;
      std::istringstream in(script);
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
      }
    }
    int code = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
      std::string problem;
      Result r = Execute(lines[n], problem);
      if (r == kBadLine) {
        err_ << "script line " << (n + 1) << ": " << problem << ": " << lines[n] << "\n";
        code = 2;
        break;
      }
      if (r == kFailed) {
        err_ << kFailureText << "\n(" << g.shell.FrameError << ")\n";
        code = 1;
        break;
      }
      if (r == kEnded) break;
    }
    out_.flush();
    Release(g);
    return code;
  }

 private:
  // Runs one line through the command table.
  Result Execute(const std::string& raw, std::string& problem);

  Result Frames(int64_t n) {
    Game& g = *game_;
    for (int64_t i = 0; i < n; ++i) {
      if (!g.shell.brunning) return kEnded;
      host_.clock().Advance(host_.frame_ms());
      try {
        RunFrame(g);
      } catch (const std::exception& e) {
        g.shell.FrameError = e.what();
      }
      if (!g.shell.FrameError.empty()) return kFailed;
    }
    return g.shell.brunning ? kOk : kEnded;
  }

  void Push(platform::EventType type, int64_t code, int64_t shift = 0, double x = 0, double y = 0,
            int64_t button = 0) {
    platform::Event e;
    e.type = type;
    e.code = static_cast<int16_t>(code);
    e.shift = static_cast<int16_t>(shift);
    e.button = static_cast<int16_t>(button);
    e.x = static_cast<float>(x);
    e.y = static_cast<float>(y);
    host_.events().Push(e);
  }

  static bool KeyCode(int64_t c) { return c >= 0 && c <= 255; }

  // The handlers, in the order of the table.

  Result RunFrames(const Line& line, std::string&) {
    std::vector<int64_t> v;
    if (!line.Ints(1, 1, v) || v[0] < 0 || v[0] > 10000000) return kBadLine;
    return Frames(v[0]);
  }

  Result Key(const Line& line, platform::EventType type) {
    std::vector<int64_t> v;
    if (!line.Ints(1, 2, v) || !KeyCode(v[0])) return kBadLine;
    Push(type, v[0], v.size() > 1 ? v[1] : 0);
    return kOk;
  }
  Result KeyDown(const Line& line, std::string&) { return Key(line, platform::EventType::kKeyDown); }
  Result KeyUp(const Line& line, std::string&) { return Key(line, platform::EventType::kKeyUp); }

  Result Press(const Line& line, std::string&) {
    std::vector<int64_t> v;
    if (!line.Ints(1, 2, v) || !KeyCode(v[0])) return kBadLine;
    // A whole key press: down, the character the key types (as a keyboard
    // delivers it), one frame, up.
    const int64_t shift = v.size() > 1 ? v[1] : 0;
    Push(platform::EventType::kKeyDown, v[0], shift);
    if (int16_t c = TypedCharacter(v[0], shift); c != 0) Push(platform::EventType::kKeyPress, c);
    const Result r = Frames(1);
    if (r != kOk) return r;
    Push(platform::EventType::kKeyUp, v[0], shift);
    return kOk;
  }

  Result Char(const Line& line, std::string&) {
    std::vector<int64_t> v;
    if (!line.Ints(1, 1, v) || !KeyCode(v[0])) return kBadLine;
    Push(platform::EventType::kKeyPress, v[0]);
    return kOk;
  }

  Result Type(const Line& line, std::string&) {
    for (unsigned char c : platform::Utf8ToCp1252(line.Rest())) Push(platform::EventType::kKeyPress, c);
    return kOk;
  }

  Result MouseDown(const Line& line, std::string&) {
    std::vector<int64_t> v;
    if (!line.Ints(3, 4, v)) return kBadLine;
    Push(platform::EventType::kMouseDown, 0, v.size() > 3 ? v[3] : 0, v[0], v[1], v[2]);
    return kOk;
  }

  Result MouseMove(const Line& line, std::string&) {
    std::vector<int64_t> v;
    if (!line.Ints(2, 4, v)) return kBadLine;
    Push(platform::EventType::kMouseMove, 0, v.size() > 3 ? v[3] : 0, v[0], v[1], v.size() > 2 ? v[2] : 0);
    return kOk;
  }

  Result MouseUp(const Line& line, std::string&) {
    std::vector<int64_t> v;
    if (!line.Ints(3, 3, v)) return kBadLine;
    Push(platform::EventType::kMouseUp, 0, 0, v[0], v[1], v[2]);
    return kOk;
  }

  Result DblClick(const Line& line, std::string&) {
    if (line.words.size() != 1) return kBadLine;
    Push(platform::EventType::kDblClick, 0);
    return kOk;
  }

  Result Console(const Line& line, std::string&) {
    Game& g = *game_;
    console::EnterLine(g, platform::Utf8ToCp1252(line.Rest()));
    return g.shell.brunning ? kOk : kEnded;
  }

  Result Dudes(const Line& line, std::string&) {
    if (line.words.size() != 1) return kBadLine;
    Game& g = *game_;
    for (int i = 0; i <= g.dudes.nBaddies && i < actors::kMaxDudes; ++i) {
      const actors::DudeInfo& d = g.dudes.Dude[i];
      out_ << "dude " << i << " kind " << d.Kind << ' ' << d.X << ' ' << d.Y << ' ' << base::FormatDouble(d.FineX)
           << ' ' << base::FormatDouble(d.FineY) << ' ' << base::FormatDouble(d.Speed) << ' '
           << base::FormatDouble(d.Fall) << '\n';
    }
    return kOk;
  }

  Result Pixel(const Line& line, std::string& problem) {
    // The 5-6-5 value of one back-buffer pixel, as the game drew it.
    std::vector<int64_t> v;
    if (!line.Ints(2, 2, v)) return kBadLine;
    const platform::Surface& back = game_->display().Back();
    if (v[0] < 0 || v[1] < 0 || v[0] >= back.Width() || v[1] >= back.Height()) {
      problem = "pixel outside the screen";
      return kBadLine;
    }
    out_ << "pixel " << v[0] << ' ' << v[1] << ' '
         << back.Pixel(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1])) << '\n';
    return kOk;
  }

  Result Shot(const Line& line, std::string& problem) {
    const std::string file(base::TrimSpaces(line.Rest()));
    if (file.empty()) return kBadLine;
    std::string bytes, why;
    if (!platform::EncodeBmp24(game_->display().Back(), bytes) || !platform::WriteHostFile(file, bytes, &why)) {
      problem = "cannot write the screenshot " + why;
      return kBadLine;
    }
    return kOk;
  }

  Result DisplayLostOrBack(const Line& line, std::string&) {
    // Not a player action: lets scripts take the display away and give it back.
    if (line.words.size() != 2 || (line.words[1] != "lost" && line.words[1] != "back")) return kBadLine;
    host_.SetDisplayLost(line.words[1] == "lost");
    return kOk;
  }

  platform::HeadlessHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<Game> game_;
};

// Every script command, one line each. The dispatch and the --help text
// read this table; the README's list of script lines follows it.
const Command Runner::kCommands[] = {
    {"frames", "N", "run N frames", &Runner::RunFrames},
    {"keydown", "CODE [SHIFT]", "a key goes down", &Runner::KeyDown},
    {"keyup", "CODE [SHIFT]", "a key goes up", &Runner::KeyUp},
    {"press", "CODE [SHIFT]", "a whole key press: down, the character it types, one frame, up", &Runner::Press},
    {"char", "CODE", "a typed character", &Runner::Char},
    {"type", "TEXT", "typed characters", &Runner::Type},
    {"mousedown", "X Y BUTTON [SHIFT]", "a mouse button goes down", &Runner::MouseDown},
    {"mousemove", "X Y [BUTTON] [SHIFT]", "the mouse moves", &Runner::MouseMove},
    {"mouseup", "X Y BUTTON", "a mouse button goes up", &Runner::MouseUp},
    {"dblclick", "", "a double click", &Runner::DblClick},
    {"console", "TEXT", "run TEXT as a typed console line", &Runner::Console},
    {"dudes", "", "print 'dude I kind K X Y FineX FineY Speed Fall' per dude", &Runner::Dudes},
    {"pixel", "X Y", "print the 16-bit (5-6-5) value of a screen pixel", &Runner::Pixel},
    {"shot", "FILE", "write the screen as a BMP", &Runner::Shot},
    {"display", "lost|back", "take the display away, give it back", &Runner::DisplayLostOrBack},
};

// "NAME ARGS", as the help and a malformed line show a command.
std::string Usage(const Command& c) { return std::string(c.name) + (*c.args ? " " : "") + c.args; }

Result Runner::Execute(const std::string& raw, std::string& problem) {
  const Line line{raw, base::Words(raw)};
  if (line.words.empty() || line.words[0][0] == '#') return kOk;
  for (const Command& c : kCommands) {
    if (line.words[0] != c.name) continue;
    const Result r = (this->*c.run)(line, problem);
    if (r == kBadLine && problem.empty()) problem = "expected: " + Usage(c);
    return r;
  }
  problem = "unknown command";
  return kBadLine;
}

}  // namespace

int RunScript(platform::HeadlessHost& host, const std::string& script, std::ostream& out, std::ostream& err) {
  Runner r(host, out, err);
  return r.Run(script);
}

void WriteScriptHelp(std::ostream& out) {
  auto row = [&out](std::string usage, const char* does) {
    if (usage.size() < 30) usage.resize(30, ' ');
    out << "  " << usage << ' ' << does << '\n';
  };
  for (const Command& c : Runner::kCommands) row(Usage(c), c.does);
  row("# ...", "a comment");
  out << "CODE is a Windows key code, SHIFT a mask (1 Shift, 2 Ctrl, 4 Alt); X and Y\n"
         "are screen pixels, BUTTON 1 left, 2 right. A malformed line stops the run\n"
         "with exit code 2.\n";
}

}  // namespace shell
