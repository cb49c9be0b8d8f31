#include "input/control_states.h"

#include <array>
#include <string>

#include "game/game.h"
#include "input/input_state.h"

namespace input {
namespace {

constexpr std::array kStates{
    ControlState{state::kNone, false},         ControlState{state::kJustStarted, false},
    ControlState{state::kMenu, false},         ControlState{state::kOptions, false},
    ControlState{state::kKeyControls, false},  ControlState{state::kWaitForKey, false},
    ControlState{state::kSlideScreen, false},  ControlState{state::kTyping, false},
    ControlState{state::kSave, false},         ControlState{state::kLoad, false},
    ControlState{state::kSurfaceLoader, false}, ControlState{state::kOverwrite, true},
    ControlState{state::kChanges, true},       ControlState{state::kExitEdit, true},
    ControlState{state::kQuitChanges, true},   ControlState{state::kDoorChanges, true},
    ControlState{state::kPipeChanges, true},   ControlState{state::kRemoveSurface, true},
};

}  // namespace

std::span<const ControlState> ControlStates() { return kStates; }

bool IsControlState(std::string_view name) {
  for (const ControlState& s : kStates)
    if (s.name == name) return true;
  return false;
}

bool InState(const Game& g, std::string_view state) { return g.input.ControlRedirectedTo == state; }

void Redirect(Game& g, std::string_view state) {
  g.input.SuspendControl = true;
  g.input.ControlRedirectedTo = std::string(state);
}

void ClearControlState(Game& g) {
  g.input.SuspendControl = false;
  g.input.ControlRedirectedTo.clear();
}

}  // namespace input
