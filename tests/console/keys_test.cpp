// Opening and closing, typing, the memory of entered lines, the log and the
// slide.
#include <string>
#include <vector>

#include "platform/keymap.h"
#include "console_fixture.h"
#include "input/input.h"
#include "platform/surface.h"
#include "input/input_state.h"
#include "console/console_state.h"
#include "editor/editor_state.h"
#include "ui/ui_state.h"

namespace consoletest {
namespace {

// The console key is sent both as a key-down and as the backtick character it would type, so the
// tests can check that toggling happens on the key-down and the character never reaches the line.
constexpr int16_t kConsoleKey = platform::vk::kGrave;
constexpr int16_t kTildeChar = '`';
// Up walks the memory of entered lines towards older ones and Down towards newer ones, as the
// memory test below traces.
constexpr int16_t kUp = 38, kDown = 40;

// Each byte goes through the same key-press path a player's typing takes; unsigned char keeps
// bytes above 127 from turning negative.
void Type(Game& g, const std::string& text) {
  for (unsigned char c : text) input::OnKeyPress(g, c);
}

TEST_F(ConsoleTest, TheConsoleKeyOpensAndClosesInEveryStateWithoutTypingItself) {
  // The empty string stands for no redirection, and the CHANGES states also raise the message
  // window, so the console key is tried over every kind of screen the input code tells apart, with
  // control both suspended and not.
  const char* states[] = {"JUSTSTARTED", "MENU",     "OPTIONS",       "KEYCONTROLS", "WAITFORKEY",  "SLIDESCREEN",
                          "TYPING",      "SAVE",     "LOAD",          "SURFACELOADER", "OVERWRITE", "CHANGES",
                          "EXITEDIT",    "QUITCHANGES", "DOORCHANGES", "PIPECHANGES", "REMOVESURFACE", ""};
  for (const char* state : states) {
    for (bool suspended : {true, false}) {
      Game& game = g();
      game.input.SuspendControl = suspended;
      game.input.ControlRedirectedTo = state;
      game.ui.MessageWindowOn = std::string(state).find("CHANGES") != std::string::npos;
      // A fresh console state for each pass keeps one pass's leaving flag, slide position or text
      // from carrying into the next.
      game.console = console::ConsoleState();
      const std::string label = std::string(state) + (suspended ? " suspended" : "");

      input::OnKeyDown(game, kConsoleKey, 0);
      input::OnKeyPress(game, kTildeChar);
      EXPECT_TRUE(game.console.ConsoleOn) << label;
      EXPECT_FALSE(game.console.ConsoleLeaving) << label;
      EXPECT_EQ(game.console.ConsolePercent, 0) << label;
      EXPECT_EQ(game.console.ConsoleText, "") << label;

      Type(game, "ab");
      EXPECT_EQ(game.console.ConsoleText, "ab") << label;

      // Closing only starts the slide out; the typed text stays so that reopening shows it again.
      input::OnKeyDown(game, kConsoleKey, 0);
      input::OnKeyPress(game, kTildeChar);
      EXPECT_TRUE(game.console.ConsoleLeaving) << label;
      EXPECT_EQ(game.console.ConsoleText, "ab") << label;
      // The state around the console is untouched.
      EXPECT_EQ(game.input.ControlRedirectedTo, state) << label;
      EXPECT_EQ(game.input.SuspendControl, suspended) << label;
    }
  }
}

TEST_F(ConsoleTest, TheConsoleKeyWhileLeavingKeepsLeavingAndOpeningStartsAtTheTop) {
  Game& game = g();
  console::ToggleConsole(game);
  // Setting the slide partway open lets the next two toggles show that a toggle while leaving does
  // not reset the position.
  game.console.ConsolePercent = 0.3;
  console::ToggleConsole(game);
  console::ToggleConsole(game);
  EXPECT_TRUE(game.console.ConsoleOn);
  EXPECT_TRUE(game.console.ConsoleLeaving);
  EXPECT_EQ(game.console.ConsolePercent, 0.3);

  // Forcing the fully closed state directly: opening from it must restart the slide at 0, unlike
  // the toggle while leaving above.
  game.console.ConsoleOn = false;
  game.console.ConsoleLeaving = false;
  console::ToggleConsole(game);
  EXPECT_TRUE(game.console.ConsoleOn);
  EXPECT_EQ(game.console.ConsolePercent, 0);
}

TEST_F(ConsoleTest, TypingEditsTheLineAndEnterRunsIt) {
  Game& game = g();
  game.session.nLives = 3;
  console::ToggleConsole(game);
  // "nlivez", then Backspace (8) drops the z and "s" gives "nlives"; Enter (13) logs the line as
  // typed, then the answer, which also uses the name as typed although the variable is nLives.
  Type(game, "nlivez");
  input::OnKeyPress(game, 8);
  Type(game, "s");
  EXPECT_EQ(game.console.ConsoleText, "nlives");
  log_.clear();
  input::OnKeyPress(game, 13);
  EXPECT_EQ(log_, (std::vector<std::string>{"nlives", "~ nlives is 3"}));
  EXPECT_EQ(game.console.ConsoleText, "");
  // The entered line becomes memory slot 0 and the recall index goes back to -1, meaning nothing
  // is being recalled.
  EXPECT_EQ(game.console.ConsoleMemory[0], "nlives");
  EXPECT_EQ(game.console.ConsoleMemoryIndex, -1);

  // Enter on an empty line does nothing; Backspace on it neither.
  log_.clear();
  // Backspace on an empty line removes nothing and Enter on it runs nothing; slot 1 staying empty
  // shows the empty line was not stored.
  input::OnKeyPress(game, 8);
  input::OnKeyPress(game, 13);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(game.console.ConsoleMemory[1], "");

  // Control characters other than the three keys and Tab (completion) are
  // keys, not text: the line stays as it was.
  Type(game, "ab");
  // Codes 2 and 1 are control characters, so the line keeps only "ab".
  input::OnKeyPress(game, 2);
  input::OnKeyPress(game, 1);
  EXPECT_EQ(game.console.ConsoleText, "ab");

  // Escape (27) closes like the console key and also keeps the text.
  input::OnKeyPress(game, 27);
  EXPECT_TRUE(game.console.ConsoleLeaving);
  EXPECT_EQ(game.console.ConsoleText, "ab");
}

TEST_F(ConsoleTest, OtherKeysDoNothingWhileTheConsoleIsOpen) {
  Game& game = g();
  game.input.SuspendControl = false;
  game.input.ControlRedirectedTo = "";
  console::ToggleConsole(game);
  // None of these key-downs may reach the game, the menu or the editor while the console is open,
  // and since text comes only from key presses, none of them adds to the line.
  for (int16_t key : {27, 13, 37, 39, 32, 112, 65, 117, 118}) input::OnKeyDown(game, key, 0);
  EXPECT_FALSE(game.player.accLeft);
  EXPECT_FALSE(game.player.accRight);
  EXPECT_FALSE(game.player.accJump);
  EXPECT_FALSE(game.input.MenuOn);
  EXPECT_FALSE(game.editor.TexWindowOn);
  EXPECT_EQ(game.input.ControlRedirectedTo, "");
  EXPECT_EQ(game.console.ConsoleText, "");
  EXPECT_FALSE(game.console.ConsoleLeaving);
}

TEST_F(ConsoleTest, TheMemoryRecallsNewestFirstAndStopsAtTheOldest) {
  Game& game = g();
  console::ToggleConsole(game);
  // EnterLine stores each line as the newest, so the memory holds third, second and first in slots
  // 0, 1 and 2.
  for (const char* line : {"first", "second", "third"}) console::EnterLine(game, line);

  const struct {
    int16_t key;
    const char* text;
    int index;
  } steps[] = {
      {kUp, "third", 0},    {kUp, "second", 1}, {kUp, "first", 2}, {kUp, "first", 2},  // stops at the oldest
      {kDown, "second", 1}, {kDown, "third", 0}, {kDown, "", -1},  {kDown, "", -1},
      {kUp, "third", 0},
  };
  // Up climbs from slot 0 to the oldest stored slot 2 and stays there; Down comes back, and past
  // slot 0 it reaches -1, which shows an empty line and stays at -1.
  for (const auto& s : steps) {
    input::OnKeyDown(game, s.key, 0);
    EXPECT_EQ(game.console.ConsoleText, s.text);
    EXPECT_EQ(game.console.ConsoleMemoryIndex, s.index);
  }
  // Running a recalled line stores it again as the newest.
  input::OnKeyPress(game, 13);
  // Running the recalled "third" stores it again in slot 0 and moves every older slot down one, so
  // duplicates are kept and "first" moves from slot 2 to slot 3.
  EXPECT_EQ(game.console.ConsoleMemory[0], "third");
  EXPECT_EQ(game.console.ConsoleMemory[1], "third");
  EXPECT_EQ(game.console.ConsoleMemory[3], "first");
  EXPECT_EQ(game.console.ConsoleMemoryIndex, -1);
}

TEST_F(ConsoleTest, TheMemoryKeepsTheLastTwentyLines) {
  Game& game = g();
  for (int i = 0; i < 25; ++i) console::EnterLine(game, "line " + std::to_string(i));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(game.console.ConsoleMemory[i], "line " + std::to_string(24 - i));
  console::ToggleConsole(game);
  // Thirty Ups stop at slot 19, the last kept line, not at a slot the memory no longer holds.
  for (int i = 0; i < 30; ++i) console::ConsoleKeyDown(game, kUp);
  EXPECT_EQ(game.console.ConsoleMemoryIndex, 19);
  EXPECT_EQ(game.console.ConsoleText, "line 5");
}

TEST_F(ConsoleTest, EnterLineRunsWithoutTouchingTheConsole) {
  Game& game = g();
  game.console.ConsoleText = "half typed";
  game.console.ConsoleMemoryIndex = 2;
  log_.clear();
  // The line assigns the variable ConsoleText, so the half-typed text is replaced by the assigned
  // value; the console stays closed, yet the line is logged and stored as if it had been typed.
  console::EnterLine(game, "ConsoleText replaced");
  EXPECT_EQ(log_, (std::vector<std::string>{"ConsoleText replaced",
                                            "~ ConsoleText changed from half typed to replaced"}));
  EXPECT_EQ(game.console.ConsoleText, "replaced");
  EXPECT_FALSE(game.console.ConsoleOn);
  EXPECT_EQ(game.console.ConsoleMemory[0], "ConsoleText replaced");
  EXPECT_EQ(game.console.ConsoleMemoryIndex, -1);
  log_.clear();
  // An empty line logs nothing and does not displace slot 0.
  console::EnterLine(game, "");
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(game.console.ConsoleMemory[0], "ConsoleText replaced");
}

TEST_F(ConsoleTest, TheLogDropsWholeOldEntriesPastTwentyThousandCharacters) {
  Game& game = g();
  std::vector<std::string> entries;
  // Each entry is padded with dots to exactly 98 characters so that the cap arithmetic below comes
  // out to whole entries.
  for (int i = 0; i < 250; ++i) {
    std::string e = "entry " + std::to_string(i) + " ";
    e.resize(98, '.');
    entries.push_back(e);
    console::Hist(game, e, true);
  }
  // 200 entries of 98 characters and their 199 line breaks are 19998
  // characters; one more entry would pass the cap.
  std::string expected = entries[50];
  // Entries 0 to 49 are dropped whole, and the kept log starts with entry 50 itself, with no line
  // break left in front of it.
  for (int i = 51; i < 250; ++i) expected += "\r\n" + entries[i];
  EXPECT_EQ(game.console.ConsoleHistory, expected);

  // Program notices carry their mark.
  console::Hist(game, "notice", false);
  // A notice (false) gets the "~ " mark, and appending it still drops old entries to keep the log
  // within 20000 characters.
  EXPECT_TRUE(game.console.ConsoleHistory.ends_with("\r\n~ notice"));
  EXPECT_LE(game.console.ConsoleHistory.size(), 20000u);

  // An entry longer than the cap on its own still leaves the log in bounds.
  console::Hist(game, std::string(30000, 'x'), true);
  EXPECT_LE(game.console.ConsoleHistory.size(), 20000u);
  // The last character being 'x' shows that the end of the oversized entry is what remains.
  EXPECT_EQ(game.console.ConsoleHistory.back(), 'x');
}

TEST_F(ConsoleTest, TheConsoleSlidesDownToHalfTheScreenAndCloses) {
  Game& game = g();
  console::ToggleConsole(game);
  game.clock.FrameScale = 0.3;  // 0.06 of the screen per frame
  std::vector<double> seen;
  for (int i = 0; i < 10; ++i) {
    console::ConsoleStep(game);
    seen.push_back(game.console.ConsolePercent);
  }
  // Frames one to eight add 0.06 each, reaching 0.48; the ninth would reach 0.54 and is held at
  // 0.5.
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(seen[i], 0.06 * (i + 1), 1e-12) << i;
  EXPECT_EQ(seen[8], 0.5);  // 0.54 is held at exactly a half
  EXPECT_EQ(seen[9], 0.5);

  console::ToggleConsole(game);
  int frames = 0;
  // The 100-frame bound keeps a slide that never ends from hanging the test; ConsoleOn turns off
  // on the frame the position drops below 0.
  while (game.console.ConsoleOn && frames < 100) {
    console::ConsoleStep(game);
    ++frames;
  }
  EXPECT_EQ(frames, 9);  // 0.5 - 9 x 0.06 is the first value below 0
  EXPECT_FALSE(game.console.ConsoleLeaving);
  EXPECT_LT(game.console.ConsolePercent, 0);

  // A frame without time moves nothing.
  console::ToggleConsole(game);
  // With FrameScale 0 the opening slide makes no progress, yet the console stays on.
  game.clock.FrameScale = 0;
  console::ConsoleStep(game);
  EXPECT_EQ(game.console.ConsolePercent, 0);
  EXPECT_TRUE(game.console.ConsoleOn);
}

TEST_F(ConsoleTest, TheConsoleCoversTheTopOfTheScreenDownToItsLine) {
  Game& game = g();
  platform::Surface& back = game.display().Back();
  const uint16_t grey = 0x1234;
  struct Case {
    double percent;
    int bottom;  // nearest(768 x percent)
  };
  // The bottom is 768 x percent rounded to the nearest row: 384, 192, and 76.8 rounded up to 77.
  // Above the bottom the console is black except for a white band on rows bottom-5 to bottom-3,
  // and the columns 0, 500 and 1023 show that it spans the full width.
  for (const Case& c : {Case{0.5, 384}, Case{0.25, 192}, Case{0.1, 77}}) {
    platform::FillRect(back, {0, 0, back.Width(), back.Height()}, grey);
    game.console.ConsolePercent = c.percent;
    game.console.ConsoleHistory = "\r\nsome\r\nlines";
    console::DrawConsole(game);
    for (int x : {0, 500, 1023}) {
      EXPECT_EQ(back.Row(0)[x], 0) << c.percent;
      EXPECT_EQ(back.Row(c.bottom - 6)[x], 0) << c.percent;
      for (int y = c.bottom - 5; y < c.bottom - 2; ++y) EXPECT_EQ(back.Row(y)[x], 0xFFFF) << c.percent << " " << y;
      EXPECT_EQ(back.Row(c.bottom - 2)[x], 0) << c.percent;
      EXPECT_EQ(back.Row(c.bottom - 1)[x], 0) << c.percent;
      EXPECT_EQ(back.Row(c.bottom)[x], grey) << c.percent;
    }
  }
  // Closing: the last frame draws a console above the screen, touching nothing.
  platform::FillRect(back, {0, 0, back.Width(), back.Height()}, grey);
  // A negative position is the last frame of closing; row 0 keeping the grey shows that nothing
  // was drawn.
  game.console.ConsolePercent = -0.01;
  console::DrawConsole(game);
  EXPECT_EQ(back.Row(0)[0], grey);
}

// The rows of the screen on which two drawings of the console differ.
class ConsoleDrawing : public ConsoleTest {
 protected:
  // Filling with 0x1234 first makes whatever the console does not cover show as that value; the
  // pixels come back row after row.
  std::vector<uint16_t> Draw() {
    platform::Surface& back = g().display().Back();
    platform::FillRect(back, {0, 0, back.Width(), back.Height()}, 0x1234);
    console::DrawConsole(g());
    std::vector<uint16_t> pixels;
    for (int y = 0; y < back.Height(); ++y) pixels.insert(pixels.end(), back.Row(y), back.Row(y) + back.Width());
    return pixels;
  }
  // Both drawings are indexed with the game's width, and each row is listed once, in ascending
  // order, at its first differing pixel.
  std::vector<int> RowsThatDiffer(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    std::vector<int> rows;
    const int w = g().W();
    for (int y = 0; y < g().H(); ++y)
      for (int x = 0; x < w; ++x)
        if (a[y * w + x] != b[y * w + x]) {
          rows.push_back(y);
          break;
        }
    return rows;
  }
  // Something drawn in rows top..bottom-1 between the columns.
  bool Drawn(const std::vector<uint16_t>& p, int top, int bottom, int left, int right) {
    // A negative top is clamped to 0. Because any non-zero pixel counts, the check only means
    // something inside the console, where the background is black.
    for (int y = std::max(top, 0); y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (p[y * g().W() + x] != 0) return true;
    return false;
  }
};

TEST_F(ConsoleDrawing, TheCursorBlinksWithTheAnimationCounter) {
  Game& game = g();
  game.console.ConsolePercent = 0.5;  // the console's bottom at 384
  game.console.ConsoleText = "nlives";
  // The cursor shows at AnimCount 0 and 1 and is hidden at 2 and 3, as the four drawings compare.
  game.clock.AnimCount = 1;
  const std::vector<uint16_t> on = Draw();
  game.clock.AnimCount = 2;
  const std::vector<uint16_t> off = Draw();
  game.clock.AnimCount = 3;
  EXPECT_EQ(Draw(), off);
  game.clock.AnimCount = 0;
  EXPECT_EQ(Draw(), on);
  const std::vector<int> rows = RowsThatDiffer(on, off);
  ASSERT_FALSE(rows.empty());
  // Only the input line changes: it is written from 25 pixels above the bottom.
  EXPECT_GE(rows.front(), 384 - 25);
  EXPECT_LT(rows.back(), 384 - 5);
  EXPECT_TRUE(Drawn(on, 384 - 25, 384 - 5, 0, 100));
}

TEST_F(ConsoleDrawing, TheLogIsDrawnFromItsEndUpwardsTwentyTwoLinesAtMost) {
  Game& game = g();
  game.console.ConsolePercent = 0.5;
  for (int i = 0; i < 100; ++i) console::Hist(game, "line " + std::to_string(i), true);
  const std::vector<uint16_t> full = Draw();
  // Line k (k = 2 for the newest) is written at 384 - 9 - 16 k: the 22
  // lines k = 2..23 fill the console up to row 7 and nothing is above.
  for (int k = 2; k <= 23; ++k) {
    // For k = 2 the top is 384 - 9 - 32 = 343, and for k = 23 it is 384 - 9 - 368 = 7, so the 22nd
    // line spans rows 7 to 22.
    const int top = 384 - 9 - 16 * k;
    EXPECT_TRUE(Drawn(full, top, top + 16, 8, 200)) << "line " << k;
  }
  EXPECT_FALSE(Drawn(full, 0, 7, 0, 900));
  EXPECT_FALSE(Drawn(full, 0, 384 - 25, 0, 8));  // the log is indented by 8

  // The newest entry is the line just above the input line.
  game.console.ConsoleHistory.back() = 'X';
  // Changing only the last character of the log changes only rows 343 to 358, the line for k = 2.
  const std::vector<int> rows = RowsThatDiffer(full, Draw());
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), 384 - 9 - 32);
  EXPECT_LT(rows.back(), 384 - 9 - 32 + 16);

  // A short log draws only its own lines.
  game.console.ConsoleHistory = "\r\nonly";
  const std::vector<uint16_t> one = Draw();
  // A one-line log draws that line at rows 343 to 358, the same place as the newest line of a long
  // log, and nothing above it.
  EXPECT_TRUE(Drawn(one, 384 - 41, 384 - 25, 8, 200));
  EXPECT_FALSE(Drawn(one, 0, 384 - 41, 0, 900));
}

TEST_F(ConsoleDrawing, TheVersionIsWrittenAtTheRightOfTheInputLine) {
  Game& game = g();
  game.console.ConsolePercent = 0.25;  // the bottom at 192
  game.console.ConsoleHistory.clear();
  const std::vector<uint16_t> p = Draw();
  // With an empty log and input, the version is the only thing in the rightmost 100 columns of the
  // input line's rows, and nothing is drawn between column 200 and those columns.
  EXPECT_TRUE(Drawn(p, 192 - 25, 192 - 5, 1024 - 100, 1024));
  EXPECT_FALSE(Drawn(p, 192 - 25, 192 - 5, 200, 1024 - 100));
}

}  // namespace
}  // namespace consoletest
