// The settings file and the console memory file.
//
// settings, one choice per line ('#' starts a comment, blank lines are
// skipped):
//   sound on|off
//   music on|off
//   fullscreen on|off
//   scaling smooth|sharp
//   key NAME CODE     a key binding by its console name and key code
// history: the remembered console lines, most recent first, one per line.
#include "shell/settings.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "base/text.h"
#include "console/console.h"
#include "console/variables.h"
#include "game/game.h"
#include "input/input_state.h"
#include "console/console_state.h"
#include "shell/shell_state.h"
#include "input/binding_list.h"
#include "platform/host_io.h"
#include "platform/text_encoding.h"

namespace shell {
namespace {

constexpr const char* kSettingsName = "settings";
constexpr const char* kMemoryName = "history";
// Both files are small; anything bigger is not one of them.
constexpr int64_t kMaxFileBytes = 64 * 1024;
// A remembered line longer than this is not kept across runs.
constexpr size_t kMaxKeptLine = 1024;

constexpr const char* kBindingNames[] = {
#define QVK_BINDING_NAME(name, key, row, label) #name,
    QVK_KEY_BINDINGS(QVK_BINDING_NAME)
#undef QVK_BINDING_NAME
};

void Say(Game& g, const std::string& text) { console::Hist(g, text, false); }

// The file layer's name for a host path: the game names files in 8-bit text
// with backslashes. "" when the host path has no such name (characters
// outside the game's character set, or a backslash of its own).
std::string GamePath(const std::string& host) {
  if (host.empty() || host[0] != '/' || host.find('\\') != std::string::npos) return "";
  const std::string text = platform::Utf8ToCp1252(host);
  if (platform::Cp1252ToUtf8(text) != host) return "";
  std::string game = text;
  for (char& c : game)
    if (c == '/') c = '\\';
  return game;
}

// Text files of these folders hold printable characters, tabs and line ends.
bool LooksBinary(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c < 32 && c != '\t' && c != '\r' && c != '\n') return true;
  return false;
}

std::string IgnoredLine(const std::string& path, const std::string& why) {
  return "Ignored " + path + " (" + why + "); it is left as it is and not written this run.";
}

// Reads one kept file. False when there is nothing to use; a file that
// exists but cannot be used gets one console line and *keep is cleared, so
// that it is left alone.
bool ReadKept(Game& g, const std::string& folder, const char* name, std::string& text, bool* keep) {
  *keep = false;
  if (folder.empty()) return false;
  const std::string host = folder + "/" + name;
  const std::string path = GamePath(host);
  if (path.empty()) {
    Say(g, "The " + std::string(name) + " file is not kept: the folder '" + platform::Utf8ToCp1252(folder) +
               "' has a name the game cannot use.");
    return false;
  }
  platform::Files& files = g.files();
  if (!files.FileExists(path) && !files.FolderExists(path)) {
    *keep = true;
    return false;
  }
  std::string why;
  if (files.FolderExists(path)) {
    why = "it is a folder";
  } else if (files.FileSize(path) > kMaxFileBytes) {
    why = "it is larger than " + std::to_string(kMaxFileBytes / 1024) + " KB";
  } else if (!files.ReadAll(path, text, &why, kMaxFileBytes)) {
    // why says it
  } else if (LooksBinary(text)) {
    why = "it is not a text file";
  } else {
    *keep = true;
    return true;
  }
  Say(g, IgnoredLine(path, why));
  return false;
}

// Writes one kept file when its text changed since it was last read or
// written. A failure is said once, and the file is not tried again this run.
void WriteKept(Game& g, const std::string& folder, const char* name, const std::string& text, std::string& saved,
               bool& keep) {
  if (!keep || text == saved) return;
  std::string why;
  const std::string path = GamePath(folder + "/" + name);
  if (platform::MakeHostFolders(folder, &why) && g.files().WriteAll(path, text, &why)) {
    saved = text;
    return;
  }
  keep = false;
  Say(g, "Cannot keep the " + std::string(name) + " file: " + why);
}

bool OnOff(std::string_view word, bool& out) {
  if (base::EqualsIgnoreCase(word, "on")) {
    out = true;
  } else if (base::EqualsIgnoreCase(word, "off")) {
    out = false;
  } else {
    return false;
  }
  return true;
}

const char* OnOffWord(bool on) { return on ? "on" : "off"; }

// Applies one line; false when it is malformed.
bool ApplyLine(Game& g, std::string_view line) {
  const std::vector<std::string_view> words = base::Words(line);
  if (words.empty() || words[0][0] == '#') return true;
  const std::string_view what = words[0];
  if (words.size() == 2 && what == "sound") return OnOff(words[1], g.audio.SoundON);
  if (words.size() == 2 && what == "music") return OnOff(words[1], g.audio.MusicON);
  if (words.size() == 2 && what == "fullscreen") return OnOff(words[1], g.gfx.FullScreen);
  if (words.size() == 2 && what == "scaling") {
    if (words[1] != "smooth" && words[1] != "sharp") return false;
    g.gfx.SharpPixels = words[1] == "sharp";
    return true;
  }
  if (words.size() == 3 && what == "key") {
    // Only bindings, and only what the console would let the player assign,
    // but never -1, the mark of a binding waiting for its key: a key code,
    // or 0 for none.
    for (const char* name : kBindingNames) {
      if (words[1] != name) continue;
      const console::Variable* v = console::FindVariable(name);
      int64_t code = 0;
      return v && base::ParseInt(words[2], code) && code >= 0 && console::AssignVariable(g, *v, words[2]);
    }
  }
  return false;
}

}  // namespace

