#pragma once
// Pieces shared by the drawing files of the graphics folder (and their tests
// and benchmark): the one clipped sprite blit every picture goes through.
#include <cstdint>

#include "platform/rect.h"
#include "platform/surface.h"

struct Game;

namespace graphics::detail {

// A clipping area on the back buffer: left and top inclusive, right and
// bottom exclusive. 64-bit so that rectangles from stuff.cfg with extreme
// values cannot overflow the arithmetic.
struct Bounds {
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;
};

// The whole screen, never larger than the back buffer itself.
Bounds ScreenBounds(Game& g);
// The smaller of two areas.
Bounds Intersect(const Bounds& a, const Bounds& b);

// Draws the source rectangle of a sheet with its top-left corner at
// (dest_left, dest_top) into a destination of dest_width x dest_height:
// 1. the source is cut to the sheet (the destination loses the same edge,
//    the opposite one when mirrored), so nothing is read outside a sheet;
// 2. the source is shrunk by what the destination has outside the bounds
//    and the destination cut to them;
// 3. not mirrored: the clipped source is copied unscaled to the clipped
//    destination's corner (kept inside the bounds); mirrored: the clipped
//    source is drawn flipped into the clipped destination.
// Black is transparent. The blit's result code goes to LastBlitResult().
void Sprite(Game& g, const platform::Surface* sheet, const platform::Rect& src, int64_t dest_left,
            int64_t dest_top, int64_t dest_width, int64_t dest_height, bool mirrored, const Bounds& bounds);

// Pixels written by Sprite and the fills since the counter was last reset
// (the benchmark's yardstick is a copy of the same number of pixels).
uint64_t& PixelsDrawn();
// The result code of the last blit or fill (platform::kBlit...): nothing in
// the game acts on it; the tests read it to see that the game cut every
// rectangle itself before the surface had to.
int32_t& LastBlitResult();

// One tile code of a layer drawn into the 64 x 64 cell whose top-left
// corner is at (x, y): the tile, the missing-texture marker, or nothing.
void DrawTile(Game& g, int32_t code, int64_t x, int64_t y);

}  // namespace graphics::detail
