// Where every key goes. The console key is tested before everything else,
// in every state; while the console is open it takes the keyboard. Enter
// and Esc close a notice that is shown, and do nothing else. While
// SuspendControl is on, the keys go to the screen or dialog that
// ControlRedirectedTo names; otherwise to the world map's walk, or to the
// game and the editor through KeyAction. Releases always reach KeyAction
// (off the world map), so that a key let go while a dialog was open does
// not stay held.
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "console/console.h"
#include "editor/editor.h"
#include "editor/key_list.h"
#include "editor/overview.h"
#include "editor/selection.h"
#include "game/game.h"
#include "input/input_state.h"
#include "console/console_state.h"
#include "editor/editor_state.h"
#include "graphics/graphics.h"
#include "input/control_states.h"
#include "input/input.h"
#include "input/menus.h"
#include "player/player.h"
#include "world/numbers.h"
#include "world/world.h"
#include "platform/keymap.h"
#include "ui/ui.h"

namespace input {
namespace {

using namespace platform::vk;
using game::Question;

// The fixed keys of the screens and dialogs (the game's own keys are
// bindings).
constexpr int16_t kF2 = F(2);
constexpr int16_t kF11 = F(11);
// The shift mask of a key with Shift alone.
constexpr int16_t kShiftOnly = 1;
// The editor's texture panel pages through a sheet 64 pixels at a time,
// down to page 24 (a sheet is at most 1600 pixels high).
constexpr int16_t kLastTexPage = 24;

// A binding matches a key only when it holds one: an unbound action (0, or
// -1 while waiting for its key) is never triggered.
bool Is(int16_t binding, int16_t key_code) { return binding > 0 && binding == key_code; }

// ---- The dialog answers.

// Opens the save browser through the save key; key_after is sent again once
// the map is saved. A save that did not open (the key is not the editor's
// now) leaves nothing to send later.
void SaveThen(Game& g, int16_t key_after) {
  KeyAction(g, g.input.MSave, 0, true);
  if (InState(g, state::kSave)) g.input.DoAfterSave = key_after;
}

// Closes a box: the keyboard goes back to play or editing.
void CloseBox(Game& g) {
  ClearControlState(g);
  ui::CloseMessage(g);
}

void ExitEditEnter(Game& g) {
  if (g.map.ChangeMade) {
    ui::Ask(g, Question::kQuitChanges);
  } else {
    game::Require(g, game::Request::kReturnToTitle);
  }
}

void ExitEditCancel(Game& g) {
  CloseBox(g);
  if (g.gfx.CenterText.empty()) g.clock.GamePaused = false;
}

// Yes to saving before a door or pipe into another map: once saved, the
// key that took it is sent again.
void SaveThenKey(Game& g, int16_t key_after) {
  g.clock.GamePaused = false;
  CloseBox(g);
  g.input.IgnoreNextKeyPress = true;
  SaveThen(g, key_after);
}

// Yes to saving before leaving the editor: once saved, Esc leaves it
// without asking.
void QuitChangesYes(Game& g) {
  SaveThenKey(g, kEsc);
  g.input.NoAskExitEdit = true;
}

void QuitChangesNo(Game& g) {
  g.clock.GamePaused = false;
  CloseBox(g);
  g.map.ChangeMade = false;
  g.input.NoAskExitEdit = true;
  KeyAction(g, kEsc, 0, true);
}

void UnpauseAndClose(Game& g) {
  g.clock.GamePaused = false;
  CloseBox(g);
}

void DiscardThenKey(Game& g, int16_t key_after) {
  g.clock.GamePaused = false;
  CloseBox(g);
  g.map.ChangeMade = false;
  KeyAction(g, key_after, 0, true);
}

void DoorChangesYes(Game& g) { SaveThenKey(g, g.input.GimboUp); }
void DoorChangesNo(Game& g) { DiscardThenKey(g, g.input.GimboUp); }
// The pipe answers enter the pipe the question was about (not whatever the
// Down key would find): at once after No, after the save after Yes (the Down
// key waits for the save and stands for that pipe, see SendAfterSave).
void PipeChangesYes(Game& g) { SaveThenKey(g, g.input.GimboDown); }
void PipeChangesNo(Game& g) {
  g.clock.GamePaused = false;
  CloseBox(g);
  g.map.ChangeMade = false;
  world::EnterAskedPipe(g);
}
void PipeChangesCancel(Game& g) {
  g.map.PipeAsked = false;
  UnpauseAndClose(g);
}

// Yes to saving before loading another map: the load key comes again
// after the save (the pause is left as it is).
void ChangesYes(Game& g) {
  CloseBox(g);
  g.input.IgnoreNextKeyPress = true;
  SaveThen(g, g.input.MLoad);
}

void ChangesNo(Game& g) {
  CloseBox(g);
  g.map.ChangeMade = false;
  KeyAction(g, g.input.MLoad, 0, true);
}

void RemoveSurfaceYes(Game& g) {
  CloseBox(g);
  const int16_t slot = g.gfx.TexFile;
  const std::string before = slot >= 0 && slot < graphics::kTextureSlots ? g.gfx.TexFileName[slot] : std::string();
  graphics::RemoveTexture(g, slot);
  editor::TextureSlotChanged(g, slot, before);
}

// Ok to overwriting: the map is written into the browser's folder, the
// browser closes, and the key waiting for the save is sent. When the map
// could not be written the browser stays open with the failure shown, and
// the key keeps waiting for a save that works.
void OverwriteEnter(Game& g) {
  if (!editor::SaveFromBrowser(g, true)) Redirect(g, state::kSave);
}

void OverwriteCancel(Game& g) {
  ui::CloseMessage(g);
  Redirect(g, state::kSave);
}

using Answer = void (*)(Game&);

// Each question (ui/questions) and what its keys do: Enter (Ok, or Yes),
// Y, N, and Esc or C (Cancel). nullptr: the key does nothing there.
struct DialogAnswers {
  Question question;
  Answer enter, yes, no, cancel;
};

constexpr DialogAnswers kDialogAnswers[] = {
    {Question::kExitEdit, ExitEditEnter, nullptr, nullptr, ExitEditCancel},
    {Question::kQuitChanges, QuitChangesYes, QuitChangesYes, QuitChangesNo, UnpauseAndClose},
    {Question::kDoorChanges, DoorChangesYes, DoorChangesYes, DoorChangesNo, UnpauseAndClose},
    {Question::kPipeChanges, PipeChangesYes, PipeChangesYes, PipeChangesNo, PipeChangesCancel},
    {Question::kLoadChanges, ChangesYes, ChangesYes, ChangesNo, CloseBox},
    {Question::kRemoveSurface, RemoveSurfaceYes, RemoveSurfaceYes, nullptr, CloseBox},
    {Question::kOverwrite, OverwriteEnter, nullptr, nullptr, OverwriteCancel},
};

// The answers of the question the keyboard waits on, if it waits on one.
const DialogAnswers* AnswersOf(const Game& g) {
  const ui::QuestionInfo* q = ui::QuestionWaitingIn(g.input.ControlRedirectedTo);
  if (!q) return nullptr;
  for (const DialogAnswers& a : kDialogAnswers)
    if (a.question == q->question) return &a;
  return nullptr;
}

// A notice is shown, and no question waits for the keyboard's answer.
bool NoticeUp(const Game& g) { return ui::NoticeShown(g) && !AnswersOf(g); }

void AnswerBox(Game& g, const DialogAnswers& a, int16_t key_code) {
  Answer act = nullptr;
  switch (key_code) {
    case kEnter: act = a.enter; break;
    case kKeyY: act = a.yes; break;
    case kKeyN: act = a.no; break;
    case kEsc:
    case kKeyC: act = a.cancel; break;
    default: break;
  }
  if (act) act(g);
}

// ---- Doors and pipes: the cell each key would enter from where the player
// stands. The keys below and EntryKeys (for the tools that play the game)
// read the same tests.

struct Spot {
  int x = 0, y = 0;
};

// The player's feet: the row just above the bottom of its body.
int FeetRow(const actors::DudeInfo& p) {
  return static_cast<int>(
      std::floor((world::WorldPixel(p.Y, p.FineY) + p.moreTall * double{world::kCellPixels} - 8) / world::kCellPixels));
}

// A pipe cell of the map.
bool IsPipe(const Game& g, int x, int y) {
  return world::InMap(g, x, y) && g.map.ItemStatus(x, y) == world::kItemPipe;
}

// The way the keys see a pipe go; none for a text of one character or
// none, which Down and both side keys try.
std::optional<world::PipeWay> KeyWay(const Game& g, int x, int y) {
  const std::string& text = g.map.ItemInfo(x, y);
  if (text.size() <= 1) return std::nullopt;
  return world::PipeEntryWay(text);
}

// Up: an upward pipe in the player's own cell.
std::optional<Spot> UpPipe(const Game& g) {
  const actors::DudeInfo& p = g.dudes.Dude[0];
  if (IsPipe(g, p.X, p.Y) && KeyWay(g, p.X, p.Y) == world::kPipeUp) return Spot{p.X, p.Y};
  return std::nullopt;
}

// Up: the cell at the player's feet under its middle, where a door is
// taken (it may lie outside the map).
Spot DoorSpot(const Game& g) {
  const actors::DudeInfo& p = g.dudes.Dude[0];
  const int x = static_cast<int>(
      std::floor((world::WorldPixel(p.X, p.FineX) + p.moreWide * double{world::kCellPixels} / 2) / world::kCellPixels));
  return Spot{x, FeetRow(p)};
}

bool IsDoor(const Game& g, const Spot& s) {
  return world::InMap(g, s.x, s.y) && g.map.ItemStatus(s.x, s.y) == world::kItemDoor;
}

// Down: a pipe under the player's feet that is not entered sideways or up.
std::optional<Spot> DownPipe(const Game& g) {
  const actors::DudeInfo& p = g.dudes.Dude[0];
  const int y = FeetRow(p) + 1;
  if (!IsPipe(g, p.X, y)) return std::nullopt;
  const std::optional<world::PipeWay> way = KeyWay(g, p.X, y);
  if (way == world::kPipeRight || way == world::kPipeUp || way == world::kPipeLeft) return std::nullopt;
  return Spot{p.X, y};
}

// Left or Right: a pipe entered that way beside the player's feet.
std::optional<Spot> SidePipe(const Game& g, bool right) {
  const actors::DudeInfo& p = g.dudes.Dude[0];
  const int x = right ? p.X + 1 : p.X;
  const int y = FeetRow(p);
  if (!IsPipe(g, x, y)) return std::nullopt;
  const std::optional<world::PipeWay> way = KeyWay(g, x, y);
  if (way && *way != (right ? world::kPipeRight : world::kPipeLeft)) return std::nullopt;
  return Spot{x, y};
}

// ---- The game's held keys.

// The Up key: an upward pipe in the player's cell, then a door at its feet,
// entered once per press. False when KeyAction must stop here.
bool UpKey(Game& g, bool is_down) {
  InputState& in = g.input;
  g.player.accUp = is_down;
  if (is_down) {
    if (const std::optional<Spot> pipe = UpPipe(g)) world::EnterPipe(g, pipe->x, pipe->y, true);
  }

  const Spot door = DoorSpot(g);
  if (!world::InMap(g, door.x, door.y)) return false;
  if (!is_down || in.UpIsDown || !IsDoor(g, door)) {
    in.UpIsDown = is_down;
    return false;
  }
  // A door into another map is not taken with unsaved edits without asking.
  if (g.map.ItemInfo(door.x, door.y).find(':') != std::string::npos && g.map.ChangeMade) {
    ui::Ask(g, Question::kDoorChanges);
    return false;
  }
  world::UseDoor(g, door.x, door.y);
  in.UpIsDown = true;
  return true;
}

void DownKey(Game& g, bool is_down) {
  g.player.accDown = is_down;
  if (!is_down) return;
  if (const std::optional<Spot> pipe = DownPipe(g)) world::EnterPipe(g, pipe->x, pipe->y, false);
}

void SideKey(Game& g, bool is_down, bool right) {
  (right ? g.player.accRight : g.player.accLeft) = is_down;
  if (!is_down) return;
  g.player.GoingRight = right;
  if (const std::optional<Spot> pipe = SidePipe(g, right)) world::EnterPipe(g, pipe->x, pipe->y, false);
}

void JumpKey(Game& g, bool is_down) {
  InputState& in = g.input;
  g.player.accJump = is_down;
  if (is_down) {
    if (in.OKToTryToJump) player::StartJump(g);
  } else {
    player::CutJump(g);
  }
  // Holding the key does not jump again: only a new press does.
  in.OKToTryToJump = !is_down;
}

// The held-key part, in binding order (the first binding that matches is
// used). False when KeyAction must stop here.
bool HeldKey(Game& g, int16_t key_code, bool is_down) {
  InputState& in = g.input;
  if (Is(in.GimboUp, key_code)) return UpKey(g, is_down);
  if (Is(in.GimboDown, key_code)) {
    DownKey(g, is_down);
  } else if (Is(in.GimboLeft, key_code)) {
    SideKey(g, is_down, false);
  } else if (Is(in.GimboRight, key_code)) {
    SideKey(g, is_down, true);
  } else if (Is(in.GimboJump, key_code)) {
    JumpKey(g, is_down);
  } else if (Is(in.MShift, key_code)) {
    g.player.accShift = is_down;
    if (!is_down && g.player.HasShell > 0) player::ThrowHeld(g);
  } else if (Is(in.GimboAttack, key_code)) {
    player::AttackKey(g, is_down);
  } else if (Is(in.MSlowDown, key_code)) {
    if (is_down) audio::PlaySound(g, audio::Sfx::kWind, false);
    g.player.accSlow = is_down;
  }
  return true;
}

// ---- The editor's keys.

void NewMonsters(Game& g, bool shift) {
  g.player.InvincibleCountDown = 10;
  actors::SpawnAllMonsters(g, shift ? actors::kCreateForced : actors::kCreateEditor);
}

// The map's blocks as stored (broken blocks and used boxes come back); with
// Shift instead every Monster cell and prize box is fresh again.
void PlayStop(Game& g, bool shift) {
  if (shift) {
    actors::ResetSpawnFlags(g);
    game::ForgetTakenPrizes(g);
  } else {
    world::ResetLiveGrids(g);
    world::UpdateCellEdges(g);
  }
}

void ToggleWorld(Game& g, bool) { g.editor.WorldWindowOn = !g.editor.WorldWindowOn; }
void ToggleHideBack(Game& g, bool) { g.gfx.HideBack = !g.gfx.HideBack; }
void ToggleHideFront(Game& g, bool) { g.gfx.HideFront = !g.gfx.HideFront; }
void ToggleHideTop(Game& g, bool) { g.gfx.HideTop = !g.gfx.HideTop; }
void ToggleNotes(Game& g, bool) { g.editor.HideNotes = !g.editor.HideNotes; }
void ToggleBlockWindow(Game& g, bool) { g.editor.BlockWindowOn = !g.editor.BlockWindowOn; }
void ToggleLayerWindow(Game& g, bool) { g.editor.LayerWindowOn = !g.editor.LayerWindowOn; }
void ToggleTexWindow(Game& g, bool) { g.editor.TexWindowOn = !g.editor.TexWindowOn; }

void LoadKey(Game& g, bool) {
  if (g.map.ChangeMade) {
    ui::Ask(g, Question::kLoadChanges);
  } else {
    editor::OpenBrowser(g, editor::BrowserMode::kLoad);
  }
}

void SaveKey(Game& g, bool) { editor::OpenBrowser(g, editor::BrowserMode::kSave); }

void PageUp(Game& g, bool) {
  if (g.editor.TexPage > 0) g.editor.TexPage -= 1;
}

// The next page only while the slot's sheet goes on below it.
void PageDown(Game& g, bool) {
  const int16_t slot = g.gfx.TexFile;
  if (slot < 0 || slot >= graphics::kTextureSlots) return;
  int16_t& page = g.editor.TexPage;
  const int64_t sheet_height = g.gfx.TexDesc[static_cast<size_t>(slot)].Bottom;
  if (page < kLastTexPage && sheet_height >= (int64_t{page} + 1) * world::kCellPixels + world::kCellPixels) page += 1;
}

// Esc in the editor asks before leaving it, unless it was just saved on the
// way out.
void EditEsc(Game& g, bool) {
  InputState& in = g.input;
  if (in.NoAskExitEdit) {
    in.NoAskExitEdit = false;
    game::Require(g, game::Request::kReturnToTitle);
    return;
  }
  ui::Ask(g, Question::kExitEdit);
}

// The editor's keys, first match wins. A row without a binding is the
// fixed Esc key.
struct EditKey {
  int16_t InputState::*binding;
  void (*act)(Game&, bool shift);
};

constexpr EditKey kEditKeys[] = {
    {&InputState::MNew, NewMonsters},
    {&InputState::MPlayStop, PlayStop},
    {&InputState::MWorld, ToggleWorld},
    {&InputState::MHideBack, ToggleHideBack},
    {&InputState::MHideFront, ToggleHideFront},
    {&InputState::MHideTop, ToggleHideTop},
    {&InputState::MHideDudes, ToggleNotes},
    {&InputState::MLoad, LoadKey},
    {&InputState::MSave, SaveKey},
    {&InputState::MToggleBlockWindow, ToggleBlockWindow},
    {&InputState::MLayer, ToggleLayerWindow},
    {&InputState::MToggleTexWindow, ToggleTexWindow},
    {&InputState::MPageUp, PageUp},
    {&InputState::MPageDown, PageDown},
    {nullptr, EditEsc},
};

// ---- The keys that show the map from outside: played (Ctrl+T from its
// door "start", Ctrl+Shift+T from the cell under the pointer) or whole
// (Tab). Fixed keys, first match wins.
constexpr int16_t kCtrlKey = 2, kCtrlShiftKey = 3;
void TestPlayFromStart(Game& g) { game::Require(g, game::Request::kTestPlay); }
void TestPlayFromPointer(Game& g) { game::Require(g, game::Request::kTestPlayHere); }

struct OutsideKey {
  EditChord chord;
  void (*act)(Game&);
};
constexpr OutsideKey kOutsideKeys[] = {
    {{kKeyT, kCtrlKey}, TestPlayFromStart},
    {{kKeyT, kCtrlShiftKey}, TestPlayFromPointer},
    {{kTab, 0}, editor::OpenOverview},
};

bool OutsideKeyDown(Game& g, int16_t key_code, int16_t shift) {
  for (const OutsideKey& k : kOutsideKeys) {
    if (k.chord.key == key_code && k.chord.shift == shift) {
      k.act(g);
      return true;
    }
  }
  return false;
}

// During a test play Esc, and Ctrl+T with or without Shift, go back to the
// editor.
bool EndsTestPlay(int16_t key_code, int16_t shift) {
  return key_code == kEsc || (key_code == kKeyT && (shift == kCtrlKey || shift == kCtrlShiftKey));
}

// Ctrl+Z takes the editor's last change back; Ctrl+Y and Ctrl+Shift+Z do
// it again.
bool UndoKey(Game& g, int16_t key_code, int16_t shift) {
  constexpr int16_t kCtrl = 2, kCtrlShift = 3;
  if (key_code == kKeyZ && shift == kCtrl) {
    editor::Undo(g);
  } else if ((key_code == kKeyY && shift == kCtrl) || (key_code == kKeyZ && shift == kCtrlShift)) {
    editor::Redo(g);
  } else {
    return false;
  }
  return true;
}

// Ctrl+C copies the selected cells, Ctrl+X cuts them, Delete empties them
// and Ctrl+V shows the clipboard at the mouse for a click to place; Esc
// drops that preview, or else the selection, before it asks about leaving.
// A key with nothing to act on goes on to the keys below.
bool SelectionKey(Game& g, int16_t key_code, int16_t shift) {
  constexpr int16_t kCtrl = platform::kCtrlBit;
  if (key_code == kKeyC && shift == kCtrl) return editor::CopySelection(g);
  if (key_code == kKeyX && shift == kCtrl) return editor::CutSelection(g);
  if (key_code == kKeyV && shift == kCtrl) return editor::StartPaste(g);
  if (key_code == kDelete && shift == 0) return editor::DeleteSelection(g);
  if (key_code == kEsc && !g.input.NoAskExitEdit) return editor::DropSelection(g);
  return false;
}

void EditModeKey(Game& g, int16_t key_code, int16_t shift) {
  if (OutsideKeyDown(g, key_code, shift)) return;
  if (UndoKey(g, key_code, shift)) return;
  if (SelectionKey(g, key_code, shift)) return;
  for (const EditKey& k : kEditKeys) {
    const bool match = k.binding ? Is(g.input.*k.binding, key_code) : key_code == kEsc;
    if (match) {
      k.act(g, shift == kShiftOnly);
      return;
    }
  }
}

// Keys acted on when they go down, paused or not.
void PressOnly(Game& g, int16_t key_code, int16_t shift) {
  InputState& in = g.input;
  if (Is(in.MPause, key_code)) {
    g.clock.GamePaused = !g.clock.GamePaused;
    g.gfx.CenterText = g.clock.GamePaused ? "paused" : "";
  }
  if (g.session.EditMode) {
    EditModeKey(g, key_code, shift);
  } else if (g.session.TestPlay && EndsTestPlay(key_code, shift)) {
    game::Require(g, game::Request::kEndTestPlay);
  } else if (key_code == kEsc) {
    // Esc in play pauses and opens the menu.
    in.MenuOn = true;
    Redirect(g, state::kMenu);
    FillMenuItems(g);
    g.clock.GamePaused = true;
  }
}

// The level-clear picture: a key pressed afresh goes on into the next map.
// A key held since play does not (its auto-repeat comes as keys down):
// running into the exit with Right held leaves the picture up, and the key
// stays held for the next map.
void LevelClearKey(Game& g, int16_t key_code) {
  const InputState& in = g.input;
  const player::PlayerState& p = g.player;
  const std::pair<int16_t, bool> held[] = {
      {in.GimboLeft, p.accLeft}, {in.GimboRight, p.accRight}, {in.GimboUp, p.accUp},     {in.GimboDown, p.accDown},
      {in.GimboJump, p.accJump}, {in.MShift, p.accShift},     {in.MSlowDown, p.accSlow},
  };
  for (const auto& [binding, down] : held)
    if (down && Is(binding, key_code)) return;
  game::Require(g, game::Request::kGoOn);
}

// A key down while SuspendControl is on, by state.
void SuspendedKeyDown(Game& g, int16_t key_code, int16_t shift) {
  InputState& in = g.input;
  if (InState(g, state::kLevelClear)) {
    LevelClearKey(g, key_code);
    return;
  }
  g.player.accUp = g.player.accDown = g.player.accLeft = g.player.accRight = g.player.accJump = false;
  if (InState(g, state::kSlideScreen)) return;
  if (InState(g, state::kJustStarted)) {
    in.MenuOn = true;
    Redirect(g, state::kMenu);
    FillMenuItems(g);
  } else if (InState(g, state::kWaitForKey) || InState(g, state::kKeyControls)) {
    KeyControlsKeyDown(g, key_code);
  } else if (InState(g, state::kOptions) || InState(g, state::kMenu)) {
    MenuKeyDown(g, key_code);
  } else if (InState(g, state::kTyping)) {
    TypingKey(g, key_code);
  } else if (InState(g, state::kSave) || InState(g, state::kLoad) || InState(g, state::kSurfaceLoader)) {
    editor::BrowserKey(g, key_code);
  } else if (InState(g, state::kOverview)) {
    editor::OverviewKey(g, key_code);
  } else if (InState(g, state::kKeyList)) {
    editor::KeyListKey(g, key_code);
  } else if (const DialogAnswers* answers = AnswersOf(g)) {
    AnswerBox(g, *answers, key_code);
  } else if (key_code == kEsc) {
    KeyAction(g, kEsc, shift, true);
  }
}

}  // namespace

std::vector<int16_t InputState::*> EditKeyBindings() {
  std::vector<int16_t InputState::*> out;
  for (const EditKey& k : kEditKeys)
    if (k.binding) out.push_back(k.binding);
  return out;
}

std::vector<EditChord> OutsideKeys() {
  std::vector<EditChord> out;
  for (const OutsideKey& k : kOutsideKeys) out.push_back(k.chord);
  return out;
}

unsigned EntryKeys(const Game& g) {
  unsigned keys = 0;
  if (UpPipe(g) || IsDoor(g, DoorSpot(g))) keys |= kEntryUp;
  if (DownPipe(g)) keys |= kEntryDown;
  if (SidePipe(g, false)) keys |= kEntryLeft;
  if (SidePipe(g, true)) keys |= kEntryRight;
  return keys;
}

namespace {

// A key going down: pressed by the player, or sent again by the game once
// a save it waited for is done. A notice shown takes the player's Enter and
// Esc only: the key sent after a save is not the player's answer to the
// "File Saved." that the save showed.
void RouteKeyDown(Game& g, int16_t key_code, int16_t shift, bool players_press) {
  // Alt+Enter, and F11 outside the editor (where it is a layer key), switch
  // between full screen and a window, whatever has the keyboard.
  if ((key_code == kEnter && (shift & platform::kAltBit)) || (key_code == kF11 && !g.session.EditMode)) {
    // (Alt+Enter types no character, so nothing is left to swallow.)
    graphics::ToggleFullScreen(g);
    return;
  }
  if (Is(g.input.MConsole, key_code)) {
    g.input.IgnoreNextKeyPress = true;
    console::ToggleConsole(g);
    return;
  }
  if (g.console.ConsoleOn) {
    console::ConsoleKeyDown(g, key_code);
  } else if (players_press && NoticeUp(g) && (key_code == kEnter || key_code == kEsc)) {
    // Enter or Esc closes a notice at once and is used up by it: it does
    // not also act on what lies under the box (a browser would save, the
    // editor would ask to be left).
    ui::CloseMessage(g);
  } else if (g.input.SuspendControl) {
    SuspendedKeyDown(g, key_code, shift);
  } else if (g.session.OverMap) {
    WorldMapKey(g, key_code);
  } else {
    KeyAction(g, key_code, shift, true);
  }
}

}  // namespace

// The key waiting for a save is sent now that the map is saved; when it is
// the Down key of a pipe question, that pipe is entered instead.
void SendAfterSave(Game& g) {
  const int16_t key = g.input.DoAfterSave;
  g.input.DoAfterSave = 0;
  if (key > 0 && key == g.input.GimboDown && world::EnterAskedPipe(g)) return;
  if (key > 0) RouteKeyDown(g, key, 0, false);
}

void OnKeyDown(Game& g, int16_t key_code, int16_t shift) { RouteKeyDown(g, key_code, shift, true); }

void OnKeyUp(Game& g, int16_t key_code, int16_t shift) {
  if (g.session.OverMap) return;
  KeyAction(g, key_code, shift, false);
}

void OnKeyPress(Game& g, int16_t character) {
  InputState& in = g.input;
  if (in.IgnoreNextKeyPress) {
    in.IgnoreNextKeyPress = false;
  } else if (g.console.ConsoleOn) {
    console::ConsoleChar(g, character);
  } else if (in.SuspendControl) {
    if (InState(g, state::kSave) || InState(g, state::kLoad)) {
      editor::TypeFileNameChar(g, character);
    } else if (InState(g, state::kTyping)) {
      editor::TypeItemChar(g, character);
    } else if (InState(g, state::kKeyList)) {
      editor::KeyListChar(g, character);
    }
  } else if (g.session.EditMode && character == '?') {
    // The character, not a key: the question mark sits on different keys
    // on different keyboards.
    editor::OpenKeyList(g);
  }
  // Otherwise the character is dropped: play and the editor act on key codes.
}

void KeyAction(Game& g, int16_t key_code, int16_t shift, bool is_down) {
  InputState& in = g.input;
  // The dead player rises again, small, at the checkpoint it passed or at
  // the map's start.
  if (is_down && Is(in.GimboUp, key_code) && g.dudes.Dude[0].Kind == actors::kDeadPlayer) {
    world::RiseAgain(g);
    return;
  }
  // A held key is let go whatever happens; it is only taken while the game
  // runs and the player is not inside a pipe.
  if (!is_down || (!g.clock.GamePaused && !g.map.AntiGimbo)) {
    if (!HeldKey(g, key_code, is_down)) return;
  }
  if (is_down) PressOnly(g, key_code, shift);
}

void TypingKey(Game& g, int16_t key_code) {
  if (key_code == kEnter || key_code == kEsc || key_code == kF2) {
    ClearControlState(g);
    g.clock.GamePaused = false;
  }
}

void OnEvent(Game& g, game::Event event) {
  if (event == game::Event::kSlideStarted) {
    Redirect(g, state::kSlideScreen);
  } else if (event == game::Event::kSlideEnded) {
    ClearControlState(g);
  }
}

}  // namespace input
