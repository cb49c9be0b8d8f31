// Editor mode: the windows' layout (made at start-up) and the editor's
// overlays: item notes, the text being typed, the panels, the file browser,
// and the layer, control and frame-rate indicators.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/numeric.h"
#include "game/game.h"
#include "editor/editor_state.h"
#include "graphics/draw_internal.h"
#include "graphics/graphics.h"
#include "input/control_states.h"
#include "input/input_state.h"
#include "ui/ui_state.h"
#include "world/numbers.h"
#include "world/world.h"

namespace editor {

namespace {

using graphics::RGB;
using platform::Rect;

void Blit(Game& g, const platform::Surface* sheet, const Rect& src, int32_t x, int32_t y) {
  if (!sheet) return;
  graphics::detail::Sprite(g, sheet, src, x, y, src.Width(), src.Height(), false, graphics::detail::ScreenBounds(g));
}

// A cell's screen corner.
int32_t ScreenOfColumn(const Game& g, int x) { return x * world::kCellPixels - g.map.camX + g.W() / 2; }
int32_t ScreenOfRow(const Game& g, int y) { return y * world::kCellPixels - g.map.camY + g.H() / 2; }

std::string NoteText(const Game& g, int x, int y) {
  return std::to_string(g.map.ItemStatus(x, y)) + g.map.ItemInfo(x, y);
}

// The item notes of the cells on the screen; a pipe's also shows the way
// its text sends the player.
void DrawNotes(Game& g) {
  const world::MapState& m = g.map;
  const int left = std::max(0, static_cast<int>(std::floor((m.camX - g.W() / 2.0) / world::kCellPixels)));
  const int top = std::max(0, static_cast<int>(std::floor((m.camY - g.H() / 2.0) / world::kCellPixels)));
  const int right = std::min<int>(m.X_MAX, left + g.W() / world::kCellPixels + 1);
  const int bottom = std::min<int>(m.Y_MAX, top + g.H() / world::kCellPixels + 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (m.ItemStatus(x, y) < 1) continue;
      const int32_t sx = ScreenOfColumn(g, x), sy = ScreenOfRow(g, y);
      graphics::PrintText(g, NoteText(g, x, y), sx, sy, RGB(112, 128, 32));
      const std::string& info = m.ItemInfo(x, y);
      if (m.ItemStatus(x, y) != world::kItemPipe || info.empty()) continue;
      int32_t glyph = 416, gx = sx + 56, gy = sy - 18;
      switch (world::PipeEntryWay(info)) {
        case world::kPipeRight: glyph = 384, gx = sx - 16, gy = sy - 12; break;
        case world::kPipeUp: glyph = 400, gx = sx + 56, gy = sy + 62; break;
        case world::kPipeLeft: glyph = 368, gx = sx + 64, gy = sy - 12; break;
        default: break;
      }
      Blit(g, g.gfx.SurfText.get(), Rect{glyph, 20, glyph + 16, 40}, gx, gy);
    }
  }
}

// The text being typed, outlined so that it reads on any tile.
void DrawTypedText(Game& g) {
  const int x = g.editor.lastBlockX, y = g.editor.lastBlockY;
  if (!world::InMap(g, x, y)) return;
  const std::string text = NoteText(g, x, y);
  const int32_t sx = ScreenOfColumn(g, x), sy = ScreenOfRow(g, y);
  static constexpr int kAround[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (const auto& d : kAround) graphics::PrintText(g, text, sx + d[0], sy + d[1], RGB(255, 255, 255));
  graphics::PrintText(g, text, sx, sy, RGB(0, 0, 0));
}

}  // namespace

void LayoutWindows(Game& g) {
  const int32_t W = g.W(), H = g.H();
  EditorState& e = g.editor;
  e.TexWindowRect = {0, H - 120, 640, H - 20};
  e.BlockWindowRect = {W - 220, 20, W - 20, 120};
  e.LayerWindowRect = {W - 220, 140, W - 20, 200};
  e.WorldWindowRect = {W - 220, 220, W - 20, 334};
  const int32_t fl = base::Nearest32((W - 400) / 2.0), ft = base::Nearest32((H - 300) / 2.0);
  e.FileWindowRect = {fl, ft, fl + 400, ft + 300};
  const int32_t ml = base::Nearest32((W - 180) / 2.0), mt = base::Nearest32((H - 100) / 2.0);
  g.ui.MessageWindowRect = {ml, mt, ml + 180, mt + 100};
}

bool ClipMarkersShown(const Game& g) { return g.session.EditMode && g.editor.BlockWindowOn; }

void OnEvent(Game& g, game::Event event) {
  EditorState& e = g.editor;
  SelectionOnEvent(g, event);
  switch (event) {
    case game::Event::kMapLoaded:
      // A new map: nothing is being painted, its name is in the name box,
      // and the history of the old map cannot be taken back into it.
      e.fName = g.map.MapName;
      e.IsPainting = false;
      ClearHistory(g);
      break;
    case game::Event::kMapSaved:
      MarkSaved(g);
      break;
    case game::Event::kMapSizeChecked:
      // The selected cell stays inside the map.
      if (e.lastBlockX > g.map.X_MAX) e.lastBlockX = 0;
      if (e.lastBlockY > g.map.Y_MAX) e.lastBlockY = 0;
      break;
    default:
      break;
  }
}

void DrawOverlays(Game& g) {
  DrawSelection(g);
  if (!g.editor.HideNotes) DrawNotes(g);
  if (g.input.SuspendControl && g.input.ControlRedirectedTo == input::state::kTyping) DrawTypedText(g);
  DrawPanels(g);
  DrawBrowser(g);
}

void DrawHideIndicators(Game& g) {
  if (!g.session.EditMode) return;
  const EditorState& e = g.editor;
  const platform::Surface* sheet = g.gfx.SurfEdit2.get();
  const int32_t W = g.W(), H = g.H();
  const int32_t layer_y = (std::clamp<int>(e.PopularLayer, -1, 1) + 5) * 32;
  Blit(g, sheet, Rect{0, layer_y, 32, layer_y + 32}, W - 40, H - 40);
  if (g.gfx.HideBack) Blit(g, sheet, Rect{0, 288, 32, 320}, W - 40, H - 40);
  if (g.gfx.HideFront) Blit(g, sheet, Rect{0, 320, 32, 352}, W - 40, H - 40);
  if (g.gfx.HideTop) Blit(g, sheet, Rect{0, 352, 32, 384}, W - 40, H - 40);
  const int32_t control_x = g.input.SuspendControl ? 16 : 0;
  Blit(g, sheet, Rect{control_x, 224, control_x + 16, 240}, W - 24, H - 24);
  const std::string fps = std::to_string(g.clock.mintFPS);
  graphics::PrintBitmapText(g, fps, W - 16 * static_cast<int32_t>(fps.size()) - 50, H - 30, true);
}

}  // namespace editor
