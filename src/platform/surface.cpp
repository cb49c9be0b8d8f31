#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#include "platform/keyed_copy.h"

namespace platform {

Surface::Surface(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

uint16_t Surface::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x];
}

void Surface::SetPixel(int32_t x, int32_t y, uint16_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = colour;
}

void Surface::Clear(uint16_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

namespace {

// floor(a * b / c) for a, b >= 0 and c > 0, exact for any 32-bit-derived
// operands (rectangle sizes can reach 2^32 when callers pass extreme values).
inline int64_t MulDivFloor(int64_t a, int64_t b, int64_t c) {
  if (a < (int64_t{1} << 31) && b < (int64_t{1} << 31)) return a * b / c;
  return static_cast<int64_t>(static_cast<__int128>(a) * b / c);
}
inline int64_t MulDivCeil(int64_t a, int64_t b, int64_t c) {
  if (a < (int64_t{1} << 31) && b < (int64_t{1} << 31)) return (a * b + c - 1) / c;
  return static_cast<int64_t>((static_cast<__int128>(a) * b + c - 1) / c);
}

// One axis of a blit. The destination covers [dst, dst + dst_len) and shows
// the source span [src, src + src_len), scaled by nearest pixel and optionally
// reversed. Destination offset o shows source offset k = floor(o * src_len /
// dst_len) (or src_len - 1 - k when reversed). Clipping keeps this mapping:
// only the offsets whose source pixel lies inside the source surface and whose
// destination pixel lies inside the destination surface are drawn.
struct Axis {
  int64_t dst, dst_len, src, src_len;
  bool reversed = false;
  // Results: visible destination offsets [first, last).
  int64_t first = 0, last = 0;
  bool cut = false;

  bool Clip(int64_t src_size, int64_t dst_size) {
    const int64_t src_end = src + src_len;
    const int64_t lo = std::max<int64_t>(src, 0);
    const int64_t hi = std::min<int64_t>(src_end, src_size);
    cut = lo != src || hi != src_end || dst < 0 || dst + dst_len > dst_size;
    if (lo >= hi) return false;
    // Source offsets [a, b) are readable.
    const int64_t a = reversed ? src_end - hi : lo - src;
    const int64_t b = reversed ? src_end - lo : hi - src;
    const bool scaled = src_len != dst_len;
    first = scaled ? MulDivCeil(a, dst_len, src_len) : a;
    last = scaled ? MulDivCeil(b, dst_len, src_len) : b;
    first = std::max(first, -dst);
    last = std::min(last, dst_size - dst);
    return first < last;
  }
  // Source coordinate shown at destination offset o (first <= o < last).
  int32_t SourceAt(int64_t o) const {
    const int64_t k = src_len == dst_len ? o : MulDivFloor(o, src_len, dst_len);
    return static_cast<int32_t>(reversed ? src + src_len - 1 - k : src + k);
  }
};

inline void CopyRowReversed(uint16_t* __restrict d, const uint16_t* __restrict s_last, int32_t n) {
  for (int32_t i = 0; i < n; ++i) d[i] = s_last[-i];
}

// Keyed or plain copy through a column table.
inline void CopyRowMapped(uint16_t* __restrict d, const uint16_t* __restrict s, const int32_t* cols, int32_t n,
                          bool keyed) {
  if (keyed) {
    for (int32_t i = 0; i < n; ++i) {
      const uint16_t v = s[cols[i]];
      if (v != 0) d[i] = v;
    }
  } else {
    for (int32_t i = 0; i < n; ++i) d[i] = s[cols[i]];
  }
}

int32_t Blit(Surface& dst, int64_t dl, int64_t dt, int64_t dw, int64_t dh, const Surface& src, const Rect& sr,
             bool keyed, bool mirrored) {
  if (!dst.Valid() || !src.Valid()) return kBlitNoSurface;
  const int64_t sw = int64_t{sr.Right} - sr.Left;
  const int64_t sh = int64_t{sr.Bottom} - sr.Top;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return kBlitNothingToDo;
  if (&dst == &src) {
    // Overlapping rows of one surface: read from a copy.
    const Surface copy = src;
    return Blit(dst, dl, dt, dw, dh, copy, sr, keyed, mirrored);
  }
  keyed = keyed && src.ColorKey();

  Axis ax{dl, dw, sr.Left, sw, mirrored};
  Axis ay{dt, dh, sr.Top, sh, false};
  const bool visible = ax.Clip(src.Width(), dst.Width()) && ay.Clip(src.Height(), dst.Height());
  const bool cut = ax.cut || ay.cut;
  if (!visible) return kBlitNothingToDo;

  const int32_t x0 = static_cast<int32_t>(dl + ax.first);
  const int32_t y0 = static_cast<int32_t>(dt + ay.first);
  const int32_t w = static_cast<int32_t>(ax.last - ax.first);
  const int32_t h = static_cast<int32_t>(ay.last - ay.first);
  const bool same_width = sw == dw;
  const bool same_height = sh == dh;

  if (same_width) {
    // Unscaled columns: a straight run of source pixels per row.
    const int32_t sx = ax.SourceAt(ax.first);  // leftmost (or, mirrored, rightmost) source column
    const ptrdiff_t dst_stride = dst.Width();
    if (keyed && same_height) {
      // One call for the whole rectangle.
      uint16_t* d = dst.Row(y0) + x0;
      const uint16_t* s = src.Row(static_cast<int32_t>(sr.Top + ay.first)) + sx;
      if (mirrored) CopyRowsKeyedReversed(d, dst_stride, s, src.Width(), w, h);
      else CopyRowsKeyed(d, dst_stride, s, src.Width(), w, h);
      return cut ? kBlitInvalidRect : kBlitOk;
    }
    for (int32_t j = 0; j < h; ++j) {
      const int32_t sy = same_height ? static_cast<int32_t>(sr.Top + ay.first + j) : ay.SourceAt(ay.first + j);
      uint16_t* d = dst.Row(y0 + j) + x0;
      const uint16_t* s = src.Row(sy) + sx;
      if (mirrored) {
        if (keyed) CopyRowsKeyedReversed(d, dst_stride, s, 0, w, 1);
        else CopyRowReversed(d, s, w);
      } else if (keyed) {
        CopyRowsKeyed(d, dst_stride, s, 0, w, 1);
      } else {
        std::memcpy(d, s, static_cast<size_t>(w) * sizeof(uint16_t));
      }
    }
    return cut ? kBlitInvalidRect : kBlitOk;
  }

  // Scaled columns: one table of source columns for the whole blit.
  thread_local std::vector<int32_t> cols;
  cols.resize(static_cast<size_t>(w));
  for (int32_t i = 0; i < w; ++i) cols[i] = ax.SourceAt(ax.first + i);
  for (int32_t j = 0; j < h; ++j) {
    const int32_t sy = ay.SourceAt(ay.first + j);
    CopyRowMapped(dst.Row(y0 + j) + x0, src.Row(sy), cols.data(), w, keyed);
  }
  return cut ? kBlitInvalidRect : kBlitOk;
}

}  // namespace

int32_t BltFast(Surface& dst, int32_t x, int32_t y, const Surface& src, Rect src_rect, bool keyed) {
  const int64_t w = int64_t{src_rect.Right} - src_rect.Left;
  const int64_t h = int64_t{src_rect.Bottom} - src_rect.Top;
  return Blit(dst, x, y, w, h, src, src_rect, keyed, false);
}

int32_t BltMirrored(Surface& dst, Rect dst_rect, const Surface& src, Rect src_rect) {
  return Blit(dst, dst_rect.Left, dst_rect.Top, int64_t{dst_rect.Right} - dst_rect.Left,
              int64_t{dst_rect.Bottom} - dst_rect.Top, src, src_rect, true, true);
}

int32_t BltStretched(Surface& dst, Rect dst_rect, const Surface& src, Rect src_rect, bool keyed) {
  return Blit(dst, dst_rect.Left, dst_rect.Top, int64_t{dst_rect.Right} - dst_rect.Left,
              int64_t{dst_rect.Bottom} - dst_rect.Top, src, src_rect, keyed, false);
}

int32_t FillRect(Surface& dst, Rect r, uint16_t colour) {
  if (!dst.Valid()) return kBlitNoSurface;
  if (r.Empty()) return kBlitNothingToDo;
  const int32_t l = std::max(r.Left, 0);
  const int32_t t = std::max(r.Top, 0);
  const int32_t rr = std::min(r.Right, dst.Width());
  const int32_t b = std::min(r.Bottom, dst.Height());
  if (l >= rr || t >= b) return kBlitNothingToDo;
  // The top row filled, the rows below copied from it: a copy is as fast as a
  // fill, and the element loop runs once per rectangle instead of once per
  // row (in the instrumented fuzzing build it costs more than the rest of a
  // frame's drawing).
  const uint16_t* top = dst.Row(t) + l;
  std::fill_n(dst.Row(t) + l, rr - l, colour);
  for (int32_t y = t + 1; y < b; ++y) std::memcpy(dst.Row(y) + l, top, static_cast<size_t>(rr - l) * sizeof(uint16_t));
  const bool cut = l != r.Left || t != r.Top || rr != r.Right || b != r.Bottom;
  return cut ? kBlitInvalidRect : kBlitOk;
}

Surface Scaled(const Surface& src, int32_t width, int32_t height) {
  if (!src.Valid() || width <= 0 || height <= 0) return Surface();
  Surface out(width, height);
  out.SetColorKey(src.ColorKey());
  BltStretched(out, Rect{0, 0, width, height}, src, Rect{0, 0, src.Width(), src.Height()}, false);
  return out;
}

}  // namespace platform
