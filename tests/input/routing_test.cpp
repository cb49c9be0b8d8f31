// Key routing: the console key in every state, the screens and dialogs that
// take the keyboard, every answer of the message boxes, play and the
// editor's keys, doors, and keys that arrive in odd orders.
#include <gtest/gtest.h>

#include <string>

#include "actors/dude_kinds.h"
#include "game/game.h"
#include "input/input_state.h"
#include "console/console_state.h"
#include "editor/editor_state.h"
#include "ui/ui_state.h"
#include "input/control_states.h"
#include "input/input.h"
#include "support/test_support.h"
#include "world/numbers.h"

namespace input {
namespace {

// Key codes the routing tests press, each named by the key it stands for; Shift is passed as a
// separate argument to OnKeyDown.
constexpr int16_t kEnter = 13, kEsc = 27, kKeyA = 65, kKeyC = 67, kKeyN = 78, kKeyY = 89;
constexpr int16_t kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF6 = 117, kF7 = 118, kF8 = 119;
constexpr int16_t kF9 = 120, kF10 = 121, kF11 = 122, kF12 = 123, kPageUp = 33, kPageDown = 34, kPause = 19;
constexpr int16_t kConsole = 192, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kJump = 32;

// Gives each test a fresh game from GameFixture, with helpers that hand the keyboard to a screen
// or give it back to play before keys are sent.
class Routing : public ::testing::Test {
 private:
  testsupport::GameFixture fixture_;

 protected:
  Game& g = fixture_.game();

