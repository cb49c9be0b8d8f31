// qvk-soak-script: writes a long seeded random play session as a headless
// runner script, for the soak run (make soak, and the shorter soak test).
//
//   qvk-soak-script --frames N --seed N --folder GAMEPATH [--memory-every N]
//                   [--first-phase 1|2|3]
//
// The session goes round a cycle of phases, each starting and ending on the
// title menu: the menu and the options (with key capture), the world map,
// its slide and the levels (every action key, doors and pipes, pausing),
// the editor (painting with every button, the panels, map resizing, the
// file browser saving into GAMEPATH and loading back, test play, the
// overview and the key list) and the console. The
// display is taken away and given back now and then in every phase.
//
// Random keys are safe where the generator cannot know the state exactly:
// the menu's Enter only ever follows a console line choosing its item, so
// the session never picks QUIT, and the browser is only driven along a
// fixed path, so nothing is written outside GAMEPATH. After each phase the
// script asks for ControlRedirectedTo: the soak check expects "MENU" there
// every time (the header comment "# phases N" says how often), which shows
// that the session went where it meant to.
//
// A "memory" line follows every --memory-every frames.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Windows virtual-key codes.
constexpr int kBackspace = 8, kEnter = 13, kShift = 16, kCtrl = 17, kAlt = 18, kPause = 19, kEsc = 27,
              kSpace = 32, kPageUp = 33, kPageDown = 34, kLeft = 37, kUp = 38, kRight = 39, kDown = 40,
              kF1 = 112, kF5 = 116, kF6 = 117, kF7 = 118, kF8 = 119, kF9 = 120, kF12 = 123;
constexpr int kKeyA = 65, kKeyN = 78, kKeyT = 84, kKeyY = 89, kKeyZ = 90, kTab = 9, kQuestion = 191;
// Shift masks of the runner.
constexpr int kShiftBit = 1, kCtrlBit = 2;

// The title menu's items and the options' rows.
enum MenuItem { kStart = 0, kResume = 1, kLoadItem = 2, kOptionsItem = 3, kEdit = 4 };
constexpr int kOptionsDone = 3, kKeyboardControls = 2;
constexpr int kFirstRow = 10, kLastRow = 19;

// The rebindable keys and their start-up codes, restored after key capture.
const char* const kBindingNames[] = {"GimboLeft", "GimboRight", "GimboUp",   "GimboDown", "GimboJump",
                                     "GimboAttack", "MShift",   "MSlowDown", "MPause",    "MInventory"};
const int kBindingDefaults[] = {37, 39, 38, 40, 32, 17, 16, 18, 19, 13};

// The game's maps, and places in them (doors) to stand at before the keys
// that take doors and pipes: a door and Up, a walk right from the cellar's
// start into its pipe, and so on. A few are in no map.
const char* const kMaps[] = {"level1", "level2", "level3", "level4", "level5", "level6",
                             "cellar", "goal",   "begin",  "nosuchmap", "title"};
struct Warp {
  const char* map;
  const char* place;
};
const Warp kWarps[] = {{"level1", "start"}, {"level1", "exit"},  {"cellar", "start"}, {"goal", "start"},
                       {"goal", "again"},   {"level2", "start"}, {"level2", "hut"},   {"level2", "isle"},
                       {"level3", "start"}, {"level4", "start"}, {"level5", "start"}, {"level6", "start"},
                       {"begin", "start"},  {"nosuchmap", "start"}, {"level1", "nowhere"}};

// Console lines for the console phase: commands and assignments, valid and not.
const char* const kConsoleLines[] = {
    "help", "rain", "map", "locate", "nlives 9", "nlives -5", "nlives abc", "nCoins 99999999999",
    "SlowFactor 2", "SlowFactor 0", "SlowFactor 1", "SlowFactorLimit 1000", "X_MAX", "Y_MAX",
    "camX 100", "camX 99999999", "camY -1e300", "R 1", "G 0.5", "B 2", "BGColorCode 7", "BGColorCode 3",
    "MapName ../../etc/passwd", "MapName level1.qgm", "ConsolePercent 0.4", "ConsolePercent 5",
    "nFX 2000", "nFX 10", "DecalLimit 400", "curDecal 401", "nBaddies 100", "nBaddies 101",
    "HasShell 5", "PipeDistance 250", "Piping 9", "SlideAway 3", "SpeedOfScreen 5", "AccOfScreen 1",
    "MidScreenWait 5", "SineAngle 7", "FINEAnimCount 2", "TexFile 254", "TexFile 300", "PreviewOn 1",
    "ControlRedirectedTo BOGUS", "SelectedSlot 44", "MConsole 13", "GimboJump 300", "unknownthing 1",
    "/help", "\\rain", "   ", "locate", "map level1 start", "DoAfterSave 999", "ConsoleMemoryIndex 20",
    "ConsoleHistory", "SuspendControl", "mlngTimer 5", "HUDon false", "HUDon true", "LightUpColor 1",
    "CenterText hello", "CenterTextLife 100", "InvincibleCountDown 40", "MaryJaneCount 3"};

