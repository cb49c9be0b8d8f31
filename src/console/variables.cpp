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

// Maps a field's C++ type to the console's VarType at compile time, so each table line takes its
// type from the field itself: an int16_t field becomes kInteger, an int32_t field kLong, a float
// kSingle. A field of any other type trips the static_assert, so a table line naming it does not
// compile.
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
#define VAR(NAME, FIELD, RULE, DESCRIPTION)                                                     \
  Variable {                                                                                    \
    NAME, TypeOf<std::remove_cvref_t<decltype(std::declval<Game&>().FIELD)>>(),                 \
        [](Game& g) -> void* { return &g.FIELD; }, RULE, DESCRIPTION                            \
  }

// A default-built Rule. The table uses it for variables that take anything their type can hold.
constexpr Rule Free() { return Rule{}; }
// Inclusive bounds, tested by InRule. For Integer and Long fields the test runs on the value after
// rounding, so with Range(0, 3) a typed 3.4 becomes 3 and is accepted, while 3.6 becomes 4 and is
// refused.
constexpr Rule Range(double lo, double hi) { return Rule{Rule::Kind::kRange, lo, hi, nullptr, nullptr, nullptr}; }
// AssignVariable refuses every assignment to a read-only variable before parsing anything, and
// DescribeVariable reports it as changed only by the game. VariableText still reads it like any
// other variable.
constexpr Rule ReadOnly() { return Rule{Rule::Kind::kReadOnly, 0, 0, nullptr, nullptr, nullptr}; }
// A numeric check that sees the whole game state. Check and Text share the kind kCheck but fill
// different pointers: InRule calls only number_ok, and AssignVariable's string path calls only
// text_ok. A rule whose matching pointer is null therefore refuses every value.
constexpr Rule Check(bool (*ok)(const Game&, double)) { return Rule{Rule::Kind::kCheck, 0, 0, ok, nullptr, nullptr}; }
// The string counterpart of Check: the predicate gets the whole text as typed, before it is
// stored.
constexpr Rule Text(bool (*ok)(const Game&, const std::string&)) {
  return Rule{Rule::Kind::kCheck, 0, 0, nullptr, ok, nullptr};
}
// Adds a follow-up to any rule. AssignVariable runs it only after a successful store, so it always
// sees the new value, and a refused assignment runs nothing. The rule is taken by value and
// returned changed.
constexpr Rule Then(Rule r, void (*after)(Game&)) {
  r.after = after;
  return r;
}

constexpr double kKeyLo = -1, kKeyHi = 255;  // a virtual-key code; 0 unbound, -1 waiting for a key
// The last valid row or column index of the fixed grids. X_MAX, Y_MAX and the pipe cells are
// bounded by it.
constexpr double kLastCell = world::kGridSize - 1;
// The whole grid's extent in pixels. The camera ranges in the table allow one such extent before
// the map's start and one past its end.
constexpr double kWorldPixels = world::kGridSize * world::kCellPixels;
constexpr double kPointer = 100000;  // pointer positions: far beyond any screen, still safe in 32-bit pixel sums

