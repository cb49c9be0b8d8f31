// The message box: questions with Ok/Cancel or Yes/No/Cancel, and notices
// that close themselves.
#include "game/game.h"
#include "ui/ui.h"
#include "ui/ui_state.h"

namespace ui {

void ShowMessage(Game& g, const std::string& text, BoxKind kind, game::NoticeLength length) {
  UiState& u = g.ui;
  u.MessageWindowOn = true;
  u.MessageInfo = text;
  u.OKCanit = kind == BoxKind::kOkCancel;
  u.YesNoCanit = kind == BoxKind::kYesNoCancel;
  if (kind == BoxKind::kNotice) {
    u.UsefulCountDown = static_cast<int16_t>(length);
    u.MessageAnimCount = g.clock.AnimCount;
  } else {
    // A question waits for its answer, however long that takes.
    u.UsefulCountDown = 0;
  }
}

void ShowNotice(Game& g, const std::string& text, game::NoticeLength length) {
  ShowMessage(g, text, BoxKind::kNotice, length);
}

void CloseMessage(Game& g) { g.ui.MessageWindowOn = false; }

bool NoticeShown(const Game& g) { return g.ui.MessageWindowOn && !g.ui.OKCanit && !g.ui.YesNoCanit; }

}  // namespace ui
