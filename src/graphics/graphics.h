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

// ---- surfaces.cpp: the fixed sheets and the texture slots.
// Loads (or reloads) the fixed sheets and every named texture slot. Returns
// false with the reason when a fixed sheet cannot be loaded.
bool InitSurfaces(Game& g, std::string* error);
void ReleaseSurfaces(Game& g);
// The window choices (FullScreen, SharpPixels, a window for this run) given
// to the display; the full-screen toggle (Alt+Enter, F11).
void ApplyWindowMode(Game& g);
void ToggleFullScreen(Game& g);
int16_t AddTexture(Game& g, const std::string& name, int16_t slot);
void RemoveTexture(Game& g, int16_t slot);
// Empties every slot. The pictures are kept aside until DropSpareSheets,
// for a map loaded in between to take the ones it names again.
void ClearTextures(Game& g);
void DropSpareSheets(Game& g);
bool LoadPlayerSheet(Game& g, const std::string& file);
// The sheet the player is drawn from in a form (a dude kind).
const char* PlayerSheetFor(int16_t kind);
void LoadPreview(Game& g, const std::string& path);

// ---- stuff_config.cpp: stuff.cfg.
void LoadStuffConfig(Game& g);
// Reads the text of a stuff.cfg (what LoadStuffConfig does once it has the
// file's bytes); reports its errors the same way.
void ReadStuffConfig(Game& g, std::string_view text);

// ---- world_draw.cpp: the world, in the frame's drawing order.
// The rectangle of a tile in its sheet (animated tiles show the next tile on
// half of the animation steps, scrolling tiles drift right with the wave).
Rect TileSourceRect(const Game& g, int32_t slot, int32_t tile);
void DrawBackground(Game& g);
void DrawBackAndMiddle(Game& g);
void DrawPlayer(Game& g, int16_t index, bool in_pipe);
void DrawDudes(Game& g);
void DrawDudeLabel(Game& g);
// The front layer; with clip_markers, each solid cell and platform gets
// the editor's marker over its tile.
void DrawFront(Game& g, bool clip_markers = false);

// ---- effects.cpp: particles and decals.
// Particle kinds (each also picks its picture in FXSrcRect).
constexpr int16_t kBloodFX = 0;       // lands as a decal or enlarges one
constexpr int16_t kFirstDebrisFX = 1;  // 1..4: bits of a broken block
constexpr int16_t kLastDebrisFX = 4;
constexpr int16_t kCoinFX = 5;        // the coin out of a prize box, 64 x 64
constexpr int16_t kFirstSparkleFX = 6;  // 6 and 7: the glitter of a coin taken
// The frame's particle work: motion, gravity and removal, then landing.
void MoveFX(Game& g);
// Motion of every live particle with gravity; particles that leave the map
// at its sides or bottom (and a box coin once it falls) are removed.
void UpdateFX(Game& g);
// Particles that came down on a floor or into a wall become decals (or
// enlarge one), bounce, or vanish; at most one decal is made per call.
void LandFX(Game& g);
void DrawDecals(Game& g);
void DrawFX(Game& g);
// One particle of a kind at cell (x, y), its corner at (fine_x, fine_y) plus
// a random 0..32 pixels in both directions, 32 x 32, with a speed in both
// directions (positive: right and down). False when the pool is full.
bool SpawnFX(Game& g, int16_t x, int16_t y, double fine_x, double fine_y, double speed, double fall,
             int16_t kind = kBloodFX);
