// Placeholder until the graphics land.
#include "editor/editor.h"
#include "graphics/graphics.h"
#include "shell/game.h"

namespace graphics {

bool InitSurfaces(Game&, std::string*) { return true; }
void ReleaseSurfaces(Game&) {}
int16_t AddTexture(Game&, const std::string&, int16_t) { return -1; }
void RemoveTexture(Game&, int16_t) {}
void ClearTextures(Game&) {}
bool LoadPlayerSheet(Game&, const std::string&) { return false; }
void LoadPreview(Game&, const std::string&) {}
void LoadStuffConfig(Game&) {}
// Covers the whole screen, from (0, 0) to (W, H), with the map's BGColor cut to its low 16 bits as
// one 5-6-5 pixel value.
void DrawBackground(Game& g) {
  platform::FillRect(g.display().Back(), {0, 0, g.W(), g.H()}, static_cast<uint16_t>(g.map.BGColor));
}
void DrawBackAndMiddle(Game&) {}
void DrawPlayer(Game&, int16_t, bool) {}
void DrawDudes(Game&) {}
void DrawDudeLabel(Game&) {}
void DrawFront(Game&) {}
void MoveFX(Game&) {}
void DrawDecals(Game&) {}
void DrawFX(Game&) {}
void SpawnFX(Game&, int16_t, int16_t, double, double, double, double, int16_t) {}
void DrawHud(Game&) {}
void CountDownCenterText(Game&) {}
void PrintText(Game&, const std::string&, int32_t, int32_t, int32_t) {}
void PrintBitmapText(Game&, const std::string&, int32_t, int32_t, bool) {}
Rect GlyphRect(const Game&, int16_t) { return {}; }
// Both clips return the rectangle they were given, ignoring the bounds and the mirroring, so
// callers never see a cut.
Rect ClipSource(const Game&, Rect source, Rect, bool, int32_t, int32_t, int32_t, int32_t) { return source; }
Rect ClipRect(const Game&, Rect r, int32_t, int32_t, int32_t, int32_t) { return r; }
// A half-open test: the left and top edges count as inside, the right and bottom do not; for {0,
// 0, 64, 64}, x = 63.5 is in and x = 64 is out.
bool PointInRect(float x, float y, const Rect& r) { return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom; }
// Only the colour's low 16 bits reach the surface, so RGB(255, 255, 255) = 16777215 is written as
// 65535.
void FillBack(Game& g, Rect r, int32_t colour) {
  platform::FillRect(g.display().Back(), r, static_cast<uint16_t>(colour));
}
void DrawButton(Game&, const Rect&, const std::string&, int32_t, int32_t) {}

}  // namespace graphics

namespace editor {
void DrawMessageBox(Game&) {}
}  // namespace editor