// Checks that need the rest of the state.
bool SlowFactorOk(const Game& g, double v) { return v >= 1 && v <= g.clock.SlowFactorLimit; }
// Accepts 0 as no shell, then only indices 1..nBaddies of a dude whose kind carries the
// resting-shell flag, so index 0 can never be held. With nBaddies at 5, 6 is refused at once, and
// 3 passes only if Dude[3] is a resting shell.
bool HasShellOk(const Game& g, double v) {
  if (v == 0) return true;
  if (v < 1 || v > g.dudes.nBaddies) return false;
  // Only a resting shell is ever held.
  return actors::HasFlag(g.dudes.Dude[static_cast<size_t>(v)].Kind, actors::kRestingShell);
}
// Accepts -1 or any index up to the last live dude, 0 included.
bool MouseDudeOk(const Game& g, double v) { return v >= -1 && v <= g.dudes.nBaddies; }
// Bounded by the map size at the time of assignment, so the block panel's cell lies inside the map
// as it is now. X_MAX itself is limited to the grid by its own rule.
bool LastBlockXOk(const Game& g, double v) { return v >= 0 && v <= g.map.X_MAX; }
// The same rule for the row, tested against Y_MAX.
bool LastBlockYOk(const Game& g, double v) { return v >= 0 && v <= g.map.Y_MAX; }
// Either sign is allowed because only the magnitude is compared with the current screen width. On
// a 640-pixel-wide screen, -640 and 640 pass and 641 does not.
bool HorizSlideOk(const Game& g, double v) { return std::fabs(v) <= g.W(); }
// The vertical counterpart, tested against the current screen height.
bool VertSlideOk(const Game& g, double v) { return std::fabs(v) <= g.H(); }
// A tile reference: slot x 1000 + tile with slot 0..253 and tile 0..249, or
// the empty cell 254000.
bool TileOk(const Game&, double v) {
  // The empty cell's code 254000 is accepted first. Its slot, 254, lies past the last texture
  // slot, so it would fail the test below.
  if (v == world::kEmptyTile) return true;
  // Negative codes are refused before the cast, so the split into slot and tile only ever sees
  // non-negative numbers.
  if (v < 0) return false;
  const int64_t n = static_cast<int64_t>(v);
  // Splits the code into slot and tile and bounds both. By the encoding above, 3012 is slot 3,
  // tile 12 and passes, while 3250 has tile 250 and is refused.
  return world::SlotOf(n) <= world::kLastTextureSlot && world::TileOf(n) <= world::kLastTile;
}
// The highlighted row of whatever screen the menu code shows: the title menu
// (0..5, also kept while no menu is open, as it reopens there), the options
// (0..3) or the key list (10..19).
bool SelectedSlotOk(const Game& g, double v) {
  // The bounds depend on the screen the keyboard is redirected to, and only while SuspendControl
  // is set. In every other case, including no menu open, the title menu's 0..5 applies.
  const std::string& state = g.input.ControlRedirectedTo;
  if (g.input.SuspendControl && state == input::state::kOptions) return v >= 0 && v <= 3;
  if (g.input.SuspendControl && (state == input::state::kKeyControls || state == input::state::kWaitForKey)) {
    // The key list's rows, from the first binding row to the last.
    return v >= input::kFirstBindingRow && v <= input::kLastBindingRow;
  }
  return v >= 0 && v <= 5;
}
// The console key: never Enter, which the console itself needs to run a line
// (and the menus to choose), and never a code that no key has.
bool ConsoleKeyOk(const Game&, double v) { return v >= 1 && v <= 255 && v != 13; }
// Switching the preview off is always allowed. Switching it on needs a preview surface that exists
// and reports itself valid. A Boolean reaches here as 1 or 0.
bool PreviewOnOk(const Game& g, double v) { return v == 0 || (g.gfx.SurfPreview && g.gfx.SurfPreview->Valid()); }
// Accepts only text that IsControlState recognises as a routing state.
bool ControlStateOk(const Game&, const std::string& s) { return input::IsControlState(s); }
// A file name without a folder, by the rule the browser's name box types by
// (or none at all). A map name ends up in the name box, which saves under it.
bool PlainNameOk(const Game&, const std::string& s) { return s.empty() || base::PlainFileName(s); }
// The name box also takes no more than it can hold.
bool FileNameOk(const Game& g, const std::string& s) {
  // The length cap is tested first, then the plain-name rule, which also lets the empty name
  // through.
  return s.size() <= base::kMaxTypedFileName && PlainNameOk(g, s);
}
// The same 20000-character limit Hist keeps when it trims the log, so an assigned log stays within
// what that trimming allows.
bool HistoryOk(const Game&, const std::string& s) { return s.size() <= 20000; }

// X_MAX and Y_MAX feed the cell edges, so the edges are recomputed right after either one changes.
void MapSizeChanged(Game& g) { world::UpdateCellEdges(g); }

// A colour component typed at the console becomes the custom colour: R, G
// and B are copied into it, and the background follows.
void UseCustomColour(Game& g) {
  // Switches to the colour of one's own (-1 in BGColorCode) and only then has the editor apply the
  // background. In this order, the apply step already sees the switch.
  g.map.BGColorCode = -1;
  editor::ApplyBackgroundColour(g);
}
// R has already been stored when this runs, so the custom red takes the new value. CustomFromG and
// CustomFromB work the same way for their components.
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

// A key binding's description: its label on the KEYBOARD CONTROLS screen,
// or what the key does when the list does not show it.
constexpr const char* BindingDescription(std::string_view name, const char* label) {
  // A label from the binding list wins. Only unlabelled bindings are looked up in the table below,
  // and a name found in neither place gets the generic text.
  if (label) return label;
  constexpr struct {
    std::string_view name;
    const char* description;
  } kUnlisted[] = {
    {"MConsole", "the console's key"},
    {"MPageUp", "the texture panel's previous row"},
    {"MPageDown", "the texture panel's next row"},
    {"MToggleTexWindow", "the editor's texture panel"},
    {"MToggleBlockWindow", "the editor's block panel"},
    {"MLayer", "the editor's layer panel"},
    {"MWorld", "the editor's world panel"},
    {"MNew", "the editor: spawn the monsters"},
    {"MSave", "the editor: save the map"},
    {"MLoad", "the editor: load a map"},
    {"MPlayStop", "the editor: the map's blocks back as stored"},
    {"MHideBack", "the editor: hide the back layer"},
    {"MHideFront", "the editor: hide the middle layer"},
    {"MHideTop", "the editor: hide the front layer"},
    {"MHideDudes", "the editor: hide the item notes"},
  };
  // A plain walk over the small table. Because the function is constexpr, the lookup can be done
  // when the program is built.
  for (const auto& k : kUnlisted)
    if (k.name == name) return k.description;
  return "a key binding";
}

