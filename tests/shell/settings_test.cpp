// The settings kept between runs, as a player meets them: a choice made in
// one game, the settings written, a fresh game started in the same
// configuration folder and the settings read there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/game.h"
#include "input/bindings.h"
#include "input/control_states.h"
#include "input/input.h"
#include "input/input_state.h"
#include "shell/settings.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace {

constexpr int16_t kEnter = 13, kEsc = 27, kDown = 40, kKeyA = 65;

// A game that keeps its settings in the folder given.
class KeptGame {
 public:
  explicit KeptGame(const testsupport::TempDir& config) : g(fx_.game()) {
    g.platform->config_folder = config.path();
    shell::LoadKeptState(g);
  }
  void Key(int16_t key) { input::OnKeyDown(g, key, 0); }
  // On the title screen the menu's OPTIONS, its KEYBOARD CONTROLS, the row,
  // Enter, then the key the list is waiting for.
  void Rebind(int16_t row, int16_t key) {
    g.input.SuspendControl = true;
    g.input.ControlRedirectedTo = std::string(input::state::kJustStarted);
    Key(kKeyA);
    g.input.SelectedSlot = 0;
    for (int i = 0; i < 3; ++i) Key(kDown);
    Key(kEnter);
    for (int i = 0; i < 2; ++i) Key(kDown);
    Key(kEnter);
    for (int i = input::kFirstBindingRow; i < row; ++i) Key(kDown);
    Key(kEnter);
    ASSERT_EQ(g.input.ControlRedirectedTo, input::state::kWaitForKey);
    Key(key);
  }

 private:
  testsupport::GameFixture fx_;

 public:
  Game& g;
};

// Esc while the list waits for a key leaves the action without one; after
// a restart it still has none, and the action rebound beside it keeps its
// new key. Every row of the list in turn.
TEST(KeptSettings, AnActionLeftWithoutAKeyStaysWithoutOneAfterARestart) {
  for (const input::Binding& b : input::AllBindings()) {
    if (b.row == 0) continue;
    SCOPED_TRACE(b.name);
    const input::Binding& other = *input::BindingOfRow(b.row == input::kLastBindingRow ? input::kFirstBindingRow
                                                                                       : b.row + 1);
    testsupport::TempDir config;
    {
      KeptGame first(config);
      first.Rebind(b.row, kEsc);
      first.Rebind(other.row, kKeyA);
      ASSERT_EQ(first.g.input.*b.field, 0);
      ASSERT_EQ(first.g.input.*other.field, kKeyA);
      shell::SaveKeptState(first.g);
    }
    ASSERT_TRUE(std::filesystem::exists(config.path() + "/settings"));
    KeptGame second(config);
    for (const input::Binding& c : input::AllBindings()) {
      const int16_t expected = &c == &b ? 0 : &c == &other ? kKeyA : c.default_key;
      EXPECT_EQ(second.g.input.*c.field, expected) << c.name;
    }
  }
}

}  // namespace
