// Editor mode: the mouse handlers, the panels' window layout (made at
// start-up) and the editor's overlays. The mouse handlers and the drawing
// functions have empty bodies here.
#include "editor/editor.h"

#include "base/numeric.h"
#include "game/game.h"

namespace editor {

void OnMouseDown(Game&, int16_t, int16_t, float, float) {}
void OnMouseMove(Game&, int16_t, int16_t, float, float) {}
void OnMouseUp(Game&, int16_t, int16_t, float, float) {}
void OnDblClick(Game&) {}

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
  e.MessageWindowRect = {ml, mt, ml + 180, mt + 100};
}

void DrawOverlays(Game&) {}
void DrawHideIndicators(Game&) {}

}  // namespace editor
