// Command lines and the messages they write.
#include <string>
#include <vector>

#include "console_fixture.h"
#include "platform/files.h"
#include "support/temp_dir.h"
#include "input/input_state.h"
#include "console/console_state.h"
#include "editor/editor_state.h"
#include "shell/shell_state.h"

namespace consoletest {
namespace {

using Lines = std::vector<std::string>;

// The exact nine lines that help writes, compared line for line. Only the first line starts with
// "~ ".
const Lines kHelp = {
    "~ Type a command to execute its action.",
    "  Some commands require parameters, to find out what they are,",
    "  just enter the command with no parameters.",
    "  Commands:",
    "   EXIT",
    "   QUIT",
    "   MAP",
    "   LOCATE",
    "   RAIN",
};
// The line written when the first word is neither a command nor a variable name.
const std::string kUnknown = "~ Unrecognized command or variable name.";

// brunning is set first so the checks at the end can show that no line here stopped the program.
TEST_F(ConsoleTest, CommandLinesWriteTheirMessages) {
  g().shell.brunning = true;
  struct Case {
    const char* line;
    Lines expected;
  };
  // One leading '/' or '\' and the spaces around the line are removed before matching. Command
  // words match only in lower case, so "HELP" or "Exit" is looked up as a variable and reported
  // unknown. "//help" keeps one slash in its word and is unknown too.
  const Case cases[] = {
      {"help", kHelp},
      {"/help", kHelp},
      {"\\help", kHelp},
      {"   help   ", kHelp},
      // Command words are exact: anything else is looked up as a variable.
      {"HELP", {kUnknown}},
      {"Help", {kUnknown}},
      {"Exit", {kUnknown}},
      {"QUIT", {kUnknown}},
      {"MAP level2", {kUnknown}},
      {"//help", {kUnknown}},
      {"nosuchthing", {kUnknown}},
      {"nosuchthing 5", {kUnknown}},
      {"map", {"~ Usage: map <filename> (<location>)"}},
      {"/map", {"~ Usage: map <filename> (<location>)"}},
      {"locate", {"~ Usage: locate <doorname>"}},
      {"\\locate", {"~ Usage: locate <doorname>"}},
      // Nothing to run.
      {"", {}},
      {"     ", {}},
      {"/", {}},
      {"\\", {}},
      {"/ help", {}},  // an empty command word
      {"rain", {}},    // rain writes nothing
  };
  // The line is printed on failure so a mismatch points to its case.
  for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.expected) << "line: '" << c.line << "'";
  // Ending staying false confirms that no exit path ran, not just that brunning was left alone.
  EXPECT_TRUE(g().shell.brunning);  // none of these is exit or quit
  EXPECT_FALSE(g().shell.Ending);
}

// History is cleared first so only this run is compared. Help adds one entry made of the nine
// lines, each preceded by "\r\n", and joined is built the same way.
TEST_F(ConsoleTest, HelpIsOneLogEntryOfNineLines) {
  g().console.ConsoleHistory.clear();
  Run("help");
  std::string joined;
  for (const std::string& l : kHelp) joined += "\r\n" + l;
  EXPECT_EQ(g().console.ConsoleHistory, joined);
}

// Both flags are reset on each pass so every line starts from a running program. Exit and quit
// accept either prefix and ignore extra words, write nothing, clear brunning and set Ending.
TEST_F(ConsoleTest, ExitAndQuitEndTheProgram) {
  for (const char* line : {"exit", "quit", "/exit", "\\quit", "exit now"}) {
    g().shell.brunning = true;
    g().shell.Ending = false;
    EXPECT_TRUE(Run(line).empty()) << line;
    EXPECT_FALSE(g().shell.brunning) << line;
    EXPECT_TRUE(g().shell.Ending) << line;
  }
}

// Names match in any case, but the message repeats the name as typed, without its prefix. A
// refused value leaves nLives at 12, its last accepted value.
TEST_F(ConsoleTest, VariableNamesIgnoreCaseAndMessagesUseTheWordAsTyped) {
  g().session.nLives = 3;
  EXPECT_EQ(One("nlives"), "~ nlives is 3");
  EXPECT_EQ(One("NLIVES"), "~ NLIVES is 3");
  EXPECT_EQ(One("/nLives"), "~ nLives is 3");
  EXPECT_EQ(One("nlives 9"), "~ nlives changed from 3 to 9");
  EXPECT_EQ(g().session.nLives, 9);
  EXPECT_EQ(One("nLives    12  "), "~ nLives changed from 9 to 12");
  EXPECT_EQ(g().session.nLives, 12);
  EXPECT_EQ(First("nLives abc"), "~ Illegal assignment.");
  EXPECT_EQ(g().session.nLives, 12);
  EXPECT_EQ(One("x_max"), "~ x_max is 28");
  EXPECT_EQ(One("hidenotes"), "~ hidenotes is True");
}

// Booleans print as True or False, and doubles print as FormatDouble gives them. Singles print
// with at most seven significant digits, so 1.0e7f becomes "1E+07". Strings print exactly, spaces
// kept, and an empty string leaves nothing after "is ".
TEST_F(ConsoleTest, ValuesPrintInTheGamesForm) {
  Game& game = g();
  game.gfx.HideBack = false;
  game.map.R = 0.84;
  game.map.G = 1.0 / 3;
  game.map.B = 1e20;
  game.clock.SlowFactorLimit = 3;
  game.editor.theLastX = 0.1f;
  game.editor.theLastY = 1.0e7f;
  game.editor.LastMClickX = 123.456f;
  game.editor.LastMClickY = -2.5f;
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
  game.map.camX = -2147483647 - 1;
  game.gfx.CenterText = "  spaced out ";
  game.map.MapName = "";
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"HideBack", "False"},
      {"HideNotes", "True"},
      {"R", "0.84"},
      {"G", "0.333333333333333"},
      {"B", "1E+20"},
      {"SlowFactorLimit", "3"},
      {"theLastX", "0.1"},  // a Single: 7 significant digits at most
      {"theLastY", "1E+07"},
      {"LastMClickX", "123.456"},
      {"LastMClickY", "-2.5"},
      {"camX", "-2147483648"},
      {"MConsole", "192"},
      {"CenterText", "  spaced out "},
      {"MapName", ""},
      {"ControlRedirectedTo", "JUSTSTARTED"},
  };
  for (const auto& c : cases) EXPECT_EQ(One(c.name), std::string("~ ") + c.name + " is " + c.text);
}