  // A non-empty state with SuspendControl set is how a screen or dialog takes the keyboard. This
  // helper always sets SuspendControl, so a caller passing the empty state must reset it, as the
  // console test does.
  void Suspend(std::string_view state) {
    g.input.SuspendControl = true;
    g.input.ControlRedirectedTo = std::string(state);
  }
  // The pause is left as it is here, so tests that need it changed set GamePaused themselves.
  void Play() {
    g.input.SuspendControl = false;
    g.input.ControlRedirectedTo.clear();
  }
  void Key(int16_t key, int16_t shift = 0) { OnKeyDown(g, key, shift); }
  // True if any movement or action flag of the player is held; the release tests expect all of
  // them false.
  bool Held() const {
    const player::PlayerState& p = g.player;
    return p.accUp || p.accDown || p.accLeft || p.accRight || p.accJump || p.accShift || p.accSlow;
  }
  // The folder maps are written to; the overwrite tests join a file name to it with a backslash.
  std::string Folder() const { return fixture_.DefaultFolder(); }
};

// For every listed state, including the empty one, the console key opens the console and a second
// press starts it leaving, while the routed state is never touched.
TEST_F(Routing, TheConsoleKeyComesFirstInEveryState) {
  for (const std::string_view s : ControlStates()) {
    g.console.ConsoleOn = false;
    g.console.ConsoleLeaving = false;
    g.console.ConsoleText.clear();
    Suspend(s);
    // The empty state stands for play, so SuspendControl is cleared for it.
    g.input.SuspendControl = !s.empty();
    Key(kConsole);
    EXPECT_TRUE(g.console.ConsoleOn) << s;
    EXPECT_EQ(g.input.ControlRedirectedTo, s);
    // The character event that follows the console key press must be dropped, or the backquote
    // would be typed into the fresh line.
    OnKeyPress(g, '`');
    EXPECT_EQ(g.console.ConsoleText, "") << s << ": its character never reaches the line";
    // A second press sets ConsoleLeaving rather than clearing ConsoleOn, so that flag is what is
    // checked.
    Key(kConsole);
    EXPECT_TRUE(g.console.ConsoleLeaving) << s;
    EXPECT_EQ(g.input.ControlRedirectedTo, s);
  }
}

// With the console open, presses of movement, jump, Esc, Pause and F1 do nothing, but a release
// still clears its held flag, so a key held before the console opened cannot stay stuck.
TEST_F(Routing, WithTheConsoleOpenOnlyReleasesReachTheGame) {
  Play();
  g.player.accRight = true;
  g.console.ConsoleOn = true;
  for (int16_t key : {kRight, kJump, kEsc, kPause, kF1}) Key(key);
  EXPECT_FALSE(g.player.accJump);
  EXPECT_FALSE(g.input.MenuOn);
  EXPECT_FALSE(g.clock.GamePaused);
  EXPECT_EQ(g.input.ControlRedirectedTo, "");
  OnKeyUp(g, kRight, 0);
  EXPECT_FALSE(g.player.accRight);
}

// A key down in each screen or dialog that has the keyboard; the held
// movement keys are let go first in all of them.
TEST_F(Routing, KeysGoToTheStateThatHasTheKeyboard) {
  // Each row gives the state, whether the game was paused, the key sent, and the state, suspension
  // and pause expected after it.
  struct Case {
    const char* what;
    std::string_view state;
    bool paused;
    int16_t key;
    std::string_view state_after;
    bool suspended_after, paused_after;
  } const cases[] = {
      {"the title: any key opens the menu", state::kJustStarted, false, kKeyA, state::kMenu, true, false},
      {"the slide takes no key", state::kSlideScreen, false, kEsc, state::kSlideScreen, true, false},
      {"typing ends with Enter", state::kTyping, true, kEnter, state::kNone, false, false},
      {"typing ends with Esc", state::kTyping, true, kEsc, state::kNone, false, false},
      {"typing ends with F2", state::kTyping, true, kF2, state::kNone, false, false},
      {"typing goes on with other keys", state::kTyping, true, kKeyA, state::kTyping, true, true},
      {"Esc closes the save browser", state::kSave, false, kEsc, state::kNone, false, false},
      {"F7 closes the load browser", state::kLoad, false, kF7, state::kNone, false, false},
      {"F7 does not close the save browser", state::kSave, false, kF7, state::kSave, true, false},
      {"Esc closes the texture loader", state::kSurfaceLoader, false, kEsc, state::kNone, false, false},
      {"Esc on the title menu: back to the title", state::kMenu, false, kEsc, state::kJustStarted, true, false},
      {"Esc on the pause menu resumes", state::kMenu, true, kEsc, state::kNone, false, false},
      {"Esc on the options: the menu", state::kOptions, false, kEsc, state::kMenu, true, false},
      {"Esc on the key list: the options", state::kKeyControls, false, kEsc, state::kOptions, true, false},
      {"a key ends the wait for a binding", state::kWaitForKey, false, kKeyA, state::kKeyControls, true, false},
      {"no state: Esc goes to the game", state::kNone, false, kEsc, state::kMenu, true, true},
      {"no state: other keys do nothing", state::kNone, false, kKeyA, state::kNone, true, false},
  };
  for (const Case& c : cases) {
    Suspend(c.state);
    // A browser's window flag is set only in that browser's own state, so a key that closes it
    // meets the flags it expects.
    g.editor.SaveWindowOn = c.state == state::kSave;
    g.editor.LoadWindowOn = c.state == state::kLoad;
    g.clock.GamePaused = c.paused;
    // Every held movement flag is set before the key, so the check below shows each route lets
    // them go.
    g.player.accUp = g.player.accDown = g.player.accLeft = g.player.accRight = g.player.accJump = true;
    Key(c.key);
    EXPECT_EQ(g.input.ControlRedirectedTo, c.state_after) << c.what;
    EXPECT_EQ(g.input.SuspendControl, c.suspended_after) << c.what;
    EXPECT_EQ(g.clock.GamePaused, c.paused_after) << c.what;
    // Held keys are released in every case, even where the key itself is ignored, as on the slide
    // screen.
    EXPECT_FALSE(g.player.accUp || g.player.accDown || g.player.accLeft || g.player.accRight || g.player.accJump)
        << c.what;
  }
}

// The first key on the title fills the six menu items. The texts keep their padding, so the
// comparisons include the spaces.
TEST_F(Routing, TheTitleKeyFillsTheMenu) {
  Suspend(state::kJustStarted);
  Key(kKeyA);
  EXPECT_TRUE(g.input.MenuOn);
  EXPECT_EQ(g.input.MenuItemText[0], " START  ");
  EXPECT_EQ(g.input.MenuItemText[5], " QUIT   ");
}

// From these states character events never reach the console line. IgnoreNextKeyPress swallows
// exactly one character and is cleared by doing so.
TEST_F(Routing, KeyPressesGoOnlyWhereCharactersAreTyped) {
  for (std::string_view state : {state::kMenu, state::kTyping, state::kSave, state::kExitEdit}) {
    Suspend(state);
    g.input.IgnoreNextKeyPress = true;
    OnKeyPress(g, 'x');
    // The first character is eaten and the flag reset; the second shows the state is unchanged.
    EXPECT_FALSE(g.input.IgnoreNextKeyPress) << state << ": one character dropped";
    OnKeyPress(g, 'x');
    EXPECT_EQ(g.input.ControlRedirectedTo, state);
    EXPECT_EQ(g.console.ConsoleText, "");
  }
}

// Every answer of every message box, through OnKeyDown, in the editor.
TEST_F(Routing, EveryDialogAnswer) {
  // Each row gives the box's state, the key, the flags before it and every flag expected after it.
  // do_after_save holds a key replayed once a save finishes, and 0 when none waits.
  struct Case {
    std::string_view state;
    int16_t key;
    bool change_made, paused;
    const char* center_text;
    int16_t do_after_save_before;
    // After:
    std::string_view state_after;
    bool suspended, message, paused_after, change_made_after, no_ask, ignore_press;
    int16_t do_after_save;
    bool edit_mode;
  } const cases[] = {
      // "Exit Edit Mode?"
      {state::kExitEdit, kEnter, false, false, "", 0, state::kJustStarted, true, false, false, false, false, false, 0,
       false},
      {state::kExitEdit, kEnter, true, false, "", 0, state::kQuitChanges, true, true, false, true, false, false, 0,
       true},
      {state::kExitEdit, kKeyY, false, false, "", 0, state::kExitEdit, true, true, false, false, false, false, 0, true},
      {state::kExitEdit, kKeyN, false, false, "", 0, state::kExitEdit, true, true, false, false, false, false, 0, true},
      {state::kExitEdit, kEsc, false, true, "", 0, state::kNone, false, false, false, false, false, false, 0, true},
      {state::kExitEdit, kKeyC, false, true, "paused", 0, state::kNone, false, false, true, false, false, false, 0,
       true},
      // "Save changes to map?" before leaving the editor.
      {state::kQuitChanges, kEnter, true, true, "", 0, state::kSave, true, false, false, true, true, true, kEsc, true},
      {state::kQuitChanges, kKeyY, true, true, "", 0, state::kSave, true, false, false, true, true, true, kEsc, true},
      {state::kQuitChanges, kKeyN, true, true, "", 0, state::kJustStarted, true, false, false, false, false, false, 0,
       false},
      {state::kQuitChanges, kEsc, true, true, "", 0, state::kNone, false, false, false, true, false, false, 0, true},
      {state::kQuitChanges, kKeyC, true, true, "", 0, state::kNone, false, false, false, true, false, false, 0, true},
      {state::kQuitChanges, kKeyA, true, true, "", 0, state::kQuitChanges, true, true, true, true, false, false, 0,
       true},
      // Before a door into another map.
      {state::kDoorChanges, kEnter, true, true, "", 0, state::kSave, true, false, false, true, false, true, kUp, true},
      {state::kDoorChanges, kKeyY, true, true, "", 0, state::kSave, true, false, false, true, false, true, kUp, true},
      // (No takes the door, into a map that is not there: its message shows.)
      {state::kDoorChanges, kKeyN, true, true, "", 0, state::kNone, false, true, false, false, false, false, 0, true},
      {state::kDoorChanges, kEsc, true, true, "", 0, state::kNone, false, false, false, true, false, false, 0, true},
      // Before a pipe into another map.
      {state::kPipeChanges, kKeyY, true, true, "", 0, state::kSave, true, false, false, true, false, true, kDown, true},
      {state::kPipeChanges, kKeyN, true, true, "", 0, state::kNone, false, false, false, false, false, false, 0, true},
      {state::kPipeChanges, kKeyC, true, true, "", 0, state::kNone, false, false, false, true, false, false, 0, true},
      // Before loading a map: the pause is left as it is.
      {state::kChanges, kEnter, true, true, "", 0, state::kSave, true, false, true, true, false, true, kF7, true},
      {state::kChanges, kKeyY, true, true, "", 0, state::kSave, true, false, true, true, false, true, kF7, true},
      {state::kChanges, kKeyN, true, true, "", 0, state::kLoad, true, false, true, false, false, false, 0, true},
      {state::kChanges, kEsc, true, true, "", 0, state::kNone, false, false, true, true, false, false, 0, true},
      // "Remove this texture file?" (removing marks the map changed).
      {state::kRemoveSurface, kEnter, false, false, "", 0, state::kNone, false, false, false, true, false, false, 0,
       true},
      {state::kRemoveSurface, kKeyY, false, false, "", 0, state::kNone, false, false, false, true, false, false, 0,
       true},
      {state::kRemoveSurface, kKeyN, false, false, "", 0, state::kRemoveSurface, true, true, false, false, false,
       false, 0, true},
      {state::kRemoveSurface, kKeyC, false, false, "", 0, state::kNone, false, false, false, false, false, false, 0,
       true},
      // "Overwrite existing file?": saved, the browser closes, and the Esc
      // waiting for the save asks "Exit Edit Mode?" again.
      {state::kOverwrite, kEnter, true, false, "", kEsc, state::kExitEdit, true, true, false, false, false, false, 0,
       true},
      {state::kOverwrite, kKeyY, true, false, "", kEsc, state::kOverwrite, true, true, false, true, true, false, kEsc,
       true},
      {state::kOverwrite, kEsc, true, false, "", kEsc, state::kSave, true, false, false, true, true, false, kEsc, true},
      {state::kOverwrite, kKeyC, true, false, "", kEsc, state::kSave, true, false, false, true, true, false, kEsc,
       true},
  };
  // A fresh fixture for each case, since answers can leave the editor, write files or move the
  // player, and one case must not see another's leftovers.
  for (const Case& c : cases) {
    testsupport::GameFixture fixture;
    Game& game = fixture.game();
    game.session.EditMode = true;
    game.map.ChangeMade = c.change_made;
    game.clock.GamePaused = c.paused;
    game.gfx.CenterText = c.center_text;
    game.input.DoAfterSave = c.do_after_save_before;
    game.input.SuspendControl = true;
    game.input.ControlRedirectedTo = std::string(c.state);
    game.ui.MessageWindowOn = true;
    // The door and the pipe of the replayed keys, under a small player.
    game.dudes.Dude[0].Kind = actors::kSmallPlayer;
    game.dudes.Dude[0].moreTall = 1;
    game.dudes.Dude[0].moreWide = 1;
    game.dudes.Dude[0].X = 4;
    game.dudes.Dude[0].Y = 4;
    game.map.ItemStatus(4, 4) = world::kItemDoor;
    game.map.ItemInfo(4, 4) = "a,default\\b:start";
    // Two texture files, the third slot selected.
    game.gfx.TexFileName[3] = "one.bmp";
    game.gfx.TexFileName[5] = "two.bmp";
    game.gfx.TexFile = 3;
    // The browser behind the overwrite box.
    if (c.state == state::kOverwrite) {
      game.editor.SaveWindowOn = true;
      game.editor.QGMPath = fixture.DefaultFolder();
      game.editor.fName = "over.qgm";
      game.input.NoAskExitEdit = true;
    }
    const std::string what = std::string(c.state) + " key " + std::to_string(c.key);
    // One key down per case with no release, so only the immediate effect of the answer is
    // checked.
    OnKeyDown(game, c.key, 0);
    EXPECT_EQ(game.input.ControlRedirectedTo, c.state_after) << what;
    EXPECT_EQ(game.input.SuspendControl, c.suspended) << what;
    EXPECT_EQ(game.ui.MessageWindowOn, c.message) << what;
    EXPECT_EQ(game.clock.GamePaused, c.paused_after) << what;
    EXPECT_EQ(game.map.ChangeMade, c.change_made_after) << what;
    EXPECT_EQ(game.input.NoAskExitEdit, c.no_ask) << what;
    EXPECT_EQ(game.input.IgnoreNextKeyPress, c.ignore_press) << what;
    EXPECT_EQ(game.input.DoAfterSave, c.do_after_save) << what;
    EXPECT_EQ(game.session.EditMode, c.edit_mode) << what;
  }
}

// Enter and Esc close a notice and are used up by it, whatever lies under
// the box; other keys act as they do without one, and the notice stays.
TEST_F(Routing, EnterAndEscCloseANoticeAndNothingElse) {
  // Each row gives editing or playing, the state under the notice, the key, and whether the notice
  // closes.
  struct Case {
    const char* what;
    bool edit;
    std::string_view state;
    int16_t key;
    bool closed;
  };
  const Case cases[] = {
      {"editing, Esc", true, state::kNone, kEsc, true},
      {"editing, Enter", true, state::kNone, kEnter, true},
      {"playing, Esc", false, state::kNone, kEsc, true},
      {"the save browser, Esc", true, state::kSave, kEsc, true},
      {"the load browser, Enter", true, state::kLoad, kEnter, true},
      {"an item text, Enter", true, state::kTyping, kEnter, true},
      {"editing, Right", true, state::kNone, kRight, false},
      {"playing, F6", false, state::kNone, kF6, false},
  };
  for (const Case& c : cases) {
    testsupport::GameFixture fixture;
    Game& game = fixture.game();
    game.session.EditMode = c.edit;
    // SuspendControl follows the state, the empty state meaning play.
    game.input.SuspendControl = !c.state.empty();
    game.input.ControlRedirectedTo = std::string(c.state);
    game.editor.SaveWindowOn = c.state == state::kSave;
    game.editor.LoadWindowOn = c.state == state::kLoad;
    game.ui.MessageWindowOn = true;
    game.ui.MessageInfo = "File Saved.";
    OnKeyDown(game, c.key, 0);
    // The release follows the press, so a key used up by the notice is shown not to act on its
    // release either.
    OnKeyUp(game, c.key, 0);
    EXPECT_EQ(game.ui.MessageWindowOn, !c.closed) << c.what;
    // For a closed notice everything under the box must be as before: the same state, the browsers
    // still open, no menu, no pause, and edit mode unchanged.
    if (!c.closed) continue;
    EXPECT_EQ(game.input.ControlRedirectedTo, c.state) << c.what;
    EXPECT_EQ(game.input.SuspendControl, !c.state.empty()) << c.what;
    EXPECT_EQ(game.editor.SaveWindowOn, c.state == state::kSave) << c.what;
    EXPECT_EQ(game.editor.LoadWindowOn, c.state == state::kLoad) << c.what;
    EXPECT_FALSE(game.input.MenuOn) << c.what;
    EXPECT_FALSE(game.clock.GamePaused) << c.what;
    EXPECT_TRUE(game.session.EditMode == c.edit) << c.what;
  }
  // Keys other than Enter and Esc: the notice stays and the key acts.
  Play();
  // With a notice up, Right is still held and F6 still opens the save browser, and the notice
  // stays.
  g.session.EditMode = true;
  g.ui.MessageWindowOn = true;
  Key(kRight);
  EXPECT_TRUE(g.player.accRight);
  Key(kF6);
  EXPECT_TRUE(g.editor.SaveWindowOn);
  EXPECT_TRUE(g.ui.MessageWindowOn);
}

// Follows the answers end to end. Esc with unsaved edits asks to exit, and Enter turns that box
// into the Yes/No save question, clearing OKCanit. Y then opens the save browser.
TEST_F(Routing, AnswersThatAskAgainShowTheirBox) {
  g.session.EditMode = true;
  g.map.ChangeMade = true;
  Play();
  Key(kEsc);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kExitEdit);
  EXPECT_EQ(g.ui.MessageInfo, "Exit Edit Mode?");
  EXPECT_TRUE(g.ui.OKCanit);
  Key(kEnter);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kQuitChanges);
  EXPECT_EQ(g.ui.MessageInfo, "Save changes to map?");
  EXPECT_TRUE(g.ui.YesNoCanit);
  EXPECT_FALSE(g.ui.OKCanit);
  Key(kKeyY);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kSave);
  EXPECT_TRUE(g.editor.SaveWindowOn);
}

