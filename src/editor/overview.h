#pragma once
// The editor's whole map at a glance (Tab): the map shrunk to fit the
// screen, as `qvk-map render` draws it, with the view's frame; a click
// goes there (the player and the camera) and closes it, Tab or Esc closes
// it.
#include <cstdint>

#include "platform/rect.h"

struct Game;

namespace editor {

// Where the picture stands on the screen and its scale (screen pixels per
// map pixel, at most 1: a map smaller than the screen is not enlarged).
struct OverviewLayout {
  platform::Rect picture{};
  double scale = 1;
};
OverviewLayout LayoutOverview(const Game& g);

// The keyboard goes to the overview.
void OpenOverview(Game& g);
void CloseOverview(Game& g);
// A key down while it is open: Tab and Esc close it.
void OverviewKey(Game& g, int16_t key_code);
// A mouse button down in edit mode; false when the overview is not open.
// The left button puts the player in the map's cell under the pointer (the
// nearest cell when it is beside the picture), standing still, and the
// camera's centre on that point: in the editor the camera follows the
// player. Every button closes the overview.
bool OverviewMouseDown(Game& g, int16_t button, float x, float y);
// Drawn over the editor while it is open.
void DrawOverview(Game& g);

}  // namespace editor