class Session {
 public:
  Session(uint64_t seed, int64_t frames, std::string folder, int64_t memory_every, int first_phase)
      : rng_(seed), target_(frames), folder_(std::move(folder)), memory_every_(memory_every),
        first_phase_(first_phase) {}

  std::string Write() {
    Line("# phases PHASES");  // filled in below
    Line("memory");
    Frames(10);
    Press(kKeyA);  // the title's first key opens the menu
    Frames(2);
    int phases = 0;
    // The phases in a cycle; each ends on the title menu.
    for (int cycle = first_phase_; frames_ < target_; ++cycle) {
      switch (cycle % 4) {
        case 0: OptionsPhase(); break;
        case 1: PlayPhase(); break;
        case 2: EditorPhase(); break;
        case 3: ConsolePhase(); break;
      }
      // The state line marks the answer as the phase's own: a remembered
      // "ControlRedirectedTo" run again inside the console phase answers too.
      Line("console ControlRedirectedTo");
      Line("state");
      ++phases;
      WanderMenu();
    }
    Line("memory");
    Line("state");
    std::string s = out_.str();
    const std::string mark = "PHASES";
    s.replace(s.find(mark), mark.size(), std::to_string(phases));
    return s;
  }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <size_t N>
  const char* Pick(const char* const (&a)[N]) {
    return a[static_cast<size_t>(Uniform(0, static_cast<int>(N) - 1))];
  }

  void Line(const std::string& s) { out_ << s << '\n'; }

  // n frames, with a memory line at every multiple of memory_every_.
  void Frames(int64_t n) {
    while (n > 0) {
      const int64_t to_sample = memory_every_ - frames_ % memory_every_;
      const int64_t run = std::min(n, to_sample);
      Line("frames " + std::to_string(run));
      frames_ += run;
      n -= run;
      if (frames_ % memory_every_ == 0) Line("memory");
    }
  }
  void Press(int code, int shift = 0) {
    Line("press " + std::to_string(code) + (shift ? " " + std::to_string(shift) : ""));
    ++frames_;
    if (frames_ % memory_every_ == 0) Line("memory");
  }
  void Console(const std::string& text) { Line("console " + text); }

  // Sometimes the display goes away for a while, keys still coming.
  void MaybeLoseDisplay(const std::vector<int>& keys) {
    if (!Chance(0.05)) return;
    Line("display lost");
    Frames(Uniform(1, 60));
    if (!keys.empty() && Chance(0.5)) Press(keys[static_cast<size_t>(Uniform(0, static_cast<int>(keys.size()) - 1))]);
    Frames(Uniform(0, 30));
    Line("display back");
    Frames(Uniform(1, 10));
  }

  // On the menu: a few Up and Down presses, then an item chosen through
  // the console so that Enter never lands on QUIT.
  void WanderMenu() {
    for (int i = Uniform(0, 6); i > 0; --i) {
      Press(Chance(0.5) ? kUp : kDown);
      Frames(Uniform(0, 5));
    }
  }
  void Choose(int item) {
    Console("SelectedSlot " + std::to_string(item));
    Press(kEnter);
    Frames(Uniform(2, 10));
  }