// (After No to the pipe question the pipe asked about is entered, not the
// Down key taken again: see the doors tests.)
TEST_F(Routing, TheNoAnswerTakesTheDoorKeyAgain) {
  // The No answer to the door question replays the Up press that asked it, so the door is used and
  // the redirect is cleared.
  g.map.ChangeMade = true;
  g.clock.GamePaused = true;
  g.input.SuspendControl = true;
  g.input.ControlRedirectedTo = std::string(state::kDoorChanges);
  g.dudes.Dude[0].Kind = actors::kSmallPlayer;
  g.dudes.Dude[0].moreTall = 1;
  g.dudes.Dude[0].moreWide = 1;
  g.dudes.Dude[0].X = 4;
  g.dudes.Dude[0].Y = 4;
  g.map.ItemStatus(4, 4) = world::kItemDoor;
  g.map.ItemInfo(4, 4) = "a,default\\b:start";
  OnKeyDown(g, kKeyN, 0);
  EXPECT_TRUE(g.player.accUp);
  EXPECT_FALSE(g.player.accDown);
  // UpIsDown marks that press as already used by the door.
  EXPECT_TRUE(g.input.UpIsDown) << "the door was used";
  EXPECT_EQ(g.input.ControlRedirectedTo, "");
}

// Enter on the overwrite box saves into QGMPath joined with fName. The F7 waiting for the save is
// then replayed, and with no unsaved changes left it opens the load browser at once and
// DoAfterSave returns to 0.
TEST_F(Routing, OverwriteWritesTheMapIntoTheBrowsersFolder) {
  g.session.EditMode = true;
  g.map.ChangeMade = true;
  g.editor.SaveWindowOn = true;
  g.editor.QGMPath = Folder();
  g.editor.fName = "over.qgm";
  g.input.DoAfterSave = kF7;
  Suspend(state::kOverwrite);
  Key(kEnter);
  EXPECT_TRUE(g.files().FileExists(Folder() + "\\over.qgm"));
  EXPECT_FALSE(g.editor.SaveWindowOn);
  // The load key sent after the save finds nothing unsaved: the load browser.
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kLoad);
  EXPECT_EQ(g.input.DoAfterSave, 0);
}

