// The title and pause menu, the options, the key list and the capture of a
// new key, driven through the key routing as a player would; and the key
// names the list shows.
#include "input/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "audio/audio.h"
#include "audio/fakes.h"
#include "game/game.h"
#include "input/input_state.h"
#include "shell/shell_state.h"
#include "input/bindings.h"
#include "input/control_states.h"
#include "input/input.h"
#include "input/key_names.h"
#include "support/test_support.h"

namespace input {
namespace {

constexpr int16_t kEnter = 13, kEsc = 27, kSpace = 32, kUp = 38, kDown = 40, kKeyA = 65;

class Menus : public ::testing::Test {
 private:
  testsupport::GameFixture fixture_;

 protected:
  Game& g = fixture_.game();
  platform::HeadlessHost& host() { return fixture_.host(); }
  const testsupport::TempDir& root() const { return fixture_.root(); }

  void Keys(std::initializer_list<int16_t> keys) {
    for (int16_t k : keys) OnKeyDown(g, k, 0);
  }
  void Down(int n) {
    for (int i = 0; i < n; ++i) OnKeyDown(g, kDown, 0);
  }
  // The title screen, the first key opening the menu.
  void TitleMenu() {
    g.input.SuspendControl = true;
    g.input.ControlRedirectedTo = std::string(state::kJustStarted);
    g.clock.GamePaused = false;
    OnKeyDown(g, kKeyA, 0);
  }
  // From the title to the key list: the menu's OPTIONS, then the options'
  // KEYBOARD CONTROLS.
  void KeyList() {
    TitleMenu();
    g.input.SelectedSlot = 0;
    Down(3);
    Keys({kEnter});
    Down(2);
    Keys({kEnter});
  }
  // Rebinds the list's row to a key, as the player does it.
  void Capture(int16_t row, int16_t key) {
    KeyList();
    Down(row - kFirstBindingRow);
    Keys({kEnter, key});
  }
  void Play() {
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
    g.clock.GamePaused = false;
  }
  std::string State() const { return g.input.ControlRedirectedTo; }
  bool MenuShown() const {
    for (const std::string& t : g.input.MenuItemText)
      if (t.empty()) return false;
    return g.input.MenuOn;
  }
  bool MenuHidden() const {
    for (const std::string& t : g.input.MenuItemText)
      if (!t.empty()) return false;
    return !g.input.MenuOn;
  }
};

// Up and Down on each screen, round at both ends; other keys keep the
// highlight where it is.
TEST_F(Menus, TheHighlightWrapsOnEveryScreen) {
  struct Case {
    std::string_view state;
    int16_t from, key, to;
  } const cases[] = {
      {state::kMenu, 0, kUp, 5},          {state::kMenu, 5, kDown, 0},        {state::kMenu, 2, kUp, 1},
      {state::kMenu, 2, kDown, 3},        {state::kMenu, 4, kKeyA, 4},        {state::kOptions, 0, kUp, 3},
      {state::kOptions, 3, kDown, 0},     {state::kOptions, 1, kDown, 2},     {state::kKeyControls, 10, kUp, 19},
      {state::kKeyControls, 19, kDown, 10}, {state::kKeyControls, 14, kUp, 13}, {state::kKeyControls, 12, kSpace, 12},
  };
  for (const Case& c : cases) {
    g.input.SuspendControl = true;
    g.input.ControlRedirectedTo = std::string(c.state);
    g.input.SelectedSlot = c.from;
    Keys({c.key});
    EXPECT_EQ(g.input.SelectedSlot, c.to) << c.state << " " << c.from << " key " << c.key;
    EXPECT_EQ(State(), c.state);
  }
}

TEST_F(Menus, TheHighlightStaysWhereItWasWhenTheMenuOpensAgain) {
  TitleMenu();
  Down(2);
  Keys({kEsc});  // back to the title
  EXPECT_EQ(State(), state::kJustStarted);
  EXPECT_TRUE(MenuHidden());
  Keys({kKeyA});
  EXPECT_EQ(State(), state::kMenu);
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(g.input.SelectedSlot, 2);
}

// Enter on the items that act inside the menus, on the title and on the
// pause menu.
TEST_F(Menus, EnterOnEachItem) {
  struct Case {
    const char* what;
    int16_t item;
    bool paused;
    std::string_view state_after;
    bool suspended_after, paused_after, menu_after;
    int16_t slot_after;
    bool editing_after;
  } const cases[] = {
      {"START hands the keyboard to the game", 0, false, state::kNone, false, false, false, 0, false},
      {"START from the pause menu", 0, true, state::kNone, false, false, false, 0, false},
      {"RESUME on the pause menu", 1, true, state::kNone, false, false, false, 1, false},
      {"RESUME on the title does nothing", 1, false, state::kMenu, true, false, true, 1, false},
      {"LOAD hands the keyboard to the kept journey", 2, false, state::kNone, false, false, false, 2, false},
      {"LOAD from the pause menu", 2, true, state::kNone, false, false, false, 2, false},
      {"OPTIONS from the title", 3, false, state::kOptions, true, false, false, 0, false},
      {"OPTIONS from the pause menu stays paused", 3, true, state::kOptions, true, true, false, 0, false},
      {"EDIT hands the keyboard to the editor", 4, false, state::kNone, false, false, false, 4, true},
  };
  for (const Case& c : cases) {
    TitleMenu();
    g.session.EditMode = false;
    g.clock.GamePaused = c.paused;
    g.input.SelectedSlot = c.item;
    Keys({kEnter});
    EXPECT_EQ(State(), c.state_after) << c.what;
    EXPECT_EQ(g.input.SuspendControl, c.suspended_after) << c.what;
    EXPECT_EQ(g.clock.GamePaused, c.paused_after) << c.what;
    EXPECT_EQ(c.menu_after ? MenuShown() : MenuHidden(), true) << c.what;
    EXPECT_EQ(g.input.SelectedSlot, c.slot_after) << c.what;
    EXPECT_EQ(g.session.EditMode, c.editing_after) << c.what;
  }
}

TEST_F(Menus, QuitEndsTheProgram) {
  g.shell.brunning = true;
  TitleMenu();
  g.input.SelectedSlot = 5;
  Keys({kEnter});
  EXPECT_FALSE(g.shell.brunning);
  EXPECT_TRUE(g.shell.Ending);
}

TEST_F(Menus, EscInPlayPausesAndThePauseMenusEscResumes) {
  Play();
  Keys({kEsc});
  EXPECT_TRUE(g.clock.GamePaused);
  EXPECT_EQ(State(), state::kMenu);
  EXPECT_TRUE(MenuShown());
  // A detour through the options keeps the game paused.
  g.input.SelectedSlot = 3;
  Keys({kEnter, kEsc});
  EXPECT_TRUE(g.clock.GamePaused);
  EXPECT_EQ(State(), state::kMenu);
  Keys({kEsc});
  EXPECT_FALSE(g.clock.GamePaused);
  EXPECT_FALSE(g.input.SuspendControl);
  EXPECT_EQ(State(), state::kNone);
  EXPECT_TRUE(MenuHidden());
}

// Esc and DONE leave the options for the menu with OPTIONS highlighted;
// Esc on the key list goes back to the options on KEYBOARD CONTROLS.
TEST_F(Menus, LeavingAScreenHighlightsTheItemThatOpenedIt) {
  for (bool by_done : {false, true}) {
    TitleMenu();
    g.input.SelectedSlot = 3;
    Keys({kEnter});
    ASSERT_EQ(State(), state::kOptions);
    if (by_done) {
      Keys({kUp, kEnter});  // round to DONE
    } else {
      Down(1);
      Keys({kEsc});
    }
    EXPECT_EQ(State(), state::kMenu) << by_done;
    EXPECT_TRUE(MenuShown()) << by_done;
    EXPECT_EQ(g.input.SelectedSlot, 3) << by_done;
  }
  KeyList();
  ASSERT_EQ(State(), state::kKeyControls);
  EXPECT_EQ(g.input.SelectedSlot, kFirstBindingRow);
  Down(4);
  Keys({kEsc});
  EXPECT_EQ(State(), state::kOptions);
  EXPECT_EQ(g.input.SelectedSlot, 2);
  EXPECT_TRUE(MenuHidden());
}

TEST_F(Menus, SoundAndMusicItemsToggleAndTheMusicResumesWhereItStopped) {
  audiotest::FakeSound sound;
  audiotest::FakeMusic music;
  host().Get().sound = &sound;
  host().Get().music = &music;
  root().Write("default/theme.mid", "MThd-theme");
  audio::SetupMusic(g);
  audio::PlayMusic(g, "theme.mid");
  music.position = 4000;

  TitleMenu();
  g.input.SelectedSlot = 3;
  Keys({kEnter});
  const bool sound_before = g.audio.SoundON;
  Keys({kEnter});  // SOUND
  EXPECT_NE(g.audio.SoundON, sound_before);
  Keys({kEnter});
  EXPECT_EQ(g.audio.SoundON, sound_before);

  Keys({kDown, kEnter});  // MUSIC off: the piece stops where it is
  EXPECT_FALSE(g.audio.MusicON);
  EXPECT_FALSE(music.playing);
  music.calls.clear();
  Keys({kEnter});  // on again: it goes on just after that place
  EXPECT_TRUE(g.audio.MusicON);
  EXPECT_TRUE(music.playing);
  EXPECT_EQ(music.calls, (std::vector<std::string>{"play 4001"}));
  EXPECT_EQ(State(), state::kOptions);
  host().Get().sound = nullptr;
  host().Get().music = nullptr;
}

// The player rebinds a row on the key list; play then answers to the new
// key and no longer to the old one.
TEST_F(Menus, ACapturedKeyTakesEffectInPlay) {
  const int16_t jump_row = 14;
  KeyList();
  Down(jump_row - kFirstBindingRow);
  Keys({kEnter});
  EXPECT_EQ(State(), state::kWaitForKey);
  EXPECT_EQ(g.input.GimboJump, -1);
  EXPECT_EQ(KeyName(g.input.GimboJump), "PRESS ANY KEY");
  Keys({kKeyA});
  EXPECT_EQ(State(), state::kKeyControls);
  EXPECT_EQ(g.input.GimboJump, kKeyA);
  EXPECT_EQ(g.input.SelectedSlot, jump_row);

  Play();
  OnKeyDown(g, kSpace, 0);
  EXPECT_FALSE(g.player.accJump);
  OnKeyDown(g, kKeyA, 0);
  EXPECT_TRUE(g.player.accJump);
  OnKeyUp(g, kKeyA, 0);
  EXPECT_FALSE(g.player.accJump);
}

TEST_F(Menus, EscWhileWaitingUnbindsTheRow) {
  const int16_t right_row = 11;
  Capture(right_row, kEsc);
  EXPECT_EQ(State(), state::kKeyControls);
  EXPECT_EQ(g.input.GimboRight, 0);
  EXPECT_EQ(KeyName(g.input.GimboRight), "");
  Play();
  OnKeyDown(g, 39, 0);
  EXPECT_FALSE(g.player.accRight);
}

// Enter bound to Jump jumps in play, yet Enter still picks rows on the key
// list; an arrow can be captured too. Only the row being changed changes.
TEST_F(Menus, TheScreensOwnKeysCanBeCapturedAndStillWorkThere) {
  Capture(14, kEnter);
  EXPECT_EQ(g.input.GimboJump, kEnter);
  Down(1);
  Keys({kEnter});
  EXPECT_EQ(State(), state::kWaitForKey);
  Keys({kUp});
  EXPECT_EQ(g.input.GimboAttack, kUp);
  EXPECT_EQ(State(), state::kKeyControls);
  for (const Binding& b : AllBindings()) {
    if (b.row == 14 || b.row == 15) continue;
    EXPECT_EQ(g.input.*b.field, b.default_key) << b.name;
  }
  Play();
  OnKeyDown(g, kEnter, 0);
  EXPECT_TRUE(g.player.accJump);
}

TEST(KeyNames, ByTableAndByRule) {
  struct Case {
    int code;
    const char* name;
  } const cases[] = {
      {-1, "PRESS ANY KEY"}, {0, ""},           {8, "Backspace"},          {13, "Enter"},
      {27, "Esc"},           {32, "Space Bar"}, {37, "Left Arrow"},        {40, "Down Arrow"},
      {48, "0"},             {57, "9"},         {65, "A"},                 {90, "Z"},
      {91, "Left Win Key"},  {96, "Numpad 0"},  {100, "Numpad 4"},         {105, "Numpad 9"},
      {106, "Numpad Star"},  {111, "Numpad Slash"}, {112, "F1"},           {123, "F12"},
      {127, "F16"},          {128, "KeyCode 128"}, {188, "Alligator Open"}, {192, "Tilde"},
      {222, "Quotation Mark"}, {226, "KeyCode 226"}, {47, "KeyCode 47"},   {64, "KeyCode 64"},
      {1, "KeyCode 1"},      {-2, "KeyCode -2"}, {32767, "KeyCode 32767"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyName(c.code), c.name) << c.code;
}

// Every default key has a name of its own on the list and in the console.
TEST(KeyNames, EveryDefaultKeyIsNamed) {
  for (const Binding& b : AllBindings()) {
    const std::string name = KeyName(b.default_key);
    EXPECT_FALSE(name.empty()) << b.name;
    EXPECT_EQ(name.rfind("KeyCode ", 0), std::string::npos) << b.name << ": " << name;
  }
}

}  // namespace
}  // namespace input
