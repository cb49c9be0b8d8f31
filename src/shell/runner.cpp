#include "shell/runner.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <vector>

#include "actors/dude_kinds.h"
#include "base/format.h"
#include "base/text.h"
#include "console/console.h"
#include "game/game.h"
#include "console/console_state.h"
#include "shell/shell_state.h"
#include "platform/bmp.h"
#include "platform/host_io.h"
#include "platform/keymap.h"
#include "platform/process_memory.h"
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

// The lines of a script, one at a time and not copied: a soak's script has
// hundreds of thousands. A line ends at a line break (a carriage return
// before it is dropped); the text after the last one is a line when there is
// any.
class ScriptLines {
 public:
  explicit ScriptLines(std::string_view script) : text_(script) {}
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const size_t nl = text_.find('\n', pos_);
    const size_t end = nl == std::string_view::npos ? text_.size() : nl;
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = nl == std::string_view::npos ? text_.size() : nl + 1;
    ++number_;
    return true;
  }
  // The number of the line Next gave last, from 1.
  size_t number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t number_ = 0;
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
  // A line a replay (--replay) takes: what a recording is made of (what the
  // player did, and the frames) and lines that only print. Lines that write
  // files or run console lines directly are not, so a recording from
  // someone else can only play the game.
  bool replayable = false;
};

class Runner {
 public:
  Runner(platform::HeadlessHost& host, std::ostream& out, std::ostream& err, bool replay_only)
      : host_(host), out_(out), err_(err), replay_only_(replay_only) {}

  static const Command kCommands[];
  static const Command* Find(std::string_view name);

  // Plays a script on a new game, started here and released at the end.
  int Run(const std::string& script) {
    ScriptLines first(script);
    if (!Check(script, first)) return 2;
    owned_ = NewGame(&host_.Get());
    game_ = owned_.get();
    Game& g = *game_;
    g.console.OnLogLine = [this](const std::string& line) { out_ << platform::Cp1252ToUtf8(line) << '\n'; };
    std::string why;
    if (!StartUp(g, &why)) {
      err_ << StartFailure(why) << "\n";
      Release(g);
      return 1;
    }
    const int code = Play(first);
    Release(g);
    return code;
  }

  // Plays a script on a game that is already running, and leaves it so.
  int RunOn(Game& g, const std::string& script, int64_t max_frames) {
    ScriptLines first(script);
    if (!Check(script, first)) return 2;
    game_ = &g;
    max_frames_ = max_frames;
    return Play(first);
  }

 private:
  // What is checked before the game plays: a replay's lines, whole, and the
  // seed lines before every other command, which seed the generator before
  // the game starts (start-up may already draw from it). first is left at
  // the line after them. False (with the message written) for a script
  // refused.
  bool Check(const std::string& script, ScriptLines& first) {
    std::string_view text;
    if (replay_only_) {
      for (ScriptLines all(script); all.Next(text);) {
        const std::vector<std::string_view> words = base::Words(text);
        if (words.empty() || words[0][0] == '#') continue;
        const Command* c = Find(words[0]);
        if (!c || !c->replayable) {
          err_ << "script line " << all.number() << ": " << (c ? "not a line a replay takes" : "unknown command")
               << ": " << text << "\n";
          return false;
        }
      }
    }
    for (ScriptLines next = first; next.Next(text); first = next) {
      const Line line{text, base::Words(text)};
      if (line.words.empty() || line.words[0][0] == '#') continue;
      if (line.words[0] != "seed") break;
      std::vector<int64_t> v;
      if (!line.Ints(1, 1, v)) {
        err_ << "script line " << next.number() << ": expected: seed N: " << text << "\n";
        return false;
      }
      host_.Get().random->Seed(static_cast<uint64_t>(v[0]));
    }
    return true;
  }

  // Plays the lines from where lines stands; the exit code.
  int Play(ScriptLines lines) {
    Game& g = *game_;
    int code = 0;
    for (std::string_view text; lines.Next(text);) {
      std::string problem;
      Result r = Execute(text, problem);
      if (r == kBadLine) {
        err_ << "script line " << lines.number() << ": " << problem << ": " << text << "\n";
        code = 2;
        break;
      }
      if (r == kFailed) {
        err_ << FrameFailure(g.shell.FrameError) << "\n";
        code = 1;
        break;
      }
      if (r == kEnded) break;
    }
    out_.flush();
    return code;
  }

  // Runs one line through the command table.
  Result Execute(std::string_view raw, std::string& problem);