// The argument is read as a number first, then converted to the variable's type. Integers round
// half to even and are refused if the rounded value does not fit: 32767.5 rounds to 32768 and
// fails, while 65535.5 rounds to 65536 for a Long. Any nonzero number is True for a Boolean. A
// string takes the rest of the line after the name.
TEST_F(ConsoleTest, AssignmentsConvertToTheVariablesType) {
  const std::vector<Assign> cases = {
      // Integer: rounded half to even, must fit 16 bits.
      {"nLives 2.5", "nLives", "2"},
      {"nLives 3.5", "nLives", "4"},
      {"nLives -2.5", "nLives", "-2"},
      {"nLives 2.4999", "nLives", "2"},
      {"nLives 1e3", "nLives", "1000"},
      {"nLives +7", "nLives", "7"},
      {"nLives 32767", "nLives", "32767"},
      {"nLives -32768", "nLives", "-32768"},
      {"nLives 32768", "nLives", nullptr},
      {"nLives 32767.5", "nLives", nullptr},  // rounds to 32768
      {"nLives -32769", "nLives", nullptr},
      {"nLives 1e300", "nLives", nullptr},
      {"nLives 3,5", "nLives", nullptr},
      {"nLives 0x10", "nLives", nullptr},
      {"nLives 5 lives", "nLives", nullptr},
      {"nLives .", "nLives", nullptr},
      {"nLives True", "nLives", nullptr},
      // Long: 32 bits.
      {"LightUpColor 2147483647", "LightUpColor", "2147483647"},
      {"LightUpColor -2147483648", "LightUpColor", "-2147483648"},
      {"LightUpColor 2147483648", "LightUpColor", nullptr},
      {"LightUpColor 65535.5", "LightUpColor", "65536"},
      // Boolean: the words in any case, or a number (0 = False).
      {"HideNotes false", "HideNotes", "False"},
      {"HideNotes TRUE", "HideNotes", "True"},
      {"HideNotes fAlSe", "HideNotes", "False"},
      {"HideNotes -1", "HideNotes", "True"},
      {"HideNotes 0", "HideNotes", "False"},
      {"HideNotes 0.25", "HideNotes", "True"},
      {"HideNotes 0.0", "HideNotes", "False"},
      {"HideNotes yes", "HideNotes", nullptr},
      {"HideNotes T", "HideNotes", nullptr},
      // Double.
      {"customB 0.125", "customB", "0.125"},
      {"customB -3", "customB", "-3"},
      {"customB 1e-5", "customB", "1E-05"},
      {"customB half", "customB", nullptr},
      {"customB 1e999", "customB", nullptr},
      // Single.
      {"theLastX 12.25", "theLastX", "12.25"},
      {"theLastX 0.3333333333", "theLastX", "0.3333333"},
      // String: the text after the name, unchanged inside.
      {"CenterText hello   world", "CenterText", "hello   world"},
      {"PopularInfo start,level2", "PopularInfo", "start,level2"},
      {"MapName level 2.qgm", "MapName", "level 2.qgm"},
  };
  // The cases run in order, so each starts from the value the last accepted case left.
  CheckAssignments(cases);
  // -32768 was the last nLives value accepted. Every nLives case after it was refused, so the
  // value stays.
  EXPECT_EQ(g().session.nLives, -32768);  // the last value it took
  // "0.0" was the last HideNotes value accepted, and "yes" and "T" after it were refused.
  EXPECT_TRUE(g().editor.HideNotes == false);
  EXPECT_EQ(g().gfx.CenterText, "hello   world");
}

