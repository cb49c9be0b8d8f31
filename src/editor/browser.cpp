// The file browser. Until it is built, it opens (taking the keyboard) and
// closes again: Esc, and F6 or F7 in its own mode, close it; other keys and
// typed characters do nothing, and it shows the folder of the last map saved
// or loaded, or the current folder. Mouse clicks on it do nothing yet.
#include "editor/editor.h"
#include "game/game.h"
#include "input/control_states.h"
#include "platform/keymap.h"

namespace editor {
namespace {

using namespace platform::vk;

void HandBack(Game& g) {
  g.input.SuspendControl = false;
  g.input.ControlRedirectedTo.clear();
}

}  // namespace

void OpenBrowser(Game& g, BrowserMode mode) {
  EditorState& e = g.editor;
  g.input.SuspendControl = true;
  switch (mode) {
    case BrowserMode::kSave:
      g.input.ControlRedirectedTo = std::string(input::state::kSave);
      e.SaveWindowOn = true;
      break;
    case BrowserMode::kLoad:
      g.input.ControlRedirectedTo = std::string(input::state::kLoad);
      e.LoadWindowOn = true;
      break;
    case BrowserMode::kSurfaceLoader:
      g.input.ControlRedirectedTo = std::string(input::state::kSurfaceLoader);
      e.SurfaceLoaderOn = true;
      break;
  }
}

void BrowserKey(Game& g, int16_t key_code) {
  EditorState& e = g.editor;
  if (key_code == kEsc) {
    CloseBrowser(g);
  } else if (key_code == g.input.MSave && e.SaveWindowOn) {
    HandBack(g);
    e.SaveWindowOn = false;
    g.input.NoAskExitEdit = false;
  } else if (key_code == g.input.MLoad && e.LoadWindowOn) {
    HandBack(g);
    e.LoadWindowOn = false;
  }
}

void CloseBrowser(Game& g) {
  EditorState& e = g.editor;
  HandBack(g);
  e.SaveWindowOn = false;
  e.LoadWindowOn = false;
  e.SurfaceLoaderOn = false;
  g.gfx.PreviewOn = false;
  g.input.NoAskExitEdit = false;
}

std::string BrowserFolder(Game& g) {
  return g.editor.QGMPath.empty() ? g.files().CurrentFolder() : g.editor.QGMPath;
}

void TypeFileNameChar(Game&, int16_t) {}

void BrowserMouseDown(Game&, int16_t, int16_t, float, float) {}

// Nothing to drag yet: the drag ends.
void BrowserDrag(Game& g, float x, float y) {
  g.editor.Dragon = 0;
  g.editor.theLastX = x;
  g.editor.theLastY = y;
}

}  // namespace editor
