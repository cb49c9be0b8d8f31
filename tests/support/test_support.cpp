#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "qvk-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path p = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& relative) const {
  std::ifstream f(std::filesystem::path(path_) / relative, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace testsupport

#include "shell/game.h"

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
  game_->shell.ScreenWidth = width;
  game_->shell.ScreenHeight = height;
}

GameFixture::~GameFixture() = default;

std::string GameFixture::DefaultFolder() const { return host_->Get().files->AppPath() + "\\default"; }

}  // namespace testsupport
