// The seven named background colours and the custom colour.
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "platform/surface.h"
#include "game/game.h"

namespace editor {

void LoadColourPresets(Game& g) {
  struct Preset {
    const char* name;
    double r, gr, b;
  };
  static const Preset kPresets[7] = {
      {"Black Onyx", 0, 0, 0},         {"Night Smoke", 0.2, 0.2, 0.2},      {"Brushed Platinum", 0.6, 0.6, 0.6},
      {"Vanilla Overcast", 1, 1, 1},   {"Ocean Mist Blue", 0.3, 0.8, 1},    {"Wheat Field", 0.84, 0.79, 0.58},
      {"Harvest Pumpkin", 1, 0.6, 0.2},
  };
  for (int i = 0; i < 7; ++i) {
    world::ColorProperties& c = g.map.ColorPreset[i];
    c.ColorName = kPresets[i].name;
    c.R = kPresets[i].r;
    c.G = kPresets[i].gr;
    c.B = kPresets[i].b;
  }
}

void ApplyBackgroundColour(Game& g) {
  world::MapState& m = g.map;
  if (m.BGColorCode >= 0 && m.BGColorCode <= 6) {
    const world::ColorProperties& c = g.map.ColorPreset[m.BGColorCode];
    m.R = c.R;
    m.G = c.G;
    m.B = c.B;
  } else {
    m.R = m.customR;
    m.G = m.customG;
    m.B = m.customB;
  }
}

// Every 16-bit colour as a 4 x 3 swatch: rows of 32 swatches, strips of 256
// rows, eight strips side by side.
void DrawPalette(Game& g) {
  platform::Surface& back = g.display().Back();
  for (int32_t v = 0; v < 65536; ++v) {
    const int32_t strip = v / (32 * 256);
    const int32_t row = (v / 32) % 256;
    const int32_t col = v % 32;
    const int32_t x = strip * 128 + col * 4;
    const int32_t y = row * 3;
    platform::FillRect(back, {x, y, x + 4, y + 3}, static_cast<uint16_t>(v));
  }
}

}  // namespace editor
