// Drawing the message box, and the countdown of a notice (which runs while
// the notice is drawn). A question's text stands at the box's left margin
// above its buttons; a notice's is centred in the box.
#include <algorithm>

#include "editor/editor_state.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "ui/ui.h"
#include "ui/ui_state.h"

namespace ui {
namespace {

// A question's text starts this far into the box.
constexpr int32_t kTextMargin = 10;

}  // namespace

platform::Rect MessageButton(const Game& g, int which) {
  const platform::Rect& w = g.ui.MessageWindowRect;
  const int32_t left = w.Left + 6 + 58 * which;
  return platform::Rect{left, w.Top + 68, left + 50, w.Top + 92};
}

// The pointer is where the editor's mouse handling last saw it.
void DrawButton(Game& g, const platform::Rect& r, const std::string& caption, int32_t caption_dx,
                int32_t caption_dy) {
  using graphics::RGB;
  graphics::FillBack(g, platform::Rect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1}, RGB(0, 0, 0));
  const bool lit = graphics::PointInRect(g.editor.theLastX, g.editor.theLastY, r);
  graphics::FillBack(g, r, lit ? g.gfx.LightUpColor : RGB(255, 255, 255));
  graphics::PrintText(g, caption, r.Left + caption_dx, r.Top + caption_dy, RGB(0, 0, 0));
}

void DrawMessageBox(Game& g) {
  UiState& u = g.ui;
  if (!u.MessageWindowOn) return;
  using graphics::RGB;
  const platform::Rect w = u.MessageWindowRect;
  const int32_t ml = w.Left, mt = w.Top;
  graphics::FillBack(g, platform::Rect{w.Left - 1, w.Top - 1, w.Right + 1, w.Bottom + 1}, RGB(0, 0, 0));
  graphics::FillBack(g, w, RGB(255, 255, 255));
  graphics::FillBack(g, platform::Rect{ml, mt, ml + 180, mt + 18}, RGB(16, 255, 255));
  graphics::PrintText(g, "MESSAGE", ml + 4, mt, RGB(0, 0, 0));

  const platform::Rect left = MessageButton(g, 0);
  const platform::Rect middle = MessageButton(g, 1);
  const platform::Rect right = MessageButton(g, 2);
  if (u.OKCanit) {
    graphics::PrintText(g, u.MessageInfo, ml + kTextMargin, mt + 20, RGB(0, 0, 0));
    DrawButton(g, middle, "Ok", 15, 4);
    DrawButton(g, right, "Cancel", 3, 4);
  } else if (u.YesNoCanit) {
    graphics::PrintText(g, u.MessageInfo, ml + kTextMargin, mt + 20, RGB(0, 0, 0));
    DrawButton(g, left, "Yes", 12, 4);
    DrawButton(g, middle, "No", 16, 4);
    DrawButton(g, right, "Cancel", 3, 4);
  } else {
    // Centred; a text wider than the box starts at its margin.
    const int32_t width = g.display().TextWidth(u.MessageInfo);
    const int32_t x = std::max(ml + kTextMargin, ml + (w.Width() - width) / 2);
    graphics::PrintText(g, u.MessageInfo, x, mt + 50, RGB(0, 0, 0));
    if (g.clock.AnimCount != u.MessageAnimCount) {
      u.MessageAnimCount = g.clock.AnimCount;
      u.UsefulCountDown -= 1;
    }
    if (u.UsefulCountDown < 1) {
      u.MessageWindowOn = false;
      u.MessageInfo.clear();
    }
  }
}

}  // namespace ui
