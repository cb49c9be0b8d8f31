// The questions the game asks, each once: its text, its buttons, the
// control state that takes the answer, and whether play stands still
// meanwhile. The keyboard's answer table (input/routing.cpp) reads this
// list.
#include <array>

#include "game/game.h"
#include "input/control_states.h"
#include "ui/ui.h"

namespace ui {
namespace {

using game::Question;

constexpr std::string_view kSaveChanges = "Save changes to map?";

constexpr std::array kQuestions{
    QuestionInfo{Question::kExitEdit, "Exit Edit Mode?", BoxKind::kOkCancel, input::state::kExitEdit, false},
    QuestionInfo{Question::kQuitChanges, kSaveChanges, BoxKind::kYesNoCancel, input::state::kQuitChanges, false},
    QuestionInfo{Question::kDoorChanges, kSaveChanges, BoxKind::kYesNoCancel, input::state::kDoorChanges, true},
    QuestionInfo{Question::kPipeChanges, kSaveChanges, BoxKind::kYesNoCancel, input::state::kPipeChanges, true},
    QuestionInfo{Question::kLoadChanges, kSaveChanges, BoxKind::kYesNoCancel, input::state::kChanges, false},
    QuestionInfo{Question::kRemoveSurface, "Remove this texture file?", BoxKind::kOkCancel,
                 input::state::kRemoveSurface, false},
    QuestionInfo{Question::kOverwrite, "Overwrite existing file?", BoxKind::kOkCancel, input::state::kOverwrite,
                 false},
};

}  // namespace

std::span<const QuestionInfo> Questions() { return kQuestions; }

const QuestionInfo& InfoOf(Question question) {
  for (const QuestionInfo& q : kQuestions)
    if (q.question == question) return q;
  return kQuestions.front();
}

const QuestionInfo* QuestionWaitingIn(std::string_view state) {
  for (const QuestionInfo& q : kQuestions)
    if (q.state == state) return &q;
  return nullptr;
}

void Ask(Game& g, Question question) {
  const QuestionInfo& q = InfoOf(question);
  input::Redirect(g, q.state);
  if (q.pauses) g.clock.GamePaused = true;
  ShowMessage(g, std::string(q.text), q.kind);
}

}  // namespace ui
