/*
 * Expands the binding list into a table whose entries point at their InputState fields, so the row
 * lookup and the default reset need no per-field code.
 */
#include "input/bindings.h"

#include <array>

#include "game/game.h"

namespace input {
namespace {

constexpr Binding kBindings[] = {
#define QVK_BINDING_LINE(name, key, row, label) Binding{#name, key, row, label, &InputState::name},
    QVK_KEY_BINDINGS(QVK_BINDING_LINE)
#undef QVK_BINDING_LINE
};

}  // namespace

std::span<const Binding> AllBindings() { return kBindings; }

const Binding* BindingOfRow(int16_t row) {
  // Row 0 marks bindings not on the screen, so it must never match.
  if (row < kFirstBindingRow || row > kLastBindingRow) return nullptr;
  for (const Binding& b : kBindings)
    if (b.row == row) return &b;
  return nullptr;
}

void DefaultBindings(Game& g) {
  for (const Binding& b : kBindings) g.input.*b.field = b.default_key;
}

}  // namespace input
