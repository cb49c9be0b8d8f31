#pragma once
// Key routing by control state, bindings, menus.
#include <cstdint>

struct Game;

namespace input {

void OnKeyDown(Game& g, int16_t key_code, int16_t shift);
void OnKeyUp(Game& g, int16_t key_code, int16_t shift);
void OnKeyPress(Game& g, int16_t character);
// Fills the default key bindings.
void DefaultBindings(Game& g);
// Title menu, options and key-binding screens.
void DrawMenus(Game& g);

}  // namespace input
