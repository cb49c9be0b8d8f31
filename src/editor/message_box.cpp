// The message box used by the whole game: questions with Ok/Cancel or
// Yes/No/Cancel, and notices that close themselves.
#include "editor/editor.h"
#include "game/game.h"

namespace editor {

void ShowMessage(Game& g, const std::string& text, int16_t kind) {
  EditorState& e = g.editor;
  e.MessageWindowOn = true;
  e.MessageInfo = "  " + text;
  if (kind == 1) {
    e.OKCanit = true;
    e.YesNoCanit = false;
  } else if (kind == 2) {
    e.OKCanit = false;
    e.YesNoCanit = true;
  } else {
    e.OKCanit = false;
    e.YesNoCanit = false;
    e.UsefulCountDown = kind;
    e.MessageAnimCount = g.shell.AnimCount;
  }
}

void ShowNotice(Game& g, const std::string& text) {
  EditorState& e = g.editor;
  e.MessageWindowOn = true;
  e.MessageInfo = text;
  e.UsefulCountDown = 12;
  e.MessageAnimCount = g.shell.AnimCount;
  e.OKCanit = false;
  e.YesNoCanit = false;
}

}  // namespace editor