// One entry per variable, in the order shown. The table is not searched directly: FindVariable
// indexes it by lower-cased name, keeping the first entry of a name, and AllVariables hands it out
// whole. Each entry's accessor takes a Game and returns the field's address inside it, so the same
// table serves any Game.
const Variable kVariables[] = {
    // ---- Shell: start-up and main loop.
    VAR("brunning", shell.brunning, Free(),
        "False ends the program after this frame"),
    VAR("DisplayReady", shell.DisplayReady, ReadOnly(),
        "the display is set up (False would stop every frame for good)"),
    VAR("DisplayLost", shell.DisplayLost, ReadOnly(),
        "the display was lost and is waited for"),
    VAR("ScreenWidth", gfx.ScreenWidth, ReadOnly(),
        "the back buffer's width in pixels, read at start-up"),
    VAR("ScreenHeight", gfx.ScreenHeight, ReadOnly(),
        "the back buffer's height in pixels, read at start-up"),
    // ---- Clock (moved by every frame).
    VAR("mlngTimer", clock.mlngTimer, ReadOnly(),
        "the clock in ms at the start of this frame"),
    VAR("mlngElapsed", clock.mlngElapsed, ReadOnly(),
        "this frame's length in ms (averaged, at most 40, slowed by SlowFactor)"),
    VAR("mlngFrameTimer", clock.mlngFrameTimer, ReadOnly(),
        "the clock when the frame rate was last counted"),
    VAR("mintFPSCounter", clock.mintFPSCounter, ReadOnly(),
        "frames counted so far this second"),
    VAR("mintFPS", clock.mintFPS, ReadOnly(),
        "frames in the last second"),
    VAR("FrameScale", clock.FrameScale, ReadOnly(),
        "this frame's length as the motion's unit, recomputed from mlngElapsed"),
    VAR("LastAnimTick", clock.LastAnimTick, ReadOnly(),
        "the clock at the last animation tick"),
    VAR("FINEAnimCount", clock.FINEAnimCount, Range(0, 3),
        "ticks within the animation step; selects the particles' frame set"),
    VAR("AnimCount", clock.AnimCount, Range(0, 3),
        "the animation step: the sprites' frame, 64-pixel steps in the sheets"),
    VAR("LastAC", clock.LastAC, ReadOnly(),
        "AnimCount of the previous frame"),
    // ---- Clock: slow time (divides the frame time, the tick threshold and the sound frequency).
    VAR("SlowFactor", clock.SlowFactor, Then(Check(SlowFactorOk), audio::SetSoundSpeed),
        "how much slower time runs, 1..SlowFactorLimit"),
    VAR("SlowFactorLimit", clock.SlowFactorLimit, Range(1, 100),
        "the slowest slow time (11025 / 100 Hz is still a playable rate)"),
    // ---- Clock: the shared wave.
    VAR("SineAngle", clock.SineAngle, Range(0, world::kTwoPi),
        "the shared wave's angle, in radians"),
    VAR("SineValue", clock.SineValue, ReadOnly(),
        "Sin(SineAngle), every frame"),
    VAR("SineOfTheTimes", clock.SineOfTheTimes, ReadOnly(),
        "source offset of the scrolling tiles, every frame"),
    VAR("GamePaused", clock.GamePaused, Free(),
        "play stands still"),
    VAR("lastEMA", clock.lastEMA, ReadOnly(),
        "the display was usable at the end of the last frame"),
    VAR("FirstUpdatedDude", clock.FirstUpdatedDude, ReadOnly(),
        "the first dude moved this frame (1 while the player is in a pipe)"),
    // ---- Session: mode, lives, coins.
    VAR("OverMap", session.OverMap, Free(),
        "the world map is being walked"),
    VAR("EditMode", session.EditMode, Free(),
        "the editor is on"),
    VAR("TestPlay", session.TestPlay, ReadOnly(),
        "the map being edited is being played (Esc goes back to the editor)"),
    VAR("nLives", session.nLives, Free(),
        "the player's lives"),
    VAR("nCoins", session.nCoins, Free(),
        "the coins gathered (a hundred make a life)"),
    VAR("ThisUsedMap", session.ThisUsedMap, ReadOnly(),
        "the index of this map among the maps visited, set by the map reader"),

    // ---- World: map size (every grid pass runs to it; the grids are 500 x 500).
    VAR("X_MAX", map.X_MAX, Then(Range(0, kLastCell), MapSizeChanged),
        "the map's last column (the grids are 500 x 500)"),
    VAR("Y_MAX", map.Y_MAX, Then(Range(0, kLastCell), MapSizeChanged),
        "the map's last row"),
    // ---- World: background colour (components outside 0..1 are used as they are).
    VAR("R", map.R, Then(Free(), CustomFromR),
        "the background's red, 0..1"),
    VAR("G", map.G, Then(Free(), CustomFromG),
        "the background's green, 0..1"),
    VAR("B", map.B, Then(Free(), CustomFromB),
        "the background's blue, 0..1"),
    VAR("BGColorCode", map.BGColorCode, Range(-1, 6),
        "the background colour preset, -1 for a colour of one's own"),
    VAR("customR", map.customR, Then(Free(), UseCustomColour),
        "red of the colour of one's own"),
    VAR("customG", map.customG, Then(Free(), UseCustomColour),
        "green of the colour of one's own"),
    VAR("customB", map.customB, Then(Free(), UseCustomColour),
        "blue of the colour of one's own"),
    VAR("BGColor", map.BGColor, ReadOnly(),
        "the background as a 5-6-5 pixel, computed from R, G and B every frame"),
    VAR("MapName", map.MapName, Text(PlainNameOk),
        "the map's file name, never a path"),
    // ---- World: camera (kept within a world's size of the 500 x 500 cells, so
    // that pixel sums stay in 32 bits; it is clamped to the map before drawing).
    VAR("camX", map.camX, Range(-kWorldPixels, 2 * kWorldPixels),
        "the camera's world x in pixels (kept near the map; clamped before drawing)"),
    VAR("camY", map.camY, Range(-kWorldPixels, 2 * kWorldPixels),
        "the camera's world y in pixels"),
    VAR("camXmin", map.camXmin, ReadOnly(),
        "the camera's least x, from the map size"),
    VAR("camXmax", map.camXmax, ReadOnly(),
        "the camera's greatest x, from the map size"),
    VAR("camYmin", map.camYmin, ReadOnly(),
        "the camera's least y, from the map size"),
    VAR("camYmax", map.camYmax, ReadOnly(),
        "the camera's greatest y, from the map size"),
    VAR("LockCamera", map.LockCamera, Free(),
        "the camera stays where it is"),
    VAR("VisTop", map.VisTop, ReadOnly(),
        "the first visible row, every frame"),
    VAR("VisBottom", map.VisBottom, ReadOnly(),
        "the last visible row, every frame"),
    VAR("VisLeft", map.VisLeft, ReadOnly(),
        "the first visible column, every frame"),
    VAR("VisRight", map.VisRight, ReadOnly(),
        "the last visible column, every frame"),
    // ---- World: doors and pipes.
    VAR("AntiGimbo", map.AntiGimbo, Free(),
        "the player is inside a pipe"),
    VAR("nowPipeX", map.nowPipeX, Range(0, kLastCell),
        "the column of the pipe being passed: the player's picture is cut at it"),
    VAR("nowPipeY", map.nowPipeY, Range(0, kLastCell),
        "the row of the pipe being passed"),
    VAR("PipeDistance", map.PipeDistance, Range(0, 200),
        "pixels of the pipe passage so far (it ends above 192)"),
    VAR("PipeGoesTo", map.PipeGoesTo, Free(),
        "the pipe's target: a pipe here, or folder\\file:name"),
    VAR("Piping", map.Piping, Range(world::kPipeStill, world::kPipeDown),
        "the way through the pipe: 0 still, 1 right, 2 up, 3 left, 4 down"),
    // ---- World: screen slide.
    VAR("SlideAway", map.SlideAway, Range(world::kSlidingOut, world::kSlideWaiting),
        "the slide's phase: -1 out, 0 none, 1 in, 2 waiting"),
    VAR("SlideDirection", map.SlideDirection, Range(world::kSlideLeft, world::kSlideUp),
        "the slide's way: 0 left, 1 down, 2 right, 3 up"),
    VAR("HorizSlideAmount", map.HorizSlideAmount, Check(HorizSlideOk),
        "how far the picture has slid sideways, at most a screen width"),
    VAR("VertSlideAmount", map.VertSlideAmount, Check(VertSlideOk),
        "how far the picture has slid up or down, at most a screen height"),
    VAR("SpeedOfScreen", map.SpeedOfScreen, Range(0, 100),
        "the slide's speed, in screen sizes per frame"),
    VAR("AccOfScreen", map.AccOfScreen, Range(-0.8, 0.8),
        "the slide's acceleration"),
    VAR("MidScreenWait", map.MidScreenWait, Range(0, 1000),
        "ms the black screen still waits"),

    // ---- Actors.
    VAR("nBaddies", dudes.nBaddies, Range(0, actors::kMaxDudes - 1),
        "the last live index of Dude(0..100)"),
    VAR("POWcount", dudes.POWcount, Range(0, 100),
        "steps the coins stay hidden (a pbutton)"),

    // ---- Player.
    VAR("AttackState", player.AttackState, Range(0, 3),
        "the swing: 3 starting, 2 striking, 1 ending, 0 none"),
    VAR("GoingRight", player.GoingRight, Free(),
        "the player faces right"),
    VAR("HasShell", player.HasShell, Check(HasShellOk),
        "the shell held: 0 or the index of a live resting shell"),
    VAR("InvincibleCountDown", player.InvincibleCountDown, Range(0, INT16_MAX),
        "animation steps the player stays invincible"),
    VAR("MaryJaneCount", player.MaryJaneCount, Range(-2, 2),
        "the size change: 2 growing, -1 or -2 shrinking"),
    VAR("onFloor", player.onFloor, Free(),
        "the player stands on something"),
    VAR("plLEFT", player.plLEFT, Range(0, 2),
        "the run to the left, 0..2"),
    VAR("plRIGHT", player.plRIGHT, Range(0, 2),
        "the run to the right, 0..2"),

    // ---- Graphics.
    VAR("TexFile", gfx.TexFile, Range(0, graphics::kNoSlot),
        "the editor's texture slot, or 254 for none"),
    VAR("PreviewOn", gfx.PreviewOn, Check(PreviewOnOk),
        "the file browser shows a picture's preview (only with one to show)"),
    VAR("UsedPrizeBoxTex", gfx.UsedPrizeBoxTex, Check(TileOk),
        "the tile a prize box shows once used"),
    VAR("nextETP", gfx.nextETP, ReadOnly(),
        "the count of stuff.cfg's editor rules"),
    VAR("nFX", gfx.nFX, Range(0, graphics::kMaxFX),
        "live particles"),
    VAR("nDecals", gfx.nDecals, Range(0, graphics::kDecalPool),
        "decals in use, at most 401"),
    VAR("curDecal", gfx.curDecal, Range(0, graphics::kDecalPool - 1),
        "the next decal written, 0..400"),
    VAR("DecalLimit", gfx.DecalLimit, Range(0, graphics::kDecalPool - 1),
        "the last index of the decal ring"),
    VAR("HUDon", gfx.HUDon, Free(),
        "lives and coins are shown"),
    VAR("CenterText", gfx.CenterText, Free(),
        "the message in the middle of the screen"),
    VAR("CenterTextLife", gfx.CenterTextLife, Range(0, INT16_MAX),
        "animation steps the middle message stays"),
    VAR("LightUpColor", gfx.LightUpColor, Free(),
        "the colour of a lit button"),

    // ---- Audio.
    VAR("SoundON", audio.SoundON, Then(Free(), audio::SoundSwitched),
        "the sound effects play"),
    VAR("MusicON", audio.MusicON, Free(),
        "the music plays"),
    // ---- The window.
    VAR("FullScreen", gfx.FullScreen, Then(Free(), graphics::ApplyWindowMode),
        "full screen rather than a window (kept in the settings)"),
    VAR("SharpPixels", gfx.SharpPixels, Then(Free(), graphics::ApplyWindowMode),
        "whole-number scaling where the window is big enough (kept in the settings)"),
    VAR("calibration", audio.calibration, ReadOnly(),
        "the frequency every sound plays at, from SlowFactor"),

    // ---- Input: routing.
    VAR("SuspendControl", input.SuspendControl, Free(),
        "a screen or box has the keyboard"),
    VAR("ControlRedirectedTo", input.ControlRedirectedTo, Text(ControlStateOk),
        "the screen or box that has the keyboard (\"\" or a known state)"),
    VAR("IgnoreNextKeyPress", input.IgnoreNextKeyPress, Free(),
        "the next typed character is dropped"),
    VAR("DoAfterSave", input.DoAfterSave, Range(0, 255),
        "the key sent again once the map is saved (0 none)"),
    VAR("NoAskExitEdit", input.NoAskExitEdit, Free(),
        "Esc leaves the editor without asking"),
    VAR("UpIsDown", input.UpIsDown, Free(),
        "Up is held: a door is taken once per press"),
    VAR("OKToTryToJump", input.OKToTryToJump, Free(),
        "a jump may start (the jump key was let go)"),
    VAR("accUp", player.accUp, Free(),
        "Up is held"),
    VAR("accDown", player.accDown, Free(),
        "Down is held"),
    VAR("accLeft", player.accLeft, Free(),
        "Left is held"),
    VAR("accRight", player.accRight, Free(),
        "Right is held"),
    VAR("accJump", player.accJump, Free(),
        "the jump key is held"),
    VAR("accSlow", player.accSlow, Free(),
        "the slow-time key is held"),
    VAR("accShift", player.accShift, Free(),
        "the pick-up key is held"),
    // ---- Input: key bindings.
    // Every key binding, from the one list (the console key has its own rule).
#define QVK_BINDING_VAR(name, key, row, label)                                                             \
  VAR(#name, input.name, std::string_view(#name) == "MConsole" ? Check(ConsoleKeyOk) : Range(kKeyLo, kKeyHi), \
      BindingDescription(#name, label)),
    QVK_KEY_BINDINGS(QVK_BINDING_VAR)
#undef QVK_BINDING_VAR
    // ---- Input: title menu.
    VAR("MenuOn", input.MenuOn, Free(),
        "the title or pause menu is shown"),
    VAR("SelectedSlot", input.SelectedSlot, Check(SelectedSlotOk),
        "the highlighted row of the screen in use"),

    // ---- Console.
    VAR("ConsoleOn", console.ConsoleOn, Free(),
        "the console is down"),
    VAR("ConsoleLeaving", console.ConsoleLeaving, Free(),
        "the console is sliding up"),
    VAR("ConsolePercent", console.ConsolePercent, Range(0, 0.5),
        "the console's share of the screen height"),
    VAR("ConsoleText", console.ConsoleText, Free(),
        "the line being typed"),
    VAR("ConsoleHistory", console.ConsoleHistory, Text(HistoryOk),
        "the log (at most 20000 characters)"),
    VAR("ConsoleMemoryIndex", console.ConsoleMemoryIndex, Range(-1, 19),
        "the remembered line shown, -1 none"),
    VAR("PaletteOn", console.PaletteOn, Free(),
        "the colour palette is shown"),

    // ---- Editor: modes and mouse.
    VAR("ChangeMade", map.ChangeMade, Free(),
        "the map has changes not saved"),
    VAR("SpiffyDBL", editor.SpiffyDBL, Free(),
        "a double click was seen"),
    VAR("IsPainting", editor.IsPainting, Free(),
        "the left button paints as the mouse moves"),
    VAR("MouseDude", dudes.MouseDude, Check(MouseDudeOk),
        "the dude the mouse holds: -1 or a live dude's index"),
    VAR("Dragon", editor.Dragon, Range(editor::kDragNothing, editor::kDragFileThumb),
        "what a mouse move drags: 0 nothing, 1..4 a panel, 5 and 6 a browser thumb"),
    VAR("theLastX", editor.theLastX, Range(-kPointer, kPointer),
        "the mouse's last x"),
    VAR("theLastY", editor.theLastY, Range(-kPointer, kPointer),
        "the mouse's last y"),
    VAR("LastMClickX", editor.LastMClickX, Range(-kPointer, kPointer),
        "x of the last click"),
    VAR("LastMClickY", editor.LastMClickY, Range(-kPointer, kPointer),
        "y of the last click"),
    VAR("lastBlockX", editor.lastBlockX, Check(LastBlockXOk),
        "the column of the cell the block panel shows"),
    VAR("lastBlockY", editor.lastBlockY, Check(LastBlockYOk),
        "the row of the cell the block panel shows"),
    // ---- Editor: brush.
    VAR("PopularTex", editor.PopularTex, Check(TileOk),
        "the brush's tile (slot x 1000 + tile, 254000 none)"),
    VAR("PopularClip", editor.PopularClip, Range(world::kClipEmpty, world::kClipCoin),
        "the brush's clip"),
    VAR("PopularItem", editor.PopularItem, Range(world::kItemNothing, world::kItemBreakable),
        "the brush's item"),
    VAR("PopularInfo", editor.PopularInfo, Free(),
        "the brush's item text"),
    VAR("PopularLayer", editor.PopularLayer, Range(-1, 1),
        "the brush's layer: -1 back, 0 middle, 1 front"),
    // ---- Editor: panels and layer visibility.
    VAR("TexWindowOn", editor.TexWindowOn, Free(),
        "the texture panel (F1) is open"),
    VAR("BlockWindowOn", editor.BlockWindowOn, Free(),
        "the block panel (F2) is open"),
    VAR("LayerWindowOn", editor.LayerWindowOn, Free(),
        "the layer panel (F3) is open"),
    VAR("WorldWindowOn", editor.WorldWindowOn, Free(),
        "the world panel (F4) is open"),
    VAR("HideBack", gfx.HideBack, Free(),
        "the back layer is hidden"),
    VAR("HideFront", gfx.HideFront, Free(),
        "the middle layer is hidden"),
    VAR("HideTop", gfx.HideTop, Free(),
        "the front layer is hidden"),
    VAR("HideDudes", gfx.HideDudes, Free(),
        "the dudes, particles and decals are hidden"),
    VAR("HideNotes", editor.HideNotes, Free(),
        "the cells' item notes are hidden"),
    VAR("TexPage", editor.TexPage, Range(0, 24),
        "the 64-pixel row of the sheet the texture panel shows"),
    // ---- Editor: file browser.
    VAR("SaveWindowOn", editor.SaveWindowOn, Free(),
        "the browser is open to save"),
    VAR("LoadWindowOn", editor.LoadWindowOn, Free(),
        "the browser is open to load"),
    VAR("SurfaceLoaderOn", editor.SurfaceLoaderOn, Free(),
        "the browser is open for a texture file"),
    VAR("fName", editor.fName, Text(FileNameOk),
        "the name in the browser's name box"),
    VAR("NameFocus", editor.NameFocus, Free(),
        "the name box takes the typing"),
    VAR("FolderRow", editor.FolderRow, Range(-1, 9),
        "the selected row of the folder list, -1 none"),
    VAR("FileRow", editor.FileRow, Range(-1, 9),
        "the selected row of the file list, -1 none"),
    VAR("FolderOffset", editor.FolderOffset, ReadOnly(),
        "the folder list's scroll position"),
    VAR("FileOffset", editor.FileOffset, ReadOnly(),
        "the file list's scroll position"),
    VAR("QGMPath", editor.QGMPath, Free(),
        "the folder the map browser opens at"),
    VAR("BMPPath", editor.BMPPath, Free(),
        "the folder the texture browser opens at"),
    // ---- Editor: message box.
    VAR("MessageWindowOn", ui.MessageWindowOn, Free(),
        "the message box is shown"),
    VAR("MessageInfo", ui.MessageInfo, Free(),
        "the message box's text"),
    VAR("OKCanit", ui.OKCanit, Free(),
        "the message box asks Ok or Cancel"),
    VAR("YesNoCanit", ui.YesNoCanit, Free(),
        "the message box asks Yes, No or Cancel"),
    VAR("UsefulCountDown", ui.UsefulCountDown, Free(),
        "animation steps a notice stays"),
    VAR("MessageAnimCount", ui.MessageAnimCount, Range(0, 3),
        "AnimCount when the notice's countdown last moved"),
};

#undef VAR

// Exponents as the game writes them: "E+07", "E-05".
std::string GameExponent(std::string s) {
  // Rewrites the exponent of a std::to_chars result into the game's form: an upper-case E, an
  // explicit sign and at least two digits. For example, "1.5e+07" becomes "1.5E+07" and "2e-5"
  // becomes "2E-05". Text with no 'e' comes back unchanged.
  size_t e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mant = s.substr(0, e);
  std::string exp = s.substr(e + 1);
  char sign = '+';
  // The sign is taken off the digits so that padding goes between the sign and them. With no sign
  // present, '+' is written.
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    sign = exp[0];
    exp.erase(0, 1);
  }
  // Pads a one-digit exponent to two, so "5" becomes "05". Longer exponents stay as they are.
  if (exp.size() < 2) exp = std::string(2 - exp.size(), '0') + exp;
  return mant + "E" + sign + exp;
}

// Decides whether a number may be stored under a rule. A kCheck rule without a numeric predicate
// refuses, which keeps Text rules from admitting numbers.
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
  // Reached only with a kind outside the enum's listed values, and the answer there is a refusal.
  return false;
}