// A folder that does not exist makes the save fail. Control goes back to the save browser, the map
// stays unsaved, the waiting Esc is kept, and a message naming the failure shows.
TEST_F(Routing, AnOverwriteThatFailsKeepsTheBrowserAndWhatWaitsForTheSave) {
  g.session.EditMode = true;
  g.map.ChangeMade = true;
  g.editor.SaveWindowOn = true;
  g.editor.QGMPath = Folder() + "\\no such folder";
  g.editor.fName = "over.qgm";
  g.input.DoAfterSave = kEsc;
  Suspend(state::kOverwrite);
  Key(kEnter);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kSave);
  EXPECT_TRUE(g.editor.SaveWindowOn);
  EXPECT_TRUE(g.map.ChangeMade);
  EXPECT_EQ(g.input.DoAfterSave, kEsc);
  EXPECT_TRUE(g.session.EditMode);
  EXPECT_NE(g.ui.MessageInfo.find("Save failed"), std::string::npos);
}

TEST_F(Routing, RemovingATextureTakesTheSelectedSlot) {
  g.gfx.TexFileName[3] = "one.bmp";
  g.gfx.TexFileName[5] = "two.bmp";
  g.gfx.TexFile = 3;
  // N and Esc leave the selected file in place.
  for (int16_t key : {kKeyN, kEsc}) {
    Suspend(state::kRemoveSurface);
    Key(key);
    EXPECT_EQ(g.gfx.TexFileName[3], "one.bmp") << key;
  }
  Suspend(state::kRemoveSurface);
  // Y clears only the selected slot 3; slot 5 keeps its file.
  Key(kKeyY);
  EXPECT_EQ(g.gfx.TexFileName[3], "");
  EXPECT_EQ(g.gfx.TexFileName[5], "two.bmp");
}

