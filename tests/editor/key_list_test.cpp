// The editor's keys at a glance (?): the table names every key the editor's
// routing acts on, shows the keys bound now, and is the README's editing
// table line for line; ? opens and closes the list, Esc and a click close it.
#include <fstream>
#include <iterator>
#include <string>

#include "editor/editor_fixture.h"
#include "editor/key_list.h"
#include "input/control_states.h"
#include "input/input.h"
#include "input/key_names.h"
#include "platform/keymap.h"
#include "platform/surface.h"
#include "ui/ui_state.h"

namespace edtest {
namespace {

using editor::EditorKeyRow;
using editor::EditorKeyRows;

class KeyList : public EditorTest {
 protected:
  bool Open() const { return g.input.ControlRedirectedTo == input::state::kKeyList && g.input.SuspendControl; }
  // A key pressed as the window sends it: down, its character, up.
  void Press(int16_t key, int16_t shift, int16_t character) {
    input::OnKeyDown(g, key, shift);
    if (character) input::OnKeyPress(g, character);
    input::OnKeyUp(g, key, shift);
  }
  bool Listed(const std::string& keys) const {
    for (const EditorKeyRow& row : EditorKeyRows())
      if (editor::KeysOf(g, row).find(keys) != std::string::npos) return true;
    return false;
  }
};

TEST_F(KeyList, EveryKeyOfTheEditorsRoutingIsListed) {
  for (int16_t input::InputState::*binding : input::EditKeyBindings()) {
    bool found = false;
    for (const EditorKeyRow& row : EditorKeyRows()) found |= row.binding == binding;
    EXPECT_TRUE(found) << "the key " << input::KeyName(g.input.*binding) << " is not listed";
  }
  for (const input::EditChord& chord : input::OutsideKeys()) {
    std::string name = (chord.shift & 2) ? "Ctrl+" : "";
    if (chord.shift & 1) name += "Shift+";
    name += input::KeyName(chord.key);
    EXPECT_TRUE(Listed(name)) << name << " is not listed";
  }
  for (const char* fixed : {"Ctrl+Z", "Ctrl+Y", "Esc", "?"}) EXPECT_TRUE(Listed(fixed)) << fixed;
}

TEST_F(KeyList, ABindingsLineNamesTheKeyBoundNow) {
  const EditorKeyRow* save = nullptr;
  for (const EditorKeyRow& row : EditorKeyRows())
    if (row.binding == &input::InputState::MSave) save = &row;
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(editor::KeysOf(g, *save), "F6");
  g.input.MSave = 81;  // Q
  EXPECT_EQ(editor::KeysOf(g, *save), "Q");
}

// The README's editing section has the table: each line as the list shows
// it with the keys every start-up binds.
TEST_F(KeyList, TheReadmeListsEveryLine) {
  std::ifstream in(std::string(QVK_SOURCE_DIR) + "/README.md");
  const std::string readme(std::istreambuf_iterator<char>(in), {});
  const size_t from = readme.find("### Editing");
  ASSERT_NE(from, std::string::npos);
  const std::string section = readme.substr(from, readme.find("\n### ", from + 1) - from);
  for (const EditorKeyRow& row : EditorKeyRows()) {
    const std::string line = "| " + editor::KeysOf(g, row) + " | " + row.does + " |";
    EXPECT_NE(section.find(line), std::string::npos) << "README.md's editing section lacks: " << line;
  }
}

TEST_F(KeyList, QuestionMarkOpensAndClosesIt) {
  constexpr int16_t kQuestionKey = 191;  // the key that types ? with Shift (US layout)
  Press(kQuestionKey, kShift, '?');
  EXPECT_TRUE(Open());
  Press(platform::vk::F(2), 0, 0);
  EXPECT_FALSE(g.editor.BlockWindowOn) << "the editor's keys wait";
  Press(kQuestionKey, kShift, '?');
  EXPECT_FALSE(Open());
  EXPECT_FALSE(g.input.SuspendControl);

  Press(kQuestionKey, kShift, '?');
  Press(platform::vk::kEsc, 0, 27);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(g.ui.MessageWindowOn) << "Esc does not ask to leave the editor";

  // A click closes it and paints nothing.
  Press(kQuestionKey, kShift, '?');
  const std::vector<Cell> before = Snapshot();
  Click(2, 2);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Snapshot(), before);

  // Only in the editor.
  g.session.EditMode = false;
  Press(kQuestionKey, kShift, '?');
  EXPECT_FALSE(Open());
}

// The list is drawn inside the screen, in two columns where one would not
// fit, and only while it is open.
TEST_F(KeyList, ItIsDrawnInsideTheScreen) {
  platform::Surface& back = g.display().Back();
  back.Clear(0x1234);
  editor::DrawKeyList(g);
  EXPECT_EQ(back.Pixel(g.W() / 2, g.H() / 2), 0x1234) << "closed: nothing";
  editor::OpenKeyList(g);
  editor::DrawKeyList(g);
  // The sheet's white, left of its middle and at its top, and the edges of
  // the screen untouched.
  int32_t top = 0;
  while (top < g.H() && back.Pixel(g.W() / 2, top) == 0x1234) ++top;
  EXPECT_GT(top, 0);
  EXPECT_LT(top, g.H() / 2);
  EXPECT_EQ(back.Pixel(0, 0), 0x1234);
  EXPECT_EQ(back.Pixel(g.W() - 1, g.H() - 1), 0x1234);
}

}  // namespace
}  // namespace edtest
