// The game pad as keys: every pad control stands for the key bound to its
// action, so that each screen, box and the play itself treat a pad press as
// they treat that key.
#include "game/game.h"
#include "input/input_state.h"
#include "console/console_state.h"
#include "input/input.h"
#include "platform/events.h"
#include "platform/keymap.h"

namespace input {

static_assert(std::tuple_size_v<decltype(InputState::PadHeldKey)> == platform::kPadControls);

int16_t PadKey(const Game& g, int16_t control) {
  const InputState& in = g.input;
  switch (control) {
    case platform::kPadLeft: return in.GimboLeft;
    case platform::kPadRight: return in.GimboRight;
    case platform::kPadUp: return in.GimboUp;
    case platform::kPadDown: return in.GimboDown;
    case platform::kPadJump: return in.GimboJump;
    case platform::kPadHold: return in.MShift;
    case platform::kPadAttack: return in.GimboAttack;
    case platform::kPadStart:
      // Esc opens the menu from play and the editor, and closes the console;
      // everywhere else Start confirms.
      if (g.console.ConsoleOn || !in.SuspendControl) return platform::vk::kEsc;
      return platform::vk::kEnter;
    default: return 0;
  }
}

void OnPadControl(Game& g, int16_t control, bool is_down) {
  if (control < 0 || control >= platform::kPadControls) return;
  int16_t& held = g.input.PadHeldKey[static_cast<size_t>(control)];
  if (!is_down) {
    // The key that went down comes up, even when the state changed since.
    const int16_t key = held;
    held = 0;
    if (key > 0) OnKeyUp(g, key, 0);
    return;
  }
  if (held > 0) return;  // already down
  const int16_t key = PadKey(g, control);
  if (key <= 0) return;  // an unbound action, or one waiting for its key
  held = key;
  OnKeyDown(g, key, 0);
  // Enter and Esc also type their character, as the keys do.
  if (key == platform::vk::kEnter || key == platform::vk::kEsc) OnKeyPress(g, key);
}

}  // namespace input