// The coin rising out of a prize box into cell (x, y); with the pool full
// it takes over the last particle.
void SpawnBoxCoin(Game& g, int16_t x, int16_t y);
// Brings each edge offset of particle i back into its cell by one step.
void NormaliseFX(Game& g, int i);
// Removes particle i; the later ones move down one place.
void RemoveFX(Game& g, int i);
// Decal kinds, each the index of its picture in DecalSrcRect: the splatter
// mark of a burst body; floor marks 1..3 and wall marks 4..9 left by drops
// (10 and 11 are the HUD icons); an enlarged mark is its old kind + 11
// (12..20); a crushed shell is the shell's dude kind + 12 (21, 22).
constexpr int16_t kBurstDecal = 0;
constexpr int16_t kFirstFloorMark = 1;
constexpr int16_t kFloorMarks = 3;
constexpr int16_t kFirstWallMark = 4;
constexpr int16_t kWallMarks = 6;
constexpr int16_t kEnlarged = 11;
// Enlarged floor marks (12..14) and the first three enlarged wall marks
// (15..17) still gather drops: now and then a drop waits by one.
constexpr int16_t kLastGathering = 17;
// A mark a drop left and no drop has enlarged yet (1..9).
inline bool SmallMark(int16_t kind) { return kind >= kFirstFloorMark && kind < kFirstWallMark + kWallMarks; }
// An enlarged mark that still gathers drops (12..17).
inline bool EnlargedMark(int16_t kind) { return kind >= kFirstFloorMark + kEnlarged && kind <= kLastGathering; }
// Decals are removed by setting their kind to this; the ring reuses the slot
// when it comes round to it.
constexpr int16_t kRemovedDecal = -1;
// Writes a decal of a kind, with its cell box and the pixel offsets inside
// those cells, at the ring's write position and moves that on; once the
// ring is full the oldest mark is overwritten.
void AddDecal(Game& g, int16_t kind, const Rect& cells, const Rect& fine);
// A drop landing on particle i's spot enlarges a small mark near it. Sets
// held when the drop should wait a frame (it came down by a mark already
// enlarged). True when a mark was enlarged.
bool MergeDecal(Game& g, int i, bool& held);

// ---- hud.cpp: the HUD and the centre message.
void DrawHud(Game& g);
void CountDownCenterText(Game& g);
// Bitmap-font text as the HUD writes it: from (x, y), upper-cased, blank
// glyphs skipped (still 16 pixels each).
void DrawFontText(Game& g, const std::string& text, int32_t x, int32_t y);

// ---- journey_draw.cpp: the journey's pictures.
// Flags over the world map's doors of the levels finished in this journey
// (drawn before the dudes: the player stands in front).
void DrawFinishedMarks(Game& g);
// On the world map, standing on a level's door: its number and name at the
// top of the screen, with its flag when it is finished.
void DrawLevelLabel(Game& g);
// The level-clear picture of session.Cleared (its name, the coins, time and
// lives lost there) over the whole screen, up for shown_ms so far.
void DrawLevelClear(Game& g, int64_t shown_ms);
// A line centred across the screen with its top at y: in the bitmap font
// when it has every character, else in the console's font.
void DrawCentredLine(Game& g, const std::string& text, int32_t y);

// ---- primitives.cpp: text and window primitives.
void PrintText(Game& g, const std::string& text, int32_t x, int32_t y, int32_t colour);
void PrintBitmapText(Game& g, const std::string& text, int32_t x, int32_t y, bool clip);
Rect GlyphRect(const Game& g, int16_t code);
// Bounds of -1 for max_right / max_bottom mean the screen width / height.
Rect ClipSource(const Game& g, Rect source, Rect dest, bool mirrored, int32_t min_top, int32_t min_left,
                int32_t max_right, int32_t max_bottom);
Rect ClipRect(const Game& g, Rect r, int32_t min_top, int32_t min_left, int32_t max_right, int32_t max_bottom);
bool PointInRect(float x, float y, const Rect& r);
// Fills a rectangle of the back buffer with a colour (its low 16 bits).
void FillBack(Game& g, Rect r, int32_t colour);
// RGB(r, g, b) = r + 256 g + 65536 b.
constexpr int32_t RGB(int r, int gr, int b) { return r + 256 * gr + 65536 * b; }

}  // namespace graphics
