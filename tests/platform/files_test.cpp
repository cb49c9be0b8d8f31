/*
 * Tests platform::Files, which maps the game's backslash paths, Windows-1252 names and
 * case-insensitive lookup onto a host filesystem with forward slashes and UTF-8 names. The
 * FilesPaths tests work on path strings alone. The FilesTest fixture gives each test its own
 * temporary folder as the application folder and checks lookups, reads, writes, listings and
 * folder making against what actually lands on disk. Writes must replace the file, keep its
 * permissions, follow symbolic links, leave no extra entries and keep the old content whenever
 * they fail. The GameFolder tests check the order in which the content folder is searched for.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// The game form of a host path.
std::string Game(const std::string& host) {
  // Swaps separators only; name bytes are not converted to Windows-1252.
  std::string g = host;
  std::replace(g.begin(), g.end(), '/', '\\');
  return g;
}

// Names in a host folder (temporary files included).
std::vector<std::string> HostEntries(const std::string& dir) {
  std::vector<std::string> names;
  // Raw host names with no case folding or conversion, so any file left behind by a write shows up
  // here.
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Sorted so that comparisons do not depend on the order the directory is read in.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FilesPaths, AppPathInGameForm) {
  EXPECT_EQ(Files("/home/a/qvk").AppPath(), "\\home\\a\\qvk");
  EXPECT_EQ(Files("/home/a/qvk/").AppPath(), "\\home\\a\\qvk");
  // Doubled slashes and "." segments are removed.
  EXPECT_EQ(Files("/home//a/./qvk").AppPath(), "\\home\\a\\qvk");
  // The UTF-8 é (C3 A9) becomes the single byte E9.
  EXPECT_EQ(Files("/home/caf\xC3\xA9").AppPath(), "\\home\\caf\xE9");
  EXPECT_EQ(Files("/").AppPath(), "\\");
  Files f("/home/a/qvk");
  // A new Files starts out in its application folder.
  EXPECT_EQ(f.CurrentFolder(), f.AppPath());
}

TEST(FilesPaths, FullPath) {
  const Files f("/a/b");
  struct Case {
    const char* in;
    const char* out;
  };
  // Relative inputs resolve against \a\b. A "..", at the root stays there, a leading backslash
  // starts from the root, and both slash kinds are accepted.
  const Case cases[] = {
      {"", "\\a\\b"},
      {".", "\\a\\b"},
      {"c", "\\a\\b\\c"},
      {"c\\", "\\a\\b\\c"},
      {"c\\\\d//e", "\\a\\b\\c\\d\\e"},
      {"c/d", "\\a\\b\\c\\d"},
      {"..", "\\a"},
      {"..\\x", "\\a\\x"},
      {"c\\..\\..\\..\\..\\..", "\\"},
      {"\\", "\\"},
      {"\\..\\..\\etc", "\\etc"},
      {"\\x\\.\\y\\..\\z", "\\x\\z"},
      {"/x/y", "\\x\\y"},
      {"..\\..\\..\\tmp", "\\tmp"},
      {"Caf\xE9", "\\a\\b\\Caf\xE9"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.FullPath(c.in), c.out) << c.in;
}

TEST(FilesPaths, IsInside) {
  const Files f("/a/b");
  struct Case {
    const char* path;
    const char* folder;
    bool inside;
  };
  // The paths are compared case-insensitively after resolving, so a detour through ".." that ends
  // inside the folder still counts.
  const Case cases[] = {
      {"x.txt", "\\a\\b", true},
      {"\\a\\b", "\\a\\b", true},
      {"\\A\\B\\sub\\x", "\\a\\b", true},
      {"..\\c", "\\a\\b", false},
      {"sub\\..\\..\\b\\x", "\\a\\b", true},
      {"\\a\\bc", "\\a\\b", false},  // a sibling sharing the prefix
      {"\\a", "\\a\\b", false},
      {"\\anything", "\\", true},
      {"..\\..\\..\\..", "\\a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(f.IsInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

TEST(FilesPaths, SplitLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // CRLF counts as one break, and a lone CR or a lone LF as one each. A final break adds no empty
  // line after it.
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two breaks
      {"x\r\r\ny", {"x", "", "y"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Files::SplitLines(c.text), c.lines) << c.text;
}

// The maker's folder is a second root: the root of a path is the inner one
// that holds it, and a name the game's paths cannot hold gives none.
TEST(FilesPaths, MakerFolderAndRoots) {
  Files f("/a/qvk");
  // No maker folder is set at first, so the application folder is the only root.
  EXPECT_EQ(f.MakerPath(), "");
  EXPECT_EQ(f.RootOf("\\a\\qvk\\default"), "\\a\\qvk");
  EXPECT_EQ(f.RootOf("\\home\\me\\maps"), "");
  // Given in host form with a trailing slash, it is kept in game form without one.
  ASSERT_TRUE(f.SetMakerFolder("/home/me/.local/share/qvk/maps/"));
  EXPECT_EQ(f.MakerPath(), "\\home\\me\\.local\\share\\qvk\\maps");
  struct Case {
    const char* path;
    const char* root;
  };
  const Case cases[] = {
      {"\\a\\qvk", "\\a\\qvk"},
      {"\\a\\qvk\\default\\level1.qgm", "\\a\\qvk"},
      {"\\home\\me\\.local\\share\\qvk\\maps", "\\home\\me\\.local\\share\\qvk\\maps"},
      {"\\HOME\\me\\.local\\share\\qvk\\maps\\castle", "\\home\\me\\.local\\share\\qvk\\maps"},
      {"\\home\\me\\.local\\share\\qvk\\maps\\..\\other", ""},
      {"\\home\\me\\.local\\share\\qvk\\mapsx", ""},
      {"\\a", ""},
  };
  // Case does not matter, "..", is resolved before matching, and a name that only starts with a
  // root's name is outside it.
  for (const Case& c : cases) EXPECT_EQ(f.RootOf(c.path), c.root) << c.path;

  // A maker's folder inside the application folder is the inner root.
  ASSERT_TRUE(f.SetMakerFolder("/a/qvk/mine"));
  EXPECT_EQ(f.RootOf("\\a\\qvk\\mine\\x"), "\\a\\qvk\\mine");
  // \a\qvk\minex only shares a prefix with mine, so the outer root applies.
  EXPECT_EQ(f.RootOf("\\a\\qvk\\minex"), "\\a\\qvk");

  // Names a game path cannot hold: none is kept, the old one neither.
  for (const std::string bad : {"/home/\xE9t\xE9", "/home/a\\b/maps", "/", ""}) {
    EXPECT_FALSE(f.SetMakerFolder(bad)) << bad;
    EXPECT_EQ(f.MakerPath(), "") << bad;
  }
  // A proper UTF-8 é is stored as E9.
  ASSERT_TRUE(f.SetMakerFolder("/home/caf\xC3\xA9/maps"));
  EXPECT_EQ(f.MakerPath(), "\\home\\caf\xE9\\maps");
}

class FilesTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string root = dir.path();
  // Members initialise in declaration order, so root comes from dir and files from root.
  Files files{root};
};

TEST_F(FilesTest, CaseInsensitiveLookupInNestedFolders) {
  dir.Write("Data/Maps/Level1.QGM", "level one");
  // Any letter case and either separator find the mixed-case names on disk.
  EXPECT_TRUE(files.FileExists("data\\maps\\level1.qgm"));
  EXPECT_TRUE(files.FileExists("DATA/MAPS/LEVEL1.qgm"));
  EXPECT_TRUE(files.FolderExists("dAtA\\mApS"));
  EXPECT_FALSE(files.FileExists("data\\maps"));
  EXPECT_FALSE(files.FolderExists("data\\maps\\level1.qgm"));
  // HostPath gives back the spelling found on disk.
  EXPECT_EQ(files.HostPath("data\\maps\\level1.qgm"), root + "/Data/Maps/Level1.QGM");
  std::string text;
  // An absolute game path under the root works like a relative one.
  ASSERT_TRUE(files.ReadAll(Game(root) + "\\DATA\\maps\\LEVEL1.QGM", text));
  EXPECT_EQ(text, "level one");
  // Missing names keep their spelling after the folders that do exist.
  EXPECT_EQ(files.HostPath("DATA\\New\\x.Txt"), root + "/Data/New/x.Txt");
  // The write goes into the existing Data/Maps instead of making a lowercase copy of it.
  ASSERT_TRUE(files.WriteAll("data\\MAPS\\new.qgm", "new"));
  EXPECT_EQ(dir.Read("Data/Maps/new.qgm"), "new");
}

TEST_F(FilesTest, ExactNameWinsOverOtherCases) {
  dir.Write("a.txt", "lower");
  dir.Write("A.txt", "upper");
  std::string text;
  // When two names differ only in case, the one spelled exactly is picked.
  ASSERT_TRUE(files.ReadAll("A.txt", text));
  EXPECT_EQ(text, "upper");
  ASSERT_TRUE(files.ReadAll("a.txt", text));
  EXPECT_EQ(text, "lower");
}

TEST_F(FilesTest, NamesBeyondAsciiConvertAtTheHostBoundary) {
  dir.Write("caf\xC3\xA9.txt", "coffee");      // UTF-8 on disk
  // A name with no Windows-1252 form and a name holding a backslash cannot appear in game form, so
  // the listing below leaves both out.
  dir.Write("\xE6\x97\xA5.txt", "no 8-bit form");
  dir.Write("back\\slash.txt", "unnamable");
  std::string text;
  // The match ignores case for 8-bit letters too: C9 finds the file whose name holds E9.
  ASSERT_TRUE(files.ReadAll("CAF\xC9.TXT", text));  // Windows-1252 in the game
  EXPECT_EQ(text, "coffee");
  EXPECT_EQ(files.ListFiles("", "*"), std::vector<std::string>{"caf\xE9.txt"});
}

TEST_F(FilesTest, AbsoluteGamePaths) {
  dir.Write("x.txt", "12345");
  // Absolute paths in game form and in host form give the same size.
  EXPECT_EQ(files.FileSize(Game(root) + "\\x.txt"), 5);
  EXPECT_EQ(files.FileSize(root + "/x.txt"), 5);  // forward slashes too
  EXPECT_EQ(files.FileSize("x.txt"), 5);
  EXPECT_EQ(files.FileSize("missing.txt"), -1);
  // -1 stands for anything that is not a file: missing, a folder, or the pipe below.
  EXPECT_EQ(files.FileSize(""), -1);  // the folder itself
}

TEST_F(FilesTest, SetCurrentFolder) {
  dir.Write("Sub/Inner/f.txt", "f");
  // "sub" finds the folder Sub, but CurrentFolder keeps the spelling passed in.
  ASSERT_TRUE(files.SetCurrentFolder("sub"));
  EXPECT_EQ(files.CurrentFolder(), Game(root) + "\\sub");
  EXPECT_TRUE(files.FileExists("inner\\f.txt"));
  EXPECT_FALSE(files.SetCurrentFolder("nowhere"));
  EXPECT_FALSE(files.SetCurrentFolder("inner\\f.txt"));
  // Failed changes leave the current folder as it was.
  EXPECT_EQ(files.CurrentFolder(), Game(root) + "\\sub");
  ASSERT_TRUE(files.SetCurrentFolder(".."));
  EXPECT_EQ(files.CurrentFolder(), Game(root));
}

TEST_F(FilesTest, ReadAllRefusals) {
  dir.Write("sub/x", "");
  dir.Write("ten.bin", "0123456789");
  // out starts with a marker, which shows that refused reads do not touch it.
  std::string out = "untouched", error;
  EXPECT_FALSE(files.ReadAll("sub", out, &error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_FALSE(files.ReadAll("missing", out, &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  // The last argument is a size limit: ten bytes against 9 is refused, while against 10 it is
  // accepted.
  EXPECT_FALSE(files.ReadAll("ten.bin", out, &error, 9));
  EXPECT_NE(error.find("larger"), std::string::npos) << error;
  EXPECT_EQ(out, "untouched");
  ASSERT_TRUE(files.ReadAll("ten.bin", out, &error, 10));
  EXPECT_EQ(out, "0123456789");
  ASSERT_TRUE(files.ReadAll("sub\\x", out));
  EXPECT_EQ(out, "");
  // A name with a zero byte inside is refused, even though the part before the zero names an
  // existing file.
  EXPECT_FALSE(files.ReadAll(std::string("ten.bin\0x", 9), out));
  // A pipe is refused at once rather than waited on.
  ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0600), 0);
  EXPECT_FALSE(files.ReadAll("pipe", out, &error));
  EXPECT_FALSE(files.WriteAll("pipe", "x", &error));
  EXPECT_EQ(files.FileSize("pipe"), -1);
}

TEST_F(FilesTest, WriteAllReplacesAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(files.WriteAll("map.qgm", "first"));
  // Written with a different case, it replaces map.qgm instead of adding MAP.QGM, and the zero
  // byte in the content survives.
  ASSERT_TRUE(files.WriteAll("MAP.QGM", std::string("second\0with a zero", 18)));
  EXPECT_EQ(dir.Read("map.qgm"), std::string("second\0with a zero", 18));
  EXPECT_EQ(HostEntries(root), std::vector<std::string>{"map.qgm"});
  chmod((root + "/map.qgm").c_str(), 0640);
  ASSERT_TRUE(files.WriteAll("map.qgm", "third"));
  struct stat st;
  ASSERT_EQ(stat((root + "/map.qgm").c_str(), &st), 0);
  // The mode set on the old file carries over to the replacement.
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the permissions were not kept";
}

TEST_F(FilesTest, WriteAllFailuresKeepTheOldFile) {
  dir.Write("keep.txt", "old");
  dir.Write("folder/x", "");
  std::string error;
  // A folder cannot be written over, and it stays a folder.
  EXPECT_FALSE(files.WriteAll("folder", "data", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(files.FolderExists("folder"));
  EXPECT_FALSE(files.WriteAll("no\\such\\folder\\x.txt", "data", &error));
  // The message names the file that could not be written.
  EXPECT_NE(error.find("x.txt"), std::string::npos) << error;
  EXPECT_FALSE(files.WriteAll("\\", "data", &error));
  EXPECT_FALSE(files.WriteAll(std::string("keep.txt\0y", 10), "data", &error));
  EXPECT_EQ(dir.Read("keep.txt"), "old");
  // Only the two entries that were there before remain.
  EXPECT_EQ(HostEntries(root), (std::vector<std::string>{"folder", "keep.txt"}));
}

TEST_F(FilesTest, WriteAllFailingMidwayKeepsTheOldFile) {
  // A file size limit makes the write itself fail after part of the data,
  // for root as for anyone.
  dir.Write("keep.txt", "old content");
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct rlimit low = old_limit;
  low.rlim_cur = 4096;
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  // The soft limit drops to 4096 bytes and SIGXFSZ is ignored, so a write past the limit fails
  // with an error instead of ending the process.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  std::string error;
  const bool ok = files.WriteAll("keep.txt", std::string(100000, 'x'), &error);
  // The limit and the handler are put back right after the write, before any check.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("keep.txt"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("keep.txt"), "old content");
  EXPECT_EQ(HostEntries(root), std::vector<std::string>{"keep.txt"});
}

TEST_F(FilesTest, WriteAllInAReadOnlyFolder) {
  dir.Write("ro/keep.txt", "old");
  // With mode 0555, no new entries can be made in ro.
  chmod((root + "/ro").c_str(), 0555);
  // 0: refused with a message; 1: written; 2: refused without a message.
  const int result = testsupport::RunUnprivileged(root, [&] {
    std::string error;
    if (files.WriteAll("ro\\keep.txt", "new", &error)) return 1;
    return error.empty() ? 2 : 0;
  });
  // The mode is put back before the checks.
  chmod((root + "/ro").c_str(), 0755);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(dir.Read("ro/keep.txt"), "old");
  EXPECT_EQ(HostEntries(root + "/ro"), std::vector<std::string>{"keep.txt"});
}

// Making the maker's folder: every missing folder on the way, and a clear
// refusal where a file stands in the way or the folder above is read-only.
TEST_F(FilesTest, MakeFoldersAndCanWriteIn) {
  // The folder does not exist yet, so it does not count as writable.
  EXPECT_FALSE(files.CanWriteIn("share\\qvk\\maps"));
  std::string error;
  ASSERT_TRUE(files.MakeFolders("share\\qvk\\maps", &error)) << error;
  EXPECT_TRUE(fs::is_directory(root + "/share/qvk/maps"));
  EXPECT_TRUE(files.CanWriteIn("share\\qvk\\maps"));
  EXPECT_TRUE(files.MakeFolders("share\\qvk\\maps", &error)) << "an existing folder is fine";

  dir.Write("file", "x");
  // A file standing where a folder is needed gives an error that says so.
  EXPECT_FALSE(files.MakeFolders("file\\maps", &error));
  EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
  EXPECT_FALSE(files.CanWriteIn("file"));

  fs::create_directory(root + "/ro");
  chmod((root + "/ro").c_str(), 0555);
  // 0: both refused with a message; 1: a folder was made; 2: the folder
  // counted as writable; 3: refused without a message.
  const int result = testsupport::RunUnprivileged(root, [&] {
    // CanWriteIn is checked before MakeFolders tries anything.
    if (files.CanWriteIn("ro")) return 2;
    std::string why;
    if (files.MakeFolders("ro\\qvk\\maps", &why)) return 1;
    return why.find("Permission denied") == std::string::npos ? 3 : 0;
  });
  chmod((root + "/ro").c_str(), 0755);
  EXPECT_EQ(result, 0);
  // Nothing partial was made under ro.
  EXPECT_FALSE(fs::exists(root + "/ro/qvk"));
}

// A saved file that is a symbolic link stays a link; the file it points to
// gets the new content, replaced beside itself (never beside the link).
TEST_F(FilesTest, WriteAllThroughSymbolicLinks) {
  namespace fs = std::filesystem;
  dir.Write("real/level.qgm", "old");
  fs::create_directory(root + "/maps");
  fs::create_symlink("../real/level.qgm", root + "/maps/level.qgm");  // relative
  fs::create_symlink(root + "/maps/level.qgm", root + "/chained.qgm");  // absolute, to a link
  fs::create_symlink("real/fresh.qgm", root + "/dangling.qgm");       // target not there yet
  struct Case {
    const char* write;
    const char* content;
    const char* lands_in;
  } cases[] = {{"maps\\level.qgm", "one", "real/level.qgm"},
               {"chained.qgm", "two", "real/level.qgm"},
               {"dangling.qgm", "three", "real/fresh.qgm"}};
  // Each write lands in the file at the end of the link chain. A dangling link's target gets
  // created.
  for (const Case& c : cases) {
    std::string error;
    ASSERT_TRUE(files.WriteAll(c.write, c.content, &error)) << c.write << ": " << error;
    EXPECT_EQ(dir.Read(c.lands_in), c.content) << c.write;
  }
  for (const char* link : {"maps/level.qgm", "chained.qgm", "dangling.qgm"})
    EXPECT_TRUE(fs::is_symlink(root + "/" + link)) << link;
  // No new file was made beside the link in maps.
  EXPECT_EQ(HostEntries(root + "/maps"), std::vector<std::string>{"level.qgm"});
  // real gains only fresh.qgm, made through the dangling link.
  EXPECT_EQ(HostEntries(root + "/real"), (std::vector<std::string>{"fresh.qgm", "level.qgm"}));

  // A loop of links is refused with a message and changes nothing.
  fs::create_symlink("loop_b.qgm", root + "/loop_a.qgm");
  fs::create_symlink("loop_a.qgm", root + "/loop_b.qgm");
  std::string error;
  EXPECT_FALSE(files.WriteAll("loop_a.qgm", "x", &error));
  // The message names the link that was written to.
  EXPECT_NE(error.find("loop_a.qgm"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_symlink(root + "/loop_a.qgm"));
}

TEST_F(FilesTest, ReadOnlyFileIsReplacedOnlyAfterClearAttributes) {
  dir.Write("stored.qgm", "old");
  // 0444 makes the file read-only, and WriteAll refuses it even though the folder is writable.
  chmod((root + "/stored.qgm").c_str(), 0444);
  std::string error;
  EXPECT_FALSE(files.WriteAll("stored.qgm", "new", &error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("stored.qgm"), "old");
  // The file is found in any case, and read-only is lifted so the next write succeeds.
  ASSERT_TRUE(files.ClearAttributes("STORED.qgm"));
  ASSERT_TRUE(files.WriteAll("stored.qgm", "new", &error)) << error;
  EXPECT_EQ(dir.Read("stored.qgm"), "new");
  EXPECT_FALSE(files.ClearAttributes("missing.qgm"));
}

TEST_F(FilesTest, CreateEmpty) {
  dir.Write("full.txt", "content");
  // An existing file counts as success and keeps its content.
  EXPECT_TRUE(files.CreateEmpty("FULL.TXT"));
  EXPECT_EQ(dir.Read("full.txt"), "content");
  EXPECT_TRUE(files.CreateEmpty("new.txt"));
  EXPECT_EQ(files.FileSize("new.txt"), 0);
  dir.Write("sub/x", "");
  EXPECT_FALSE(files.CreateEmpty("sub"));
  // A missing parent folder is not made.
  EXPECT_FALSE(files.CreateEmpty("nowhere\\x.txt"));
}

TEST_F(FilesTest, Listings) {
  for (const char* name : {"b.qgm", "A.QGM", "c.txt", "ab.qgm", "noext", "a1.qgm", "ax.qgmx"}) dir.Write(name, "");
  for (const char* name : {"Zeta/x", "alpha/x", "Beta/x"}) dir.Write(name, "");
  const std::string g = Game(root);
  // Folders come back as full game paths, sorted without regard to case.
  EXPECT_EQ(files.ListFolders(""), (std::vector<std::string>{g + "\\alpha", g + "\\Beta", g + "\\Zeta"}));
  // beta holds only the file x, so it has no folders.
  EXPECT_EQ(files.ListFolders("beta"), std::vector<std::string>{});
  // The pattern ignores case, so *.qgm and *.QGM pick the same four names and skip ax.qgmx.
  // Sorting ignores case, and "." sorts before the digit in a1.qgm.
  EXPECT_EQ(files.ListFiles("", "*.qgm"), (std::vector<std::string>{"A.QGM", "a1.qgm", "ab.qgm", "b.qgm"}));
  EXPECT_EQ(files.ListFiles("", "*.QGM"), (std::vector<std::string>{"A.QGM", "a1.qgm", "ab.qgm", "b.qgm"}));
  // "?" matches exactly one character, and the folder may be an absolute game path.
  EXPECT_EQ(files.ListFiles(g, "a?.qgm"), (std::vector<std::string>{"a1.qgm", "ab.qgm"}));
  EXPECT_EQ(files.ListFiles("", "*"),
            (std::vector<std::string>{"A.QGM", "a1.qgm", "ab.qgm", "ax.qgmx", "b.qgm", "c.txt", "noext"}));
  // "*.*" also matches noext, which has no dot.
  EXPECT_EQ(files.ListFiles("", "*.*"),
            (std::vector<std::string>{"A.QGM", "a1.qgm", "ab.qgm", "ax.qgmx", "b.qgm", "c.txt", "noext"}));
  // Matches an x anywhere in the name, including c.txt's extension.
  EXPECT_EQ(files.ListFiles("", "*x*"), (std::vector<std::string>{"ax.qgmx", "c.txt", "noext"}));
  EXPECT_EQ(files.ListFiles("", "noext"), std::vector<std::string>{"noext"});
  EXPECT_EQ(files.ListFiles("ALPHA", "*"), std::vector<std::string>{"x"});
  EXPECT_EQ(files.ListFiles("missing", "*"), std::vector<std::string>{});
  // The root's subfolders come back as "\name".
  const Files at_root("/");
  // Each entry's only backslash is its first character.
  for (const std::string& f : at_root.ListFolders("\\")) EXPECT_EQ(f.rfind('\\'), 0u) << f;
}

// Where the game looks for its content when no --root is given: a build
// folder holds default/ beside the executable; an installed tree keeps the
// executable in <prefix>/games and the content in <prefix>/share/games/qvk,
// wherever the tree was put; the configured data folder comes last.
TEST(GameFolder, FoundBesideTheExecutableThenInTheInstalledPlaceThenTheConfiguredOne) {
  TempDir dir;
  const std::string t = dir.path();
  dir.Write("build/default/title.qgm", "x");
  dir.Write("usr/games/qvk", "x");
  dir.Write("usr/share/games/qvk/default/title.qgm", "x");
  dir.Write("both/games/default/title.qgm", "x");
  dir.Write("both/share/games/qvk/default/title.qgm", "x");
  dir.Write("plain/games/qvk", "x");
  dir.Write("configured/default/title.qgm", "x");
  dir.Write("file/games/qvk", "x");
  dir.Write("file/share/games/qvk/default", "not a folder");
  const std::string up = "../share/games/qvk";
  struct Case {
    std::string exe, from_exe, data_dir, found;
  };
  // exe is the executable's folder, from_exe the relative path to installed content, data_dir the
  // configured folder, and found the expected result. both has content in both places, and the one
  // beside the executable wins. plain has neither, so the configured folder is used. In file,
  // share/games/qvk/default is a file and the configured folder is missing, so the executable's
  // folder comes back. The same happens for plain when no folder is configured.
  const Case cases[] = {
      {t + "/build", up, t + "/configured", t + "/build"},
      {t + "/usr/games", up, t + "/configured", t + "/usr/share/games/qvk"},
      {t + "/usr/games/", up, "", t + "/usr/share/games/qvk"},
      {t + "/both/games", up, t + "/configured", t + "/both/games"},
      {t + "/plain/games", up, t + "/configured", t + "/configured"},
      {t + "/plain/games", "", t + "/configured", t + "/configured"},
      {t + "/file/games", up, t + "/missing", t + "/file/games"},
      {t + "/plain/games", up, "", t + "/plain/games"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindGameFolder(c.exe, c.from_exe, c.data_dir), c.found) << c.exe << " " << c.data_dir;
  }
}

// The test program runs in the build folder, where the content is built.
TEST(GameFolder, TheBuildFolderIsFoundFirst) {
  ASSERT_TRUE(fs::is_directory(std::string(QVK_BUILD_DIR) + "/default"));
  // The result is QVK_BUILD_DIR spelled exactly as given.
  EXPECT_EQ(DefaultGameFolder(), QVK_BUILD_DIR);
}

}  // namespace
}  // namespace platform