  // ---- Options and key capture. The screens are simple enough to follow
  // here exactly: the options' row, the key list's row, waiting for a key.
  void OptionsPhase() {
    Choose(kOptionsItem);
    enum { kOptions, kList, kWait } screen = kOptions;
    int row = 0;
    const int steps = Uniform(40, 200);
    for (int i = 0; i < steps; ++i) {
      const int r = Uniform(0, 9);
      if (screen == kWait) {
        // Any key is taken (the console and full-screen keys never reach it).
        int code;
        do code = Uniform(1, 254);
        while (code == 192 || code == 122 || code == kEsc);
        if (Chance(0.1)) code = kEsc;  // Esc leaves the action without a key
        Press(code);
        screen = kList;
      } else if (r < 4) {
        const bool up = r < 2;
        Press(up ? kUp : kDown);
        if (screen == kOptions) row = up ? (row <= 0 ? kOptionsDone : row - 1) : (row >= kOptionsDone ? 0 : row + 1);
        if (screen == kList) row = up ? (row <= kFirstRow ? kLastRow : row - 1) : (row >= kLastRow ? kFirstRow : row + 1);
      } else if (r < 8) {
        if (screen == kOptions && row == kOptionsDone) continue;  // leaving is for the end
        Press(kEnter);
        if (screen == kOptions && row == kKeyboardControls) {
          screen = kList;
          row = kFirstRow;
        } else if (screen == kList) {
          screen = kWait;
        }
      } else if (screen == kList && r == 8) {
        Press(kEsc);
        screen = kOptions;
        row = kKeyboardControls;
      } else {
        MaybeLoseDisplay({});  // no key: the rows above follow every key
      }
      Frames(Uniform(0, 8));
    }
    if (screen == kWait) Press(kKeyA), screen = kList;
    if (screen == kList) Press(kEsc);
    Press(kEsc);  // the options back to the menu
    Frames(2);
    for (size_t i = 0; i < std::size(kBindingNames); ++i) {
      Console(std::string(kBindingNames[i]) + " " + std::to_string(kBindingDefaults[i]));
    }
  }

  // ---- The world map, its slide and the levels.
  void HoldKey(int code, int frames) {
    Line("keydown " + std::to_string(code));
    Frames(frames);
    Line("keyup " + std::to_string(code));
  }

  void PlayPhase() {
    Choose(kStart);
    // The world map: walks between its doors, and Enter or Space into a
    // level through the slide.
    for (int walks = Uniform(2, 8); walks > 0; --walks) {
      const int dirs[] = {kLeft, kRight, kUp, kDown};
      Press(dirs[Uniform(0, 3)]);
      Frames(Uniform(10, 60));
    }
    Press(Chance(0.5) ? kEnter : kSpace);
    Frames(Uniform(50, 300));
    const int keys[] = {kLeft, kRight, kUp, kDown, kSpace, kCtrl, kShift, kAlt};
    const int steps = Uniform(50, 250);
    for (int i = 0; i < steps; ++i) {
      const int r = Uniform(0, 99);
      if (r < 60) {
        // One or two action keys held together.
        const int a = keys[Uniform(0, 7)];
        Line("keydown " + std::to_string(a));
        int b = 0;
        if (Chance(0.4)) {
          b = keys[Uniform(0, 7)];
          Line("keydown " + std::to_string(b));
        }
        Frames(Uniform(1, 40));
        Line("keyup " + std::to_string(a));
        if (b) Line("keyup " + std::to_string(b));
      } else if (r < 64) {
        Press(kPause);
        Frames(Uniform(1, 30));
        if (Chance(0.8)) Press(kPause);
      } else if (r < 68) {
        // The pause menu and back. RESUME is chosen before the second Esc,
        // so a stray Enter later (when the first Esc fell into a slide)
        // only resumes.
        Press(kEsc);
        WanderMenu();
        Console("SelectedSlot " + std::to_string(kResume));
        Press(kEsc);
      } else if (r < 74) {
        // Doors and pipes: stand at a named place and take it.
        const Warp& w = kWarps[static_cast<size_t>(Uniform(0, static_cast<int>(std::size(kWarps)) - 1))];
        Console(std::string("map ") + w.map);
        Console(std::string("locate ") + w.place);
        Frames(Uniform(1, 10));
        const int into[] = {kUp, kDown, kLeft, kRight, kRight};
        HoldKey(into[Uniform(0, 4)], Uniform(1, 150));
        if (Chance(0.5)) Press(kUp);
        Frames(Uniform(20, 250));
      } else if (r < 77) {
        Line("frame " + std::to_string(Uniform(0, 300)));  // a long frame, as on a slow machine
      } else if (r < 80) {
        MaybeLoseDisplay({kLeft, kSpace});
      } else if (r < 82) {
        Console(Chance(0.5) ? "rain" : "InvincibleCountDown 200");
      } else if (r < 84) {
        const int pad[] = {0, 1, 2, 3, 4, 5, 6};
        static const char* const kPad[] = {"left", "right", "up", "down", "jump", "hold", "attack"};
        const char* c = kPad[pad[Uniform(0, 6)]];
        Line(std::string("pad ") + c + " down");
        Frames(Uniform(1, 30));
        Line(std::string("pad ") + c + " up");
      } else {
        Frames(Uniform(1, 30));
      }
    }
    // Back to the title through the editor: let a slide or pipe finish, the
    // pause menu, EDIT, and out of the editor.
    Frames(300);
    Press(kEsc);
    Frames(2);
    Choose(kEdit);
    LeaveEditor(1);
  }

