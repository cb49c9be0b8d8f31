#pragma once
// The key bindings as a table the menus, the console and the routing read.
#include <cstdint>
#include <span>

#include "input/input_state.h"

struct Game;

namespace input {

struct Binding {
  const char* name;        // field and console name
  int16_t default_key;
  int16_t row;             // SelectedSlot on KEYBOARD CONTROLS, 0 when not listed
  const char* label;       // its text there
  int16_t InputState::*field;
};

// The rows of the KEYBOARD CONTROLS screen.
constexpr int16_t kFirstBindingRow = 10;
constexpr int16_t kLastBindingRow = 19;

// Every binding, in the list's order.
std::span<const Binding> AllBindings();
// The binding shown on a row of KEYBOARD CONTROLS; nullptr for other rows.
const Binding* BindingOfRow(int16_t row);
// Every binding back to its default key.
void DefaultBindings(Game& g);

}  // namespace input
