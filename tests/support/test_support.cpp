/*
 * Builds a headless platform whose root is a fresh temporary folder and whose seed is fixed, so
 * runs repeat. It then constructs a game on that platform with a screen size equal to the
 * fixture's size.
 */
#include "support/test_support.h"

#include <filesystem>
#include <stdexcept>

#include "game/game.h"
#include "shell/shell.h"

namespace testsupport {

GameFixture::GameFixture(int width, int height, uint64_t seed) {
  std::filesystem::create_directories(std::filesystem::path(root_.path()) / "default");
  platform::Options options;
  options.root = root_.path();
  options.width = width;
  options.height = height;
  options.seed_given = true;
  options.seed = seed;
  std::string error;
  host_ = platform::CreateHeadlessPlatform(options, &error);
  if (!host_) throw std::runtime_error("headless platform: " + error);
  game_ = NewGame(&host_->Get());
  // The screen size feeds the half-screen camera limits that the world tests check, e.g. 1024 x
  // 768 gives the offsets 512 and 384.
  game_->gfx.ScreenWidth = width;
  game_->gfx.ScreenHeight = height;
}

// Members are destroyed in reverse order, so the game and the platform go before root_ removes the
// folder they used.
GameFixture::~GameFixture() = default;

// AppPath is in game form, so "default" is joined with a backslash, as door targets write their
// folders.
std::string GameFixture::DefaultFolder() const { return host_->Get().files->AppPath() + "\\default"; }

}  // namespace testsupport
