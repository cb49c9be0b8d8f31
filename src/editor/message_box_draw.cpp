// Drawing the message box, and the countdown of a timed notice (which runs
// while the notice is drawn).
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "game/game.h"

namespace editor {

// Gives the box's three button slots (0 left, 1 middle, 2 right), each 50 x 24 pixels, 68 below
// the box's top, with 8 pixels between them: slot 2 spans Left+122 to Left+172.
platform::Rect MessageButton(const Game& g, int which) {
  const platform::Rect& w = g.editor.MessageWindowRect;
  const int32_t left = w.Left + 6 + 58 * which;
  return platform::Rect{left, w.Top + 68, left + 50, w.Top + 92};
}

void DrawMessageBox(Game& g) {
  EditorState& e = g.editor;
  if (!e.MessageWindowOn) return;
  using graphics::RGB;
  const platform::Rect w = e.MessageWindowRect;
  const int32_t ml = w.Left, mt = w.Top;
  // A one-pixel black border: the rectangle grown by one on each side is filled black, then the
  // box itself white over it.
  graphics::FillBack(g, platform::Rect{w.Left - 1, w.Top - 1, w.Right + 1, w.Bottom + 1}, RGB(0, 0, 0));
  graphics::FillBack(g, w, RGB(255, 255, 255));
  graphics::FillBack(g, platform::Rect{ml, mt, ml + 180, mt + 18}, RGB(16, 255, 255));
  graphics::PrintText(g, "MESSAGE", ml + 4, mt, RGB(0, 0, 0));

  const platform::Rect left = MessageButton(g, 0);
  const platform::Rect middle = MessageButton(g, 1);
  const platform::Rect right = MessageButton(g, 2);
  if (e.OKCanit) {
    graphics::PrintText(g, e.MessageInfo, ml + 4, mt + 20, RGB(0, 0, 0));
    graphics::DrawButton(g, middle, "Ok", 15, 4);
    graphics::DrawButton(g, right, "Cancel", 3, 4);
  } else if (e.YesNoCanit) {
    graphics::PrintText(g, e.MessageInfo, ml + 4, mt + 20, RGB(0, 0, 0));
    graphics::DrawButton(g, left, "Yes", 12, 4);
    graphics::DrawButton(g, middle, "No", 16, 4);
    graphics::DrawButton(g, right, "Cancel", 3, 4);
  } else {
    // A notice has no buttons, so its text sits lower, at 50 below the top.
    graphics::PrintText(g, e.MessageInfo, ml + 4, mt + 50, RGB(0, 0, 0));
    // One step per change of the animation counter, not per draw: a notice of 12 lasts 12 ticks
    // however often it is drawn.
    if (g.shell.AnimCount != e.MessageAnimCount) {
      e.MessageAnimCount = g.shell.AnimCount;
      e.UsefulCountDown -= 1;
    }
    // A count of 0 or less, as ShowMessage's other kinds can give, closes the notice at its first
    // draw.
    if (e.UsefulCountDown < 1) {
      e.MessageWindowOn = false;
      e.MessageInfo.clear();
    }
  }
}

}  // namespace editor
