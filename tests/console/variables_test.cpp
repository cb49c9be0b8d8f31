// The table of console variables as a whole.
#include <set>
#include <string>

#include "console/variables.h"
#include "console_fixture.h"

namespace consoletest {
namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

TEST_F(ConsoleTest, EveryVariableIsListedOnceAndFoundByNameInAnyCase) {
  std::set<std::string> names;
  std::set<void*> fields;
  for (const console::Variable& v : console::AllVariables()) {
    EXPECT_TRUE(names.insert(Upper(v.name)).second) << "listed twice: " << v.name;
    EXPECT_TRUE(fields.insert(v.where(g())).second) << "shares its field with another name: " << v.name;
    EXPECT_EQ(console::FindVariable(v.name), &v) << v.name;
    EXPECT_EQ(console::FindVariable(Upper(v.name)), &v) << v.name;
  }
  EXPECT_EQ(console::FindVariable("nLive"), nullptr);
  EXPECT_EQ(console::FindVariable("nLivesX"), nullptr);
  EXPECT_EQ(console::FindVariable(""), nullptr);
}

TEST_F(ConsoleTest, EveryAssignableVariableTakesItsStartValue) {
  // The bounds must leave room for the values the game starts with.
  for (const console::Variable& v : console::AllVariables()) {
    if (v.rule.kind == console::Rule::Kind::kReadOnly) continue;
    const std::string before = console::VariableText(g(), v);
    EXPECT_TRUE(console::AssignVariable(g(), v, before)) << v.name << " refuses " << before;
    EXPECT_EQ(console::VariableText(g(), v), before) << v.name;
  }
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
  for (const auto& c : cases) EXPECT_EQ(console::FormatSingle(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace consoletest