// The message quotes the argument as typed, "2.5" rather than the stored 2 and "0" rather than
// False. A string argument loses its outer spaces, and the old empty CenterText shows as nothing
// between "from" and "to".
TEST_F(ConsoleTest, TheChangeMessageQuotesTheArgumentAsTyped) {
  EXPECT_EQ(One("nLives 2.5"), "~ nLives changed from 0 to 2.5");
  EXPECT_EQ(One("HideNotes 0"), "~ HideNotes changed from True to 0");
  EXPECT_EQ(One("CenterText  paused  "), "~ CenterText changed from  to paused");
}

TEST_F(ConsoleTest, BoundedVariablesRefuseValuesOutsideTheirRange) {
  Game& game = g();
  // Three live dudes, of which 2 and 3 are shells. HasShell accepts 0 or the index of a live
  // shell, which is why 1 and 4 are refused.
  game.dudes.nBaddies = 3;
  game.dudes.Dude[1].Kind = 1;   // a walking enemy
  game.dudes.Dude[2].Kind = 9;   // a resting shell
  game.dudes.Dude[3].Kind = 10;  // a resting shell
  // Order matters here. nBaddies goes back to 3 before the HasShell cases, and SlowFactor 3.5 is
  // refused under the limit of 3 but accepted once SlowFactorLimit is 5.
  const std::vector<Assign> cases = {
      {"X_MAX -1", "X_MAX", nullptr},
      {"X_MAX 500", "X_MAX", nullptr},
      {"X_MAX 499.5", "X_MAX", nullptr},
      {"X_MAX 499", "X_MAX", "499"},
      {"X_MAX 0", "X_MAX", "0"},
      {"Y_MAX 500", "Y_MAX", nullptr},
      {"Y_MAX -0.6", "Y_MAX", nullptr},
      {"Y_MAX -0.5", "Y_MAX", "0"},
      {"Y_MAX 499", "Y_MAX", "499"},
      {"nBaddies 101", "nBaddies", nullptr},
      {"nBaddies -1", "nBaddies", nullptr},
      {"nBaddies 100", "nBaddies", "100"},
      {"nBaddies 3", "nBaddies", "3"},
      {"nFX 36", "nFX", nullptr},
      {"nFX -1", "nFX", nullptr},
      {"nFX 35", "nFX", "35"},
      {"nDecals 402", "nDecals", nullptr},
      {"nDecals 401", "nDecals", "401"},
      {"curDecal 401", "curDecal", nullptr},
      {"curDecal 400", "curDecal", "400"},
      {"DecalLimit 401", "DecalLimit", nullptr},
      {"DecalLimit -1", "DecalLimit", nullptr},
      {"DecalLimit 400", "DecalLimit", "400"},
      {"TexFile 255", "TexFile", nullptr},
      {"TexFile 254", "TexFile", "254"},
      {"TexPage 25", "TexPage", nullptr},
      {"TexPage 24", "TexPage", "24"},
      {"ConsoleMemoryIndex 20", "ConsoleMemoryIndex", nullptr},
      {"ConsoleMemoryIndex -2", "ConsoleMemoryIndex", nullptr},
      {"BGColorCode 7", "BGColorCode", nullptr},
      {"BGColorCode -2", "BGColorCode", nullptr},
      {"BGColorCode 6", "BGColorCode", "6"},
      {"SlowFactor 0", "SlowFactor", nullptr},
      {"SlowFactor 0.5", "SlowFactor", nullptr},
      {"SlowFactor 3.5", "SlowFactor", nullptr},  // above SlowFactorLimit 3
      {"SlowFactor 2.5", "SlowFactor", "2.5"},
      {"SlowFactorLimit 0", "SlowFactorLimit", nullptr},
      {"SlowFactorLimit 0.999", "SlowFactorLimit", nullptr},
      {"SlowFactorLimit 101", "SlowFactorLimit", nullptr},
      {"SlowFactorLimit 5", "SlowFactorLimit", "5"},
      {"SlowFactor 3.5", "SlowFactor", "3.5"},  // now within the new limit
      {"HasShell 1", "HasShell", nullptr},   // not a shell
      {"HasShell 4", "HasShell", nullptr},   // beyond the live dudes
      {"HasShell -1", "HasShell", nullptr},
      {"HasShell 2", "HasShell", "2"},
      {"HasShell 0", "HasShell", "0"},
      {"MouseDude 4", "MouseDude", nullptr},
      {"MouseDude -2", "MouseDude", nullptr},
      {"MouseDude 3", "MouseDude", "3"},
      {"MouseDude -1", "MouseDude", "-1"},
      {"AnimCount 4", "AnimCount", nullptr},
      {"FINEAnimCount -1", "FINEAnimCount", nullptr},
      {"SlideDirection 4", "SlideDirection", nullptr},
      {"SlideAway 3", "SlideAway", nullptr},
      {"Piping 5", "Piping", nullptr},
      {"PopularLayer 2", "PopularLayer", nullptr},
      {"PopularLayer -1", "PopularLayer", "-1"},
      {"FolderRow 10", "FolderRow", nullptr},
      {"FileRow -2", "FileRow", nullptr},
      {"Dragon 7", "Dragon", nullptr},
      {"ConsolePercent 0.6", "ConsolePercent", nullptr},
      {"ConsolePercent -0.1", "ConsolePercent", nullptr},
      {"MidScreenWait -1", "MidScreenWait", nullptr},
      {"nowPipeX 500", "nowPipeX", nullptr},
      {"camX 64001", "camX", nullptr},
      {"camY -32001", "camY", nullptr},
      {"camY -32000", "camY", "-32000"},
      {"GimboJump 256", "GimboJump", nullptr},
      {"GimboJump -2", "GimboJump", nullptr},
      {"GimboJump -1", "GimboJump", "-1"},
      {"MConsole 13", "MConsole", nullptr},  // the console needs Enter
      {"MConsole 0", "MConsole", nullptr},
      {"MConsole 220", "MConsole", "220"},
      {"UsedPrizeBoxTex 250", "UsedPrizeBoxTex", nullptr},  // no tile 250 on a sheet
      {"UsedPrizeBoxTex 254001", "UsedPrizeBoxTex", nullptr},
      {"UsedPrizeBoxTex 253249", "UsedPrizeBoxTex", "253249"},
      {"PopularTex -1", "PopularTex", nullptr},
      {"PopularTex 254000", "PopularTex", "254000"},
      {"PreviewOn True", "PreviewOn", nullptr},  // no preview to show
      {"ControlRedirectedTo PLAYING", "ControlRedirectedTo", nullptr},
      {"ControlRedirectedTo menu", "ControlRedirectedTo", nullptr},
      {"ControlRedirectedTo MENU", "ControlRedirectedTo", "MENU"},
      {"fName ..\\level", "fName", nullptr},
      {"fName a/b", "fName", nullptr},
      {"fName c:level", "fName", nullptr},
      {"fName a|b", "fName", nullptr},
      {"fName a\x7f", "fName", nullptr},  // DEL: the name box never types it
      {"fName ..", "fName", nullptr},
      {"MapName ..", "MapName", nullptr},
      {"fName 123456789012345678901234567890123", "fName", nullptr},
      {"fName 12345678901234567890123456789012", "fName", "12345678901234567890123456789012"},
      {"fName my level.qgm", "fName", "my level.qgm"},
      {"MapName \\etc\\level.qgm", "MapName", nullptr},  // the browser would save under it
      {"MapName a:b", "MapName", nullptr},
      // Read-only: only the program moves these.
      {"mlngTimer 5", "mlngTimer", nullptr},
      {"FrameScale 1", "FrameScale", nullptr},
      {"BGColor 0", "BGColor", nullptr},
      {"camXmax 100", "camXmax", nullptr},
      {"VisRight 3", "VisRight", nullptr},
      {"ThisUsedMap 0", "ThisUsedMap", nullptr},
      {"DisplayReady False", "DisplayReady", nullptr},
      {"nextETP 0", "nextETP", nullptr},
  };
  // Each refused case must also leave the variable unchanged, which the changed-from values of
  // later cases depend on.
  CheckAssignments(cases);
}

