// The console's variable table: every named scalar of the game state, once,
// with its type, where it lives and what an assignment may store.
//
// An assignment must never take the game out of the values its code relies
// on. Whatever indexes an array, bounds a loop or divides is given its range
// (or a check against the rest of the state); counters and values the
// program recomputes on its own are read-only. Every other variable takes
// anything its type can hold.
#include "console/variables.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "base/format.h"
#include "base/numeric.h"
#include "base/paths.h"
#include "base/text.h"
#include "game/game.h"
#include "console/console_state.h"
#include "editor/editor_state.h"
#include "input/input_state.h"
#include "shell/shell_state.h"
#include "ui/ui_state.h"
#include "graphics/graphics.h"
#include "editor/editor.h"
#include "input/bindings.h"
#include "input/control_states.h"
#include "world/world.h"

namespace console {
namespace {

template <typename T>
constexpr VarType TypeOf() {
  if constexpr (std::is_same_v<T, int16_t>) return VarType::kInteger;
  else if constexpr (std::is_same_v<T, int32_t>) return VarType::kLong;
  else if constexpr (std::is_same_v<T, float>) return VarType::kSingle;
  else if constexpr (std::is_same_v<T, double>) return VarType::kDouble;
  else if constexpr (std::is_same_v<T, bool>) return VarType::kBoolean;
  else if constexpr (std::is_same_v<T, std::string>) return VarType::kString;
  else static_assert(sizeof(T) == 0, "the console has no type for this field");
}

// One table line: the name, then the field inside Game (its type gives the
// variable's type), then the rule.
#define VAR(NAME, FIELD, RULE)                                                                  \
  Variable {                                                                                    \
    NAME, TypeOf<std::remove_cvref_t<decltype(std::declval<Game&>().FIELD)>>(),                 \
        [](Game& g) -> void* { return &g.FIELD; }, RULE                                         \
  }

constexpr Rule Free() { return Rule{}; }
constexpr Rule Range(double lo, double hi) { return Rule{Rule::Kind::kRange, lo, hi, nullptr, nullptr, nullptr}; }
constexpr Rule ReadOnly() { return Rule{Rule::Kind::kReadOnly, 0, 0, nullptr, nullptr, nullptr}; }
constexpr Rule Check(bool (*ok)(const Game&, double)) { return Rule{Rule::Kind::kCheck, 0, 0, ok, nullptr, nullptr}; }
constexpr Rule Text(bool (*ok)(const Game&, const std::string&)) {
  return Rule{Rule::Kind::kCheck, 0, 0, nullptr, ok, nullptr};
}
constexpr Rule Then(Rule r, void (*after)(Game&)) {
  r.after = after;
  return r;
}

constexpr double kKeyLo = -1, kKeyHi = 255;  // a virtual-key code; 0 unbound, -1 waiting for a key
constexpr double kLastCell = world::kGridSize - 1;
constexpr double kWorldPixels = world::kGridSize * world::kCellPixels;
constexpr double kPointer = 100000;  // pointer positions: far beyond any screen, still safe in 32-bit pixel sums

// Checks that need the rest of the state.
bool SlowFactorOk(const Game& g, double v) { return v >= 1 && v <= g.clock.SlowFactorLimit; }
bool HasShellOk(const Game& g, double v) {
  if (v == 0) return true;
  if (v < 1 || v > g.dudes.nBaddies) return false;
  // Only a resting shell is ever held.
  return actors::HasFlag(g.dudes.Dude[static_cast<size_t>(v)].Kind, actors::kRestingShell);
}
bool MouseDudeOk(const Game& g, double v) { return v >= -1 && v <= g.dudes.nBaddies; }
bool LastBlockXOk(const Game& g, double v) { return v >= 0 && v <= g.map.X_MAX; }
bool LastBlockYOk(const Game& g, double v) { return v >= 0 && v <= g.map.Y_MAX; }
bool HorizSlideOk(const Game& g, double v) { return std::fabs(v) <= g.W(); }
bool VertSlideOk(const Game& g, double v) { return std::fabs(v) <= g.H(); }
// A tile reference: slot x 1000 + tile with slot 0..253 and tile 0..249, or
// the empty cell 254000.
bool TileOk(const Game&, double v) {
  if (v == world::kEmptyTile) return true;
  if (v < 0) return false;
  const int64_t n = static_cast<int64_t>(v);
  return world::SlotOf(n) <= world::kLastTextureSlot && world::TileOf(n) <= world::kLastTile;
}
// The highlighted row of whatever screen the menu code shows: the title menu
// (0..5, also kept while no menu is open, as it reopens there), the options
// (0..3) or the key list (10..19).
bool SelectedSlotOk(const Game& g, double v) {
  const std::string& state = g.input.ControlRedirectedTo;
  if (g.input.SuspendControl && state == input::state::kOptions) return v >= 0 && v <= 3;
  if (g.input.SuspendControl && (state == input::state::kKeyControls || state == input::state::kWaitForKey)) {
    return v >= input::kFirstBindingRow && v <= input::kLastBindingRow;
  }
  return v >= 0 && v <= 5;
}
// The console key: never Enter, which the console itself needs to run a line
// (and the menus to choose), and never a code that no key has.
bool ConsoleKeyOk(const Game&, double v) { return v >= 1 && v <= 255 && v != 13; }
bool PreviewOnOk(const Game& g, double v) { return v == 0 || (g.gfx.SurfPreview && g.gfx.SurfPreview->Valid()); }
bool ControlStateOk(const Game&, const std::string& s) { return input::IsControlState(s); }
// A file name without a folder, by the rule the browser's name box types by
// (or none at all). A map name ends up in the name box, which saves under it.
bool PlainNameOk(const Game&, const std::string& s) { return s.empty() || base::PlainFileName(s); }
// The name box also takes no more than it can hold.
bool FileNameOk(const Game& g, const std::string& s) {
  return s.size() <= base::kMaxTypedFileName && PlainNameOk(g, s);
}
bool HistoryOk(const Game&, const std::string& s) { return s.size() <= 20000; }

void MapSizeChanged(Game& g) { world::UpdateCellEdges(g); }

// A colour component typed at the console becomes the custom colour: R, G
// and B are copied into it, and the background follows.
void UseCustomColour(Game& g) {
  g.map.BGColorCode = -1;
  editor::ApplyBackgroundColour(g);
}
void CustomFromR(Game& g) {
  g.map.customR = g.map.R;
  UseCustomColour(g);
}
void CustomFromG(Game& g) {
  g.map.customG = g.map.G;
  UseCustomColour(g);
}
void CustomFromB(Game& g) {
  g.map.customB = g.map.B;
  UseCustomColour(g);
}

const Variable kVariables[] = {
    // ---- Shell: start-up and main loop.
    VAR("brunning", shell.brunning, Free()),                // False ends the program after this frame
    VAR("DisplayReady", shell.DisplayReady, ReadOnly()),    // False would stop every frame for good
    VAR("DisplayLost", shell.DisplayLost, ReadOnly()),      // follows the display
    VAR("ScreenWidth", gfx.ScreenWidth, ReadOnly()),      // the back buffer's size, read at start-up
    VAR("ScreenHeight", gfx.ScreenHeight, ReadOnly()),
    // ---- Shell: frame clocks (moved by every frame).
    VAR("mlngTimer", clock.mlngTimer, ReadOnly()),
    VAR("mlngElapsed", clock.mlngElapsed, ReadOnly()),
    VAR("mlngFrameTimer", clock.mlngFrameTimer, ReadOnly()),
    VAR("mintFPSCounter", clock.mintFPSCounter, ReadOnly()),
    VAR("mintFPS", clock.mintFPS, ReadOnly()),
    VAR("FrameScale", clock.FrameScale, ReadOnly()),        // recomputed from mlngElapsed
    VAR("LastAnimTick", clock.LastAnimTick, ReadOnly()),
    VAR("FINEAnimCount", clock.FINEAnimCount, Range(0, 3)),  // selects the particles' frame set
    VAR("AnimCount", clock.AnimCount, Range(0, 3)),          // sprite frame: 64-pixel steps in the sheets
    VAR("LastAC", clock.LastAC, ReadOnly()),                 // AnimCount of the previous frame
    // ---- Shell: slow time (divides the frame time, the tick threshold and the sound frequency).
    VAR("SlowFactor", clock.SlowFactor, Then(Check(SlowFactorOk), audio::SetSoundSpeed)),  // 1..SlowFactorLimit
    VAR("SlowFactorLimit", clock.SlowFactorLimit, Range(1, 100)),  // 11025 / 100 Hz is still a playable rate
    // ---- Shell: the shared wave.
    VAR("SineAngle", clock.SineAngle, Range(0, world::kTwoPi)),
    VAR("SineValue", clock.SineValue, ReadOnly()),           // Sin(SineAngle), every frame
    VAR("SineOfTheTimes", clock.SineOfTheTimes, ReadOnly()),  // source offset of scrolling tiles, every frame
    VAR("GamePaused", clock.GamePaused, Free()),
    VAR("lastEMA", clock.lastEMA, ReadOnly()),
    VAR("FirstUpdatedDude", clock.FirstUpdatedDude, ReadOnly()),  // first dude index, every frame
    // ---- Shell: game flow.
    VAR("OverMap", session.OverMap, Free()),
    VAR("EditMode", session.EditMode, Free()),
    VAR("nLives", session.nLives, Free()),
    VAR("nCoins", session.nCoins, Free()),
    VAR("ThisUsedMap", session.ThisUsedMap, ReadOnly()),  // index of UsedMaps, set by the map reader

    // ---- World: map size (every grid pass runs to it; the grids are 500 x 500).
    VAR("X_MAX", map.X_MAX, Then(Range(0, kLastCell), MapSizeChanged)),
    VAR("Y_MAX", map.Y_MAX, Then(Range(0, kLastCell), MapSizeChanged)),
    // ---- World: background colour (components outside 0..1 are used as they are).
    VAR("R", map.R, Then(Free(), CustomFromR)),
    VAR("G", map.G, Then(Free(), CustomFromG)),
    VAR("B", map.B, Then(Free(), CustomFromB)),
    VAR("BGColorCode", map.BGColorCode, Range(-1, 6)),  // -1 custom, else an index of ColorPreset
    VAR("customR", map.customR, Then(Free(), UseCustomColour)),
    VAR("customG", map.customG, Then(Free(), UseCustomColour)),
    VAR("customB", map.customB, Then(Free(), UseCustomColour)),
    VAR("BGColor", map.BGColor, ReadOnly()),  // computed from R, G, B every frame
    VAR("MapName", map.MapName, Text(PlainNameOk)),  // a file name, never a path
    // ---- World: camera (kept within a world's size of the 500 x 500 cells, so
    // that pixel sums stay in 32 bits; it is clamped to the map before drawing).
    VAR("camX", map.camX, Range(-kWorldPixels, 2 * kWorldPixels)),
    VAR("camY", map.camY, Range(-kWorldPixels, 2 * kWorldPixels)),
    VAR("camXmin", map.camXmin, ReadOnly()),  // limits derived from the map size
    VAR("camXmax", map.camXmax, ReadOnly()),
    VAR("camYmin", map.camYmin, ReadOnly()),
    VAR("camYmax", map.camYmax, ReadOnly()),
    VAR("LockCamera", map.LockCamera, Free()),
    VAR("VisTop", map.VisTop, ReadOnly()),  // visible cells: recomputed every frame
    VAR("VisBottom", map.VisBottom, ReadOnly()),
    VAR("VisLeft", map.VisLeft, ReadOnly()),
    VAR("VisRight", map.VisRight, ReadOnly()),
    // ---- World: doors and pipes.
    VAR("AntiGimbo", map.AntiGimbo, Free()),
    VAR("nowPipeX", map.nowPipeX, Range(0, kLastCell)),  // a cell: the player's picture is clipped at it
    VAR("nowPipeY", map.nowPipeY, Range(0, kLastCell)),
    VAR("PipeDistance", map.PipeDistance, Range(0, 200)),  // a passage ends above 192
    VAR("PipeGoesTo", map.PipeGoesTo, Free()),
    VAR("Piping", map.Piping, Range(world::kPipeStill, world::kPipeDown)),  // 0 still, 1 right, 2 up, 3 left, 4 down
    // ---- World: screen slide.
    VAR("SlideAway", map.SlideAway, Range(world::kSlidingOut, world::kSlideWaiting)),  // -1 out, 0 none, 1 in, 2 waiting
    VAR("SlideDirection", map.SlideDirection, Range(world::kSlideLeft, world::kSlideUp)),  // 0 left, 1 down, 2 right, 3 up
    VAR("HorizSlideAmount", map.HorizSlideAmount, Check(HorizSlideOk)),  // at most a screen width either way
    VAR("VertSlideAmount", map.VertSlideAmount, Check(VertSlideOk)),     // at most a screen height either way
    VAR("SpeedOfScreen", map.SpeedOfScreen, Range(0, 100)),  // multiplies the screen size per frame
    VAR("AccOfScreen", map.AccOfScreen, Range(-0.8, 0.8)),
    VAR("MidScreenWait", map.MidScreenWait, Range(0, 1000)),  // ms; counted down by the frame time

    // ---- Actors.
    VAR("nBaddies", dudes.nBaddies, Range(0, actors::kMaxDudes - 1)),  // last live index of Dude(0..100)
    VAR("POWcount", dudes.POWcount, Range(0, 100)),

    // ---- Player.
    VAR("AttackState", player.AttackState, Range(0, 3)),
    VAR("GoingRight", player.GoingRight, Free()),
    VAR("HasShell", player.HasShell, Check(HasShellOk)),  // 0 or the index of a live resting shell
    VAR("InvincibleCountDown", player.InvincibleCountDown, Range(0, INT16_MAX)),
    VAR("MaryJaneCount", player.MaryJaneCount, Range(-2, 2)),
    VAR("onFloor", player.onFloor, Free()),
    VAR("plLEFT", player.plLEFT, Range(0, 2)),
    VAR("plRIGHT", player.plRIGHT, Range(0, 2)),

    // ---- Graphics.
    VAR("TexFile", gfx.TexFile, Range(0, graphics::kNoSlot)),  // a texture slot, or 254 for none
    VAR("PreviewOn", gfx.PreviewOn, Check(PreviewOnOk)),       // True only with a preview to show
    VAR("UsedPrizeBoxTex", gfx.UsedPrizeBoxTex, Check(TileOk)),
    VAR("nextETP", gfx.nextETP, ReadOnly()),  // count of stuff.cfg's editor rules
    VAR("nFX", gfx.nFX, Range(0, graphics::kMaxFX)),                 // live particles 0..nFX-1, at most kMaxFX
    VAR("nDecals", gfx.nDecals, Range(0, graphics::kDecalPool)),     // decals in use, at most 401
    VAR("curDecal", gfx.curDecal, Range(0, graphics::kDecalPool - 1)),  // next decal written, 0..400
    VAR("DecalLimit", gfx.DecalLimit, Range(0, graphics::kDecalPool - 1)),  // last index of the ring
    VAR("HUDon", gfx.HUDon, Free()),
    VAR("CenterText", gfx.CenterText, Free()),
    VAR("CenterTextLife", gfx.CenterTextLife, Range(0, INT16_MAX)),
    VAR("LightUpColor", gfx.LightUpColor, Free()),

    // ---- Audio.
    VAR("SoundON", audio.SoundON, Then(Free(), audio::SoundSwitched)),
    VAR("MusicON", audio.MusicON, Free()),
    // ---- The window.
    VAR("FullScreen", gfx.FullScreen, Then(Free(), graphics::ApplyWindowMode)),
    VAR("SharpPixels", gfx.SharpPixels, Then(Free(), graphics::ApplyWindowMode)),
    VAR("calibration", audio.calibration, ReadOnly()),  // follows SlowFactor

    // ---- Input: routing.
    VAR("SuspendControl", input.SuspendControl, Free()),
    VAR("ControlRedirectedTo", input.ControlRedirectedTo, Text(ControlStateOk)),  // "" or a known state
    VAR("IgnoreNextKeyPress", input.IgnoreNextKeyPress, Free()),
    VAR("DoAfterSave", input.DoAfterSave, Range(0, 255)),  // 0 or a key code sent again
    VAR("NoAskExitEdit", input.NoAskExitEdit, Free()),
    VAR("UpIsDown", input.UpIsDown, Free()),
    VAR("OKToTryToJump", input.OKToTryToJump, Free()),
    VAR("accUp", player.accUp, Free()),
    VAR("accDown", player.accDown, Free()),
    VAR("accLeft", player.accLeft, Free()),
    VAR("accRight", player.accRight, Free()),
    VAR("accJump", player.accJump, Free()),
    VAR("accSlow", player.accSlow, Free()),
    VAR("accShift", player.accShift, Free()),
    // ---- Input: key bindings.
    // Every key binding, from the one list (the console key has its own rule).
#define QVK_BINDING_VAR(name, key, row, label) \
  VAR(#name, input.name, std::string_view(#name) == "MConsole" ? Check(ConsoleKeyOk) : Range(kKeyLo, kKeyHi)),
    QVK_KEY_BINDINGS(QVK_BINDING_VAR)
#undef QVK_BINDING_VAR
    // ---- Input: title menu.
    VAR("MenuOn", input.MenuOn, Free()),
    VAR("SelectedSlot", input.SelectedSlot, Check(SelectedSlotOk)),  // a row of the screen in use

    // ---- Console.
    VAR("ConsoleOn", console.ConsoleOn, Free()),
    VAR("ConsoleLeaving", console.ConsoleLeaving, Free()),
    VAR("ConsolePercent", console.ConsolePercent, Range(0, 0.5)),  // share of the screen height
    VAR("ConsoleText", console.ConsoleText, Free()),
    VAR("ConsoleHistory", console.ConsoleHistory, Text(HistoryOk)),  // the log's 20000-character cap
    VAR("ConsoleMemoryIndex", console.ConsoleMemoryIndex, Range(-1, 19)),  // -1 or an index of ConsoleMemory
    VAR("PaletteOn", console.PaletteOn, Free()),

    // ---- Editor: modes and mouse.
    VAR("ChangeMade", map.ChangeMade, Free()),
    VAR("SpiffyDBL", editor.SpiffyDBL, Free()),
    VAR("IsPainting", editor.IsPainting, Free()),
    VAR("MouseDude", dudes.MouseDude, Check(MouseDudeOk)),  // -1 or an index of a live dude
    VAR("Dragon", editor.Dragon, Range(editor::kDragNothing, editor::kDragFileThumb)),  // what a mouse move drags
    VAR("theLastX", editor.theLastX, Range(-kPointer, kPointer)),
    VAR("theLastY", editor.theLastY, Range(-kPointer, kPointer)),
    VAR("LastMClickX", editor.LastMClickX, Range(-kPointer, kPointer)),
    VAR("LastMClickY", editor.LastMClickY, Range(-kPointer, kPointer)),
    VAR("lastBlockX", editor.lastBlockX, Check(LastBlockXOk)),  // a column of the map
    VAR("lastBlockY", editor.lastBlockY, Check(LastBlockYOk)),  // a row of the map
    // ---- Editor: brush.
    VAR("PopularTex", editor.PopularTex, Check(TileOk)),
    VAR("PopularClip", editor.PopularClip, Range(world::kClipEmpty, world::kClipCoin)),
    VAR("PopularItem", editor.PopularItem, Range(world::kItemNothing, world::kItemBreakable)),
    VAR("PopularInfo", editor.PopularInfo, Free()),
    VAR("PopularLayer", editor.PopularLayer, Range(-1, 1)),  // back, middle, front
    // ---- Editor: panels and layer visibility.
    VAR("TexWindowOn", editor.TexWindowOn, Free()),
    VAR("BlockWindowOn", editor.BlockWindowOn, Free()),
    VAR("LayerWindowOn", editor.LayerWindowOn, Free()),
    VAR("WorldWindowOn", editor.WorldWindowOn, Free()),
    VAR("HideBack", gfx.HideBack, Free()),
    VAR("HideFront", gfx.HideFront, Free()),
    VAR("HideTop", gfx.HideTop, Free()),
    VAR("HideDudes", gfx.HideDudes, Free()),
    VAR("HideNotes", editor.HideNotes, Free()),
    VAR("TexPage", editor.TexPage, Range(0, 24)),  // 64-pixel row of a sheet at most 1600 high
    // ---- Editor: file browser.
    VAR("SaveWindowOn", editor.SaveWindowOn, Free()),
    VAR("LoadWindowOn", editor.LoadWindowOn, Free()),
    VAR("SurfaceLoaderOn", editor.SurfaceLoaderOn, Free()),
    VAR("fName", editor.fName, Text(FileNameOk)),  // as typed into the name box
    VAR("NameFocus", editor.NameFocus, Free()),
    VAR("FolderRow", editor.FolderRow, Range(-1, 9)),  // visible row of the list, -1 none
    VAR("FileRow", editor.FileRow, Range(-1, 9)),
    VAR("FolderOffset", editor.FolderOffset, ReadOnly()),  // scroll positions: bounded by the listing
    VAR("FileOffset", editor.FileOffset, ReadOnly()),
    VAR("QGMPath", editor.QGMPath, Free()),
    VAR("BMPPath", editor.BMPPath, Free()),
    // ---- Editor: message box.
    VAR("MessageWindowOn", ui.MessageWindowOn, Free()),
    VAR("MessageInfo", ui.MessageInfo, Free()),
    VAR("OKCanit", ui.OKCanit, Free()),
    VAR("YesNoCanit", ui.YesNoCanit, Free()),
    VAR("UsefulCountDown", ui.UsefulCountDown, Free()),
    VAR("MessageAnimCount", ui.MessageAnimCount, Range(0, 3)),  // compared with AnimCount
};

#undef VAR

// Exponents as the game writes them: "E+07", "E-05".
std::string GameExponent(std::string s) {
  size_t e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mant = s.substr(0, e);
  std::string exp = s.substr(e + 1);
  char sign = '+';
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    sign = exp[0];
    exp.erase(0, 1);
  }
  if (exp.size() < 2) exp = std::string(2 - exp.size(), '0') + exp;
  return mant + "E" + sign + exp;
}

bool InRule(const Game& g, const Rule& r, double v) {
  switch (r.kind) {
    case Rule::Kind::kFree:
      return true;
    case Rule::Kind::kRange:
      return v >= r.lo && v <= r.hi;
    case Rule::Kind::kReadOnly:
      return false;
    case Rule::Kind::kCheck:
      return r.number_ok ? r.number_ok(g, v) : false;
  }
  return false;
}

template <typename T>
bool StoreWhole(Game& g, const Variable& v, double number, int64_t lo, int64_t hi) {
  const int64_t n = base::Nearest(number);  // halves to even
  if (n < lo || n > hi) return false;
  if (!InRule(g, v.rule, static_cast<double>(n))) return false;
  *static_cast<T*>(v.where(g)) = static_cast<T>(n);
  return true;
}

}  // namespace

std::span<const Variable> AllVariables() { return kVariables; }

const Variable* FindVariable(std::string_view name) {
  // Every console line and settings line looks a name up: an index by the
  // name in lower case, built once, where the first entry of a name wins as
  // it would in a walk down the table.
  static const std::unordered_map<std::string, const Variable*> index = [] {
    std::unordered_map<std::string, const Variable*> m;
    for (const Variable& v : kVariables) m.emplace(base::Lower(v.name), &v);
    return m;
  }();
  const auto it = index.find(base::Lower(name));
  return it == index.end() ? nullptr : it->second;
}

std::string FormatSingle(float v) {
  if (!std::isfinite(v) || v == 0) return base::FormatDouble(v);
  char buf[48];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  return GameExponent(std::string(buf, res.ptr));
}

std::string VariableText(Game& g, const Variable& v) {
  void* p = v.where(g);
  switch (v.type) {
    case VarType::kInteger:
      return std::to_string(*static_cast<int16_t*>(p));
    case VarType::kLong:
      return std::to_string(*static_cast<int32_t*>(p));
    case VarType::kSingle:
      return FormatSingle(*static_cast<float*>(p));
    case VarType::kDouble:
      return base::FormatDouble(*static_cast<double*>(p));
    case VarType::kBoolean:
      return *static_cast<bool*>(p) ? "True" : "False";
    case VarType::kString:
      return *static_cast<std::string*>(p);
  }
  return std::string();
}

std::string DescribeVariable(const Variable& v) {
  const std::string name = v.name;
  if (v.rule.kind == Rule::Kind::kReadOnly) return name + " is read-only: only the game changes it.";
  const char* type = "";
  const char* whole = "";  // the type's own range when the rule sets none
  switch (v.type) {
    case VarType::kInteger: type = "an Integer"; whole = " from -32768 to 32767"; break;
    case VarType::kLong: type = "a Long"; whole = " from -2147483648 to 2147483647"; break;
    case VarType::kSingle: type = "a Single"; whole = " (a number)"; break;
    case VarType::kDouble: type = "a Double"; whole = " (a number)"; break;
    case VarType::kBoolean: type = "a Boolean"; whole = " (True or False)"; break;
    case VarType::kString: type = "a String"; whole = " (any text)"; break;
  }
  switch (v.rule.kind) {
    case Rule::Kind::kRange:
      return name + " takes " + type + " from " + base::FormatDouble(v.rule.lo) + " to " +
             base::FormatDouble(v.rule.hi) + ".";
    case Rule::Kind::kCheck:
      return name + " takes " + type + " that fits the rest of the game as it is now.";
    default:
      return name + " takes " + type + whole + ".";
  }
}

bool AssignVariable(Game& g, const Variable& v, std::string_view text) {
  if (v.rule.kind == Rule::Kind::kReadOnly) return false;
  bool done = false;
  if (v.type == VarType::kString) {
    std::string s(text);
    if (v.rule.kind == Rule::Kind::kCheck && !(v.rule.text_ok && v.rule.text_ok(g, s))) return false;
    *static_cast<std::string*>(v.where(g)) = std::move(s);
    done = true;
  } else if (v.type == VarType::kBoolean) {
    const std::string_view t = base::TrimSpaces(text);
    bool b;
    double number;
    if (base::EqualsIgnoreCase(t, "true")) {
      b = true;
    } else if (base::EqualsIgnoreCase(t, "false")) {
      b = false;
    } else if (base::ParseDouble(t, number)) {
      b = number != 0;
    } else {
      return false;
    }
    if (!InRule(g, v.rule, b ? 1 : 0)) return false;
    *static_cast<bool*>(v.where(g)) = b;
    done = true;
  } else {
    double number;
    if (!base::ParseDouble(text, number)) return false;
    switch (v.type) {
      case VarType::kInteger:
        done = StoreWhole<int16_t>(g, v, number, INT16_MIN, INT16_MAX);
        break;
      case VarType::kLong:
        done = StoreWhole<int32_t>(g, v, number, INT32_MIN, INT32_MAX);
        break;
      case VarType::kSingle: {
        if (std::fabs(number) > FLT_MAX) return false;
        const float f = static_cast<float>(number);
        if (!InRule(g, v.rule, f)) return false;
        *static_cast<float*>(v.where(g)) = f;
        done = true;
        break;
      }
      case VarType::kDouble:
        if (!InRule(g, v.rule, number)) return false;
        *static_cast<double*>(v.where(g)) = number;
        done = true;
        break;
      default:
        break;
    }
  }
  if (done && v.rule.after) v.rule.after(g);
  return done;
}

}  // namespace console
