#pragma once
// Small helpers shared by the test binaries.
#include <string>

namespace testsupport {

// A fresh empty folder under the system's temporary folder, removed when the
// object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes a file (bytes as given) under the folder; creates folders on the way.
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace testsupport

#include <memory>

#include "platform/platform.h"

struct Game;

namespace testsupport {

// A game on the headless platform whose application folder is a fresh
// temporary folder (content goes in root().path() + "/default"). The game is
// constructed with its start values but not started: call shell::Init (after
// putting the files it needs in place) or drive the subsystems directly.
class GameFixture {
 public:
  explicit GameFixture(int width = 1024, int height = 768, uint64_t seed = 1);
  ~GameFixture();
  Game& game() { return *game_; }
  platform::HeadlessHost& host() { return *host_; }
  const TempDir& root() const { return root_; }
  // The game-form path of the application folder's "default" folder.
  std::string DefaultFolder() const;

 private:
  TempDir root_;
  std::unique_ptr<platform::HeadlessHost> host_;
  std::unique_ptr<Game> game_;
};

}  // namespace testsupport
