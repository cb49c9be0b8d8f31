// Small things a player saw: control characters typed into the console
// line, and the gap between the grass and what stands on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "game/game.h"
#include "input/input.h"
#include "platform/bmp.h"
#include "platform/keymap.h"
#include "platform/surface.h"
#include "support/test_support.h"

namespace {

using namespace platform::vk;

class ConsoleLine : public ::testing::Test {
 protected:
  testsupport::GameFixture fx;
  Game& g = fx.game();

  void SetUp() override {
    console::ToggleConsole(g);
    ASSERT_TRUE(g.console.ConsoleOn);
    for (char c : std::string("map")) input::OnKeyPress(g, static_cast<uint8_t>(c));
    ASSERT_EQ(g.console.ConsoleText, "map");
  }
  // A key pressed as the platform delivers it: down, its character, up.
  void Press(int16_t key, int16_t shift) {
    input::OnKeyDown(g, key, shift);
    if (const int ch = platform::TypedCharacter(key, shift)) input::OnKeyPress(g, static_cast<int16_t>(ch));
    input::OnKeyUp(g, key, shift);
  }
};

TEST_F(ConsoleLine, CtrlWithALetterTypesNothing) {
  for (int16_t key = 'A'; key <= 'Z'; ++key) {
    // Ctrl+H, Ctrl+I and Ctrl+M are Backspace, Tab and Enter: the
    // console's own keys.
    if (key == 'I' || key == 'M' || key == 'H') continue;
    Press(key, platform::kCtrlBit);
    EXPECT_EQ(g.console.ConsoleText, "map") << "Ctrl+" << static_cast<char>(key);
  }
  Press(kBackspace, platform::kCtrlBit);  // DEL, 127
  EXPECT_EQ(g.console.ConsoleText, "map");
}

TEST_F(ConsoleLine, ControlCharactersAreNotTextButOtherCharactersAre) {
  for (int16_t c = 0; c < 32; ++c) {
    if (c == kBackspace || c == kTab || c == kEnter || c == kEsc) continue;
    input::OnKeyPress(g, c);
    EXPECT_EQ(g.console.ConsoleText, "map") << "character " << c;
  }
  input::OnKeyPress(g, 127);
  EXPECT_EQ(g.console.ConsoleText, "map");
  // Printable 8-bit text still types: a space, '~', the euro sign and an e
  // with an acute accent (Windows-1252).
  for (int16_t c : {32, 126, 128, 233}) input::OnKeyPress(g, c);
  EXPECT_EQ(g.console.ConsoleText, "map ~\x80\xe9");
  // And the console's own control keys still act.
  input::OnKeyPress(g, kBackspace);
  EXPECT_EQ(g.console.ConsoleText, "map ~\x80");
}

// Ground tiles with a grass top, in the built ground.bmp: 0 (the middle), 1
// (left end), 2 (right end) and 8 (a one-cell pillar). What stands on a cell
// is drawn down to the cell's top row, so the grass must begin there.
TEST(GrassTop, TuftsReachTheCellsTopRowAndTheTurfNeverDipsFarBelowIt) {
  std::ifstream f(std::string(QVK_BUILD_DIR) + "/default/ground.bmp", std::ios::binary);
  std::stringstream bytes;
  bytes << f.rdbuf();
  platform::Surface sheet;
  std::string error;
  ASSERT_TRUE(platform::DecodeBmp(bytes.str(), sheet, &error)) << error;
  constexpr int kTile = 64;
  for (int tile : {0, 1, 2, 8}) {
    const int left = tile % 10 * kTile, top = tile / 10 * kTile;
    int highest = kTile, lowest = -1;
    for (int x = 0; x < kTile; ++x) {
      int y = 0;
      while (y < kTile && sheet.Pixel(left + x, top + y) == 0) ++y;  // black is see-through
      if (y == kTile) continue;  // a column beside a rounded end
      highest = std::min(highest, y);
      // The rounded ends curve down over their outer 10 pixels.
      const bool end = ((tile == 1 || tile == 8) && x < 10) || ((tile == 2 || tile == 8) && x >= kTile - 10);
      if (!end) lowest = std::max(lowest, y);
    }
    EXPECT_EQ(highest, 0) << "tile " << tile << ": the tufts start " << highest << " pixels below the cell's top";
    EXPECT_LE(lowest, 5) << "tile " << tile << ": between the tufts the grass starts " << lowest << " pixels down";
  }
}

}  // namespace