// The allowed SelectedSlot range depends on ControlRedirectedTo: 0 to 5 for MENU and JUSTSTARTED,
// 0 to 3 for OPTIONS, and 10 to 19 for KEYCONTROLS and WAITFORKEY. Every value from -2 to 21 is
// tried against each state.
TEST_F(ConsoleTest, SelectedSlotFollowsTheScreenInUse) {
  Game& game = g();
  struct Case {
    const char* state;
    int lo, hi;
  };
  const Case cases[] = {{"MENU", 0, 5}, {"JUSTSTARTED", 0, 5}, {"OPTIONS", 0, 3}, {"KEYCONTROLS", 10, 19},
                        {"WAITFORKEY", 10, 19}};
  for (const Case& c : cases) {
    game.input.SuspendControl = true;
    game.input.ControlRedirectedTo = c.state;
    // The slot starts at the bottom of its range, so it is already valid for the state before any
    // assignment.
    game.input.SelectedSlot = static_cast<int16_t>(c.lo);
    for (int v = -2; v <= 21; ++v) {
      // before is taken for each value because an accepted assignment changes the slot for the
      // next one.
      const int16_t before = game.input.SelectedSlot;
      const std::string out = First("SelectedSlot " + std::to_string(v));
      const bool ok = v >= c.lo && v <= c.hi;
      // A refused value writes "Illegal assignment." and an accepted one writes anything else.
      EXPECT_EQ(out != "~ Illegal assignment.", ok) << c.state << " " << v;
      EXPECT_EQ(game.input.SelectedSlot, ok ? v : before) << c.state << " " << v;
    }
  }
}

