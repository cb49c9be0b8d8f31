// The F1..F4 panels: texture (the brush tile), block (the selected cell's
// clip, item and text), layer (where painting goes) and world (background
// colour and map size). Each panel is one table: its size, its caption
// lines and its buttons, every rectangle relative to the panel's top-left
// corner, with the icon and the rule that lights the button.
#include <algorithm>
#include <span>
#include <string>

#include "actors/actors.h"
#include "base/numeric.h"
#include "editor/editor.h"
#include "game/game.h"
#include "input/input_state.h"
#include "editor/editor_state.h"
#include "ui/ui.h"
#include "graphics/draw_internal.h"
#include "graphics/graphics.h"
#include "input/control_states.h"
#include "input/input.h"
#include "world/cell.h"
#include "world/numbers.h"
#include "world/world.h"

namespace editor {
namespace {

using graphics::RGB;
using platform::Rect;

// Shift alone held; any other modifier value counts as not Shift alone.
constexpr int16_t kShiftOnly = 1;
constexpr int32_t kMinSize = 2;                       // the map keeps at least columns and rows 0..2
constexpr int32_t kMaxSize = world::kMaxMapIndex;     // ... and at most 0..499
// TypeItemChar adds no character once a cell's text has reached this length.
constexpr int16_t kLastTextLength = 100;

// Icons of the second editor sheet (top-left corners of 16 x 16 cells); the
// lit ones lie 224 pixels lower.
struct Icon {
  int32_t x = -1, y = -1, w = 16, h = 16;
};
constexpr Icon kUp{0, 32}, kDown{16, 32}, kLeft{0, 48}, kRight{16, 48};
constexpr Icon kLoadIcon{16, 112}, kTextIcon{0, 240, 32, 16};
// The lit form of an icon is the same cell this many pixels lower: kUp at (0, 32) lights from (0,
// 256).
constexpr int32_t kLitOffset = 224;

// Press handles each action by name up to kNextColour; every map-size action from kAddLeft on
// falls to Resize.
enum class Act {
  kPrevRow, kNextRow, kPrevSlot, kNextSlot, kLoadTexture,
  kClipUp, kClipDown, kItemUp, kItemDown, kEditText,
  kLayerFront, kLayerBack,
  kPrevColour, kNextColour, kAddLeft, kRemoveLeft, kRemoveRight, kAddRight,
  kAddTop, kRemoveTop, kRemoveBottom, kAddBottom,
};

// Whether a button's action can happen now (it is lit only then).
enum class Lit { kNever, kHover, kWhenPossible };

// A click in a button's rectangle runs its action before the panel can take the click as a drag.
struct Button {
  Act act;
  Rect at;  // relative to the panel's top-left corner
  Icon icon;
  Lit lit;
};

// The text function runs at every draw, so a caption always shows the state of that moment.
struct Caption {
  int32_t x, y;
  std::string (*text)(const Game&);
};

// The member pointers let one table serve all four panels; MovePanel rebuilds rect from width and
// height.
struct Panel {
  int16_t number;  // Dragon while it is dragged
  int32_t width, height;
  bool EditorState::*on;
  Rect EditorState::*rect;
  std::span<const Button> buttons;
  std::span<const Caption> captions;
};

const world::MapState& M(const Game& g) { return g.map; }
// The selected cell's coordinate: the row when y holds, else the column.
int Sel(const Game& g, bool y) { return y ? g.editor.lastBlockY : g.editor.lastBlockX; }

// Clips 0..3 get names; any other value shows as its number, e.g. 7 as "7".
std::string ClipName(int16_t c) {
  static const char* const kNames[] = {"0 - Empty", "1 - Platform", "2 - Solid", "3 - Coin"};
  return c >= 0 && c <= 3 ? kNames[c] : std::to_string(c);
}
// Statuses 0..5 get names; others show as their number.
std::string ItemName(int16_t s) {
  static const char* const kNames[] = {"0 - Nothing", "1 - Monster", "2 - Door", "3 - Pipe", "4 - Prize",
                                       "5 - Breakable"};
  return s >= 0 && s <= 5 ? kNames[s] : std::to_string(s);
}
// Any negative layer is Back and any positive one Front.
std::string LayerName(int16_t l) { return l < 0 ? "Back" : (l == 0 ? "Middle" : "Front"); }

// ---- The tables. Texture panel: 640 x 100.
constexpr Button kTextureButtons[] = {
    {Act::kPrevRow, {602, 2, 618, 18}, kUp, Lit::kWhenPossible},
    {Act::kNextRow, {620, 2, 636, 18}, kDown, Lit::kWhenPossible},
    {Act::kPrevSlot, {562, 2, 578, 18}, kLeft, Lit::kHover},
    {Act::kNextSlot, {580, 2, 596, 18}, kRight, Lit::kHover},
    {Act::kLoadTexture, {540, 2, 556, 18}, kLoadIcon, Lit::kNever},
};
// The 64-pixel strip under the caption where a click picks the brush's tile.
constexpr Rect kTileStrip{0, 20, 640, 84};

// Block panel: 200 x 100.
constexpr Button kBlockButtons[] = {
    {Act::kClipUp, {162, 22, 178, 38}, kUp, Lit::kWhenPossible},
    {Act::kClipDown, {180, 22, 196, 38}, kDown, Lit::kWhenPossible},
    {Act::kItemUp, {162, 62, 178, 78}, kUp, Lit::kWhenPossible},
    {Act::kItemDown, {180, 62, 196, 78}, kDown, Lit::kWhenPossible},
    {Act::kEditText, {163, 80, 195, 96}, kTextIcon, Lit::kNever},
};
// These read the clip and item of the cell at lastBlockX, lastBlockY at each draw.
const Caption kBlockCaptions[] = {
    {4, 0, [](const Game& g) { return "F2  BLOCK " + std::to_string(g.editor.lastBlockX) + "," +
                                      std::to_string(g.editor.lastBlockY); }},
    {4, 20, [](const Game&) { return std::string("Clip Status:"); }},
    {16, 40, [](const Game& g) { return ClipName(M(g).Clip(Sel(g, false), Sel(g, true))); }},
    {4, 60, [](const Game&) { return std::string("Item Status:"); }},
    {16, 80, [](const Game& g) { return ItemName(M(g).ItemStatus(Sel(g, false), Sel(g, true))); }},
};

// Layer panel: 200 x 60.
constexpr Button kLayerButtons[] = {
    {Act::kLayerFront, {180, 22, 196, 38}, kRight, Lit::kNever},
    {Act::kLayerBack, {162, 22, 178, 38}, kLeft, Lit::kNever},
};
const Caption kLayerCaptions[] = {
    {4, 0, [](const Game&) { return std::string("F3  LAYER"); }},
    {4, 20, [](const Game&) { return std::string("Current Layer:"); }},
    {16, 40, [](const Game& g) { return LayerName(g.editor.PopularLayer); }},
};

// World panel: 200 x 114.
constexpr Button kWorldButtons[] = {
    {Act::kPrevColour, {68, 22, 84, 38}, kLeft, Lit::kHover},
    {Act::kNextColour, {86, 22, 102, 38}, kRight, Lit::kHover},
    {Act::kAddLeft, {4, 94, 20, 110}, kLeft, Lit::kWhenPossible},
    {Act::kRemoveLeft, {22, 94, 38, 110}, kRight, Lit::kWhenPossible},
    {Act::kRemoveRight, {68, 94, 84, 110}, kLeft, Lit::kWhenPossible},
    {Act::kAddRight, {86, 94, 102, 110}, kRight, Lit::kWhenPossible},
    {Act::kAddTop, {164, 22, 180, 38}, kUp, Lit::kWhenPossible},
    {Act::kRemoveTop, {164, 40, 180, 56}, kDown, Lit::kWhenPossible},
    {Act::kRemoveBottom, {164, 76, 180, 92}, kUp, Lit::kWhenPossible},
    {Act::kAddBottom, {164, 94, 180, 110}, kDown, Lit::kWhenPossible},
};
const Caption kWorldCaptions[] = {
    {4, 0, [](const Game&) { return std::string("F4  WORLD"); }},
    {4, 20, [](const Game&) { return std::string("Color:"); }},
    {16, 40,
     [](const Game& g) {
       // Codes 0..6 name a preset; any other code, such as the -1 that StepColour reaches, shows
       // as Custom.
       const int32_t code = M(g).BGColorCode;
       return code >= 0 && code <= 6 ? g.map.ColorPreset[static_cast<size_t>(code)].ColorName
                                     : std::string("Custom");
     }},
    {4, 114 - 46, [](const Game&) { return std::string("Map Size X:"); }},
    {42, 114 - 20, [](const Game& g) { return std::to_string(M(g).X_MAX); }},
    {200 - 60, 58, [](const Game& g) { return "Y:  " + std::to_string(M(g).Y_MAX); }},
};

// Click order of the panels: layer, block, world, texture.
const Panel kPanels[] = {
    {kDragLayerPanel, 200, 60, &EditorState::LayerWindowOn, &EditorState::LayerWindowRect, kLayerButtons, kLayerCaptions},
    {kDragBlockPanel, 200, 100, &EditorState::BlockWindowOn, &EditorState::BlockWindowRect, kBlockButtons, kBlockCaptions},
    {kDragWorldPanel, 200, 114, &EditorState::WorldWindowOn, &EditorState::WorldWindowRect, kWorldButtons, kWorldCaptions},
    {kDragTexturePanel, 640, 100, &EditorState::TexWindowOn, &EditorState::TexWindowRect, kTextureButtons, {}},
};

// An unknown number gives the first (layer) panel; MovePanel lets only 1..4 through.
const Panel& PanelNumber(int16_t n) {
  for (const Panel& p : kPanels)
    if (p.number == n) return p;
  return kPanels[0];
}

// A table rectangle on the screen: button {602, 2, 618, 18} of a panel at (100, 50) becomes {702,
// 52, 718, 68}.
Rect Place(const Rect& r, const Rect& panel) {
  return Rect{panel.Left + r.Left, panel.Top + r.Top, panel.Left + r.Right, panel.Top + r.Bottom};
}

// The sheet's height in pixels from its description; 0 outside the slots, so no next row is
// offered there.
int32_t SheetHeight(const Game& g, int slot) {
  return slot >= 0 && slot < world::kTextureSlots ? g.gfx.TexDesc[static_cast<size_t>(slot)].Bottom : 0;
}
int32_t SheetWidth(const Game& g, int slot) {
  return slot >= 0 && slot < world::kTextureSlots ? g.gfx.TexDesc[static_cast<size_t>(slot)].Right : 0;
}

// Decides whether a kWhenPossible button lights and whether Resize acts at all; actions not listed
// are always possible.
bool Possible(const Game& g, Act act) {
  const EditorState& e = g.editor;
  const world::MapState& m = g.map;
  const int x = e.lastBlockX, y = e.lastBlockY;
  switch (act) {
    case Act::kPrevRow: return e.TexPage >= 1;
    case Act::kNextRow:
      // The next row must start inside the sheet: from page p, the top of row p+1 must lie above
      // the sheet's height.
      return g.gfx.TexFile < world::kEmptySlot &&
             (int64_t{e.TexPage} + 1) * world::kCellPixels < SheetHeight(g, g.gfx.TexFile);
    case Act::kClipUp: return m.Clip(x, y) < world::kClipCoin;
    case Act::kClipDown: return m.Clip(x, y) > 0;
    case Act::kItemUp: return m.ItemStatus(x, y) < world::kLastStatus;
    case Act::kItemDown: return m.ItemStatus(x, y) > 0;
    case Act::kAddLeft:
    // Growing stops once X_MAX reaches kMaxSize; shrinking needs X_MAX of at least kMinSize.
    case Act::kAddRight: return m.X_MAX < kMaxSize;
    case Act::kRemoveLeft:
    case Act::kRemoveRight: return m.X_MAX >= kMinSize;
    case Act::kAddTop:
    case Act::kAddBottom: return m.Y_MAX < kMaxSize;
    case Act::kRemoveTop:
    case Act::kRemoveBottom: return m.Y_MAX >= kMinSize;
    default: return true;
  }
}

// Clamped so the fill loops stay inside the grid whatever X_MAX holds.
int XMax(const Game& g) { return std::clamp<int>(g.map.X_MAX, 0, world::kMaxMapIndex); }
int YMax(const Game& g) { return std::clamp<int>(g.map.Y_MAX, 0, world::kMaxMapIndex); }

// ---- Clicks.

void ChangeClip(Game& g, int delta) {
  world::MapState& m = g.map;
  const int x = g.editor.lastBlockX, y = g.editor.lastBlockY;
  // One history step: the cell is noted before it changes, then the clip moves by delta within
  // 0..kClipCoin.
  BeginStep(g);
  NoteCell(g, x, y);
  m.ClipOrig(x, y) = static_cast<int16_t>(std::clamp(m.ClipOrig(x, y) + delta, 0, int{world::kClipCoin}));
  // The live clip follows the original, so both hold the new value.
  m.Clip(x, y) = m.ClipOrig(x, y);
  world::UpdateCellEdges(g);
  EndStep(g);
  g.map.ChangeMade = true;
}

void ChangeItem(Game& g, int delta) {
  world::MapState& m = g.map;
  const int x = g.editor.lastBlockX, y = g.editor.lastBlockY;
  BeginStep(g);
  NoteCell(g, x, y);
  m.ItemStatus(x, y) = static_cast<int16_t>(std::clamp(m.ItemStatus(x, y) + delta, 0, world::kLastStatus));
  // A prize sets the cell's bottom edge directly; any other status has the edges worked out again.
  if (m.ItemStatus(x, y) == world::kItemPrize) {
    m.CellEdges(x, y).Bottom = 1;
  } else {
    world::UpdateCellEdges(g);
  }
  EndStep(g);
  g.map.ChangeMade = true;
}

void StartTyping(Game& g) {
  // A cell without an item takes no text.
  if (g.map.ItemStatus(g.editor.lastBlockX, g.editor.lastBlockY) == 0) return;
  g.input.SuspendControl = true;
  g.input.ControlRedirectedTo = std::string(input::state::kTyping);
  // Control goes to typing and the game pauses until typing ends.
  g.clock.GamePaused = true;
  g.map.ChangeMade = true;
  // A new session number, so TypeItemChar's history keys differ from those of the last session.
  g.editor.Undo.typingSession += 1;
}

// Walks the slots in direction dir, wrapping at both ends, to the next one with a file name or to
// the empty slot; the guard stops after one full round. From the empty slot, +1 tries slot 0.
void StepSlot(Game& g, int dir) {
  g.editor.TexPage = 0;
  int16_t& f = g.gfx.TexFile;
  for (int guard = 0; guard <= world::kEmptySlot; ++guard) {
    f = static_cast<int16_t>(f + dir);
    if (f < 0) f = world::kEmptySlot;
    if (f > world::kEmptySlot) f = 0;
    if (f == world::kEmptySlot || !g.gfx.TexFileName[static_cast<size_t>(f)].empty()) return;
  }
}

void StepColour(Game& g, int dir) {
  world::MapState& m = g.map;
  // The old colour is noted before it changes.
  BeginStep(g);
  NoteColour(g, m.BGColorCode, m.R, m.G, m.B);
  m.BGColorCode += dir;
  // The code cycles through -1..6: 6 + 1 gives -1, -1 - 1 gives 6.
  if (m.BGColorCode > 6) m.BGColorCode = -1;
  if (m.BGColorCode < -1) m.BGColorCode = 6;
  ApplyBackgroundColour(g);
  EndStep(g);
  g.map.ChangeMade = true;
}

// The new edge line: a copy of its neighbour, or empty with Shift.
void FillColumn(Game& g, int x, int from_x, bool empty) {
  for (int y = 0; y <= YMax(g); ++y) {
    NoteCell(g, x, y);
    if (empty) {
      world::EmptyCell(g.map, x, y);
    } else {
      world::CopyCell(g.map, from_x, y, x, y);
    }
  }
}
void FillRow(Game& g, int y, int from_y, bool empty) {
  for (int x = 0; x <= XMax(g); ++x) {
    NoteCell(g, x, y);
    if (empty) {
      world::EmptyCell(g.map, x, y);
    } else {
      world::CopyCell(g.map, x, from_y, x, y);
    }
  }
}

// Nothing happens when the action is not possible now, e.g. growing at the largest size.
void Resize(Game& g, Act act, bool shift) {
  if (!Possible(g, act)) return;
  world::MapState& m = g.map;
  // The size is noted just before it changes: a step's parts are taken
  // back in the opposite order.
  auto grow = [&](int16_t& size, int delta) {
    NoteSize(g, m.X_MAX, m.Y_MAX);
    size = static_cast<int16_t>(size + delta);
  };
  BeginStep(g);
  switch (act) {
    // The size grows first so the shift has a column to move into; then column 0 is filled from
    // column 1, which holds the old column 0.
    case Act::kAddLeft:
      grow(m.X_MAX, 1);
      RunShift(g, MapShift::kColumnsRight);
      FillColumn(g, 0, 1, shift);
      break;
    case Act::kRemoveLeft:
      // The shift runs while the width still covers the last column, then the size shrinks.
      RunShift(g, MapShift::kColumnsLeft);
      grow(m.X_MAX, -1);
      break;
    // Only the size changes; no cell is rewritten.
    case Act::kRemoveRight: grow(m.X_MAX, -1); break;
    case Act::kAddRight:
      grow(m.X_MAX, 1);
      // The new last column copies the one before it: X_MAX 20 becomes 21, and column 21 is filled
      // from column 20.
      FillColumn(g, m.X_MAX, m.X_MAX - 1, shift);
      break;
    case Act::kAddTop:
      grow(m.Y_MAX, 1);
      RunShift(g, MapShift::kRowsDown);
      FillRow(g, 0, 1, shift);
      break;
    case Act::kRemoveTop:
      RunShift(g, MapShift::kRowsUp);
      grow(m.Y_MAX, -1);
      break;
    case Act::kRemoveBottom: grow(m.Y_MAX, -1); break;
    case Act::kAddBottom:
      grow(m.Y_MAX, 1);
      FillRow(g, m.Y_MAX, m.Y_MAX - 1, shift);
      break;
    default: break;
  }
  // The cell edges of the whole map are worked out again after any change of size.
  world::UpdateCellEdges(g);
  EndStep(g);
  g.map.ChangeMade = true;
}

void Press(Game& g, Act act, int16_t shift) {
  EditorState& e = g.editor;
  switch (act) {
    case Act::kPrevRow:
    case Act::kNextRow: {
      // The row buttons press and release the page key bound now, so they take the keyboard's
      // path.
      const int16_t key = act == Act::kPrevRow ? g.input.MPageUp : g.input.MPageDown;
      input::OnKeyDown(g, key, 0);
      input::OnKeyUp(g, key, 0);
      break;
    }
    case Act::kPrevSlot: StepSlot(g, -1); break;
    case Act::kNextSlot: StepSlot(g, 1); break;
    case Act::kLoadTexture:
      // Shift alone asks whether to remove the surface; any other click opens the browser to load
      // one.
      if (shift == kShiftOnly) {
        ui::Ask(g, game::Question::kRemoveSurface);
      } else {
        OpenBrowser(g, BrowserMode::kSurfaceLoader);
      }
      break;
    case Act::kClipUp: ChangeClip(g, 1); break;
    case Act::kClipDown: ChangeClip(g, -1); break;
    case Act::kItemUp: ChangeItem(g, 1); break;
    case Act::kItemDown: ChangeItem(g, -1); break;
    case Act::kEditText: StartTyping(g); break;
    // The layer stays within -1..1: Front at 1 stays 1.
    case Act::kLayerFront: e.PopularLayer = static_cast<int16_t>(std::min(e.PopularLayer + 1, 1)); break;
    case Act::kLayerBack: e.PopularLayer = static_cast<int16_t>(std::max(e.PopularLayer - 1, -1)); break;
    case Act::kPrevColour: StepColour(g, -1); break;
    case Act::kNextColour: StepColour(g, 1); break;
    // Every map-size action; Shift alone makes the new edge line empty instead of a copy.
    default: Resize(g, act, shift == kShiftOnly); break;
  }
}

// The tile strip: the brush becomes that tile, solid and without item.
void PickTile(Game& g, const Rect& panel, float x) {
  EditorState& e = g.editor;
  const int32_t slot = g.gfx.TexFile;
  // The click's distance in pixels from the panel's left edge.
  const int64_t d = base::Nearest(double{x} - panel.Left);
  if (d < 0) return;
  // The empty slot offers only its first tile; another slot only as wide as its sheet.
  if (slot == world::kEmptySlot) {
    if (d >= world::kCellPixels) return;
  } else if (d + 1 > SheetWidth(g, slot)) {
    return;
  }
  // The tile code: the slot's base plus the page's first tile plus the column, e.g. slot s, page
  // 2, column 4 gives s * kSlotScale + 2 * kTilesPerRow + 4.
  e.PopularTex = static_cast<int32_t>(int64_t{slot} * world::kSlotScale + int64_t{e.TexPage} * world::kTilesPerRow +
                                      d / world::kCellPixels);
  // A real tile comes solid; the empty tile comes with an empty clip.
  e.PopularClip = e.PopularTex < world::kEmptyTile ? world::kClipSolid : world::kClipEmpty;
  e.PopularItem = 0;
  e.PopularInfo.clear();
}

// ---- Drawing.

void DrawIcon(Game& g, const Icon& icon, int32_t x, int32_t y) {
  // Without the second editor sheet no icon is drawn.
  if (!g.gfx.SurfEdit2) return;
  graphics::detail::Sprite(g, g.gfx.SurfEdit2.get(), Rect{icon.x, icon.y, icon.x + icon.w, icon.y + icon.h}, x, y,
                           icon.w, icon.h, false, graphics::detail::ScreenBounds(g));
}

// The message box's look: a black border, a white body and an 18-pixel caption strip.
void DrawFrame(Game& g, const Rect& r) {
  graphics::FillBack(g, Rect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1}, RGB(0, 0, 0));
  graphics::FillBack(g, r, RGB(255, 255, 255));
  graphics::FillBack(g, Rect{r.Left, r.Top, r.Right, r.Top + 18}, RGB(16, 255, 255));
}

void DrawButtons(Game& g, const Panel& p) {
  const Rect panel = g.editor.*p.rect;
  for (const Button& b : p.buttons) {
    const Rect at = Place(b.at, panel);
    // Lit only under the last pointer position and not while control is suspended, e.g. while
    // typing.
    bool lit = b.lit != Lit::kNever && !g.input.SuspendControl &&
               graphics::PointInRect(g.editor.theLastX, g.editor.theLastY, at);
    if (lit && b.lit == Lit::kWhenPossible) lit = Possible(g, b.act);
    Icon icon = b.icon;
    if (lit) icon.y += kLitOffset;
    DrawIcon(g, icon, at.Left, at.Top);
  }
}

void DrawCaptions(Game& g, const Panel& p) {
  const Rect panel = g.editor.*p.rect;
  for (const Caption& c : p.captions) graphics::PrintText(g, c.text(g), panel.Left + c.x, panel.Top + c.y, RGB(0, 0, 0));
}

void DrawTexturePanel(Game& g, const Panel& p) {
  const EditorState& e = g.editor;
  const Rect r = e.TexWindowRect;
  DrawFrame(g, r);
  const int32_t slot = g.gfx.TexFile;
  // A red mark under the brush's tile when the slot and page shown hold it.
  if (world::SlotOf(e.PopularTex) == slot && world::TileOf(e.PopularTex) / world::kTilesPerRow == e.TexPage) {
    const int32_t column = world::TileOf(e.PopularTex) % world::kTilesPerRow;
    graphics::FillBack(g, Rect{r.Left + column * 64, r.Top + 88, r.Left + column * 64 + 64, r.Top + 96},
                       RGB(255, 0, 0));
  }
  if (slot >= 0 && slot < world::kTextureSlots) {
    const std::string& name = g.gfx.TexFileName[static_cast<size_t>(slot)];
    const auto& sheet = g.gfx.TexSurf[static_cast<size_t>(slot)];
    // A slot whose name is shorter than five characters shows neither strip nor caption.
    if (name.size() >= 5) {
      if (sheet) {
        // The strip is at most kMaxSheetWidth pixels wide, whatever the sheet's width.
        const int32_t width = std::min(SheetWidth(g, slot), graphics::kMaxSheetWidth);
        const Rect src{0, e.TexPage * 64, width, e.TexPage * 64 + 64};
        graphics::detail::Sprite(g, sheet.get(), src, r.Left, r.Top + kTileStrip.Top, width, 64, false,
                                 graphics::detail::ScreenBounds(g));
      }
      graphics::PrintText(g,
                          "F1  TEXTURE - FILE " + std::to_string(slot) + ": ..." + name + " , PAGE " +
                              std::to_string(e.TexPage),
                          r.Left + 4, r.Top, RGB(0, 0, 0));
    }
  } else if (slot == world::kEmptySlot) {
    // The empty slot's one tile is labelled CLEAR.
    graphics::PrintText(g, "CLEAR", r.Left + 10, r.Top + 44, RGB(0, 0, 0));
    graphics::PrintText(g, "F1  TEXTURE - FILE 254: [non-textures] , PAGE " + std::to_string(e.TexPage),
                        r.Left + 4, r.Top, RGB(0, 0, 0));
  }
  DrawButtons(g, p);
}

void DrawPanel(Game& g, const Panel& p) {
  DrawFrame(g, g.editor.*p.rect);
  DrawButtons(g, p);
  DrawCaptions(g, p);
}

}  // namespace