// Rounds to the nearest whole number with halves going to even, so 2.5 stores 2 and 3.5 stores 4.
// Anything outside the field type's own limits is refused before the rule sees it, so 40000 is
// refused for an Integer rather than wrapped. The rule is then tested on the rounded value, the
// one actually stored.
template <typename T>
bool StoreWhole(Game& g, const Variable& v, double number, int64_t lo, int64_t hi) {
  const int64_t n = base::Nearest(number);  // halves to even
  if (n < lo || n > hi) return false;
  if (!InRule(g, v.rule, static_cast<double>(n))) return false;
  *static_cast<T*>(v.where(g)) = static_cast<T>(n);
  return true;
}

}  // namespace

// The whole table in its own order, for code that walks every variable.
std::span<const Variable> AllVariables() { return kVariables; }

const Variable* FindVariable(std::string_view name) {
  // Every console line and settings line looks a name up: an index by the
  // name in lower case, built once, where the first entry of a name wins as
  // it would in a walk down the table.
  static const std::unordered_map<std::string, const Variable*> index = [] {
    std::unordered_map<std::string, const Variable*> m;
    // emplace leaves an existing key alone, which is what makes the first of two same-named
    // entries win.
    for (const Variable& v : kVariables) m.emplace(base::Lower(v.name), &v);
    return m;
  }();
  // The name is lower-cased too, so "nlives", "NLIVES" and "nLives" find the same entry. An
  // unknown name gives nullptr.
  const auto it = index.find(base::Lower(name));
  return it == index.end() ? nullptr : it->second;
}