// Changing the map size also recomputes the camera limits: camXmax is (X_MAX + 1) * 64 - 512 and
// camYmax is (Y_MAX + 1) * 64 - 384. X_MAX 20 gives 1344 - 512 = 832, and Y_MAX 15 gives 1024 -
// 384 = 640.
TEST_F(ConsoleTest, TheMapSizeKeepsTheCameraLimitsInStep) {
  EXPECT_EQ(One("X_MAX 20"), "~ X_MAX changed from 28 to 20");
  EXPECT_EQ(g().map.camXmax, 21 * 64 - 512);
  EXPECT_EQ(One("Y_MAX 15"), "~ Y_MAX changed from 24 to 15");
  EXPECT_EQ(g().map.camYmax, 16 * 64 - 384);
  // The editor's selected cell stays inside a map made smaller.
  g().editor.lastBlockX = 20;
  // Shrinking the map to X_MAX 5 resets lastBlockX from 20 to 0, not to 5. After that lastBlockX
  // accepts only values up to X_MAX.
  Run("X_MAX 5");
  EXPECT_EQ(g().editor.lastBlockX, 0);
  EXPECT_EQ(First("lastBlockX 6"), "~ Illegal assignment.");
  EXPECT_EQ(One("lastBlockX 5"), "~ lastBlockX changed from 0 to 5");
}

