// The table of console variables as a whole.
#include <algorithm>
#include <set>
#include <string>

#include "base/format.h"
#include "console/variables.h"
#include "console_fixture.h"

namespace consoletest {
namespace {

// This uppercasing touches only ASCII letters, so it does not depend on the locale.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

TEST_F(ConsoleTest, EveryVariableIsListedOnceAndFoundByNameInAnyCase) {
  std::set<std::string> names;
  std::set<void*> fields;
  for (const console::Variable& v : console::AllVariables()) {
    // Names are compared in upper case because FindVariable ignores case, so two names that differ
    // only in case would shadow each other.
    EXPECT_TRUE(names.insert(Upper(v.name)).second) << "listed twice: " << v.name;
    // Two entries whose where() gives the same address would be two names for one field of the
    // game.
    EXPECT_TRUE(fields.insert(v.where(g())).second) << "shares its field with another name: " << v.name;
    EXPECT_EQ(console::FindVariable(v.name), &v) << v.name;
    EXPECT_EQ(console::FindVariable(Upper(v.name)), &v) << v.name;
  }
  // Lookup matches whole names only: a prefix, a longer name and the empty string all find
  // nothing.
  EXPECT_EQ(console::FindVariable("nLive"), nullptr);
  EXPECT_EQ(console::FindVariable("nLivesX"), nullptr);
  EXPECT_EQ(console::FindVariable(""), nullptr);
}

TEST_F(ConsoleTest, EveryAssignableVariableTakesItsStartValue) {
  // The bounds must leave room for the values the game starts with.
  for (const console::Variable& v : console::AllVariables()) {
    if (v.rule.kind == console::Rule::Kind::kReadOnly) continue;
    // Assigning the printed start value back must be accepted and must print the same, so
    // formatting and parsing agree for every value the game starts with.
    const std::string before = console::VariableText(g(), v);
    EXPECT_TRUE(console::AssignVariable(g(), v, before)) << v.name << " refuses " << before;
    EXPECT_EQ(console::VariableText(g(), v), before) << v.name;
  }
}

// Every range the table gives is what an assignment keeps to: its ends are
// taken (whole-number types round half to even first), and a step beyond
// either end is refused and changes nothing. Read-only variables take
// nothing at all.
TEST_F(ConsoleTest, EveryRangeOfTheTableHoldsAtItsEnds) {
  int ranges = 0;
  for (const console::Variable& v : console::AllVariables()) {
    const std::string name = v.name;
    const std::string before = console::VariableText(g(), v);
    if (v.rule.kind == console::Rule::Kind::kReadOnly) {
      // A read-only string is offered a changed value and any other type "1"; both are refused and
      // the value stays.
      const std::string other = v.type == console::VarType::kString ? before + "x" : "1";
      EXPECT_FALSE(console::AssignVariable(g(), v, other)) << name;
      EXPECT_EQ(console::VariableText(g(), v), before) << name;
      continue;
    }
    if (v.rule.kind != console::Rule::Kind::kRange) continue;
    ++ranges;
    const bool whole = v.type == console::VarType::kInteger || v.type == console::VarType::kLong;
    const double lo = v.rule.lo, hi = v.rule.hi;
    // For example, the range -0.8 to 0.8 gives a step of 1.6e-6, a millionth of its width; whole
    // types step by 1.
    const double step = whole ? 1 : std::max(1e-6, (hi - lo) * 1e-6);
    for (const double end : {lo, hi}) {
      const std::string text = base::FormatDouble(end);
      EXPECT_TRUE(console::AssignVariable(g(), v, text)) << name << " refuses its end " << text;
      // For a Single, the end is compared through FormatSingle of the float, because the float can
      // print differently from the double's text.
      EXPECT_EQ(console::VariableText(g(), v), v.type == console::VarType::kSingle
                                                   ? console::FormatSingle(static_cast<float>(end))
                                                   : text)
          << name;
    }
    for (const double beyond : {lo - step, hi + step}) {
      const std::string kept = console::VariableText(g(), v);
      EXPECT_FALSE(console::AssignVariable(g(), v, base::FormatDouble(beyond))) << name << " takes " << beyond;
      EXPECT_EQ(console::VariableText(g(), v), kept) << name;
    }
    // Restoring the start value leaves the game as it was for the variables that come later in the
    // loop.
    EXPECT_TRUE(console::AssignVariable(g(), v, before)) << name;
  }
  // At least one variable must carry a range, or the loop above would have checked nothing.
  EXPECT_GT(ranges, 0);
}

// Every line says what its variable is, and help NAME prints it with the
// rule of the line.
TEST_F(ConsoleTest, HelpNamesWhatAVariableOrCommandIs) {
  for (const console::Variable& v : console::AllVariables()) {
    ASSERT_NE(v.description, nullptr) << v.name;
    EXPECT_GT(std::string_view(v.description).size(), 3u) << v.name;
  }
  const console::Variable* x = console::FindVariable("X_MAX");
  ASSERT_NE(x, nullptr);
  // Help on a variable prints two lines, its description and then its rule in the form
  // DescribeVariable gives.
  EXPECT_EQ(Run("help x_max"), (std::vector<std::string>{"~ X_MAX: " + std::string(x->description) + ".",
                                                         "~ " + console::DescribeVariable(*x)}));
  EXPECT_EQ(Run("help GimboJump"), (std::vector<std::string>{"~ GimboJump: Jump.",
                                                             "~ GimboJump takes an Integer from -1 to 255."}));
  // Help on a command is a single line, and an unknown name gets the same message as an unknown
  // command.
  EXPECT_EQ(One("help map"), "~ map: plays a map of My maps, else of the game's content folder. Usage: map <filename> (<location>)");
  EXPECT_EQ(One("help nonesuch"), "~ Unrecognized command or variable name.");
}

TEST(FormatSingle, AtMostSevenSignificantDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},           {1.0f, "1"},         {-2.5f, "-2.5"},        {0.1f, "0.1"},
      {1.0f / 3, "0.3333333"}, {123456.7f, "123456.7"}, {1234567.0f, "1234567"}, {16777216.0f, "1.677722E+07"},
      {0.0001f, "0.0001"},   {0.00001f, "1E-05"}, {3.4028235e38f, "3.402823E+38"},
  };
  // The cases show fixed notation up to seven digits (1234567), exponent form for 16777216, which
  // would need eight, and the switch to exponent form between 0.0001 and 0.00001.
  for (const auto& c : cases) EXPECT_EQ(console::FormatSingle(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace consoletest