// Panels are tried in click order; the first open one under the pointer takes the click, so the
// map never sees it. A button wins, then the tile strip; elsewhere a left button starts dragging
// the panel and a right one does nothing.
bool PanelMouseDown(Game& g, int16_t button, int16_t shift, float x, float y) {
  EditorState& e = g.editor;
  for (const Panel& p : kPanels) {
    const Rect panel = e.*p.rect;
    if (!(e.*p.on) || !graphics::PointInRect(x, y, panel)) continue;
    for (const Button& b : p.buttons) {
      if (graphics::PointInRect(x, y, Place(b.at, panel))) {
        Press(g, b.act, shift);
        return true;
      }
    }
    if (p.number == kDragTexturePanel && graphics::PointInRect(x, y, Place(kTileStrip, panel))) {
      PickTile(g, panel, x);
      return true;
    }
    // Dragon holds the panel's number while OnMouseMove moves it, until the button is released.
    if (button == platform::kLeftButton) e.Dragon = p.number;
    return true;
  }
  return false;
}

void MovePanel(Game& g, int16_t panel, int32_t left, int32_t top) {
  // Any number outside 1..4 moves nothing.
  if (panel < 1 || panel > 4) return;
  const Panel& p = PanelNumber(panel);
  // The rectangle is rebuilt from the table's size, so a move never changes a panel's size.
  g.editor.*p.rect = Rect{left, top, left + p.width, top + p.height};
}