  // ---- The editor.
  // Esc leaves the editor at once while NoAskExitEdit is set, then the A
  // key opens the title's menu. In the editor phase the random keys may
  // have opened up to two screens over it: a notice over a browser (a name
  // typed that does not exist), where Esc closes only the notice, and the
  // browser or the texture loader under it. Closing one clears
  // NoAskExitEdit, so there (rounds 3) it is set before each of three Escs.
  // Escs left over land on the title: the first opens its menu, the next
  // closes it again, and the A key opens it (or, open, does nothing). After
  // the console phase (rounds 1) the game may be in play on a map a console
  // line loaded, where the one Esc opens the pause menu and a second would
  // close it again.
  void LeaveEditor(int rounds) {
    for (int i = 0; i < rounds; ++i) {
      Console("NoAskExitEdit true");
      Press(kEsc);
      Frames(3);
    }
    Press(kKeyA);
    Frames(2);
  }

  // A point on the screen: mostly the map beside the panels, else one of
  // the panels' buttons or the tile strip. Never a panel's body, which
  // would drag the panel away from where these points expect it, and never
  // the texture loader's or the item text's icon: they open screens that
  // the random keys would not close.
  void EditorPoint(int& x, int& y) {
    struct Area {
      int left, top, right, bottom;
    };
    static const Area kButtons[] = {
        // The world panel at (804, 220): colour, and the map size.
        {872, 242, 888, 258}, {890, 242, 906, 258}, {808, 314, 824, 330}, {826, 314, 842, 330},
        {872, 314, 888, 330}, {890, 314, 906, 330}, {968, 242, 984, 258}, {968, 260, 984, 276},
        {968, 296, 984, 312}, {968, 314, 984, 330},
        // The block panel at (804, 20): clip and item status.
        {966, 42, 982, 58}, {984, 42, 1000, 58}, {966, 82, 982, 98}, {984, 82, 1000, 98},
        // The layer panel at (804, 140).
        {966, 162, 982, 178}, {984, 162, 1000, 178},
        // The texture panel at (0, 648): rows and slots, and its tile strip.
        {602, 650, 618, 666}, {620, 650, 636, 666}, {562, 650, 578, 666}, {580, 650, 596, 666},
        {0, 668, 639, 731}};
    if (Chance(0.6)) {
      x = Uniform(0, 790), y = Uniform(0, 640);
      return;
    }
    const Area& a = kButtons[static_cast<size_t>(Uniform(0, static_cast<int>(std::size(kButtons)) - 1))];
    x = Uniform(a.left, a.right);
    y = Uniform(a.top, a.bottom);
  }

