#include "shell/runner.h"

#include <charconv>
#include <ostream>
#include <sstream>
#include <vector>

#include "console/console.h"
#include "platform/host_io.h"
#include "platform/keymap.h"
#include "platform/text_encoding.h"
#include "shell/format.h"
#include "shell/game.h"
#include "shell/shell.h"

namespace shell {
namespace {

bool ParseInt(std::string_view s, int64_t& out) {
  s = TrimSpaces(s);
  if (s.empty()) return false;
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> w;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) w.push_back(s.substr(i, j - i));
    i = j;
  }
  return w;
}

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

class Runner {
 public:
  Runner(platform::HeadlessHost& host, std::ostream& out, std::ostream& err) : host_(host), out_(out), err_(err) {}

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
      int r = Execute(lines[n], problem);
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
  enum { kOk, kBadLine, kFailed, kEnded };

  int Frames(int64_t n) {
    Game& g = *game_;
    for (int64_t i = 0; i < n; ++i) {
      if (!g.shell.brunning) return kEnded;
      host_.clock().Advance(frame_ms());
      try {
        RunFrame(g);
      } catch (const std::exception& e) {
        g.shell.FrameError = e.what();
      }
      if (!g.shell.FrameError.empty()) return kFailed;
    }
    return g.shell.brunning ? kOk : kEnded;
  }

  int frame_ms() const { return frame_ms_; }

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

  // Parses words[first..] as integers into out; false when one is not.
  static bool Ints(const std::vector<std::string_view>& words, size_t first, size_t min, size_t max,
                   std::vector<int64_t>& out) {
    size_t n = words.size() - first;
    if (n < min || n > max) return false;
    out.clear();
    for (size_t i = first; i < words.size(); ++i) {
      int64_t v;
      if (!ParseInt(words[i], v)) return false;
      out.push_back(v);
    }
    return true;
  }

