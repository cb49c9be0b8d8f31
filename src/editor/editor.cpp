// Editor mode. Mouse editing and the panels arrive with the editor; the
// window layout is already made at start-up.
#include "editor/editor.h"

#include "shell/game.h"
#include "shell/numeric.h"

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
  const int32_t fl = shell::Nearest32((W - 400) / 2.0), ft = shell::Nearest32((H - 300) / 2.0);
  e.FileWindowRect = {fl, ft, fl + 400, ft + 300};
  const int32_t ml = shell::Nearest32((W - 180) / 2.0), mt = shell::Nearest32((H - 100) / 2.0);
  e.MessageWindowRect = {ml, mt, ml + 180, mt + 100};
}

void DrawOverlays(Game&) {}
void DrawHideIndicators(Game&) {}

}  // namespace editor
