/*
 * Checks the binding table behind the controls screen from three sides. Each row from
 * kFirstBindingRow to kLastBindingRow must give a labelled binding with a distinct name. A console
 * command written with a binding's name must store the key code in that binding's field.
 * DefaultBindings must write every default_key back. The control-state list is also checked
 * against IsControlState and against ui's table of questions.
 */
#include "input/bindings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "input/input_state.h"
#include "input/control_states.h"
#include "ui/ui.h"
#include "support/test_support.h"

namespace input {
namespace {

TEST(Bindings, EveryRowOfTheControlsScreenHasOneLabelledBinding) {
  std::set<std::string> names;
  for (int16_t row = kFirstBindingRow; row <= kLastBindingRow; ++row) {
    const Binding* b = BindingOfRow(row);
    ASSERT_NE(b, nullptr) << row;
    EXPECT_NE(b->label, nullptr) << row;
    names.insert(b->name);
  }
  // The names are distinct only if the set is as large as the number of rows.
  EXPECT_EQ(names.size(), static_cast<size_t>(kLastBindingRow - kFirstBindingRow + 1));
  // A row one past either end must give nullptr, so callers check the result before using it.
  EXPECT_EQ(BindingOfRow(kFirstBindingRow - 1), nullptr);
  EXPECT_EQ(BindingOfRow(kLastBindingRow + 1), nullptr);
}

TEST(Bindings, ConsoleAssignmentsReachTheFieldsAndDefaultsRestoreThem) {
  testsupport::GameFixture fixture;
  Game& g = fixture.game();
  console::ProcessCommand(g, "GimboJump 65");
  console::ProcessCommand(g, "MConsole 220");
  EXPECT_EQ(g.input.GimboJump, 65);
  EXPECT_EQ(g.input.MConsole, 220);
  DefaultBindings(g);
  // b.field is a pointer to a member of the input state, read through .* for every binding in the
  // table.
  for (const Binding& b : AllBindings()) EXPECT_EQ(g.input.*b.field, b.default_key) << b.name;
  EXPECT_EQ(g.input.GimboJump, 32);
  EXPECT_EQ(g.input.MConsole, 192);
}

TEST(ControlStates, TheListIsTheConsolesRule) {
  for (const std::string_view s : ControlStates()) EXPECT_TRUE(IsControlState(s)) << s;
  // Only the strings in the list pass; these two are rejected.
  EXPECT_FALSE(IsControlState("menu"));
  EXPECT_FALSE(IsControlState("PLAYING"));
}

// Each question waits in a state of its own, which the list knows.
TEST(ControlStates, EveryQuestionHasAStateOfItsOwn) {
  std::set<std::string_view> states;
  for (const ui::QuestionInfo& q : ui::Questions()) {
    EXPECT_TRUE(IsControlState(q.state)) << q.state;
    // insert returns false in .second when the state is already in the set, so two questions
    // sharing a state fail here.
    EXPECT_TRUE(states.insert(q.state).second) << q.state;
    EXPECT_EQ(ui::QuestionWaitingIn(q.state), &q) << q.state;
    EXPECT_EQ(&ui::InfoOf(q.question), &q) << q.state;
  }
  // A state with no question waiting gives nullptr.
  EXPECT_EQ(ui::QuestionWaitingIn(state::kMenu), nullptr);
}

}  // namespace
}  // namespace input
