// Text and window drawing primitives: surface text, the bitmap font, the
// clipping that precedes every blit, the mouse hit test and buttons.
#include <algorithm>
#include <limits>

#include "base/numeric.h"
#include "graphics/draw_internal.h"
#include "graphics/graphics.h"
#include "platform/text_encoding.h"
#include "game/game.h"

namespace graphics {

namespace detail {

uint64_t& PixelsDrawn() {
  static uint64_t count = 0;
  return count;
}

int32_t& LastBlitResult() {
  static int32_t result = 0;
  return result;
}

Bounds ScreenBounds(Game& g) {
  const platform::Surface& back = g.display().Back();
  return Bounds{0, 0, std::min<int64_t>(g.W(), back.Width()), std::min<int64_t>(g.H(), back.Height())};
}

Bounds Intersect(const Bounds& a, const Bounds& b) {
  return Bounds{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

namespace {
int32_t Narrow(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

void Sprite(Game& g, const platform::Surface* sheet, const platform::Rect& src, int64_t dest_left, int64_t dest_top,
            int64_t dest_width, int64_t dest_height, bool mirrored, const Bounds& b) {
  if (sheet == nullptr || !sheet->Valid()) {
    LastBlitResult() = platform::kBlitNoSurface;
    return;
  }
  int64_t sl = src.Left, st = src.Top, sr = src.Right, sb = src.Bottom;
  int64_t dl = dest_left, dt = dest_top, dr = dest_left + dest_width, db = dest_top + dest_height;

  // The source never leaves its sheet: what is cut from it is cut from the
  // matching edge of the destination (the far edge when mirrored).
  const int64_t sw = sheet->Width(), sh = sheet->Height();
  if (sl < 0) {
    if (mirrored) dr += sl;
    else dl -= sl;
    sl = 0;
  }
  if (sr > sw) {
    if (mirrored) dl += sr - sw;
    else dr -= sr - sw;
    sr = sw;
  }
  if (st < 0) {
    dt -= st;
    st = 0;
  }
  if (sb > sh) {
    db -= sb - sh;
    sb = sh;
  }

  // Shrink the source by what the destination has outside the bounds.
  if (dt < b.top) st += b.top - dt;
  if (db > b.bottom) sb -= db - b.bottom;
  if (!mirrored) {
    if (dl < b.left) sl += b.left - dl;
    if (dr > b.right) sr -= dr - b.right;
  } else {
    if (dl < b.left) sr -= b.left - dl;
    if (dr > b.right) sl += dr - b.right;
  }
  // And the destination to the bounds.
  dl = std::max(dl, b.left);
  dt = std::max(dt, b.top);
  dr = std::min(dr, b.right);
  db = std::min(db, b.bottom);
  if (sr <= sl || sb <= st || dr <= dl || db <= dt) {
    LastBlitResult() = platform::kBlitNothingToDo;
    return;
  }

  platform::Surface& back = g.display().Back();
  if (!mirrored) {
    // The fast blit copies the source unscaled from the destination's corner;
    // a source larger than the destination still stops at the bounds.
    const int64_t w = std::min(sr - sl, b.right - dl);
    const int64_t h = std::min(sb - st, b.bottom - dt);
    const platform::Rect r{Narrow(sl), Narrow(st), Narrow(sl + w), Narrow(st + h)};
    LastBlitResult() = platform::BltFast(back, Narrow(dl), Narrow(dt), *sheet, r, true);
    PixelsDrawn() += static_cast<uint64_t>(w * h);
  } else {
    const platform::Rect d{Narrow(dl), Narrow(dt), Narrow(dr), Narrow(db)};
    const platform::Rect r{Narrow(sl), Narrow(st), Narrow(sr), Narrow(sb)};
    LastBlitResult() = platform::BltMirrored(back, d, *sheet, r);
    PixelsDrawn() += static_cast<uint64_t>((dr - dl) * (db - dt));
  }
}

}  // namespace detail

using detail::Bounds;

namespace {

// The bounds of ClipSource and ClipRect: -1 for the right or bottom bound
// stands for the width or height of the screen.
Bounds ResolveBounds(const Game& g, int32_t min_top, int32_t min_left, int32_t max_right, int32_t max_bottom) {
  return Bounds{min_left, min_top, max_right == -1 ? g.W() : max_right, max_bottom == -1 ? g.H() : max_bottom};
}

int32_t Narrow(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The cell of the font sheet of one character of upper-cased text.
void DrawGlyphs(Game& g, const std::string& text, int64_t x, int64_t y, bool skip_blank) {
  const Bounds screen = detail::ScreenBounds(g);
  for (char ch : text) {
    const uint8_t code = static_cast<uint8_t>(platform::Cp1252Upper(ch));
    const Rect src = GlyphRect(g, code);
    if (!(skip_blank && src.Left == 0)) {
      detail::Sprite(g, g.gfx.SurfText.get(), src, x, y, 16, 20, false, screen);
    }
    x += 16;
  }
}

}  // namespace

void PrintText(Game& g, const std::string& text, int32_t x, int32_t y, int32_t colour) {
  if (text.empty()) return;
  g.display().DrawText(g.display().Back(), x, y, text, static_cast<uint32_t>(colour) & 0xFFFFFFu);
}

void PrintBitmapText(Game& g, const std::string& text, int32_t x, int32_t y, bool clip) {
  int64_t left = x, top = y;
  if (!clip) {
    // Negative coordinates centre the text on the screen.
    if (x < 0) left = base::Nearest(g.W() / 2.0 - static_cast<double>(text.size()) * 8.0);
    if (y < 0) top = base::Nearest(g.H() / 2.0 - 10.0);
  }
  // Every glyph is clipped to the screen, centred text included: a line too
  // long for the screen shows its middle part.
  DrawGlyphs(g, text, left, top, false);
}

void DrawFontText(Game& g, const std::string& text, int32_t x, int32_t y) { DrawGlyphs(g, text, x, y, true); }

Rect GlyphRect(const Game& g, int16_t code) {
  int32_t left = 0, top = 0;
  if (code >= 'A' && code <= 'Z') {
    left = (code - 64) * 16;
  } else if (code >= '0' && code <= '9') {
    left = (code - 47) * 16;
    top = 20;
  } else {
    for (int k = 0; k < 16; ++k) {
      if (g.gfx.FontExtraChars[k] == code) {
        left = (k + 11) * 16;
        top = 20;
        break;
      }
    }
  }
  return Rect{left, top, left + 16, top + 20};
}

Rect ClipSource(const Game& g, Rect source, Rect dest, bool mirrored, int32_t min_top, int32_t min_left,
                int32_t max_right, int32_t max_bottom) {
  const Bounds b = ResolveBounds(g, min_top, min_left, max_right, max_bottom);
  int64_t sl = source.Left, st = source.Top, sr = source.Right, sb = source.Bottom;
  if (dest.Top < b.top) st += b.top - dest.Top;
  if (dest.Bottom > b.bottom) sb -= dest.Bottom - b.bottom;
  if (!mirrored) {
    if (dest.Left < b.left) sl += b.left - dest.Left;
    if (dest.Right > b.right) sr -= dest.Right - b.right;
  } else {
    if (dest.Left < b.left) sr -= b.left - dest.Left;
    if (dest.Right > b.right) sl += dest.Right - b.right;
  }
  return Rect{Narrow(sl), Narrow(st), Narrow(sr), Narrow(sb)};
}

Rect ClipRect(const Game& g, Rect r, int32_t min_top, int32_t min_left, int32_t max_right, int32_t max_bottom) {
  const Bounds b = ResolveBounds(g, min_top, min_left, max_right, max_bottom);
  return Rect{Narrow(std::max<int64_t>(r.Left, b.left)), Narrow(std::max<int64_t>(r.Top, b.top)),
              Narrow(std::min<int64_t>(r.Right, b.right)), Narrow(std::min<int64_t>(r.Bottom, b.bottom))};
}

bool PointInRect(float x, float y, const Rect& r) {
  const double px = x, py = y;
  return r.Left <= px && px < r.Right && r.Top <= py && py < r.Bottom;
}

void FillBack(Game& g, Rect r, int32_t colour) {
  const Bounds b = detail::ScreenBounds(g);
  const Rect c = ClipRect(g, r, Narrow(b.top), Narrow(b.left), Narrow(b.right), Narrow(b.bottom));
  if (c.Empty()) {
    detail::LastBlitResult() = platform::kBlitNothingToDo;
    return;
  }
  detail::LastBlitResult() = platform::FillRect(g.display().Back(), c, static_cast<uint16_t>(colour & 0xFFFF));
  detail::PixelsDrawn() += static_cast<uint64_t>(int64_t{c.Width()} * c.Height());
}


}  // namespace graphics