// Pause toggles GamePaused and the centre text, and while paused the movement keys are not taken.
// Esc then opens the menu with the game paused, and the menu's own Esc resumes.
TEST_F(Routing, PauseAndEscInPlay) {
  Play();
  Key(kPause);
  EXPECT_TRUE(g.clock.GamePaused);
  EXPECT_EQ(g.gfx.CenterText, "paused");
  Key(kRight);
  EXPECT_FALSE(g.player.accRight) << "held keys are not taken while paused";
  Key(kPause);
  EXPECT_FALSE(g.clock.GamePaused);
  EXPECT_EQ(g.gfx.CenterText, "");
  Key(kEsc);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kMenu);
  EXPECT_TRUE(g.input.SuspendControl);
  EXPECT_TRUE(g.input.MenuOn);
  EXPECT_TRUE(g.clock.GamePaused);
  Key(kEsc);  // the pause menu's Esc resumes
  EXPECT_EQ(g.input.ControlRedirectedTo, "");
  EXPECT_FALSE(g.clock.GamePaused);
}

TEST_F(Routing, EscInTheEditorAsksUnlessJustSaved) {
  g.session.EditMode = true;
  Play();
  // NoAskExitEdit skips the question once: Esc goes straight from the editor to the title and
  // clears the flag.
  g.input.NoAskExitEdit = true;
  Key(kEsc);
  EXPECT_FALSE(g.session.EditMode);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kJustStarted);
  EXPECT_FALSE(g.input.NoAskExitEdit);
}

