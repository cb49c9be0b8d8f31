#pragma once
// The game fixture shared by the test binaries.
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/temp_dir.h"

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