// Setting r, g or b (in any case), or customR, customG or customB, stores the custom component. It
// then copies the whole custom colour into R, G and B and sets BGColorCode to -1.
TEST_F(ConsoleTest, ColourComponentsBecomeTheCustomColour) {
  Game& game = g();
  game.map.BGColorCode = 3;  // Vanilla Overcast
  game.map.R = game.map.G = game.map.B = 1;
  game.map.customR = 0.1;
  game.map.customG = 0.2;
  game.map.customB = 0.3;

  // The old value in the message is R's own value, 1, not customR's 0.1, because the message
  // reports the variable that was named.
  EXPECT_EQ(One("r 0.5"), "~ r changed from 1 to 0.5");
  EXPECT_EQ(game.map.BGColorCode, -1);
  EXPECT_EQ(game.map.customR, 0.5);
  EXPECT_EQ(game.map.R, 0.5);
  EXPECT_EQ(game.map.G, 0.2);  // the custom colour is applied whole
  EXPECT_EQ(game.map.B, 0.3);

  game.map.BGColorCode = 1;  // Night Smoke
  // Here the named variable is customG, so the message shows its old value, 0.2.
  EXPECT_EQ(One("CustomG 0.75"), "~ CustomG changed from 0.2 to 0.75");
  EXPECT_EQ(game.map.BGColorCode, -1);
  EXPECT_EQ(game.map.G, 0.75);
  EXPECT_EQ(game.map.customG, 0.75);

  EXPECT_EQ(One("B 2"), "~ B changed from 0.3 to 2");  // outside 0..1 is used as it is
  EXPECT_EQ(game.map.customB, 2);
  EXPECT_EQ(game.map.B, 2);

  // A refused assignment touches nothing.
  game.map.BGColorCode = 4;
  EXPECT_EQ(First("g green"), "~ Illegal assignment.");
  // BGColorCode stays 4 and customG stays 0.75, so a refused value reaches neither the colour code
  // nor the custom colour.
  EXPECT_EQ(game.map.BGColorCode, 4);
  EXPECT_EQ(game.map.customG, 0.75);

  // Other variables do not switch the colour.
  EXPECT_EQ(One("BGColorCode 2"), "~ BGColorCode changed from 4 to 2");
  EXPECT_EQ(game.map.BGColorCode, 2);
  // R still holds the custom 0.5 after BGColorCode changes to 2.
  EXPECT_EQ(game.map.R, 0.5);
}

