// Tab completion, scrolling the log, and what a refused assignment says.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/console_fixture.h"
#include "console/console_state.h"
#include "console/variables.h"

namespace consoletest {
namespace {

constexpr int16_t kTab = 9, kPageUp = 33, kPageDown = 34;

class Completion : public ConsoleTest {
 protected:
  // Types text into an empty line and presses Tab `tabs` times; returns the
  // line and collects what the log got.
  std::string Tab(const std::string& text, int tabs = 1) {
    g().console.ConsoleText = text;
    g().console.ConsoleTabbed = false;
    log_.clear();
    for (int i = 0; i < tabs; ++i) console::ConsoleChar(g(), kTab);
    return g().console.ConsoleText;
  }
};

TEST_F(Completion, OneCandidateIsCompletedWithASpace) {
  struct Case {
    const char* typed;
    const char* completed;
  };
  const Case cases[] = {
      {"rai", "rain "},           // a command
      {"x_m", "X_MAX "},          // a variable, in its own case
      {"/rai", "/rain "},         // the slash stays
      {"SlowFactorL", "SlowFactorLimit "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tab(c.typed), c.completed) << c.typed;
    EXPECT_TRUE(log_.empty()) << c.typed;
  }
}

TEST_F(Completion, ManyCandidatesExtendToWhatTheyShareAndASecondTabListsThem) {
  EXPECT_EQ(Tab("slowf"), "SlowFactor");
  EXPECT_TRUE(log_.empty());
  console::ConsoleChar(g(), kTab);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "~ SlowFactor  SlowFactorLimit");
  EXPECT_EQ(g().console.ConsoleText, "SlowFactor");

  // Another key in between: the next Tab is a first Tab again.
  g().console.ConsoleText = "SlowFact";
  console::ConsoleChar(g(), 'o');
  log_.clear();
  console::ConsoleChar(g(), kTab);
  console::ConsoleChar(g(), 'r');
  console::ConsoleChar(g(), kTab);
  EXPECT_TRUE(log_.empty());
}

TEST_F(Completion, AnEmptyLineListsEveryNameInShortLines) {
  Tab("", 2);
  ASSERT_GT(log_.size(), 5u);
  std::string all;
  for (const std::string& line : log_) {
    EXPECT_LE(line.size(), 92u);
    all += " " + line + " ";
  }
  for (const char* name : {" exit ", " rain ", " X_MAX ", " GimboJump ", " FullScreen "})
    EXPECT_NE(all.find(name), std::string::npos) << name;
}

TEST_F(Completion, NoCandidateOrASecondWordLeavesTheLineAlone) {
  EXPECT_EQ(Tab("zzz", 2), "zzz");
  EXPECT_EQ(Tab("map tit", 2), "map tit");
  EXPECT_TRUE(log_.empty());
}

TEST_F(ConsoleTest, PageKeysScrollTheLogWithinItsLength) {
  Game& game = g();
  game.console.ConsoleOn = true;
  game.console.ConsoleHistory.clear();
  // A short log does not scroll.
  console::Hist(game, "one", false);
  console::ConsoleKeyDown(game, kPageUp);
  EXPECT_EQ(game.console.ConsoleScroll, 0);

  for (int i = 0; i < 100; ++i) console::Hist(game, "line " + std::to_string(i), false);
  ASSERT_EQ(console::LogLineCount(game), 101);
  const int32_t shown = console::LogLinesShown(game);
  const int32_t max = console::MaxLogScroll(game);
  EXPECT_EQ(max, 101 - shown);
  console::ConsoleKeyDown(game, kPageUp);
  EXPECT_EQ(game.console.ConsoleScroll, shown - 1);
  for (int i = 0; i < 20; ++i) console::ConsoleKeyDown(game, kPageUp);
  EXPECT_EQ(game.console.ConsoleScroll, max);
  console::ConsoleKeyDown(game, kPageDown);
  EXPECT_EQ(game.console.ConsoleScroll, max - (shown - 1));
  for (int i = 0; i < 20; ++i) console::ConsoleKeyDown(game, kPageDown);
  EXPECT_EQ(game.console.ConsoleScroll, 0);

  // Entering a line goes back to the end, where its answer is.
  console::ConsoleKeyDown(game, kPageUp);
  game.console.ConsoleText = "nLives";
  console::ConsoleChar(game, 13);
  EXPECT_EQ(game.console.ConsoleScroll, 0);
}

TEST_F(ConsoleTest, ARefusedAssignmentSaysWhatTheVariableTakes) {
  struct Case {
    const char* line;
    const char* second;
  };
  const Case cases[] = {
      {"X_MAX 9999", "~ X_MAX takes an Integer from 0 to 499."},
      {"ScreenWidth 3", "~ ScreenWidth is read-only: only the game changes it."},
      {"SoundON perhaps", "~ SoundON takes a Boolean (True or False)."},
      {"nLives many", "~ nLives takes an Integer from -32768 to 32767."},
      {"AccOfScreen 2", "~ AccOfScreen takes a Double from -0.8 to 0.8."},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> out = Run(c.line);
    ASSERT_EQ(out.size(), 3u) << c.line;
    EXPECT_EQ(out[0], "~ Illegal assignment.") << c.line;
    EXPECT_EQ(out[1], c.second) << c.line;
    // Then what the variable is, from its line of the table.
    const std::string name(std::string_view(c.line).substr(0, std::string_view(c.line).find(' ')));
    const console::Variable* v = console::FindVariable(name);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(out[2], "~ " + name + ": " + v->description + ".") << c.line;
  }
}

}  // namespace
}  // namespace consoletest
