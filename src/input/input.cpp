// Key routing. The console key is tested before everything else, in every
// state; while the console is open it takes the keyboard.
#include "input/input.h"

#include "console/console.h"
#include "shell/game.h"

namespace input {

void OnKeyDown(Game& g, int16_t key_code, int16_t shift) {
  // The console key is checked first, so it closes the console even while the console takes every
  // other key.
  if (key_code == g.console.MConsole) {
    // Makes the next OnKeyPress return early, so a character for the toggling key is not passed to
    // the console.
    g.input.IgnoreNextKeyPress = true;
    console::ToggleConsole(g);
    return;
  }
  if (g.console.ConsoleOn) {
    console::ConsoleKeyDown(g, key_code);
    return;
  }
  (void)shift;
}

void OnKeyUp(Game&, int16_t, int16_t) {}

void OnKeyPress(Game& g, int16_t character) {
  if (g.input.IgnoreNextKeyPress) {
    g.input.IgnoreNextKeyPress = false;
    return;
  }
  if (g.console.ConsoleOn) {
    console::ConsoleChar(g, character);
    return;
  }
}

void DefaultBindings(Game& g) {
  // Each field is copied from a default-constructed InputState, so the defaults are its member
  // initializers.
  const InputState d;
  InputState& s = g.input;
  s.GimboLeft = d.GimboLeft;
  s.GimboRight = d.GimboRight;
  s.GimboUp = d.GimboUp;
  s.GimboDown = d.GimboDown;
  s.GimboJump = d.GimboJump;
  s.GimboAttack = d.GimboAttack;
  s.MShift = d.MShift;
  s.MSlowDown = d.MSlowDown;
  s.MPause = d.MPause;
  s.MInventory = d.MInventory;
  s.MPageUp = d.MPageUp;
  s.MPageDown = d.MPageDown;
  s.MToggleTexWindow = d.MToggleTexWindow;
  s.MToggleBlockWindow = d.MToggleBlockWindow;
  s.MLayer = d.MLayer;
  s.MWorld = d.MWorld;
  s.MNew = d.MNew;
  s.MSave = d.MSave;
  s.MLoad = d.MLoad;
  s.MPlayStop = d.MPlayStop;
  s.MHideBack = d.MHideBack;
  s.MHideFront = d.MHideFront;
  s.MHideTop = d.MHideTop;
  s.MHideDudes = d.MHideDudes;
  // The console key lives on the console's state, outside InputState, so it is set separately.
  g.console.MConsole = 192;
}

void DrawMenus(Game&) {}

}  // namespace input