  void EditorPhase() {
    Choose(kEdit);
    if (Chance(0.5)) Console(std::string("map ") + Pick(kMaps));
    // The panels, spawning, the stored map, the hidden layers, the pages of
    // the sheet, and walking (not Up and Down: doors and pipes in the
    // editor ask before leaving an edited map, a box these keys would not
    // answer).
    const int keys[] = {kF1, kF1 + 1, kF1 + 2, kF1 + 3,  kF5,       kF8,   kF9,
                        kF9 + 1, kF9 + 2, kF12, kPageUp, kPageDown, kLeft, kRight};
    const int steps = Uniform(100, 500);
    for (int i = 0; i < steps; ++i) {
      const int r = Uniform(0, 99);
      if (r < 45) {
        // A stroke with one button (left, right, middle), now and then with
        // Shift or Ctrl.
        const int buttons[] = {1, 2, 4};
        const int button = buttons[Uniform(0, 2)];
        const int shifts[] = {0, 0, 0, kShiftBit, kCtrlBit};
        const int shift = shifts[Uniform(0, 4)];
        int x, y;
        EditorPoint(x, y);
        const std::string tail = " " + std::to_string(button) + (shift ? " " + std::to_string(shift) : "");
        Line("mousemove " + std::to_string(x) + " " + std::to_string(y));
        Line("mousedown " + std::to_string(x) + " " + std::to_string(y) + tail);
        for (int m = Uniform(0, 6); m > 0; --m) {
          // The stroke stays on the map beside the panels.
          x = std::clamp(x + Uniform(-80, 80), 0, 790);
          y = std::clamp(y + Uniform(-80, 80), 0, 640);
          Line("mousemove " + std::to_string(x) + " " + std::to_string(y) + tail);
          Frames(1);
        }
        Line("mouseup " + std::to_string(x) + " " + std::to_string(y) + tail);
        Frames(Uniform(0, 3));
      } else if (r < 70) {
        Press(keys[Uniform(0, static_cast<int>(std::size(keys)) - 1)], Chance(0.2) ? kShiftBit : 0);
      } else if (r < 75) {
        Press(Chance(0.6) ? kKeyZ : kKeyY, kCtrlBit);  // undo, redo
      } else if (r < 78) {
        Console((Chance(0.5) ? "X_MAX " : "Y_MAX ") + std::to_string(Uniform(-5, 520)));
      } else if (r < 80) {
        MaybeLoseDisplay({kF1, kLeft});
      } else if (r < 81) {
        Line("dblclick");
      } else if (r < 83) {
        BrowserRound();
      } else if (r < 85) {
        OutsideRound();
      } else {
        Frames(Uniform(1, 20));
      }
    }
    LeaveEditor(3);
  }

  // The map seen from outside: a test play (Ctrl+T, or Ctrl+Shift+T from
  // the pointer) with walking, jumping, attacking and pausing, left with Esc
  // or Ctrl+T (not Up: a second death would be possible, and a third the
  // last, which ends the test by itself and leaves the Esc to the editor);
  // the overview (Tab) left with a click, Tab or Esc; the key list (?)
  // left with ?, Esc or a click. Where a screen the random keys opened has
  // the keyboard, the keys go there and the closing Esc closes it.
  void OutsideRound() {
    switch (Uniform(0, 2)) {
      case 0: {
        Press(kKeyT, Chance(0.5) ? kCtrlBit : kCtrlBit | kShiftBit);
        const int keys[] = {kLeft, kRight, kSpace, kCtrl, kShift, kAlt, kPause};
        for (int i = Uniform(1, 8); i > 0; --i) {
          const int key = keys[static_cast<size_t>(Uniform(0, static_cast<int>(std::size(keys)) - 1))];
          Line("keydown " + std::to_string(key));
          Frames(Uniform(1, 40));
          Line("keyup " + std::to_string(key));
        }
        if (Chance(0.5)) {
          Press(kEsc);
        } else {
          Press(kKeyT, kCtrlBit);
        }
        break;
      }
      case 1: {
        Press(kTab);
        Frames(Uniform(1, 5));
        if (Chance(0.5)) {
          int x, y;
          EditorPoint(x, y);
          Line("mousedown " + std::to_string(x) + " " + std::to_string(y) + " 1");
          Line("mouseup " + std::to_string(x) + " " + std::to_string(y) + " 1");
        } else {
          Press(Chance(0.5) ? kTab : kEsc);
        }
        break;
      }
      default: {
        Press(kQuestion, kShiftBit);
        Frames(Uniform(1, 5));
        const int how = Uniform(0, 2);
        if (how == 0) {
          Press(kQuestion, kShiftBit);
        } else if (how == 1) {
          Press(kEsc);
        } else {
          Line("mousedown 500 400 2");
          Line("mouseup 500 400 2");
        }
        break;
      }
    }
    Frames(Uniform(1, 3));
  }