bool ReadKeptFile(Game& g, const std::string& folder, const char* name, std::string& text, bool* keep) {
  return ReadKept(g, folder, name, text, keep);
}

void WriteKeptFile(Game& g, const std::string& folder, const char* name, const std::string& text, std::string& saved,
                   bool& keep) {
  WriteKept(g, folder, name, text, saved, keep);
}

void IgnoreKeptFile(Game& g, const std::string& folder, const char* name, const std::string& why, bool* keep) {
  *keep = false;
  Say(g, IgnoredLine(GamePath(folder + "/" + name), why));
}

std::string SettingsText(const Game& g) {
  std::string s = "# QVK settings, written by the game whenever they change.\n";
  s += std::string("sound ") + OnOffWord(g.audio.SoundON) + "\n";
  s += std::string("music ") + OnOffWord(g.audio.MusicON) + "\n";
  s += std::string("fullscreen ") + OnOffWord(g.gfx.FullScreen) + "\n";
  s += std::string("scaling ") + (g.gfx.SharpPixels ? "sharp" : "smooth") + "\n";
  const int16_t keys[] = {
#define QVK_BINDING_KEY(name, key, row, label) g.input.name,
      QVK_KEY_BINDINGS(QVK_BINDING_KEY)
#undef QVK_BINDING_KEY
  };
  for (size_t i = 0; i < std::size(keys); ++i) {
    // A binding waiting for its key (-1) is kept as it was before.
    if (keys[i] >= 0) s += std::string("key ") + kBindingNames[i] + " " + std::to_string(keys[i]) + "\n";
  }
  return s;
}

int ApplySettingsText(Game& g, std::string_view text) {
  int skipped = 0;
  const std::vector<std::string> lines = platform::Files::SplitLines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    if (ApplyLine(g, lines[n])) continue;
    ++skipped;
    // The line as it was, shortened so that one bad line is one log line.
    std::string shown = lines[n].substr(0, 60);
    if (lines[n].size() > 60) shown += "...";
    Say(g, "Settings line " + std::to_string(n + 1) + " skipped: " + shown);
  }
  return skipped;
}

void LoadKeptState(Game& g) {
  ShellState& s = g.shell;
  const platform::Platform& p = *g.platform;
  std::string text;
  const bool have_settings = ReadKept(g, p.config_folder, kSettingsName, text, &s.SettingsKept);
  if (have_settings) ApplySettingsText(g, text);
  // Written only when something changes: the defaults are not written, and
  // a file as the player wrote it (comments, a skipped line) stays until then.
  s.SavedSettings = SettingsText(g);
  g.gfx.WindowForced = p.window_forced;

  text.clear();
  if (ReadKept(g, p.state_folder, kMemoryName, text, &s.MemoryKept)) {
    auto& memory = g.console.ConsoleMemory;
    size_t i = 0;
    for (const std::string& line : platform::Files::SplitLines(text)) {
      if (i >= memory.size()) break;
      if (!line.empty() && line.size() <= kMaxKeptLine) memory[i++] = line;
    }
  }
  s.SavedMemory = text;
}

void SaveKeptState(Game& g) {
  ShellState& s = g.shell;
  const platform::Platform& p = *g.platform;
  // Called after every frame: nothing is built unless a kept value changed.
  const int16_t values[] = {
      g.audio.SoundON, g.audio.MusicON, g.gfx.FullScreen, g.gfx.SharpPixels,
#define QVK_BINDING_KEY(name, key, row, label) g.input.name,
      QVK_KEY_BINDINGS(QVK_BINDING_KEY)
#undef QVK_BINDING_KEY
  };
  const bool settings_same = std::equal(std::begin(values), std::end(values), s.SeenSettingValues.begin(),
                                        s.SeenSettingValues.end());
  static_assert(std::tuple_size_v<std::remove_reference_t<decltype(g.console.ConsoleMemory)>> ==
                std::tuple_size_v<decltype(s.SeenMemory)>);
  const bool memory_same = g.console.ConsoleMemory == s.SeenMemory;
  if (settings_same && memory_same) return;
  if (!settings_same) s.SeenSettingValues.assign(std::begin(values), std::end(values));
  if (!memory_same) s.SeenMemory = g.console.ConsoleMemory;
  if (s.SettingsKept) WriteKept(g, p.config_folder, kSettingsName, SettingsText(g), s.SavedSettings, s.SettingsKept);
  if (s.MemoryKept) {
    std::string text;
    for (const std::string& line : g.console.ConsoleMemory) {
      // A line break inside a remembered line would split it in two.
      if (line.empty() || line.size() > kMaxKeptLine || line.find_first_of("\r\n") != std::string::npos) continue;
      text += line + "\n";
    }
    WriteKept(g, p.state_folder, kMemoryName, text, s.SavedMemory, s.MemoryKept);
  }
}

}  // namespace shell