// Each row names a key and a check that must be false before the key and true after it in edit
// mode, and that stays false for the same key in play.
TEST_F(Routing, TheEditorsKeys) {
  struct Case {
    const char* what;
    int16_t key, shift;
    // check is a plain function pointer; the lambdas capture nothing, so they convert to it.
    bool (*check)(const Game&);
  } const cases[] = {
      {"F1 texture panel", kF1, 0, [](const Game& g) { return g.editor.TexWindowOn; }},
      {"F2 block panel", kF2, 0, [](const Game& g) { return g.editor.BlockWindowOn; }},
      {"F3 layer panel", kF3, 0, [](const Game& g) { return g.editor.LayerWindowOn; }},
      {"F4 world panel", kF4, 0, [](const Game& g) { return g.editor.WorldWindowOn; }},
      {"F9 hides the back", kF9, 0, [](const Game& g) { return g.gfx.HideBack; }},
      {"F10 hides the middle", kF10, 0, [](const Game& g) { return g.gfx.HideFront; }},
      {"F11 hides the front", kF11, 0, [](const Game& g) { return g.gfx.HideTop; }},
      {"F12 shows the notes", kF12, 0, [](const Game& g) { return !g.editor.HideNotes; }},
      {"F6 opens the save browser", kF6, 0,
       [](const Game& g) { return g.input.ControlRedirectedTo == state::kSave && g.editor.SaveWindowOn; }},
      {"F7 opens the load browser", kF7, 0,
       [](const Game& g) { return g.input.ControlRedirectedTo == state::kLoad && g.editor.LoadWindowOn; }},
      {"Page Down: the next page of a tall sheet", kPageDown, 0, [](const Game& g) { return g.editor.TexPage == 3; }},
      {"Page Up", kPageUp, 0, [](const Game& g) { return g.editor.TexPage == 1; }},
      {"F5 makes the invincible for a while", kF5, 0,
       [](const Game& g) { return g.player.InvincibleCountDown == 10; }},
  };
  for (const Case& c : cases) {
    testsupport::GameFixture fixture;
    Game& game = fixture.game();
    game.session.EditMode = true;
    game.input.SuspendControl = false;
    game.input.ControlRedirectedTo.clear();
    // Slot 2 has a sheet 640 by 4*64 = 256 pixels and the page is 2, so Page Down gives 3 and Page
    // Up gives 1.
    game.gfx.TexFile = 2;
    game.gfx.TexDesc[2] = platform::Rect{0, 0, 640, 4 * 64};
    game.editor.TexPage = 2;
    EXPECT_FALSE(c.check(game)) << c.what;
    OnKeyDown(game, c.key, c.shift);
    EXPECT_TRUE(c.check(game)) << c.what;
    // Outside the editor the same key does nothing of the kind.
    testsupport::GameFixture play_fixture;
    Game& play = play_fixture.game();
    play.input.SuspendControl = false;
    play.input.ControlRedirectedTo.clear();
    play.gfx.TexFile = 2;
    play.gfx.TexDesc[2] = platform::Rect{0, 0, 640, 4 * 64};
    play.editor.TexPage = 2;
    OnKeyDown(play, c.key, c.shift);
    EXPECT_FALSE(c.check(play)) << c.what << " in play";
  }
}

