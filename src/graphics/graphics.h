#pragma once
// Surfaces and texture slots, stuff.cfg, world rendering, text primitives,
// particles and decals, the HUD and the centre message.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rect.h"

struct Game;

namespace graphics {

using platform::Rect;

// Surfaces and texture slots.
// Loads (or reloads) the fixed sheets and every named texture slot. Returns
// false with the reason when a fixed sheet cannot be loaded.
bool InitSurfaces(Game& g, std::string* error);
void ReleaseSurfaces(Game& g);
int16_t AddTexture(Game& g, const std::string& name, int16_t slot);
void RemoveTexture(Game& g, int16_t slot);
void ClearTextures(Game& g);
bool LoadPlayerSheet(Game& g, const std::string& file);
void LoadPreview(Game& g, const std::string& path);

// stuff.cfg.
void LoadStuffConfig(Game& g);
// Reads the text of a stuff.cfg (what LoadStuffConfig does once it has the
// file's bytes); reports its errors the same way.
void ReadStuffConfig(Game& g, std::string_view text);

// World drawing, in the frame's order.
// The rectangle of a tile in its sheet (animated tiles show the next tile on
// half of the animation steps, scrolling tiles drift right with the wave).
Rect TileSourceRect(const Game& g, int32_t slot, int32_t tile);
void DrawBackground(Game& g);
void DrawBackAndMiddle(Game& g);
void DrawPlayer(Game& g, int16_t index, bool in_pipe);
void DrawDudes(Game& g);
void DrawDudeLabel(Game& g);
void DrawFront(Game& g);

// Particles and decals.
void MoveFX(Game& g);
void DrawDecals(Game& g);
void DrawFX(Game& g);
void SpawnFX(Game& g, int16_t x, int16_t y, double fine_x, double fine_y, double speed, double fall, int16_t kind);

// HUD and centre message.
void DrawHud(Game& g);
void CountDownCenterText(Game& g);

// Text and window primitives.
void PrintText(Game& g, const std::string& text, int32_t x, int32_t y, int32_t colour);
void PrintBitmapText(Game& g, const std::string& text, int32_t x, int32_t y, bool clip);
// Bitmap-font text as the HUD writes it: from (x, y), upper-cased, blank
// glyphs skipped (still 16 pixels each).
void DrawFontText(Game& g, const std::string& text, int32_t x, int32_t y);
Rect GlyphRect(const Game& g, int16_t code);
// Bounds of -1 for max_right / max_bottom mean the screen width / height.
Rect ClipSource(const Game& g, Rect source, Rect dest, bool mirrored, int32_t min_top, int32_t min_left,
                int32_t max_right, int32_t max_bottom);
Rect ClipRect(const Game& g, Rect r, int32_t min_top, int32_t min_left, int32_t max_right, int32_t max_bottom);
bool PointInRect(float x, float y, const Rect& r);
// Fills a rectangle of the back buffer with a colour (its low 16 bits).
void FillBack(Game& g, Rect r, int32_t colour);
// A button: black frame, lit under the mouse, caption in black.
void DrawButton(Game& g, const Rect& r, const std::string& caption, int32_t caption_dx, int32_t caption_dy);
// RGB(r, g, b) = r + 256 g + 65536 b.
constexpr int32_t RGB(int r, int gr, int b) { return r + 256 * gr + 65536 * b; }

}  // namespace graphics
