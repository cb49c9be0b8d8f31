#pragma once
// Plain host files named by host paths, for the tools around the game (the
// script runner's scripts and screenshots, qvk-map's arguments). The game
// itself goes through Files.
#include <cstdio>
#include <string>

namespace platform {

bool ReadHostFile(const std::string& path, std::string& out, std::string* error = nullptr);
bool WriteHostFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// The player's folders of this game, by the XDG base directory rules:
// $XDG_CONFIG_HOME/qvk (else ~/.config/qvk) for settings, $XDG_STATE_HOME/qvk
// (else ~/.local/state/qvk) for state kept between runs, $XDG_DATA_HOME/qvk
// (else ~/.local/share/qvk) for what the player makes (the maps of the
// editor, in its "maps" folder). "" when neither the variable (an absolute
// path) nor HOME gives one.
std::string UserConfigFolder();
std::string UserStateFolder();
std::string UserDataFolder();
// Creates a folder and the missing folders above it (owner-only access for
// the new ones). True when it exists as a folder afterwards.
bool MakeHostFolders(const std::string& path, std::string* error = nullptr);

// A host file written as things happen (a recording of play): every Write
// goes to the operating system at once, so a crash of the program keeps
// what was written before it.
class HostFileAppender {
 public:
  HostFileAppender() = default;
  ~HostFileAppender();
  HostFileAppender(const HostFileAppender&) = delete;
  HostFileAppender& operator=(const HostFileAppender&) = delete;
  // Creates (or empties) the file.
  bool Open(const std::string& path, std::string* error = nullptr);
  // Appends bytes and flushes them. After the first failure every write
  // fails (and Failed says so).
  bool Write(const std::string& bytes);
  bool Failed() const { return failed_; }

 private:
  std::FILE* f_ = nullptr;
  bool failed_ = false;
};

}  // namespace platform