// Non-finite values and zero go to FormatDouble. Every other float is printed in general form with
// 7 significant digits, so 0.1f prints as 0.1 rather than the digits of its widening to double.
// 12345678.0f prints as 1.234568E+07 once GameExponent has rewritten the exponent.
std::string FormatSingle(float v) {
  if (!std::isfinite(v) || v == 0) return base::FormatDouble(v);
  char buf[48];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  return GameExponent(std::string(buf, res.ptr));
}

// Reads the field through the entry's accessor and casts by the entry's type. That type was
// derived from the field by TypeOf, so the cast matches the field. Booleans read as True or False,
// and strings as stored, with no quoting.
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
  // Only for a type outside the enum's listed values.
  return std::string();
}

// Builds the help sentence for a variable. Read-only is tested first and ignores the type. A range
// prints its bounds through FormatDouble, and a check says only that the value must fit the
// current state. Any other rule falls back to the type's own range in whole, e.g. " from -32768 to
// 32767" for an Integer.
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

// Parses the text by the variable's type, checks it against the rule and stores it. On any refusal
// it returns false and leaves the field as it was. The follow-up runs only when something was
// stored.
bool AssignVariable(Game& g, const Variable& v, std::string_view text) {
  if (v.rule.kind == Rule::Kind::kReadOnly) return false;
  bool done = false;
  if (v.type == VarType::kString) {
    std::string s(text);
    // For strings, only a kCheck rule is tested, through text_ok on the full, untrimmed text. A
    // kCheck rule without text_ok refuses.
    if (v.rule.kind == Rule::Kind::kCheck && !(v.rule.text_ok && v.rule.text_ok(g, s))) return false;
    *static_cast<std::string*>(v.where(g)) = std::move(s);
    done = true;
  } else if (v.type == VarType::kBoolean) {
    // Booleans accept true or false in any case after trimming, or any number, with nonzero
    // meaning True. For example, " TRUE " and "2" store True, "0.0" stores False, and "yes" is
    // refused. The rule then sees 1 or 0.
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
    // Integer, Long, Single and Double all start from one parsed double. Text that does not parse
    // is refused before any type-specific step.
    if (!base::ParseDouble(text, number)) return false;
    switch (v.type) {
      case VarType::kInteger:
        done = StoreWhole<int16_t>(g, v, number, INT16_MIN, INT16_MAX);
        break;
      case VarType::kLong:
        done = StoreWhole<int32_t>(g, v, number, INT32_MIN, INT32_MAX);
        break;
      case VarType::kSingle: {
        // Values past float's largest finite magnitude are refused instead of becoming infinity on
        // the narrowing cast; 1e39 is one such value.
        if (std::fabs(number) > FLT_MAX) return false;
        const float f = static_cast<float>(number);
        // The rule sees the value after narrowing to float, so a bound is compared against exactly
        // what the field will hold.
        if (!InRule(g, v.rule, f)) return false;
        *static_cast<float*>(v.where(g)) = f;
        done = true;
        break;
      }
      case VarType::kDouble:
        // Doubles are tested and stored as parsed, with no rounding.
        if (!InRule(g, v.rule, number)) return false;
        *static_cast<double*>(v.where(g)) = number;
        done = true;
        break;
      default:
        break;
    }
  }
  // The follow-up runs last, once the field holds its new value, as with SlowFactor's sound speed
  // or X_MAX's cell edges.
  if (done && v.rule.after) v.rule.after(g);
  return done;
}

}  // namespace console