void DrawPanels(Game& g) {
  const EditorState& e = g.editor;
  // Texture, world, block, layer.
  if (e.TexWindowOn) DrawTexturePanel(g, PanelNumber(kDragTexturePanel));
  // Drawn in the reverse of the click order, so the panel that takes a click first is drawn last,
  // over the others.
  if (e.WorldWindowOn) DrawPanel(g, PanelNumber(kDragWorldPanel));
  if (e.BlockWindowOn) DrawPanel(g, PanelNumber(kDragBlockPanel));
  if (e.LayerWindowOn) DrawPanel(g, PanelNumber(kDragLayerPanel));
}

void TypeItemChar(Game& g, int16_t character) {
  EditorState& e = g.editor;
  const int x = e.lastBlockX, y = e.lastBlockY;
  if (!world::InMap(g, x, y)) return;
  std::string& text = g.map.ItemInfo(x, y);
  // The history key: the top bit, the session number from bit 20, and the cell's index below it.
  // Session 3 at cell (5, 2) gives 2^63 | 3 << 20 | (2 * kGridSize + 5).
  const uint64_t key = (uint64_t{1} << 63) | (uint64_t{e.Undo.typingSession} << 20) |
                       static_cast<uint64_t>(y * world::kGridSize + x);
  // 8 is backspace; empty text makes no step.
  if (character == 8) {
    if (text.empty()) return;
    BeginStep(g, key);
    NoteCell(g, x, y);
    text.pop_back();
  } else {
    static constexpr char kRefused[] = {'"', '*', '/', '<', '>', '@', '|'};
    // Only characters 32..255 are kept, less the refused ones, e.g. '/'.
    if (character < 32 || character > 255) return;
    if (std::find(std::begin(kRefused), std::end(kRefused), static_cast<char>(character)) != std::end(kRefused)) return;
    if (text.size() >= kLastTextLength) return;
    BeginStep(g, key);
    NoteCell(g, x, y);
    g.map.ItemInfo(x, y).push_back(static_cast<char>(character));
  }
  EndStep(g);
  g.map.ChangeMade = true;
}

void RunShift(Game& g, MapShift shift) {
  // The shift is noted in the history before it runs.
  NoteShift(g, shift);
  world::ShiftMap(g, shift);
}

}  // namespace editor