  int Execute(const std::string& raw, std::string& problem) {
    Game& g = *game_;
    std::string_view line = raw;
    std::vector<std::string_view> w = Words(line);
    if (w.empty() || w[0][0] == '#') return kOk;
    std::string_view cmd = w[0];
    std::vector<int64_t> v;
    auto bad = [&](const char* why) {
      problem = why;
      return kBadLine;
    };
    auto key_ok = [](int64_t c) { return c >= 0 && c <= 255; };

    if (cmd == "frames") {
      if (!Ints(w, 1, 1, 1, v) || v[0] < 0 || v[0] > 10000000) return bad("expected: frames N");
      return Frames(v[0]);
    }
    if (cmd == "keydown" || cmd == "keyup") {
      if (!Ints(w, 1, 1, 2, v) || !key_ok(v[0])) return bad("expected: keydown|keyup CODE [SHIFT]");
      Push(cmd == "keydown" ? platform::EventType::kKeyDown : platform::EventType::kKeyUp, v[0],
           v.size() > 1 ? v[1] : 0);
      return kOk;
    }
    if (cmd == "press") {
      if (!Ints(w, 1, 1, 2, v) || !key_ok(v[0])) return bad("expected: press CODE [SHIFT]");
      // A whole key press: down, the character the key types (as a keyboard
      // delivers it), one frame, up.
      int64_t shift = v.size() > 1 ? v[1] : 0;
      Push(platform::EventType::kKeyDown, v[0], shift);
      if (int16_t c = TypedCharacter(v[0], shift); c != 0) Push(platform::EventType::kKeyPress, c);
      int r = Frames(1);
      if (r != kOk) return r;
      Push(platform::EventType::kKeyUp, v[0], shift);
      return kOk;
    }
    if (cmd == "char") {
      if (!Ints(w, 1, 1, 1, v) || !key_ok(v[0])) return bad("expected: char CODE");
      Push(platform::EventType::kKeyPress, v[0]);
      return kOk;
    }
    if (cmd == "type") {
      std::string text = platform::Utf8ToCp1252(RestOf(line, cmd));
      for (unsigned char c : text) Push(platform::EventType::kKeyPress, c);
      return kOk;
    }
    if (cmd == "mousedown") {
      if (!Ints(w, 1, 3, 4, v)) return bad("expected: mousedown X Y BUTTON [SHIFT]");
      Push(platform::EventType::kMouseDown, 0, v.size() > 3 ? v[3] : 0, v[0], v[1], v[2]);
      return kOk;
    }
    if (cmd == "mousemove") {
      if (!Ints(w, 1, 2, 4, v)) return bad("expected: mousemove X Y [BUTTON] [SHIFT]");
      Push(platform::EventType::kMouseMove, 0, v.size() > 3 ? v[3] : 0, v[0], v[1], v.size() > 2 ? v[2] : 0);
      return kOk;
    }
    if (cmd == "mouseup") {
      if (!Ints(w, 1, 3, 3, v)) return bad("expected: mouseup X Y BUTTON");
      Push(platform::EventType::kMouseUp, 0, 0, v[0], v[1], v[2]);
      return kOk;
    }
    if (cmd == "dblclick") {
      if (w.size() != 1) return bad("expected: dblclick");
      Push(platform::EventType::kDblClick, 0);
      return kOk;
    }
    if (cmd == "console") {
      std::string text = platform::Utf8ToCp1252(RestOf(line, cmd));
      console::EnterLine(g, text);
      return g.shell.brunning ? kOk : kEnded;
    }
    if (cmd == "dudes") {
      if (w.size() != 1) return bad("expected: dudes");
      for (int i = 0; i <= g.dudes.nBaddies && i < actors::kMaxDudes; ++i) {
        const actors::DudeInfo& d = g.dudes.Dude[i];
        out_ << "dude " << i << " kind " << d.Kind << ' ' << d.X << ' ' << d.Y << ' ' << FormatDouble(d.FineX) << ' '
             << FormatDouble(d.FineY) << ' ' << FormatDouble(d.Speed) << ' ' << FormatDouble(d.Fall) << '\n';
      }
      return kOk;
    }
    if (cmd == "shot") {
      std::string file = RestOf(line, cmd);
      if (TrimSpaces(file).empty()) return bad("expected: shot FILE");
      std::string bytes;
      std::string why;
      if (!platform::EncodeBmp24(g.display().Back(), bytes) ||
          !platform::WriteHostFile(std::string(TrimSpaces(file)), bytes, &why)) {
        problem = "cannot write the screenshot " + why;
        return kBadLine;
      }
      return kOk;
    }
    if (cmd == "pixel") {
      // The 5-6-5 value of one back-buffer pixel, as the game drew it.
      if (!Ints(w, 1, 2, 2, v)) return bad("expected: pixel X Y");
      const platform::Surface& back = g.display().Back();
      if (v[0] < 0 || v[1] < 0 || v[0] >= back.Width() || v[1] >= back.Height()) return bad("pixel outside the screen");
      out_ << "pixel " << v[0] << ' ' << v[1] << ' ' << back.Pixel(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]))
           << '\n';
      return kOk;
    }
    if (cmd == "display") {
      // Not a player action: lets scripts take the display away and give it back.
      if (w.size() == 2 && w[1] == "lost") {
        host_.SetDisplayLost(true);
        return kOk;
      }
      if (w.size() == 2 && w[1] == "back") {
        host_.SetDisplayLost(false);
        return kOk;
      }
      return bad("expected: display lost|back");
    }
    return bad("unknown command");
  }

  platform::HeadlessHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<Game> game_;
  int frame_ms_ = 16;

 public:
  void set_frame_ms(int ms) { frame_ms_ = ms; }
};

}  // namespace

int RunScript(platform::HeadlessHost& host, const std::string& script, std::ostream& out, std::ostream& err) {
  Runner r(host, out, err);
  r.set_frame_ms(host.frame_ms());
  return r.Run(script);
}

}  // namespace shell