  // The browser along a fixed path: save into the soak's folder under one
  // of a few names (the second time round a name asks to overwrite), then
  // load it back by name, or now and then a name that is not there (the
  // browser stays open with its notice, and Esc closes it).
  void BrowserRound() {
    const std::string name = "soak" + std::to_string(Uniform(0, 3));
    Console("QGMPath " + folder_);
    Press(kF6);
    Frames(1);
    NameBox(name);
    Press(kEnter);
    Frames(2);
    Press(kEnter);  // Ok to overwriting; nothing in the editor otherwise
    Frames(60);     // the notice takes the clicks until it has gone
    Press(kF7);
    Frames(1);
    Press(kKeyN);  // nothing in the browser (the map was just saved)
    Frames(1);
    const bool missing = Chance(0.1);
    NameBox(missing ? "nosuchmap" : name);
    Press(kEnter);
    Frames(2);
    if (missing) Press(kEsc);
    Frames(60);
  }
  void NameBox(const std::string& name) {
    Line("mousemove 400 512");
    Line("mousedown 400 512 1");
    Line("mouseup 400 512 1");
    Frames(1);
    for (int i = 0; i < 20; ++i) Press(kBackspace);
    Line("type " + name);
    Frames(1);
  }

  // ---- The console, opened with its key.
  void ConsolePhase() {
    Press(192);
    Frames(Uniform(5, 30));
    const int steps = Uniform(10, 60);
    for (int i = 0; i < steps; ++i) {
      const int r = Uniform(0, 9);
      if (r < 5) {
        Line(std::string("type ") + Pick(kConsoleLines));
        Press(kEnter);
      } else if (r < 6) {
        Line("type " + std::string(Pick(kConsoleLines)).substr(0, 3));
        Press(9);  // Tab completes
        Press(9);
        Press(kEnter);
      } else if (r < 7) {
        Press(Chance(0.5) ? kPageUp : kPageDown);
      } else if (r < 8) {
        Press(Chance(0.5) ? kUp : kDown);  // a remembered line, run again
        Press(kEnter);
      } else if (r < 9) {
        // Typed noise, printable and not (no Esc, which closes the console).
        for (int n = Uniform(1, 40); n > 0; --n) {
          int c;
          do c = Uniform(1, 255);
          while (c == kEsc);
          Line("char " + std::to_string(c));
        }
        Press(kEnter);
      } else {
        MaybeLoseDisplay({kEnter});
      }
      Frames(Uniform(0, 10));
    }
    // Lines that change the game's state go back to their start-up values.
    for (const char* reset : {"SlowFactor 1", "SlowFactorLimit 3", "HUDon true", "ConsolePercent 0.5",
                              "nLives 3", "LockCamera false"}) {
      Console(reset);
    }
    Press(192);  // closes it
    Frames(Uniform(20, 60));
    // The title's map may have been replaced by a map line: back to the
    // title through the editor.
    Choose(kEdit);
    LeaveEditor(1);
  }

  std::mt19937_64 rng_;
  int64_t target_;
  std::string folder_;
  int64_t memory_every_;
  int first_phase_;  // where the cycle starts: 0 options, 1 play, 2 editor, 3 console
  int64_t frames_ = 0;
  std::ostringstream out_;
};

bool ParseCount(const char* text, int64_t& out) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (!end || *end != '\0' || v <= 0) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t frames = 0, seed = 1, every = 5000, first = 0;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--frames" && has_value && ParseCount(argv[i + 1], frames)) {
      ++i;
    } else if (a == "--seed" && has_value && ParseCount(argv[i + 1], seed)) {
      ++i;
    } else if (a == "--memory-every" && has_value && ParseCount(argv[i + 1], every)) {
      ++i;
    } else if (a == "--first-phase" && has_value && ParseCount(argv[i + 1], first) && first < 4) {
      ++i;
    } else if (a == "--folder" && has_value) {
      folder = argv[++i];
    } else {
      frames = 0;
      break;
    }
  }
  if (frames <= 0 || folder.empty()) {
    std::cerr << "usage: qvk-soak-script --frames N --folder GAMEPATH [--seed N] [--memory-every N]\n"
                 "                       [--first-phase 1|2|3]\n"
                 "writes a seeded random play session of at least N frames as a headless runner\n"
                 "script on stdout; the editor saves its maps into GAMEPATH (the game's form of\n"
                 "a folder path, backslashes).\n";
    return 2;
  }
  std::cout << Session(static_cast<uint64_t>(seed), frames, folder, every, static_cast<int>(first)).Write();
  return std::cout.good() ? 0 : 1;
}