// A 2 x 2 map with the doors "start" at (1, 0) and "far" at (0, 1).
const char kSmallMap[] =
    "QGM\xff"
    "1x1?0.5 0.25 0?"
    "\xfe\xff\x01\x01\x01\x01"
    "\x01\x01\x01\x01"
    "\x01\x01\x01\x01"
    "\x01\x01\x01\x01"
    "\x01\x03\x03\x01"
    "start|far|";

// Map adds ".qgm" unless the name already ends with it exactly, so "x.QGM" becomes "x.QGM.qgm" and
// ".qgm" stays as it is. Words after the name do not change which file is read. The not-found
// message names AppPath with "\default" added.
TEST_F(ConsoleTest, MapReadsTheNamedFileOfTheContentFolder) {
  Game& game = g();
  const std::string folder = game.files().AppPath() + "\\default";
  const struct {
    const char* line;
    const char* file;  // the name the reader is given
  } missing[] = {
      {"map level2", "level2.qgm"},
      {"map level2.qgm start", "level2.qgm"},
      {"map   level2    far away  ", "level2.qgm"},
      {"map ab", "ab.qgm"},
      {"map x.QGM", "x.QGM.qgm"},  // the ending is matched exactly
      {"map .qgm", ".qgm"},
      {"map qgm", "qgm.qgm"},
  };
  for (const auto& c : missing) {
    EXPECT_EQ(Run(c.line), Lines{"~ Couldn't find '" + std::string(c.file) + "' in directory '" + folder + "'."})
        << c.line;
  }

  // sizeof minus one leaves out the array's closing NUL, so the file holds only the map bytes.
  fixture_.root().Write("default/small.qgm", std::string(kSmallMap, sizeof kSmallMap - 1));
  // X_MAX and MapName come from the loaded file, and MapName includes the added ending.
  EXPECT_EQ(Run("map small far"), Lines{"~ Successfully loaded 'small.qgm'."});
  EXPECT_EQ(game.map.X_MAX, 1);
  EXPECT_EQ(game.map.MapName, "small.qgm");
  // A slash prefix and a name that already ends in ".qgm" load the same file.
  EXPECT_EQ(One("/map small.qgm"), "~ Successfully loaded 'small.qgm'.");
}

// With a folder of the maker's own, `map` plays a map of it first and the
// game's map of that name otherwise; a name still never leaves either.
TEST_F(ConsoleTest, MapPlaysTheMakersMapFirst) {
  // The maker's folder is searched before the content folder, so "both" loads from the maker's
  // folder even though the content folder has one too.
  Game& game = g();
  testsupport::TempDir mine;
  ASSERT_TRUE(game.files().SetMakerFolder(mine.path() + "/maps"));
  const std::string content = game.files().AppPath() + "\\default";
  const std::string maker = game.files().MakerPath();
  const std::string small(kSmallMap, sizeof kSmallMap - 1);
  fixture_.root().Write("default/small.qgm", small);
  fixture_.root().Write("default/both.qgm", small);
  mine.Write("maps/both.qgm", small);
  mine.Write("maps/Mine.qgm", small);
  // secret.qgm sits one level above maps, so "..\secret" would reach it if parent steps were
  // followed.
  mine.Write("secret.qgm", small);  // beside the maker's folder
  const struct {
    const char* line;
    std::string folder;  // where the map was read from, "" = not read
  } cases[] = {
      {"map both", maker},
      {"map mine.qgm", maker},
      {"map small", content},
      {"map ..\\secret", ""},
      {"map missing", ""},
  };
  for (const auto& c : cases) {
    // MapFolder is cleared each time so an empty value afterwards shows that no map was read.
    game.map.MapFolder.clear();
    const Lines out = Run(c.line);
    EXPECT_EQ(game.map.MapFolder, c.folder) << c.line;
    // When nothing is read, the single message names the content folder, not the maker's.
    if (c.folder.empty()) {
      ASSERT_EQ(out.size(), 1u) << c.line;
      EXPECT_NE(out[0].find("' in directory '" + content + "'."), std::string::npos) << out[0];
    }
  }
}

