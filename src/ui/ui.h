#pragma once
// The message box used by the whole game, its questions and its buttons.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/report.h"
#include "platform/rect.h"
#include "ui/ui_state.h"

struct Game;

namespace ui {

// What a message box shows: a question with Ok and Cancel, one with Yes, No
// and Cancel, or a notice that closes itself.
enum class BoxKind { kOkCancel, kYesNoCancel, kNotice };

// ---- message_box.cpp
// Opens the box with a text. A notice stays up for length animation steps.
void ShowMessage(Game& g, const std::string& text, BoxKind kind,
                 game::NoticeLength length = game::NoticeLength::kShort);
void ShowNotice(Game& g, const std::string& text, game::NoticeLength length = game::NoticeLength::kShort);
void CloseMessage(Game& g);
// A notice is shown (not a question).
bool NoticeShown(const Game& g);

// ---- questions.cpp: the questions, once each.
struct QuestionInfo {
  game::Question question;
  std::string_view text;
  BoxKind kind;             // kOkCancel or kYesNoCancel
  std::string_view state;   // the control state that takes the answer
  bool pauses;              // the game stands still while it waits
};
std::span<const QuestionInfo> Questions();
const QuestionInfo& InfoOf(game::Question question);
// The question whose answer the control state waits for; nullptr for any
// other state.
const QuestionInfo* QuestionWaitingIn(std::string_view state);
// Shows the question and gives the keyboard to its answer.
void Ask(Game& g, game::Question question);

// ---- message_box_draw.cpp
void DrawMessageBox(Game& g);
// The message box's buttons: 0 left (Yes), 1 middle (Ok, No), 2 right
// (Cancel).
platform::Rect MessageButton(const Game& g, int which);
// A button: a black frame, lit while the mouse pointer is over it.
void DrawButton(Game& g, const platform::Rect& r, const std::string& caption, int32_t caption_dx, int32_t caption_dy);

}  // namespace ui