// Page Down and Page Up stop at the ends of the sheet. From the rows: with a 256-pixel-high sheet
// page 2 goes to 3 but page 3 stays; at 255 pixels page 2 already stays; with a 1600-pixel sheet
// page 24 stays; page 0 stays on Page Up.
TEST_F(Routing, TexturePagesStayWithinTheSheet) {
  struct Case {
    int16_t slot;
    int32_t height;
    int16_t page, key, after;
  } const cases[] = {
      {2, 4 * 64, 2, kPageDown, 3},   {2, 4 * 64, 3, kPageDown, 3},  {2, 1600, 24, kPageDown, 24},
      {254, 1600, 2, kPageDown, 2},   {2, 4 * 64, 0, kPageUp, 0},     {2, 4 * 64 - 1, 2, kPageDown, 2},
  };
  for (const Case& c : cases) {
    g.session.EditMode = true;
    Play();
    g.gfx.TexFile = c.slot;
    // Slot 254 is given no size here, and its row shows such a slot keeps its page.
    if (c.slot < 254) g.gfx.TexDesc[c.slot] = platform::Rect{0, 0, 640, c.height};
    g.editor.TexPage = c.page;
    Key(c.key);
    EXPECT_EQ(g.editor.TexPage, c.after) << c.slot << " " << c.height << " " << c.page;
  }
}

TEST_F(Routing, LoadingWithUnsavedChangesAsksFirst) {
  g.session.EditMode = true;
  g.map.ChangeMade = true;
  g.ui.UsefulCountDown = 7;
  Play();
  // F7 with unsaved edits opens the save question instead of the load browser and resets
  // UsefulCountDown from 7 to 0.
  Key(kF7);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kChanges);
  EXPECT_TRUE(g.ui.MessageWindowOn);
  EXPECT_EQ(g.ui.MessageInfo, "Save changes to map?");
  EXPECT_EQ(g.ui.UsefulCountDown, 0);
  EXPECT_FALSE(g.editor.LoadWindowOn);
}

TEST_F(Routing, TheEditorsMapKeys) {
  g.session.EditMode = true;
  Play();
  g.map.X_MAX = 9;
  g.map.Y_MAX = 9;
  // Cell (3,3) is solid in the original map and empty now, so a restore is visible.
  g.map.ClipOrig(3, 3) = world::kClipSolid;
  g.map.Clip(3, 3) = world::kClipEmpty;
  g.map.SpawnReady(5, 5) = false;
  g.session.TakenPrizes.push_back(game::TakenPrize{1, 1, 0});
  // F8 puts the blocks back; with Shift it makes the spawns and prizes new.
  Key(kF8, 1);
  EXPECT_EQ(g.map.Clip(3, 3), world::kClipEmpty);
  EXPECT_TRUE(g.map.SpawnReady(5, 5));
  EXPECT_EQ(g.session.TakenPrizes.size(), 1u);
  // Plain F8 copies the original block back into Clip and sets the cell's top edge.
  Key(kF8);
  EXPECT_EQ(g.map.Clip(3, 3), world::kClipSolid);
  EXPECT_EQ(g.map.CellEdges(3, 3).Top, 1);
  // F5 brings the map's monsters near the camera; Shift brings them again.
  g.map.ItemStatus(4, 4) = world::kItemMonster;
  g.map.ItemInfo(4, 4) = "pulvik";
  Key(kF5);
  EXPECT_EQ(g.dudes.nBaddies, 1);
  Key(kF5);
  EXPECT_EQ(g.dudes.nBaddies, 1) << "a live one is not made twice";
  Key(kF5, 1);
  EXPECT_EQ(g.dudes.nBaddies, 2);
}

// Codes 0 and -1 mark an unbound action; binding Jump and Right to them and pressing those codes
// must set no held flag.
TEST_F(Routing, AnUnboundActionIsNeverTriggered) {
  Play();
  g.input.GimboJump = 0;
  g.input.GimboRight = -1;
  Key(0);
  Key(-1);
  EXPECT_FALSE(Held());
}