// Names with parent steps, either slash or a drive colon are refused with the same not-found
// message as a missing file, and the ending is still added where needed.
TEST_F(ConsoleTest, MapRefusesNamesThatLeaveTheContentFolder) {
  Game& game = g();
  const std::string folder = game.files().AppPath() + "\\default";
  game.input.SuspendControl = true;
  game.input.ControlRedirectedTo = "MENU";
  game.input.MenuOn = true;
  game.input.MenuItemText[0] = "START";
  const struct {
    const char* line;
    const char* file;
  } cases[] = {
      {"map ..\\secret", "..\\secret.qgm"},
      {"map ../secret.qgm", "../secret.qgm"},
      {"map \\etc\\level.qgm start", "\\etc\\level.qgm"},
      {"map c:level", "c:level.qgm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.line), Lines{"~ Couldn't find '" + std::string(c.file) + "' in directory '" + folder + "'."})
        << c.line;
  }
  // The menu is left alone when nothing was loaded.
  EXPECT_TRUE(game.input.SuspendControl);
  EXPECT_EQ(game.input.ControlRedirectedTo, "MENU");
  EXPECT_TRUE(game.input.MenuOn);
  EXPECT_EQ(game.input.MenuItemText[0], "START");
}

// A map command clears SuspendControl, ControlRedirectedTo, MenuOn and every menu item text only
// when control is suspended, the game is not paused, and the state is JUSTSTARTED, MENU or
// OPTIONS. In every other case all four are left as they were.
TEST_F(ConsoleTest, MapLeavesTheTitleAndMenuStates) {
  Game& game = g();
  struct Case {
    const char* state;
    bool suspended, paused, leaves;
  };
  const Case cases[] = {
      {"JUSTSTARTED", true, false, true}, {"MENU", true, false, true},     {"OPTIONS", true, false, true},
      {"MENU", true, true, false},         {"MENU", false, false, false},   {"KEYCONTROLS", true, false, false},
      {"TYPING", true, false, false},      {"SAVE", true, false, false},
  };
  for (const Case& c : cases) {
    game.input.SuspendControl = c.suspended;
    game.input.ControlRedirectedTo = c.state;
    game.clock.GamePaused = c.paused;
    game.input.MenuOn = true;
    // Every item is filled so the check below can see each one cleared, not just the first.
    game.input.MenuItemText.fill("ITEM");
    Run("map level2");
    // The label names the state and flags so a failing row can be told apart from the other MENU
    // rows.
    const std::string label = std::string(c.state) + (c.suspended ? " suspended" : "") + (c.paused ? " paused" : "");
    if (c.leaves) {
      EXPECT_FALSE(game.input.SuspendControl) << label;
      EXPECT_EQ(game.input.ControlRedirectedTo, "") << label;
      EXPECT_FALSE(game.input.MenuOn) << label;
      for (const std::string& item : game.input.MenuItemText) EXPECT_EQ(item, "") << label;
    } else {
      EXPECT_EQ(game.input.SuspendControl, c.suspended) << label;
      EXPECT_EQ(game.input.ControlRedirectedTo, c.state) << label;
      EXPECT_TRUE(game.input.MenuOn) << label;
      EXPECT_EQ(game.input.MenuItemText[0], "ITEM") << label;
    }
  }
}

}  // namespace
}  // namespace consoletest
