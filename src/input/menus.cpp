// The title menu, the options and the key capture screens. Until they are
// built, only their way back works: Esc leaves each screen for the one it
// came from (the menu for the title or the paused game), and a key ends the
// wait for a new binding. The menu texts are filled and cleared; nothing is
// drawn.
#include "input/menus.h"

#include <array>
#include <string_view>

#include "game/game.h"
#include "input/control_states.h"

namespace input {
namespace {

constexpr int16_t kEsc = 27;
// The OPTIONS item of the menu and the KEYBOARD CONTROLS item of the options.
constexpr int16_t kOptionsItem = 3;
constexpr int16_t kKeyboardControlsItem = 2;

constexpr std::array<const char*, 6> kMenuItems{" START  ", " RESUME ", " LOAD   ", " OPTIONS", " EDIT   ", " QUIT   "};

void Enter(Game& g, std::string_view state) {
  g.input.SuspendControl = true;
  g.input.ControlRedirectedTo = std::string(state);
}

}  // namespace

void FillMenuItems(Game& g) {
  for (size_t i = 0; i < kMenuItems.size(); ++i) g.input.MenuItemText[i] = kMenuItems[i];
}

void ClearMenuItems(Game& g) {
  for (std::string& item : g.input.MenuItemText) item.clear();
}

void MenuKeyDown(Game& g, int16_t key_code) {
  InputState& in = g.input;
  if (key_code != kEsc) return;
  if (in.ControlRedirectedTo == state::kOptions) {
    FillMenuItems(g);
    in.MenuOn = true;
    Enter(g, state::kMenu);
    in.SelectedSlot = kOptionsItem;
    return;
  }
  // The menu: Esc resumes a paused game, or goes back to the title screen.
  ClearMenuItems(g);
  in.MenuOn = false;
  if (g.shell.GamePaused) {
    in.SuspendControl = false;
    in.ControlRedirectedTo.clear();
    g.shell.GamePaused = false;
  } else {
    Enter(g, state::kJustStarted);
  }
}

void KeyControlsKeyDown(Game& g, int16_t key_code) {
  InputState& in = g.input;
  if (in.ControlRedirectedTo == state::kWaitForKey) {
    Enter(g, state::kKeyControls);
  } else if (key_code == kEsc) {
    Enter(g, state::kOptions);
    in.SelectedSlot = kKeyboardControlsItem;
  }
}

void DrawMenus(Game&) {}

}  // namespace input
