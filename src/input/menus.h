#pragma once
// The title menu, the options and the key capture screens.
#include <cstdint>

struct Game;

namespace input {

// ---- menus.cpp: the title or pause menu, options, key list and capture.
// The six texts of the menu, and all of them blank while it is hidden.
void FillMenuItems(Game& g);
void ClearMenuItems(Game& g);
// A key down in the menu or on the options screen.
void MenuKeyDown(Game& g, int16_t key_code);
// A key down on the key list or while it waits for a new key.
void KeyControlsKeyDown(Game& g, int16_t key_code);
// The menu and options panels.
void DrawMenus(Game& g);

}  // namespace input