  // Runs n frames, the clock moving by step_ms before each (the host's
  // frame_ms when negative).
  Result Frames(int64_t n, int64_t step_ms = -1) {
    Game& g = *game_;
    for (int64_t i = 0; i < n; ++i) {
      if (!g.shell.brunning || (max_frames_ >= 0 && frames_run_ >= max_frames_)) return kEnded;
      host_.clock().Advance(step_ms < 0 ? host_.frame_ms() : step_ms);
      const auto before = std::chrono::steady_clock::now();
      try {
        RunFrame(g);
      } catch (const std::exception& e) {
        g.shell.FrameError = e.what();
      }
      // The whole frame, its events included (there is no display to wait for).
      const int64_t us =
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before).count();
      if (us > whole_us_) {
        whole_us_ = us;
        whole_at_ = frames_run_;
      }
      if (g.shell.LastUpdateDrawUs > slowest_us_) {
        slowest_us_ = g.shell.LastUpdateDrawUs;
        slowest_at_ = frames_run_;
      }
      if (!g.shell.FrameError.empty()) return kFailed;
      ++frames_run_;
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
  // The longest clock step of one frame line (over eleven days).
  static constexpr int64_t kMaxStepMs = 1000000000;

  // The handlers, in the order of the table.

  Result RunFrames(const Line& line, std::string&) {
    std::vector<int64_t> v;
    if (!line.Ints(1, 1, v) || v[0] < 0 || v[0] > 10000000) return kBadLine;
    return Frames(v[0]);
  }

  Result OneFrame(const Line& line, std::string&) {
    std::vector<int64_t> v;
    if (!line.Ints(1, 1, v) || v[0] < 0 || v[0] > kMaxStepMs) return kBadLine;
    return Frames(1, v[0]);
  }

  Result Seed(const Line&, std::string& problem) {
    // The leading seed lines were read before the game started.
    problem = "a seed line comes before every other line";
    return kBadLine;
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
    const int c = platform::TypedCharacter(static_cast<int>(v[0]), static_cast<int16_t>(shift & 0x7FFF));
    if (c != 0) Push(platform::EventType::kKeyPress, c);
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
    if (!line.Ints(3, 4, v)) return kBadLine;
    Push(platform::EventType::kMouseUp, 0, v.size() > 3 ? v[3] : 0, v[0], v[1], v[2]);
    return kOk;
  }

  Result DblClick(const Line& line, std::string&) {
    if (line.words.size() != 1) return kBadLine;
    Push(platform::EventType::kDblClick, 0);
    return kOk;
  }

  Result Quit(const Line& line, std::string&) {
    if (line.words.size() != 1) return kBadLine;
    Push(platform::EventType::kQuit, 0);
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

  Result State(const Line& line, std::string&) {
    if (line.words.size() != 1) return kBadLine;
    const Game& g = *game_;
    const actors::DudeInfo& p = g.dudes.Dude[0];
    out_ << "state map " << (g.map.MapName.empty() ? "-" : g.map.MapName) << " lives " << g.session.nLives
         << " coins " << g.session.nCoins << " form " << PlayerForm(p.Kind) << " kind " << p.Kind << " at " << p.X
         << ' ' << p.Y << ' ' << base::FormatDouble(p.FineX) << ' ' << base::FormatDouble(p.FineY) << ' '
         << (p.Kind == actors::kDeadPlayer ? "dead" : "alive") << '\n';
    return kOk;
  }

  Result MusicLine(const Line& line, std::string&) {
    if (line.words.size() != 1) return kBadLine;
    Game& g = *game_;
    platform::Music& m = *g.platform->music;
    out_ << "music " << (g.audio.MusicFile.empty() ? "-" : g.audio.MusicFile) << ' '
         << (m.IsPlaying() ? "playing" : "stopped") << " at " << m.Position() << " loops " << m.Loops() << '\n';
    return kOk;
  }

  // The player's size and power in one word.
  static const char* PlayerForm(int16_t kind) {
    switch (kind) {
      case actors::kSmallPlayer: return "small";
      case actors::kBigPlayer: return "big";
      case actors::kBatPlayer: return "bat";
      case actors::kMalletPlayer: return "mallet";
      case actors::kDeadPlayer: return "dead";
      default: return "other";
    }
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

  Result Pad(const Line& line, std::string&) {
    // The names of the pad's controls, in platform::PadControl order.
    static constexpr std::string_view kPadNames[] = {"left", "right", "up", "down", "jump", "hold", "attack", "start"};
    static_assert(std::size(kPadNames) == platform::kPadControls);
    if (line.words.size() != 3 || (line.words[2] != "down" && line.words[2] != "up")) return kBadLine;
    for (size_t c = 0; c < std::size(kPadNames); ++c) {
      if (line.words[1] != kPadNames[c]) continue;
      Push(line.words[2] == "down" ? platform::EventType::kPadDown : platform::EventType::kPadUp,
           static_cast<int64_t>(c));
      return kOk;
    }
    return kBadLine;
  }

  Result Memory(const Line& line, std::string& problem) {
    if (line.words.size() != 1) return kBadLine;
    platform::ProcessMemory m;
    if (!platform::ReadProcessMemory(m)) {
      problem = "this system does not tell the process's memory";
      return kBadLine;
    }
    out_ << "memory frame " << frames_run_ << " rss " << m.resident_kb << " peak " << m.peak_kb << " slowest "
         << slowest_us_ << " at " << slowest_at_ << " whole " << whole_us_ << " at " << whole_at_ << '\n';
    slowest_us_ = whole_us_ = 0;
    slowest_at_ = whole_at_ = frames_run_;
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
  const bool replay_only_;
  std::unique_ptr<Game> owned_;  // the game Run starts
  Game* game_ = nullptr;          // the game played
  int64_t frames_run_ = 0;        // frames run so far, for the memory line
  int64_t max_frames_ = -1;       // RunOn's bound on the frames; none when negative
  // Since the last memory line, in microseconds: the longest update and
  // drawing of a frame, and the longest whole frame (its events included),
  // each with its number (frames_run_ before it).
  int64_t slowest_us_ = 0, slowest_at_ = 0;
  int64_t whole_us_ = 0, whole_at_ = 0;
};

// Every script command, one line each. The dispatch and the --help text
// read this table; the README's list of script lines follows it.
const Command Runner::kCommands[] = {
    {"seed", "N", "seed the random generator (only before every other line)", &Runner::Seed, true},
    {"frames", "N", "run N frames", &Runner::RunFrames, true},
    {"frame", "MS", "run one frame, the clock moving MS milliseconds before it", &Runner::OneFrame, true},
    {"keydown", "CODE [SHIFT]", "a key goes down", &Runner::KeyDown, true},
    {"keyup", "CODE [SHIFT]", "a key goes up", &Runner::KeyUp, true},
    {"press", "CODE [SHIFT]", "a whole key press: down, the character it types, one frame, up", &Runner::Press, true},
    {"char", "CODE", "a typed character", &Runner::Char, true},
    {"type", "TEXT", "typed characters", &Runner::Type, true},
    {"mousedown", "X Y BUTTON [SHIFT]", "a mouse button goes down", &Runner::MouseDown, true},
    {"mousemove", "X Y [BUTTON] [SHIFT]", "the mouse moves", &Runner::MouseMove, true},
    {"mouseup", "X Y BUTTON [SHIFT]", "a mouse button goes up", &Runner::MouseUp, true},
    {"dblclick", "", "a double click", &Runner::DblClick, true},
    {"quit", "", "the window is closed", &Runner::Quit, true},
    {"console", "TEXT", "run TEXT as a typed console line", &Runner::Console},
    {"dudes", "", "print 'dude I kind K X Y FineX FineY Speed Fall' per dude", &Runner::Dudes, true},
    {"state", "", "print 'state map NAME lives N coins N form FORM kind K at X Y FineX FineY alive|dead'",
     &Runner::State, true},
    {"music", "",
     "print 'music FILE playing|stopped at TICK loops N': the piece loaded last, whether it plays, where it is (in "
     "MIDI ticks) and how many times it has gone round from its end since it was last played",
     &Runner::MusicLine, true},
    {"pixel", "X Y", "print the 16-bit (5-6-5) value of a screen pixel", &Runner::Pixel, true},
    {"shot", "FILE", "write the screen as a BMP", &Runner::Shot},
    {"memory", "",
     "print 'memory frame N rss KB peak KB slowest US at F whole US at F': frames run so far, the resident and "
     "peak memory, the longest update and drawing of a frame and the longest whole frame since the last memory "
     "line, with their numbers",
     &Runner::Memory, true},
    {"display", "lost|back", "take the display away, give it back", &Runner::DisplayLostOrBack, true},
    {"pad", "left|right|up|down|jump|hold|attack|start down|up", "a game pad control goes down or up", &Runner::Pad, true},
};

// "NAME ARGS", as the help and a malformed line show a command.
std::string Usage(const Command& c) { return std::string(c.name) + (*c.args ? " " : "") + c.args; }

const Command* Runner::Find(std::string_view name) {
  for (const Command& c : kCommands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

Result Runner::Execute(std::string_view raw, std::string& problem) {
  const Line line{raw, base::Words(raw)};
  if (line.words.empty() || line.words[0][0] == '#') return kOk;
  const Command* c = Find(line.words[0]);
  if (!c) {
    problem = "unknown command";
    return kBadLine;
  }
  const Result r = (this->*c->run)(line, problem);
  if (r == kBadLine && problem.empty()) problem = "expected: " + Usage(*c);
  return r;
}

}  // namespace

int RunScript(platform::HeadlessHost& host, const std::string& script, std::ostream& out, std::ostream& err,
              bool replay_only) {
  Runner r(host, out, err, replay_only);
  return r.Run(script);
}

int RunScriptOn(platform::HeadlessHost& host, Game& g, const std::string& script, std::ostream& out,
                std::ostream& err, bool replay_only, int64_t max_frames) {
  Runner r(host, out, err, replay_only);
  return r.RunOn(g, script, max_frames);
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
