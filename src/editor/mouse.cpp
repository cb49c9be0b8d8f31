// Mouse editing: where a click goes in edit mode (typing, message box,
// browser, layer squares, panels, map), painting the brush into a layer,
// picking the brush from a cell, and dragging panels and dudes. Ctrl+Shift
// drags a selection (selection.cpp) and fills (fill.cpp); a paste waiting
// for its click takes the next click on the map.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "base/numeric.h"
#include "editor/editor.h"
#include "editor/key_list.h"
#include "editor/overview.h"
#include "editor/paint.h"
#include "editor/selection.h"
#include "game/game.h"
#include "ui/ui.h"
#include "input/input_state.h"
#include "editor/editor_state.h"
#include "graphics/graphics.h"
#include "input/control_states.h"
#include "input/input.h"
#include "world/numbers.h"
#include "world/world.h"
#include "platform/keymap.h"

namespace editor {
namespace {

using namespace platform::vk;

constexpr int16_t kShiftOnly = 1;
constexpr int16_t kCtrlOnly = 2;
constexpr int16_t kCtrlShift = platform::kCtrlBit | platform::kShiftBit;
// A Ctrl+left click grabs a dude whose corner is this close on both axes.
constexpr int32_t kGrabReach = 48;


// The message box's buttons as keys: in the Ok/Cancel boxes the middle
// button is Enter and the right one Esc; in the Yes/No/Cancel boxes left
// is Enter, middle N and right Esc. Timed notices take no clicks.
void MessageBoxClick(Game& g, float x, float y) {
  int16_t keys[3] = {0, 0, 0};
  const ui::QuestionInfo* q = ui::QuestionWaitingIn(g.input.ControlRedirectedTo);
  if (q && q->kind == ui::BoxKind::kOkCancel) {
    keys[1] = kEnter;
    keys[2] = kEsc;
  } else if (q && q->kind == ui::BoxKind::kYesNoCancel) {
    keys[0] = kEnter;
    keys[1] = kKeyN;
    keys[2] = kEsc;
  }
  for (int i = 0; i < 3; ++i) {
    if (keys[i] != 0 && graphics::PointInRect(x, y, ui::MessageButton(g, i))) {
      input::OnKeyDown(g, keys[i], 0);
      return;
    }
  }
}

// The three layer squares in the bottom-right corner, front first.
bool LayerSquareClick(Game& g, float x, float y) {
  const int32_t W = g.W(), H = g.H();
  if (x < W - 40 || y < H - 40) return false;
  EditorState& e = g.editor;
  struct Square {
    int32_t inset;
    int16_t layer;
    bool graphics::GfxState::*hide;
  };
  static constexpr Square kSquares[] = {{28, 1, &graphics::GfxState::HideTop},
                                        {34, 0, &graphics::GfxState::HideFront},
                                        {40, -1, &graphics::GfxState::HideBack}};
  for (const Square& s : kSquares) {
    const platform::Rect r{W - s.inset, H - s.inset, W - s.inset + 20, H - s.inset + 20};
    if (graphics::PointInRect(x, y, r)) {
      e.PopularLayer = s.layer;
      g.gfx.*s.hide = false;
      return true;
    }
  }
  return false;
}

// A tile rule's random variant: one of the `count` tiles from the brush's
// tile on, kept inside the brush's slot (tiles 0..249) so that the map file
// can always hold it.
int32_t RandomVariant(Game& g, int32_t tile_code, int32_t count) {
  const int32_t tile = world::TileOf(tile_code);
  const int32_t room = world::kTilesPerSheet - tile;
  const int32_t n = std::clamp(count, 0, std::max(room, 0));
  const int32_t pick = static_cast<int32_t>(std::floor(n * g.Rnd()));
  return tile_code + std::clamp(pick, 0, std::max(n - 1, 0));
}

// The editor's tile rules of stuff.cfg for the tile just painted into the
// middle layer of (x, y).
void ApplyTileRules(Game& g, int x, int y) {
  const EditorState& e = g.editor;
  world::MapState& m = g.map;
  const graphics::GfxState& s = g.gfx;
  const int n = std::clamp<int>(s.nextETP, 0, static_cast<int>(s.SpecialTiles.size()));
  for (int i = 0; i < n; ++i) {
    const graphics::SpecialTile& rule = s.SpecialTiles[i];
    if (rule.Tile != e.PopularTex) continue;
    const int32_t v = rule.Value;
    const int32_t c = v / 100;
    if (c == 1) {
      // Only the statuses a cell can hold (and a map file can store).
      if (v % 100 <= world::kLastStatus) m.ItemStatus(x, y) = static_cast<int16_t>(v % 100);
    } else if (c > 9) {
      const int32_t r = RandomVariant(g, e.PopularTex, v % 1000);
      m.TexMiddleOrig(x, y) = r;
      m.TexMiddle(x, y) = r;
    }
  }
}

// Paints the brush into one cell of the current layer. A click leaves a
// hidden layer alone; a drag paints it too. Shift alone keeps the middle
// layer's clip and item.
void PaintCell(Game& g, int x, int y, int16_t shift, bool consult_hide) {
  NoteCell(g, x, y);
  if (consult_hide && BrushLayerHidden(g)) return;
  PutBrush(g, x, y, shift);
  if (g.editor.PopularLayer == 0) {
    world::UpdateCellEdges(g);
    if (BrushKnocksOff(g)) actors::BumpCell(g, x, y, true);
  }
}

// The brush from a cell: the layer follows what the cell shows when that is
// plain, then the tile (and on the middle layer the clip, item and text).
void PickBrush(Game& g, int x, int y) {
  EditorState& e = g.editor;
  const world::MapState& m = g.map;
  const bool back = m.TexBack(x, y) < world::kEmptyTile && !g.gfx.HideBack;
  const bool middle = m.TexMiddle(x, y) < world::kEmptyTile && !g.gfx.HideFront;
  const bool front = m.TexFront(x, y) < world::kEmptyTile && !g.gfx.HideTop;
  if (m.ItemStatus(x, y) == 0 && m.Clip(x, y) == 0) {
    if (back && !middle && !front) e.PopularLayer = -1;
    if (front && !middle && !back) e.PopularLayer = 1;
  }
  if ((m.TexMiddle(x, y) < world::kEmptyTile || m.ItemStatus(x, y) > 0) && !back && !front && !g.gfx.HideFront) {
    e.PopularLayer = 0;
  }
  if (e.PopularLayer == -1) {
    e.PopularTex = m.TexBack(x, y);
  } else if (e.PopularLayer == 0) {
    e.PopularClip = m.Clip(x, y);
    e.PopularItem = m.ItemStatus(x, y);
    e.PopularInfo = m.ItemInfo(x, y);
    e.PopularTex = m.TexMiddle(x, y);
  } else {
    e.PopularTex = m.TexFront(x, y);
  }
  g.gfx.TexFile = static_cast<int16_t>(std::clamp<int32_t>(e.PopularTex / world::kSlotScale, 0, world::kEmptySlot));
  g.editor.TexPage = static_cast<int16_t>(std::clamp<int32_t>((e.PopularTex % world::kSlotScale) / 10, 0, 24));
}

// Ctrl+right click: the player to the cell (a row higher unless small), a
// dead player revived where it is put.
void MovePlayer(Game& g, int x, int y) {
  actors::DudeInfo& p = g.dudes.Dude[0];
  p.X = static_cast<int16_t>(x);
  p.Y = static_cast<int16_t>(y);
  p.FineX = 0;
  p.FineY = 0;
  p.StoreOld();
  if (p.Kind == actors::kDeadPlayer) world::LocatePlayer(g, actors::kSmallPlayer, "alreadythere");
  if (g.dudes.Dude[0].Kind != actors::kSmallPlayer) g.dudes.Dude[0].Y -= 1;
}

void GrabDude(Game& g, const CellPoint& c) {
  const int64_t px = int64_t{c.column} * world::kCellPixels + c.offX;
  const int64_t py = int64_t{c.row} * world::kCellPixels + c.offY;
  const int last = std::min<int>(g.dudes.nBaddies, actors::kMaxDudes - 1);
  for (int i = 0; i <= last; ++i) {
    const actors::DudeInfo& d = g.dudes.Dude[i];
    if (std::abs(world::WorldPixel(d.X, d.FineX) - static_cast<double>(px)) <= kGrabReach &&
        std::abs(world::WorldPixel(d.Y, d.FineY) - static_cast<double>(py)) <= kGrabReach) {
      g.dudes.MouseDude = i;
      return;
    }
  }
}

void MapMouseDown(Game& g, int16_t button, int16_t shift, float x, float y) {
  EditorState& e = g.editor;
  const CellPoint c = CellAt(g, x, y);
  if (!world::InMap(g, c.column, c.row)) return;
  if (e.Selection.pasting) {
    // The paste waiting for its click: the left button places it, the
    // right one drops it.
    if (button == platform::kLeftButton) {
      PlacePaste(g, c.column, c.row);
    } else if (button == platform::kRightButton) {
      e.Selection.pasting = false;
    }
    return;
  }
  if (shift == kCtrlShift && button == platform::kLeftButton) {
    BeginSelect(g, c.column, c.row);
  } else if (shift == kCtrlShift && button == platform::kRightButton) {
    FillRegion(g, c.column, c.row, shift);
  } else if (shift == kCtrlOnly && button == platform::kRightButton) {
    MovePlayer(g, c.column, c.row);
  } else if (shift == kCtrlOnly && button == platform::kLeftButton) {
    GrabDude(g, c);
  } else {
    e.lastBlockX = static_cast<int16_t>(c.column);
    e.lastBlockY = static_cast<int16_t>(c.row);
    if (button == platform::kLeftButton) {
      // One press and its drag are one step of the history.
      BeginStep(g);
      PaintCell(g, c.column, c.row, shift, true);
      g.map.ChangeMade = true;
      e.IsPainting = true;
    } else {
      PickBrush(g, c.column, c.row);
    }
  }
}

// The drag's next cell: each new cell under the pointer is painted once.
void DragPaint(Game& g, int16_t shift, float x, float y) {
  EditorState& e = g.editor;
  const CellPoint c = CellAt(g, x, y);
  if (!world::InMap(g, c.column, c.row)) return;
  if (c.column == e.lastBlockX && c.row == e.lastBlockY) return;
  e.lastBlockX = static_cast<int16_t>(c.column);
  e.lastBlockY = static_cast<int16_t>(c.row);
  PaintCell(g, c.column, c.row, shift, false);
  g.map.ChangeMade = true;
}

// The rectangle of the panel a drag moves.
const platform::Rect* PanelRect(const EditorState& e, int16_t drag) {
  switch (drag) {
    case kDragTexturePanel: return &e.TexWindowRect;
    case kDragBlockPanel: return &e.BlockWindowRect;
    case kDragLayerPanel: return &e.LayerWindowRect;
    case kDragWorldPanel: return &e.WorldWindowRect;
    default: return nullptr;
  }
}

}  // namespace

bool BrushLayerHidden(const Game& g) {
  switch (g.editor.PopularLayer) {
    case -1: return g.gfx.HideBack;
    case 0: return g.gfx.HideFront;
    case 1: return g.gfx.HideTop;
    default: return false;
  }
}

void PutBrush(Game& g, int x, int y, int16_t shift) {
  EditorState& e = g.editor;
  world::MapState& m = g.map;
  if (e.PopularLayer == -1) {
    m.TexBack(x, y) = e.PopularTex;
  } else if (e.PopularLayer == 0) {
    m.TexMiddle(x, y) = e.PopularTex;
    m.TexMiddleOrig(x, y) = e.PopularTex;
    if (shift != kShiftOnly) {
      m.Clip(x, y) = e.PopularClip;
      m.ClipOrig(x, y) = e.PopularClip;
      m.ItemStatus(x, y) = e.PopularItem;
      if (e.PopularItem != 0) m.ItemInfo(x, y) = e.PopularInfo;
      ApplyTileRules(g, x, y);
    }
  } else if (e.PopularLayer == 1) {
    m.TexFront(x, y) = e.PopularTex;
  }
}

bool BrushKnocksOff(const Game& g) {
  return g.editor.PopularTex >= world::kEmptyTile || g.editor.PopularClip < world::kClipSolid;
}

CellPoint CellAt(const Game& g, float x, float y) {
  const double wx = g.map.camX + double{x} - g.W() / 2.0;
  const double wy = g.map.camY + double{y} - g.H() / 2.0;
  CellPoint c;
  c.column = static_cast<int32_t>(std::clamp<int64_t>(base::Nearest(wx / world::kCellPixels - 0.5), -1, 100000));
  c.row = static_cast<int32_t>(std::clamp<int64_t>(base::Nearest(wy / world::kCellPixels - 0.5), -1, 100000));
  c.offX = base::Nearest32(wx - static_cast<double>(c.column) * world::kCellPixels);
  c.offY = base::Nearest32(wy - static_cast<double>(c.row) * world::kCellPixels);
  return c;
}

void OnMouseDown(Game& g, int16_t button, int16_t shift, float x, float y) {
  if (!g.session.EditMode) return;
  EditorState& e = g.editor;
  e.LastMClickX = x;
  e.LastMClickY = y;
  if (OverviewMouseDown(g, button, x, y) || KeyListMouseDown(g)) return;
  if (input::InState(g, input::state::kTyping)) {
    input::OnKeyDown(g, kEnter, 0);
    return;
  }
  if (g.input.MenuOn) return;
  if (g.ui.MessageWindowOn) {
    MessageBoxClick(g, x, y);
    return;
  }
  if (e.SaveWindowOn || e.LoadWindowOn || e.SurfaceLoaderOn) {
    BrowserMouseDown(g, button, shift, x, y);
    return;
  }
  if (LayerSquareClick(g, x, y)) return;
  if (PanelMouseDown(g, button, shift, x, y)) return;
  MapMouseDown(g, button, shift, x, y);
}

void OnMouseMove(Game& g, int16_t, int16_t shift, float x, float y) {
  if (!g.session.EditMode) return;
  EditorState& e = g.editor;
  bool thumb = false;
  if (const platform::Rect* r = PanelRect(e, e.Dragon)) {
    MovePanel(g, e.Dragon, base::Nearest32(x + r->Left - e.theLastX), base::Nearest32(y + r->Top - e.theLastY));
  } else if (e.Dragon == kDragFolderThumb || e.Dragon == kDragFileThumb) {
    BrowserDrag(g, x, y);
    thumb = true;
  } else {
    e.Dragon = kDragNothing;
  }
  if (g.dudes.MouseDude >= 0 && g.dudes.MouseDude < actors::kMaxDudes) {
    actors::DudeInfo& d = g.dudes.Dude[g.dudes.MouseDude];
    d.FineX += x - e.theLastX;
    d.FineY += y - e.theLastY;
    // A fast drag can carry a dude several cells in one move.
    for (int i = 0; i < 64 && (d.FineX < 0 || d.FineY < 0 || d.FineX >= world::kCellPixels ||
                               d.FineY >= world::kCellPixels);
         ++i) {
      d.Refit();
    }
  }
  if (!thumb) {
    e.theLastX = x;
    e.theLastY = y;
  }
  if (e.IsPainting) DragPaint(g, shift, x, y);
  if (e.Selection.dragging) DragSelect(g, x, y);
}

void OnMouseUp(Game& g, int16_t, int16_t, float, float) {
  EditorState& e = g.editor;
  g.dudes.MouseDude = -1;
  e.Dragon = kDragNothing;
  e.IsPainting = false;
  EndSelectDrag(g);
  EndStep(g);
}

void OnDblClick(Game& g) {
  EditorState& e = g.editor;
  e.SpiffyDBL = true;
  OnMouseDown(g, platform::kLeftButton, 0, e.LastMClickX, e.LastMClickY);
  e.SpiffyDBL = false;
}

}  // namespace editor
