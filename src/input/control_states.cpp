/*
 * Keeps the control-state names and moves the keyboard between them. Redirect sets SuspendControl
 * and stores the name, ClearControlState undoes both, and InState compares the stored name
 * exactly.
 */
#include "input/control_states.h"

#include <array>
#include <string>

#include "game/game.h"
#include "input/input_state.h"

namespace input {
namespace {

// kNone comes first, so IsControlState accepts the empty name; std::array deduces string_view
// elements from the constants.
constexpr std::array kStates{
    state::kNone,     state::kJustStarted, state::kMenu,        state::kOptions,       state::kKeyControls,
    state::kWaitForKey, state::kSlideScreen, state::kTyping,    state::kSave,          state::kLoad,
    state::kSurfaceLoader, state::kOverwrite, state::kChanges,  state::kExitEdit,      state::kQuitChanges,
    state::kDoorChanges, state::kPipeChanges, state::kRemoveSurface,
    state::kOverview,   state::kKeyList,     state::kLevelClear,
};

}  // namespace

std::span<const std::string_view> ControlStates() { return kStates; }

bool IsControlState(std::string_view name) {
  for (const std::string_view s : kStates)
    if (s == name) return true;
  return false;
}

// Case-sensitive; with kNone it is true whenever the stored name is empty.
bool InState(const Game& g, std::string_view state) { return g.input.ControlRedirectedTo == state; }

void Redirect(Game& g, std::string_view state) {
  g.input.SuspendControl = true;
  // Copies the view into an owned string, so the stored name stays valid after the call.
  g.input.ControlRedirectedTo = std::string(state);
}

void ClearControlState(Game& g) {
  g.input.SuspendControl = false;
  g.input.ControlRedirectedTo.clear();
}

}  // namespace input
