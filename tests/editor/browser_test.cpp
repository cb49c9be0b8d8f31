// The file browser: names given to saved and loaded maps, the selection
// and the name box, folders and the application folder's limit, the
// overwrite question, textures from inside and outside the application
// folder, scrolling, and the key waiting for a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "editor/browser_layout.h"
#include "editor/editor.h"
#include "ui/ui.h"
#include "editor/editor_fixture.h"
#include "graphics/graphics.h"
#include "input/control_states.h"
#include "input/input.h"
#include "platform/bmp.h"
#include "platform/keymap.h"
#include "platform/surface.h"
#include "support/map_files.h"
#include "support/temp_dir.h"
#include "input/input_state.h"
#include "ui/ui_state.h"

namespace {

using editor::BrowserMode;
using namespace platform::vk;
namespace fs = std::filesystem;

class BrowserTest : public edtest::EditorTest {
 public:
  editor::EditorState& e = g.editor;

  std::string App() { return g.files().AppPath(); }
  std::string Host(const std::string& relative) const { return fx_.root().path() + "/" + relative; }
  // A map file under the application folder (host separators).
  void PutMap(const std::string& relative, int columns = 6) {
    testsupport::MapBuilder(columns, 4).Write(fx_.root(), relative);
  }
  void Open(BrowserMode mode, const std::string& folder = "") {
    if (!folder.empty()) (mode == BrowserMode::kSurfaceLoader ? e.BMPPath : e.QGMPath) = folder;
    editor::OpenBrowser(g, mode);
  }
  void Key(int16_t code, int16_t shift = 0) { input::OnKeyDown(g, code, shift); }
  void Type(const std::string& text) {
    for (unsigned char c : text) input::OnKeyPress(g, static_cast<int16_t>(c));
  }
  std::string State() const { return g.input.ControlRedirectedTo; }
  editor::BrowserRects R() { return editor::BrowserLayout(g); }
  float RowY(const platform::Rect& list, int row) { return static_cast<float>(list.Top + row * 18 + 9); }
  float Mid(int32_t a, int32_t b) { return static_cast<float>(a + b) / 2; }
  void ClickIn(const platform::Rect& r) { ClickAt(Mid(r.Left, r.Right), Mid(r.Top, r.Bottom)); }
  void ClickRow(const platform::Rect& list, int row) { ClickAt(Mid(list.Left, list.Right), RowY(list, row)); }
  void DoubleClickRow(const platform::Rect& list, int row) {
    ClickRow(list, row);
    editor::OnDblClick(g);
  }
  bool BrowserOpen() const { return e.SaveWindowOn || e.LoadWindowOn || e.SurfaceLoaderOn; }
  // A notice takes the next click: the tests let it go at once.
  void Dismiss() { g.ui.MessageWindowOn = false; }
  // The stored grids of the small map, as a map file keeps them.
  std::vector<std::tuple<int32_t, int32_t, int32_t, int16_t, int16_t, std::string>> Stored() const {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int16_t, int16_t, std::string>> out;
    const world::MapState& m = g.map;
    for (int y = 0; y <= m.Y_MAX; ++y)
      for (int x = 0; x <= m.X_MAX; ++x)
        out.emplace_back(m.TexBack(x, y), m.TexMiddleOrig(x, y), m.TexFront(x, y), m.ClipOrig(x, y),
                         m.ItemStatus(x, y), m.ItemInfo(x, y));
    return out;
  }
};

// ---- Names.

TEST_F(BrowserTest, SavedNamesGetOneMapEndingAndLandInTheBrowsersFolder) {
  struct Case {
    std::string typed, written;
  };
  const std::vector<Case> cases = {
      {"", "untitled.qgm"},       {"level.old", "level.qgm"}, {"Level.QGM", "Level.qgm"},
      {"level.qgm", "level.qgm"}, {".qgm", "untitled.qgm"},   {"my.level.qgm", "my.level.qgm"},
      {"a.b.c", "a.qgm"},         {"qgm", "qgm.qgm"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string folder = "case" + std::to_string(n++);
    fs::create_directories(Host(folder));
    Open(BrowserMode::kSave, App() + "\\" + folder);
    e.fName = c.typed;
    g.map.ChangeMade = true;
    Key(kEnter);
    EXPECT_EQ(e.fName, c.written);
    EXPECT_TRUE(fs::is_regular_file(Host(folder + "/" + c.written)));
    EXPECT_EQ(std::distance(fs::directory_iterator(Host(folder)), fs::directory_iterator()), 1);
    EXPECT_FALSE(g.map.ChangeMade);
    EXPECT_FALSE(BrowserOpen());
    EXPECT_EQ(State(), "");
    EXPECT_EQ(e.QGMPath, App() + "\\" + folder);
    Dismiss();
  }
}

TEST_F(BrowserTest, LoadedNamesGetTheMapEndingOnlyOnce) {
  PutMap("maps/level.qgm", 7);
  struct Case {
    std::string typed, used;
  };
  const std::vector<Case> cases = {{"level", "level.qgm"}, {"level.qgm", "level.qgm"}, {"LEVEL.QGM", "LEVEL.qgm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    g.map.X_MAX = 9;
    Open(BrowserMode::kLoad, App() + "\\maps");
    e.fName = c.typed;
    Key(kEnter);
    EXPECT_FALSE(BrowserOpen());
    EXPECT_EQ(g.map.X_MAX, 6) << "the map was not read";
    EXPECT_EQ(g.map.MapName, c.used);
    Dismiss();
  }
}

TEST_F(BrowserTest, AMissingMapOrBitmapIsANoticeAndTheBrowserStaysOpen) {
  for (BrowserMode mode : {BrowserMode::kLoad, BrowserMode::kSurfaceLoader}) {
    Open(mode, App());
    e.fName = "nothing";
    Key(kEnter);
    EXPECT_TRUE(BrowserOpen());
    EXPECT_TRUE(g.ui.MessageWindowOn);
    EXPECT_EQ(g.ui.MessageInfo, "File does not exist.");
    EXPECT_EQ(g.ui.UsefulCountDown, 12);
    EXPECT_FALSE(g.ui.OKCanit || g.ui.YesNoCanit);
    Dismiss();
    Key(kEsc);
  }
}

TEST_F(BrowserTest, TypingKeepsToThirtyTwoPlainCharacters) {
  Open(BrowserMode::kSave, App());
  e.fName.clear();
  ClickIn(R().name);
  ASSERT_TRUE(e.NameFocus);
  Type("a\"b*c/d:e<f>g@h\\i|j");
  input::OnKeyPress(g, 127);
  input::OnKeyPress(g, 9);
  EXPECT_EQ(e.fName, "abcdefghij");
  Type(std::string(40, 'x'));
  EXPECT_EQ(e.fName.size(), 32u);
  input::OnKeyPress(g, kBackspace);
  EXPECT_EQ(e.fName, "abcdefghij" + std::string(21, 'x'));
  Key(kEsc);

  // The texture loader takes no typed name.
  Open(BrowserMode::kSurfaceLoader, App());
  e.fName = "tiles";
  ClickIn(R().name);
  Type("more");
  EXPECT_EQ(e.fName, "tiles");
}

// A name that reached the box without being typed (a map read through a
// door's path, the console) still cannot leave the folder.
TEST_F(BrowserTest, ANameHoldingAPathIsRefused) {
  fs::create_directories(Host("maps/sub"));
  for (const std::string name : {"sub\\x.qgm", "sub/x.qgm"}) {
    Open(BrowserMode::kSave, App() + "\\maps");
    e.fName = name;
    Key(kEnter);
    EXPECT_TRUE(e.SaveWindowOn);
    EXPECT_EQ(g.ui.MessageInfo, "Not a file name.");
    EXPECT_FALSE(fs::exists(Host("maps/sub/x.qgm")));
    Dismiss();
    Key(kEsc);
  }
}

// The name answered by the overwrite question is the one the box was given
// when saving; changed meanwhile (the console can), it is still only ever a
// map written into the browser's folder.
TEST_F(BrowserTest, TheOverwriteAnswerWritesOnlyAMap) {
  PutMap("maps/b.qgm", 8);
  Open(BrowserMode::kSave, App() + "\\maps");
  e.fName = "b";
  Key(kEnter);
  ASSERT_EQ(State(), input::state::kOverwrite);
  e.fName = "notes.txt";
  Key(kEnter);
  EXPECT_FALSE(fs::exists(Host("maps/notes.txt")));
  EXPECT_EQ(State(), input::state::kSave);
  EXPECT_EQ(g.ui.MessageInfo, "Not a file name.");
}

// ---- The lists.

TEST_F(BrowserTest, ListsAreSortedIgnoringCaseAndFilteredByTheMode) {
  for (const char* f : {"b.qgm", "A.qgm", "c.QGM", "d.bmp", "notes.txt"}) fx_.root().Write(std::string("m/") + f, "x");
  for (const char* d : {"zeta", "Alpha", "beta"}) fs::create_directories(Host(std::string("m/") + d));
  Open(BrowserMode::kLoad, App() + "\\m");
  EXPECT_EQ(e.Listing.Files, (std::vector<std::string>{"A.qgm", "b.qgm", "c.QGM"}));
  EXPECT_EQ(e.Listing.Folders,
            (std::vector<std::string>{App() + "\\m\\Alpha", App() + "\\m\\beta", App() + "\\m\\zeta"}));
  Key(kEsc);
  Open(BrowserMode::kSurfaceLoader, App() + "\\m");
  EXPECT_EQ(e.Listing.Files, (std::vector<std::string>{"d.bmp"}));
}

TEST_F(BrowserTest, EnterOnASelectedFileOnlyFillsTheNameBox) {
  PutMap("maps/a.qgm", 5);
  PutMap("maps/b.qgm", 8);
  const std::string before = fx_.root().Read("maps/b.qgm");
  Open(BrowserMode::kSave, App() + "\\maps");
  ClickRow(R().files, 1);
  EXPECT_EQ(e.FileRow, 1);
  EXPECT_EQ(e.fName, "b.qgm");
  EXPECT_FALSE(e.NameFocus);

  Key(kEnter);
  EXPECT_EQ(e.fName, "b.qgm");
  EXPECT_EQ(e.FileRow, -1);
  EXPECT_TRUE(e.NameFocus);
  EXPECT_EQ(State(), input::state::kSave);
  EXPECT_FALSE(g.ui.MessageWindowOn);
  EXPECT_EQ(fx_.root().Read("maps/b.qgm"), before);

  // The next Enter saves, onto an existing file: the question first.
  Key(kEnter);
  EXPECT_EQ(State(), input::state::kOverwrite);
  EXPECT_TRUE(g.ui.MessageWindowOn && g.ui.OKCanit);
  EXPECT_EQ(g.ui.MessageInfo, "Overwrite existing file?");
  EXPECT_EQ(fx_.root().Read("maps/b.qgm"), before);
}

TEST_F(BrowserTest, OverwriteCancelledKeepsTheFileAndOkReplacesIt) {
  PutMap("maps/b.qgm", 8);
  const std::string before = fx_.root().Read("maps/b.qgm");
  Open(BrowserMode::kSave, App() + "\\maps");
  e.fName = "B";
  Key(kEnter);
  ASSERT_EQ(State(), input::state::kOverwrite);
  Key(kEsc);
  EXPECT_EQ(State(), input::state::kSave);
  EXPECT_TRUE(e.SaveWindowOn);
  EXPECT_FALSE(g.ui.MessageWindowOn);
  EXPECT_EQ(fx_.root().Read("maps/b.qgm"), before);

  Key(kEnter);
  ASSERT_EQ(State(), input::state::kOverwrite);
  // Ok is the message box's middle button.
  ClickIn(ui::MessageButton(g, 1));
  EXPECT_NE(fx_.root().Read("maps/b.qgm"), before);
  EXPECT_FALSE(BrowserOpen());
  EXPECT_EQ(State(), "");
  EXPECT_EQ(e.QGMPath, App() + "\\maps");
  // Still one file: the existing one was replaced, whatever the case typed.
  EXPECT_EQ(std::distance(fs::directory_iterator(Host("maps")), fs::directory_iterator()), 1);
}

TEST_F(BrowserTest, DoubleClicksOpenFoldersAndFillTheNameThenOkLoads) {
  PutMap("maps/deep/level.qgm", 7);
  Open(BrowserMode::kLoad, App() + "\\maps");
  ASSERT_EQ(e.Listing.Folders.size(), 1u);
  DoubleClickRow(R().folders, 0);
  EXPECT_EQ(e.Listing.Path, App() + "\\maps\\deep");
  EXPECT_EQ(e.FolderRow, -1) << "the folder has no subfolders";
  DoubleClickRow(R().files, 0);
  EXPECT_EQ(e.fName, "level.qgm");
  EXPECT_TRUE(e.LoadWindowOn) << "a double click on a file only names it";
  ClickIn(R().ok);
  EXPECT_FALSE(BrowserOpen());
  EXPECT_EQ(g.map.X_MAX, 6);
  EXPECT_EQ(e.QGMPath, App() + "\\maps\\deep");
}

TEST_F(BrowserTest, ParentButtonStopsAtTheApplicationFolderWhileBackspaceGoesOn) {
  fs::create_directories(Host("maps/sub"));
  Open(BrowserMode::kSave, App() + "\\maps");
  e.NameFocus = false;
  ClickIn(R().parent);
  EXPECT_EQ(e.Listing.Path, App());
  EXPECT_EQ(e.FolderRow, -1);
  ClickIn(R().parent);
  EXPECT_EQ(e.Listing.Path, App());
  EXPECT_EQ(g.ui.MessageInfo, "Can't exit game directory.");
  EXPECT_EQ(g.ui.UsefulCountDown, 12);
  Dismiss();

  // Backspace with the name box unfocused climbs on.
  input::OnKeyPress(g, kBackspace);
  EXPECT_EQ(e.Listing.Path, g.files().FullPath(App() + "\\.."));
  EXPECT_EQ(e.FileRow, -1);
  EXPECT_EQ(e.FolderRow, 0) << "the parent holds the application folder";
  // Outside it, the parent button refuses too; home goes back.
  ClickIn(R().parent);
  Dismiss();
  EXPECT_EQ(e.Listing.Path, g.files().FullPath(App() + "\\.."));
  ClickIn(R().home);
  EXPECT_EQ(e.Listing.Path, App());
  EXPECT_EQ(e.FolderRow, 0);
}

// ---- Textures.

class TextureLoaderTest : public BrowserTest {
 public:
  void PutBitmap(const std::string& host_path) {
    platform::Surface s(64, 128);
    s.Clear(0x1234);
    std::string bytes;
    ASSERT_TRUE(platform::EncodeBmp24(s, bytes));
    fs::create_directories(fs::path(host_path).parent_path());
    std::ofstream(host_path, std::ios::binary) << bytes;
  }
};

TEST_F(TextureLoaderTest, ABitmapInsideTheApplicationFolderFillsTheFirstFreeSlotUndoably) {
  PutBitmap(Host("art/brick.bmp"));
  g.gfx.TexFileName[0] = "\\default\\ground.bmp";
  e.TexPage = 3;
  Open(BrowserMode::kSurfaceLoader, App() + "\\art");
  ClickRow(R().files, 0);
  EXPECT_TRUE(g.gfx.PreviewOn);
  ASSERT_TRUE(g.gfx.SurfPreview);
  EXPECT_EQ(g.gfx.SurfPreview->Width(), 64) << "fitted into 128 x 128, the shape kept";
  EXPECT_EQ(g.gfx.SurfPreview->Height(), 128);
  ClickIn(R().ok);  // fills the box
  ClickIn(R().ok);  // loads
  EXPECT_FALSE(BrowserOpen());
  EXPECT_FALSE(g.gfx.PreviewOn);
  EXPECT_EQ(g.gfx.TexFile, 1);
  EXPECT_EQ(g.gfx.TexFileName[1], "\\art\\brick.bmp");
  EXPECT_EQ(g.gfx.TexDesc[1].Bottom, 128);
  EXPECT_EQ(e.TexPage, 0);
  EXPECT_EQ(e.BMPPath, App() + "\\art");
  editor::Undo(g);
  EXPECT_EQ(g.gfx.TexFileName[1], "");
}

TEST_F(TextureLoaderTest, ABitmapOutsideTheApplicationFolderIsNotLoaded) {
  testsupport::TempDir outside;
  PutBitmap(outside.path() + "/far.bmp");
  std::string folder = outside.path();
  std::replace(folder.begin(), folder.end(), '/', '\\');
  g.gfx.TexFile = 5;
  g.input.NoAskExitEdit = true;
  Open(BrowserMode::kSurfaceLoader, folder);
  ASSERT_EQ(e.Listing.Files, std::vector<std::string>{"far.bmp"});
  e.fName = "far";
  Key(kEnter);
  EXPECT_FALSE(BrowserOpen());
  EXPECT_EQ(g.ui.MessageInfo, "Error loading bitmap.");
  EXPECT_EQ(g.gfx.TexFile, 0);
  for (const std::string& name : g.gfx.TexFileName) EXPECT_EQ(name, "");
  EXPECT_TRUE(g.input.NoAskExitEdit) << "the texture loader leaves the question to leave the editor as it was";
}

// ---- Scrolling and the keys of the lists.

TEST_F(BrowserTest, ArrowsThumbsAndKeysScrollWithinTheList) {
  for (int i = 0; i < 25; ++i) fx_.root().Write("many/f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".qgm", "x");
  Open(BrowserMode::kLoad, App() + "\\many");
  const editor::BrowserRects r = R();
  for (int i = 0; i < 30; ++i) ClickIn(r.fileDown);
  EXPECT_EQ(e.FileOffset, 15);
  for (int i = 0; i < 30; ++i) ClickIn(r.fileUp);
  EXPECT_EQ(e.FileOffset, 0);

  // The thumb dragged to the bottom and back shows the last and first ten.
  editor::PlaceThumbs(g);
  const platform::Rect thumb = e.FileThumb;
  EXPECT_EQ(thumb.Height(), 1440 / 25);
  const float x = Mid(thumb.Left, thumb.Right), y = Mid(thumb.Top, thumb.Bottom);
  editor::OnMouseMove(g, 0, 0, x, y);
  editor::OnMouseDown(g, edtest::kLeft, 0, x, y);
  ASSERT_EQ(e.Dragon, 6);
  editor::OnMouseMove(g, edtest::kLeft, 0, x, y + 500);
  EXPECT_EQ(e.FileOffset, 15);
  EXPECT_EQ(e.FileThumb.Bottom, r.fileDown.Top - 2);
  editor::OnMouseMove(g, edtest::kLeft, 0, x, y - 500);
  EXPECT_EQ(e.FileOffset, 0);
  EXPECT_EQ(e.FileThumb.Top, r.fileUp.Bottom + 2);
  editor::OnMouseUp(g, edtest::kLeft, 0, x, y);

  // Down from the last visible row scrolls; at the list's end it stops.
  ClickRow(r.files, 9);
  for (int i = 0; i < 30; ++i) Key(kDown);
  EXPECT_EQ(e.FileRow, 9);
  EXPECT_EQ(e.FileOffset, 15);
  for (int i = 0; i < 30; ++i) Key(kUp);
  EXPECT_EQ(e.FileRow, 0);
  EXPECT_EQ(e.FileOffset, 0);
}

TEST_F(BrowserTest, TypeAheadFindsTheNextNameWithTheLetterAndWrapsRound) {
  for (const char* f : {"apple", "bear", "berry", "cat", "Bison"}) fx_.root().Write(std::string("t/") + f + ".qgm", "x");
  Open(BrowserMode::kLoad, App() + "\\t");
  ASSERT_EQ(e.Listing.Files, (std::vector<std::string>{"apple.qgm", "bear.qgm", "berry.qgm", "Bison.qgm", "cat.qgm"}));
  ClickRow(R().files, 0);
  const int16_t kKeyB = 66;
  Key(kKeyB);
  EXPECT_EQ(e.FileRow, 1);
  Key(kKeyB);
  EXPECT_EQ(e.FileRow, 2);
  Key(kKeyB);
  EXPECT_EQ(e.FileRow, 3);
  Key(kKeyB);
  EXPECT_EQ(e.FileRow, 1) << "from the end it starts again at the top";
  Key(90);  // no name starts with Z
  EXPECT_EQ(e.FileRow, 1);
}

// ---- Mended faults.

// A selected row kept from an earlier opening, pointing past the end of the
// new listing, is dropped: nothing reads past the list, and Enter does the
// mode's action instead.
TEST_F(BrowserTest, ASelectedRowThatNoLongerExistsIsDropped) {
  for (int i = 0; i < 8; ++i) fx_.root().Write("long/f" + std::to_string(i) + ".qgm", "x");
  fx_.root().Write("long/pic.bmp", "x");
  for (int i = 0; i < 6; ++i) fs::create_directories(Host("long/d" + std::to_string(i)));
  fx_.root().Write("short/one.qgm", "x");

  struct Case {
    const char* what;
    BrowserMode mode;
    const char* folder;
    int16_t folder_row;  // a folder row kept as well (-1 none)
  };
  const Case cases[] = {{"another folder", BrowserMode::kLoad, "short", 5},
                        {"another pattern", BrowserMode::kSurfaceLoader, "long", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(BrowserMode::kLoad, App() + "\\long");
    ClickRow(R().files, 7);
    ASSERT_EQ(e.FileRow, 7);
    Key(kEsc);
    e.FolderRow = c.folder_row;
    Open(c.mode, App() + "\\" + c.folder);
    EXPECT_EQ(e.FileRow, -1);
    EXPECT_EQ(e.FolderRow, -1);
    Key(kDown);
    Key(kEnter);
    EXPECT_EQ(g.ui.MessageInfo, "File does not exist.");
    Dismiss();
    Key(kEsc);
  }

  // Rows set from outside (the console) are checked the same way.
  Open(BrowserMode::kLoad, App() + "\\short");
  e.FileRow = 9;
  Key(kEnter);
  EXPECT_EQ(e.FileRow, -1);
}

// Closing the browser without saving drops the key that waited for the
// save; a completed save sends it.
TEST_F(BrowserTest, OnlyACompletedSaveSendsTheWaitingKey) {
  fs::create_directories(Host("maps"));
  e.QGMPath = App() + "\\maps";
  struct Case {
    const char* how;
    void (*close)(BrowserTest&);
  };
  const Case closes[] = {
      {"Esc", [](BrowserTest& t) { t.Key(kEsc); }},
      {"Cancel", [](BrowserTest& t) { t.ClickIn(t.R().cancel); }},
      {"the save key", [](BrowserTest& t) { t.Key(t.g.input.MSave); }},
  };
  for (const Case& c : closes) {
    SCOPED_TRACE(c.how);
    Dismiss();
    g.map.ChangeMade = true;
    Key(g.input.MLoad);
    ASSERT_EQ(State(), input::state::kChanges);
    Key(kKeyY);
    ASSERT_TRUE(e.SaveWindowOn);
    EXPECT_EQ(g.input.DoAfterSave, g.input.MLoad);
    c.close(*this);
    EXPECT_FALSE(BrowserOpen());
    EXPECT_EQ(g.input.DoAfterSave, 0);
    // A later save of its own opens nothing afterwards.
    Key(g.input.MSave);
    e.fName = std::string("later") + c.how[0];
    Key(kEnter);
    EXPECT_FALSE(BrowserOpen());
    EXPECT_EQ(State(), "");
  }

  // Saved: the load key comes again and opens the load browser.
  Dismiss();
  g.map.ChangeMade = true;
  Key(g.input.MLoad);
  Key(kKeyY);
  e.fName = "kept";
  Key(kEnter);
  EXPECT_TRUE(fs::exists(Host("maps/kept.qgm")));
  EXPECT_TRUE(e.LoadWindowOn);
  EXPECT_EQ(State(), input::state::kLoad);
  EXPECT_EQ(g.input.DoAfterSave, 0);
}

TEST_F(BrowserTest, AMapSavedAndLoadedBackThroughTheBrowserIsTheSame) {
  Mark(1, 1, 1);
  Mark(3, 2, 2);
  Mark(9, 7, 3);
  const auto saved = Stored();
  e.QGMPath = App();
  Key(g.input.MSave);
  ASSERT_TRUE(e.SaveWindowOn);
  ClickIn(R().name);
  e.fName.clear();
  Type("round");
  ClickIn(R().ok);
  ASSERT_TRUE(fs::exists(Host("round.qgm")));
  Dismiss();

  Mark(1, 1, 9);
  g.map.ItemInfo(2, 2) = "changed";
  Key(g.input.MLoad);
  ASSERT_TRUE(e.LoadWindowOn);
  EXPECT_EQ(e.Listing.Path, App());
  ClickIn(R().name);
  e.fName = "ROUND";
  Key(kEnter);
  EXPECT_FALSE(BrowserOpen());
  EXPECT_EQ(g.map.MapName, "ROUND.qgm");
  EXPECT_EQ(Stored(), saved);
}

// ---- The maker's own folder.

class MakerFolderTest : public BrowserTest {
 public:
  MakerFolderTest() { EXPECT_TRUE(g.files().SetMakerFolder(MakerHost())); }
  std::string MakerHost() const { return mine.path() + "/share/qvk/maps"; }
  std::string Maker() { return g.files().MakerPath(); }
  // Every entry under a host folder, for before-and-after comparisons.
  static std::vector<std::string> Tree(const std::string& host) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(host)) out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  testsupport::TempDir mine;
};

// The first save of a run goes into the maker's folder, made then with the
// folders above it, and nothing is written into the game's folder; a name
// that is there already asks before it is replaced.
TEST_F(MakerFolderTest, TheFirstSaveGoesIntoTheMakersFolderWhichItMakes) {
  const std::vector<std::string> game_before = Tree(fx_.root().path());
  ASSERT_FALSE(fs::exists(mine.path() + "/share"));
  Key(g.input.MSave);
  ASSERT_TRUE(e.SaveWindowOn);
  EXPECT_EQ(e.Listing.Path, Maker());
  EXPECT_EQ(editor::ShownFolder(g), "My maps");
  EXPECT_TRUE(e.Listing.Files.empty());
  e.fName = "castle";
  g.map.ChangeMade = true;
  Key(kEnter);
  EXPECT_TRUE(fs::is_regular_file(MakerHost() + "/castle.qgm"));
  EXPECT_EQ(g.ui.MessageInfo, "File Saved.");
  EXPECT_FALSE(g.map.ChangeMade);
  EXPECT_EQ(e.QGMPath, Maker());
  EXPECT_EQ(g.map.MapFolder, Maker());
  EXPECT_EQ(Tree(fx_.root().path()), game_before);
  Dismiss();

  // Saved again under the same name (any case): the question first.
  const std::string first = mine.Read("share/qvk/maps/castle.qgm");
  Mark(1, 1, 5);
  g.map.ChangeMade = true;
  Key(g.input.MSave);
  EXPECT_EQ(e.Listing.Path, Maker());
  e.fName = "CASTLE";
  Key(kEnter);
  ASSERT_EQ(State(), input::state::kOverwrite);
  EXPECT_EQ(g.ui.MessageInfo, "Overwrite existing file?");
  Key(kEsc);
  EXPECT_EQ(State(), input::state::kSave);
  EXPECT_EQ(mine.Read("share/qvk/maps/castle.qgm"), first);
  Key(kEnter);
  Key(kEnter);
  EXPECT_NE(mine.Read("share/qvk/maps/castle.qgm"), first);
  EXPECT_EQ(Tree(MakerHost()), std::vector<std::string>{MakerHost() + "/castle.qgm"});
}

// A folder of the game that the maker chose keeps the save only while it
// can be written; one that cannot gives way to the maker's folder, and the
// game's folder is left exactly as it was.
TEST_F(MakerFolderTest, AChosenFolderKeepsTheSaveOnlyWhenItCanBeWritten) {
  PutMap("maps/old.qgm");
  e.QGMPath = App() + "\\maps";
  Key(g.input.MSave);
  EXPECT_EQ(e.Listing.Path, App() + "\\maps");
  Key(kEsc);

  const std::vector<std::string> game_before = Tree(fx_.root().path());
  fs::permissions(Host("maps"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Run by a user the permissions bind (the game's folder is then out of its
  // reach altogether when the tests run as root). 0: saved into the maker's
  // folder; 1: the browser opened elsewhere; 2: the save failed.
  const int result = testsupport::RunUnprivileged(mine.path(), [&] {
    Key(g.input.MSave);
    if (e.Listing.Path != Maker()) return 1;
    e.fName = "mine";
    Key(kEnter);
    return e.SaveWindowOn || g.ui.MessageInfo != "File Saved." ? 2 : 0;
  });
  fs::permissions(Host("maps"), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(fs::is_regular_file(MakerHost() + "/mine.qgm"));
  EXPECT_EQ(Tree(fx_.root().path()), game_before);
}

// A folder of the maker's that cannot be made is a clear failure: nothing is
// written, the browser stays open and the map stays unsaved.
TEST_F(MakerFolderTest, AMakersFolderThatCannotBeMadeFailsTheSave) {
  mine.Write("share/qvk", "a file where the folder should be");
  Key(g.input.MSave);
  e.fName = "castle";
  g.map.ChangeMade = true;
  Key(kEnter);
  EXPECT_TRUE(e.SaveWindowOn);
  EXPECT_TRUE(g.map.ChangeMade);
  EXPECT_EQ(g.ui.MessageInfo, "Save failed: '" + mine.path() + "/share/qvk' is not a folder");
  EXPECT_EQ(Tree(mine.path()), (std::vector<std::string>{mine.path() + "/share", mine.path() + "/share/qvk"}));
}

// Going up stops at the root the browser is in; the switch (a button, or
// Tab) goes from the maker's folder to the game's content and back. A run
// without a maker's folder has no switch.
TEST_F(MakerFolderTest, TheParentStopsAtEachRootAndTheSwitchGoesBetweenThem) {
  mine.Write("share/qvk/maps/castle/hall.qgm", "x");
  Open(BrowserMode::kLoad, Maker() + "\\castle");
  EXPECT_EQ(editor::ShownFolder(g), "My maps\\castle");
  EXPECT_EQ(editor::RootsCaption(g), "Game maps");
  ClickIn(R().parent);
  EXPECT_EQ(e.Listing.Path, Maker());
  EXPECT_FALSE(g.ui.MessageWindowOn);
  ClickIn(R().parent);
  EXPECT_EQ(e.Listing.Path, Maker());
  EXPECT_EQ(g.ui.MessageInfo, "Can't exit My maps.");
  Dismiss();

  ClickIn(R().roots);
  EXPECT_EQ(e.Listing.Path, fx_.DefaultFolder());
  EXPECT_EQ(editor::ShownFolder(g), "...\\default");
  EXPECT_EQ(editor::RootsCaption(g), "My maps");
  ClickIn(R().parent);
  ClickIn(R().parent);
  EXPECT_EQ(e.Listing.Path, App());
  EXPECT_EQ(g.ui.MessageInfo, "Can't exit game directory.");
  Dismiss();
  Key(kTab);
  EXPECT_EQ(e.Listing.Path, Maker());
  EXPECT_EQ(e.Listing.Folders, std::vector<std::string>{Maker() + "\\castle"});
  EXPECT_EQ(e.FolderRow, 0);
  Key(kTab);
  EXPECT_EQ(e.Listing.Path, fx_.DefaultFolder());
  Key(kEsc);

  // The texture loader has the switch too.
  Open(BrowserMode::kSurfaceLoader, App());
  EXPECT_EQ(editor::RootsCaption(g), "My maps");
  Key(kTab);
  EXPECT_EQ(e.Listing.Path, Maker());
  EXPECT_EQ(editor::RootsCaption(g), "Game art");
  Key(kEsc);

  EXPECT_FALSE(g.files().SetMakerFolder(""));
  Open(BrowserMode::kLoad, App());
  ClickIn(R().roots);
  Key(kTab);
  EXPECT_EQ(e.Listing.Path, App());
}

// The first load of a run looks into the maker's folder once a save has
// made it; a map loaded from there is the maker's.
TEST_F(MakerFolderTest, TheFirstLoadLooksInTheMakersFolderOnceItExists) {
  const std::string current = g.files().CurrentFolder();
  Key(g.input.MLoad);
  EXPECT_EQ(e.Listing.Path, current);
  Key(kEsc);
  testsupport::MapBuilder(7, 4).Write(mine, "share/qvk/maps/castle.qgm");
  Key(g.input.MLoad);
  EXPECT_EQ(e.Listing.Path, Maker());
  DoubleClickRow(R().files, 0);
  ClickIn(R().ok);
  EXPECT_FALSE(BrowserOpen());
  EXPECT_EQ(g.map.X_MAX, 6);
  EXPECT_EQ(g.map.MapFolder, Maker());
  EXPECT_EQ(e.QGMPath, Maker());
}

// A bitmap of the maker's folder is named with the maker's mark.
TEST_F(MakerFolderTest, ABitmapOfTheMakersFolderIsNamedWithItsMark) {
  platform::Surface s(64, 64);
  s.Clear(0x4321);
  std::string bytes;
  ASSERT_TRUE(platform::EncodeBmp24(s, bytes));
  mine.Write("share/qvk/maps/tiles/brick.bmp", bytes);
  Open(BrowserMode::kSurfaceLoader, Maker() + "\\tiles");
  e.fName = "brick";
  Key(kEnter);
  EXPECT_FALSE(BrowserOpen());
  EXPECT_EQ(g.gfx.TexFile, 0);
  EXPECT_EQ(g.gfx.TexFileName[0], "mymaps:\\tiles\\brick.bmp");
  EXPECT_EQ(g.gfx.TexDesc[0].Bottom, 64);
}

// ---- A key that closes a notice is used up by it.

// The save browser's parent button at the top shows a notice; Enter closes
// it and saves nothing, the next Enter saves; Esc on "File Saved." closes
// the notice and does not ask to leave the editor.
TEST_F(BrowserTest, EnterAndEscCloseANoticeAndDoNothingElse) {
  fs::create_directories(Host("maps"));
  Open(BrowserMode::kSave, App() + "\\maps");
  e.fName = "level";
  g.map.ChangeMade = true;
  ClickIn(R().parent);
  ClickIn(R().parent);
  ASSERT_EQ(g.ui.MessageInfo, "Can't exit game directory.");
  ASSERT_TRUE(g.ui.MessageWindowOn);
  input::OnKeyDown(g, kEnter, 0);
  input::OnKeyPress(g, kEnter);
  input::OnKeyUp(g, kEnter, 0);
  EXPECT_FALSE(g.ui.MessageWindowOn);
  EXPECT_TRUE(e.SaveWindowOn);
  EXPECT_EQ(State(), input::state::kSave);
  EXPECT_FALSE(fs::exists(Host("level.qgm")));
  EXPECT_EQ(e.fName, "level");

  Key(kEnter);
  EXPECT_TRUE(fs::exists(Host("level.qgm")));
  ASSERT_EQ(g.ui.MessageInfo, "File Saved.");
  ASSERT_TRUE(g.ui.MessageWindowOn);
  Key(kEsc);
  EXPECT_FALSE(g.ui.MessageWindowOn);
  EXPECT_EQ(State(), "");
  EXPECT_TRUE(g.session.EditMode);
  // Esc now acts: the question to leave.
  Key(kEsc);
  EXPECT_EQ(State(), input::state::kExitEdit);
  EXPECT_EQ(g.ui.MessageInfo, "Exit Edit Mode?");
}

}  // namespace
