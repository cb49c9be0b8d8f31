// The title menu (also the pause menu), the options screen, the list of the
// rebindable keys and the capture of a new key: their keys and their
// drawing. Positions follow the screen size, anchored to its bottom centre.
#include "input/menus.h"

#include <array>
#include <string>
#include <string_view>

#include "audio/audio.h"
#include "base/numeric.h"
#include "game/game.h"
#include "input/input_state.h"
#include "graphics/graphics.h"
#include "input/bindings.h"
#include "input/control_states.h"
#include "input/key_names.h"
#include "platform/keymap.h"

namespace input {
namespace {

using namespace platform::vk;

// The screens' own keys are fixed codes, not bindings: a binding moved onto
// Enter or an arrow still leaves these screens usable.

// The menu's items, each exactly eight characters.
constexpr std::array<const char*, 6> kMenuItems{" START  ", " RESUME ", " LOAD   ", " OPTIONS", " EDIT   ", " QUIT   "};
enum MenuItem : int16_t { kStart, kResume, kLoadItem, kOptionsItem, kEdit, kQuit };
constexpr int16_t kLastMenuItem = kQuit;

enum OptionsItem : int16_t { kSound, kMusic, kKeyboardControls, kDone };
constexpr int16_t kLastOptionsItem = kDone;

// Up and Down move the highlight through first..last, round at both ends.
// True when the key was one of them.
bool MoveHighlight(int16_t& slot, int16_t key_code, int16_t first, int16_t last) {
  if (key_code == kUp) {
    slot = slot <= first || slot > last ? last : static_cast<int16_t>(slot - 1);
  } else if (key_code == kDown) {
    slot = slot >= last || slot < first ? first : static_cast<int16_t>(slot + 1);
  } else {
    return false;
  }
  return true;
}

void HideMenu(Game& g) {
  ClearMenuItems(g);
  g.input.MenuOn = false;
}

// RESUME, and Esc on the pause menu: back to the paused game.
void Resume(Game& g) {
  g.input.SuspendControl = false;
  g.input.ControlRedirectedTo.clear();
  HideMenu(g);
  g.clock.GamePaused = false;
}

void OpenMenu(Game& g, int16_t highlight) {
  FillMenuItems(g);
  g.input.MenuOn = true;
  Redirect(g, state::kMenu);
  g.input.SelectedSlot = highlight;
}

void MenuEnter(Game& g) {
  switch (g.input.SelectedSlot) {
    case kStart:
      game::Require(g, game::Request::kStartGame);
      break;
    case kResume:
      // Only a paused game can be resumed; on the title the item is inert.
      if (g.clock.GamePaused) Resume(g);
      break;
    case kLoadItem:
      // The kept journey: the world map with the levels finished, and the
      // lives, coins and form of the last finish.
      game::Require(g, game::Request::kLoadGame);
      break;
    case kOptionsItem:
      Redirect(g, state::kOptions);
      HideMenu(g);
      g.input.SelectedSlot = kSound;
      break;
    case kEdit:
      game::Require(g, game::Request::kStartEditor);
      break;
    case kQuit:
      game::Require(g, game::Request::kEnd);
      break;
    default:
      break;
  }
}

void MenuKey(Game& g, int16_t key_code) {
  if (MoveHighlight(g.input.SelectedSlot, key_code, kStart, kLastMenuItem)) return;
  if (key_code == kEnter) {
    MenuEnter(g);
  } else if (key_code == kEsc) {
    if (g.clock.GamePaused) {
      Resume(g);
    } else {
      HideMenu(g);
      Redirect(g, state::kJustStarted);
    }
  }
}

void ToggleMusic(Game& g) {
  audio::AudioState& a = g.audio;
  a.MusicON = !a.MusicON;
  // Off pauses the piece where it is; on again, it goes on from there.
  if (a.MusicON) {
    audio::MusicOn(g);
  } else {
    audio::MusicOff(g);
  }
}

void OptionsKey(Game& g, int16_t key_code) {
  InputState& in = g.input;
  if (MoveHighlight(in.SelectedSlot, key_code, kSound, kLastOptionsItem)) return;
  const bool done = key_code == kEsc || (key_code == kEnter && in.SelectedSlot == kDone);
  if (done) {
    OpenMenu(g, kOptionsItem);
  } else if (key_code == kEnter) {
    switch (in.SelectedSlot) {
      case kSound:
        g.audio.SoundON = !g.audio.SoundON;
        audio::SoundSwitched(g);
        break;
      case kMusic:
        ToggleMusic(g);
        break;
      case kKeyboardControls:
        Redirect(g, state::kKeyControls);
        in.SelectedSlot = kFirstBindingRow;
        break;
      default:
        break;
    }
  }
}

// ---- Drawing.

constexpr int32_t kBlack = graphics::RGB(0, 0, 0);
constexpr int32_t kWhite = graphics::RGB(255, 255, 255);
constexpr int32_t kHighlightBar = graphics::RGB(128, 177, 0);
// Bitmap-font lines are 30 pixels apart in the menu.
constexpr int32_t kMenuLineHeight = 30;
// The key list's rows.
constexpr int32_t kRowHeight = 16;

int32_t CentreX(const Game& g, double offset) { return static_cast<int32_t>(base::Nearest(g.W() / 2.0 + offset)); }

graphics::Rect Shrunk(const graphics::Rect& r, int32_t by) {
  return graphics::Rect{r.Left + by, r.Top + by, r.Right - by, r.Bottom - by};
}

// A black frame with a white line inside it round a black body.
void FramedPanel(Game& g, const graphics::Rect& r) {
  graphics::FillBack(g, r, kBlack);
  graphics::FillBack(g, Shrunk(r, 2), kWhite);
  graphics::FillBack(g, Shrunk(r, 5), kBlack);
}

void DrawMenuPanel(Game& g) {
  const int32_t left = CentreX(g, -85);
  FramedPanel(g, graphics::Rect{left, g.H() - 220, left + 170, g.H() - 30});
}

std::string OptionLine(bool highlighted, const char* text) { return (highlighted ? "> " : "  ") + std::string(text); }

std::string OnOff(bool on) { return on ? " ON " : " OFF"; }

void DrawOptions(Game& g) {
  const InputState& in = g.input;
  const int32_t left = CentreX(g, -200);
  const int32_t top = g.H() - 330;
  FramedPanel(g, graphics::Rect{left, top, left + 400, g.H() - 30});
  const int16_t slot = in.SelectedSlot;
  graphics::PrintBitmapText(g, OptionLine(slot == kSound, "SOUND: ") + OnOff(g.audio.SoundON), left + 25, top + 15,
                            true);
  graphics::PrintBitmapText(g, OptionLine(slot == kMusic, "MUSIC: ") + OnOff(g.audio.MusicON), left + 25, top + 45,
                            true);
  graphics::PrintBitmapText(g, OptionLine(slot == kKeyboardControls, "KEYBOARD CONTROLS:"), left + 25, top + 75, true);

  // The list of the rebindable keys, the selected row on a bar.
  const int32_t list_left = CentreX(g, -180);
  const int32_t rows_top = top + 101;
  const graphics::Rect list{list_left, top + 100, list_left + 360, g.H() - 65};
  graphics::FillBack(g, list, kWhite);
  graphics::FillBack(g, Shrunk(list, 1), kBlack);
  if (slot >= kFirstBindingRow) {
    const int32_t bar_top = rows_top + (slot - kFirstBindingRow) * kRowHeight;
    graphics::FillBack(g, graphics::Rect{list_left + 1, bar_top, list_left + 359, bar_top + kRowHeight},
                       kHighlightBar);
  }
  for (int16_t row = kFirstBindingRow; row <= kLastBindingRow; ++row) {
    const Binding* b = BindingOfRow(row);
    if (!b) continue;
    const int32_t y = rows_top + (row - kFirstBindingRow) * kRowHeight;
    graphics::PrintText(g, b->label, list_left + 11, y, kWhite);
    graphics::PrintText(g, KeyName(in.*b->field), list_left + 231, y, kWhite);
  }
  graphics::PrintBitmapText(g, OptionLine(slot == kDone, "DONE"), list_left + 1, g.H() - 61, true);
}

void DrawMenuTexts(Game& g) {
  const InputState& in = g.input;
  for (int16_t i = 0; i < static_cast<int16_t>(in.MenuItemText.size()); ++i) {
    const std::string& item = in.MenuItemText[static_cast<size_t>(i)];
    if (item.empty()) continue;
    std::string text = item;
    if (in.MenuOn) text = (i == in.SelectedSlot ? ">" : " ") + text;
    const int32_t x = CentreX(g, -8.0 * static_cast<double>(text.size()));
    graphics::PrintBitmapText(g, text, x, g.H() - kMenuLineHeight * (7 - i), true);
  }
}

}  // namespace

void FillMenuItems(Game& g) {
  for (size_t i = 0; i < kMenuItems.size(); ++i) g.input.MenuItemText[i] = kMenuItems[i];
}

void ClearMenuItems(Game& g) {
  for (std::string& item : g.input.MenuItemText) item.clear();
}

void MenuKeyDown(Game& g, int16_t key_code) {
  if (InState(g, state::kOptions)) {
    OptionsKey(g, key_code);
  } else if (InState(g, state::kMenu)) {
    MenuKey(g, key_code);
  }
}

void KeyControlsKeyDown(Game& g, int16_t key_code) {
  InputState& in = g.input;
  if (InState(g, state::kWaitForKey)) {
    // Any key is taken, Enter and the arrows too; Esc leaves the action
    // unbound.
    if (const Binding* b = BindingOfRow(in.SelectedSlot)) in.*b->field = key_code == kEsc ? 0 : key_code;
    Redirect(g, state::kKeyControls);
    return;
  }
  if (!InState(g, state::kKeyControls)) return;
  if (MoveHighlight(in.SelectedSlot, key_code, kFirstBindingRow, kLastBindingRow)) return;
  if (key_code == kEnter) {
    const Binding* b = BindingOfRow(in.SelectedSlot);
    if (!b) return;
    in.*b->field = -1;
    Redirect(g, state::kWaitForKey);
  } else if (key_code == kEsc) {
    Redirect(g, state::kOptions);
    in.SelectedSlot = kKeyboardControls;
  }
}

void DrawMenus(Game& g) {
  if (g.input.MenuOn) DrawMenuPanel(g);
  if (InState(g, state::kOptions) || InState(g, state::kKeyControls) || InState(g, state::kWaitForKey)) {
    DrawOptions(g);
  }
  DrawMenuTexts(g);
}

}  // namespace input
