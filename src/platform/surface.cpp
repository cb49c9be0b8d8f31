#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    first = MulDivCeil(a, dst_len, src_len);
    last = MulDivCeil(b, dst_len, src_len);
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

#if defined(__SSE2__)
// Stores the eight pixels of v at d, except the transparent (0) ones.
inline void StoreKeyed8(uint16_t* d, __m128i v) {
  const __m128i transparent = _mm_cmpeq_epi16(v, _mm_setzero_si128());
  const int bits = _mm_movemask_epi8(transparent);
  if (bits == 0xFFFF) return;
  __m128i* out = reinterpret_cast<__m128i*>(d);
  if (bits != 0) v = _mm_or_si128(_mm_and_si128(transparent, _mm_loadu_si128(out)), v);
  _mm_storeu_si128(out, v);
}
#endif

// Keyed copy of n pixels: zero source pixels leave the destination alone.
// Eight pixels at a time with SSE2; otherwise (and for the rest of a row)
// four at a time in a 64-bit word: a lane's top bit is set when the lane is
// non-zero, which becomes a 0xFFFF/0x0000 mask per lane.
inline void CopyRowKeyed(uint16_t* __restrict d, const uint16_t* __restrict s, int32_t n) {
  constexpr uint64_t kLow = 0x7FFF7FFF7FFF7FFFull;
  constexpr uint64_t kHigh = 0x8000800080008000ull;
  int32_t i = 0;
#if defined(__SSE2__)
  for (; i + 8 <= n; i += 8) StoreKeyed8(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
#endif
  for (; i + 4 <= n; i += 4) {
    uint64_t v;
    std::memcpy(&v, s + i, 8);
    if (v == 0) continue;
    const uint64_t nonzero = (((v & kLow) + kLow) | v) & kHigh;
    if (nonzero != kHigh) {
      const uint64_t mask = (nonzero >> 15) * 0xFFFFu;
      uint64_t old;
      std::memcpy(&old, d + i, 8);
      v = (v & mask) | (old & ~mask);
    }
    std::memcpy(d + i, &v, 8);
  }
  for (; i < n; ++i) {
    if (s[i] != 0) d[i] = s[i];
  }
}

// Keyed copy of n pixels read right to left from s_last downwards.
inline void CopyRowKeyedReversed(uint16_t* __restrict d, const uint16_t* __restrict s_last, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  for (; i + 8 <= n; i += 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_last - i - 7));
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
    StoreKeyed8(d + i, v);
  }
#endif
  for (; i < n; ++i) {
    const uint16_t v = s_last[-i];
    if (v != 0) d[i] = v;
  }
}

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
    for (int32_t j = 0; j < h; ++j) {
      const int32_t sy = same_height ? static_cast<int32_t>(sr.Top + ay.first + j) : ay.SourceAt(ay.first + j);
      uint16_t* d = dst.Row(y0 + j) + x0;
      const uint16_t* s = src.Row(sy) + sx;
      if (mirrored) {
        if (keyed) CopyRowKeyedReversed(d, s, w);
        else CopyRowReversed(d, s, w);
      } else if (keyed) {
        CopyRowKeyed(d, s, w);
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
  for (int32_t y = t; y < b; ++y) std::fill_n(dst.Row(y) + l, rr - l, colour);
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
