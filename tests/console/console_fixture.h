#pragma once
// A game on the headless platform whose console log lines are collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "editor/editor.h"
#include "game/game.h"
#include "console/console_state.h"
#include "support/test_support.h"

namespace consoletest {

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() {
    g().console.OnLogLine = [this](const std::string& line) { log_.push_back(line); };
    editor::LoadColourPresets(g());
  }
  Game& g() { return fixture_.game(); }
  // The lines a command line writes to the log.
  std::vector<std::string> Run(const std::string& line) {
    log_.clear();
    console::ProcessCommand(g(), line);
    return log_;
  }
  // The one line a command writes ("" when it writes none or several).
  std::string One(const std::string& line) {
    std::vector<std::string> out = Run(line);
    return out.size() == 1 ? out[0] : std::string();
  }

  // The first line a command writes ("" when it writes none).
  std::string First(const std::string& line) {
    std::vector<std::string> out = Run(line);
    return out.empty() ? std::string() : out[0];
  }

  // One assignment: the line, the variable, and the value it then prints
  // (nullptr: the line is refused with "Illegal assignment." and the value
  // stays as it was).
  struct Assign {
    const char* line;
    const char* name;
    const char* after;
  };
  void CheckAssignments(const std::vector<Assign>& cases) {
    for (const Assign& c : cases) {
      const std::string before = One(c.name);
      const std::string out = First(c.line);
      const std::string now = One(c.name);
      if (c.after) {
        EXPECT_NE(out, "~ Illegal assignment.") << c.line;
        EXPECT_EQ(now, std::string("~ ") + c.name + " is " + c.after) << c.line;
      } else {
        EXPECT_EQ(out, "~ Illegal assignment.") << c.line;
        EXPECT_EQ(now, before) << c.line << " changed the value";
      }
    }
  }

  testsupport::GameFixture fixture_;
  std::vector<std::string> log_;
};

}  // namespace consoletest