// UpIsDown marks a door press as used until the key is released, so a repeat while the key is held
// does not enter again.
TEST_F(Routing, DoorsAreEnteredOncePerPressAndAskBeforeLeavingUnsavedEdits) {
  Play();
  actors::DudeInfo& p = g.dudes.Dude[0];
  p.Kind = actors::kSmallPlayer;
  p.moreTall = 1;
  p.X = 4;
  p.Y = 4;
  g.map.ItemStatus(4, 4) = world::kItemDoor;
  g.map.ItemInfo(4, 4) = "a,a";  // leads to itself: the player stays
  g.gfx.DudeSrcRect[actors::kSmallPlayer] = platform::Rect{0, 0, 64, 64};  // one cell, as it is placed
  Key(kUp);
  EXPECT_TRUE(g.input.UpIsDown) << "used";
  Key(kUp);  // held: the key repeats
  EXPECT_TRUE(g.input.UpIsDown);
  OnKeyUp(g, kUp, 0);
  EXPECT_FALSE(g.input.UpIsDown);
  EXPECT_FALSE(g.player.accUp);
  // A door in the same map does not ask, unsaved edits or not.
  g.map.ChangeMade = true;
  Key(kUp);
  EXPECT_EQ(g.input.ControlRedirectedTo, "");
  OnKeyUp(g, kUp, 0);
  // One into another map does.
  g.map.ItemInfo(4, 4) = "a,default\\b:start";
  Key(kUp);
  EXPECT_EQ(g.input.ControlRedirectedTo, state::kDoorChanges);
  EXPECT_TRUE(g.clock.GamePaused);
  EXPECT_TRUE(g.ui.MessageWindowOn);
  EXPECT_EQ(g.ui.MessageInfo, "Save changes to map?");
  EXPECT_FALSE(g.input.UpIsDown);
  // Outside the map nothing changes.
  p.Y = -3;
  g.input.UpIsDown = true;
  OnKeyUp(g, kUp, 0);
  EXPECT_TRUE(g.input.UpIsDown);
}

// Keys in odd orders: releases never pressed, every key pressed and then
// released, keys while a slide, a pipe passage or a box has the keyboard.
TEST_F(Routing, BadInputLeavesNothingStuck) {
  Play();
  // Releases of 441 codes never pressed, from -40 to 400, leave nothing held and do not change the
  // routing.
  for (int key = -40; key <= 400; ++key) OnKeyUp(g, static_cast<int16_t>(key), 0);
  EXPECT_FALSE(Held());
  EXPECT_EQ(g.input.ControlRedirectedTo, "");
  EXPECT_FALSE(g.input.SuspendControl);

  // Each start state, both in and out of a pipe passage, gets every key from 1 to 255 pressed and
  // then released.
  for (std::string_view state : {state::kNone, state::kSlideScreen, state::kExitEdit, state::kMenu}) {
    for (bool in_pipe : {false, true}) {
      testsupport::GameFixture fixture;
      Game& game = fixture.game();
      game.input.SuspendControl = !state.empty();
      game.input.ControlRedirectedTo = std::string(state);
      game.map.AntiGimbo = in_pipe;
      for (int key = 1; key <= 255; ++key) {
        // The console key is skipped, since an open console would drop the presses that follow.
        if (key == kConsole) continue;
        OnKeyDown(game, static_cast<int16_t>(key), 0);
        // After every press the routed state must still be one listed by ControlStates.
        EXPECT_TRUE(IsControlState(game.input.ControlRedirectedTo)) << state << " " << key;
      }
      for (int key = 1; key <= 255; ++key) OnKeyUp(game, static_cast<int16_t>(key), 0);
      const InputState& in = game.input;
      EXPECT_FALSE(g.player.accUp || g.player.accDown || g.player.accLeft || g.player.accRight || g.player.accJump || g.player.accShift || g.player.accSlow)
          << state << " " << in_pipe;
      // After all releases a jump may be tried again, no door press is pending, and AttackState
      // stays within 0 to 3.
      EXPECT_TRUE(in.OKToTryToJump) << state;
      EXPECT_FALSE(in.UpIsDown) << state;
      EXPECT_GE(game.player.AttackState, 0);
      EXPECT_LE(game.player.AttackState, 3);
      EXPECT_TRUE(IsControlState(in.ControlRedirectedTo));
      // Whatever state it ended in, Esc leads out of it to play or the title.
      if (state == state::kSlideScreen) continue;
      // At most three Esc presses, stopping once control is no longer suspended, must end in play,
      // on the title or in the menu.
      for (int i = 0; i < 3 && in.SuspendControl; ++i) OnKeyDown(game, kEsc, 0);
      const std::string& now = in.ControlRedirectedTo;
      EXPECT_TRUE(now.empty() || now == state::kJustStarted || now == state::kMenu) << state << ": " << now;
    }
  }
}

}  // namespace
}  // namespace input
