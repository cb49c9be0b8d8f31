/*
 * Implements colour mixing, pixel masks, images with an opacity flag per pixel, and the painting
 * helpers that join them. Shape calls mark mask pixels by testing pixel centres in a bounding box,
 * and Add, Cut, Keep, Grown and Shrunk combine or reshape masks. Fill, Shade, Outline, Dither and
 * Line then write colours into an Image; each Set makes that pixel opaque. At, Set, Get and Opaque
 * ignore or report nothing for coordinates off the grid, so shapes, shifts and lines may run past
 * the edges. ToSurface then packs opaque pixels with To565 and writes 0 only for transparent ones.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace art {

Col Mix(Col a, Col b, double t) {
  // Linear blend rounded to the nearest integer per channel, e.g. x = 100, y = 200, t = 0.25 gives
  // 125; nothing is clamped here, To565 clamps at the end.
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return Col{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

Col Lighter(Col c, double t) { return Mix(c, Col{255, 250, 225}, t); }
Col Darker(Col c, double t) { return Mix(c, Col{30, 22, 60}, t); }

// Shadow is 34% of the way to the cool dark, light 38% toward the warm white; base {100, 100, 100}
// gives lo {76, 73, 86} and hi {159, 157, 148}.
Tone ToneOf(Col base) { return Tone{Darker(base, 0.34), base, Lighter(base, 0.38)}; }

// ---------------------------------------------------------------- Mask

Mask::Mask(int w, int h) : w_(w), h_(h), bits_(static_cast<size_t>(w) * h, 0) {}

// The box is the whole mask, so f is asked about every pixel.
Mask& Mask::Where(const std::function<bool(int, int)>& f, bool on) { return Within(0, 0, w_, h_, f, on); }

// Tests f only on the pixels whose centres may lie in [x0, x1) x [y0, y1).
template <typename F>
Mask& Mask::Within(double x0, double y0, double x1, double y1, const F& f, bool on) {
  // The box is widened by one pixel on each side and clamped to the mask, so edge pixels whose
  // centres lie inside are not skipped; f still makes the final choice.
  const int ax = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int ay = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int bx = std::min(w_, static_cast<int>(std::ceil(x1)) + 1);
  const int by = std::min(h_, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = ay; y < by; ++y)
    for (int x = ax; x < bx; ++x)
      if (f(x, y)) bits_[y * w_ + x] = on;
  return *this;
}

Mask& Mask::Ellipse(double cx, double cy, double rx, double ry, bool on) {
  // A non-positive radius draws nothing, which also keeps the divisions below away from zero.
  if (rx <= 0 || ry <= 0) return *this;
  return Within(
      cx - rx, cy - ry, cx + rx, cy + ry,
      [&](int x, int y) {
        // Normalised distance of the pixel centre: for cx = cy = 4, r = 2, pixel (5, 4) has centre
        // (5.5, 4.5), dx = 0.75, dy = 0.25, sum 0.625, so it is set.
        double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
      },
      on);
}

Mask& Mask::Rect(double x0, double y0, double x1, double y1, bool on) {
  // Strict comparisons leave centres on the border out: Rect(0, 0, 4, 2) sets x 0..3, y 0..1,
  // eight pixels.
  return Within(
      x0, y0, x1, y1, [&](int x, int y) { return x + 0.5 > x0 && x + 0.5 < x1 && y + 0.5 > y0 && y + 0.5 < y1; }, on);
}

Mask& Mask::RoundRect(double x0, double y0, double x1, double y1, double r, bool on) {
  return Within(
      x0, y0, x1, y1,
      [&](int x, int y) {
        double px = x + 0.5, py = y + 0.5;
        if (px <= x0 || px >= x1 || py <= y0 || py >= y1) return false;
        // Clamping the centre into the rectangle inset by r finds the nearest corner-circle
        // centre; along the straight sides the distance is only across the edge, so only the
        // corners round off.
        double cx = std::clamp(px, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
        double dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= r * r;
      },
      on);
}

Mask& Mask::Poly(const std::vector<P>& pts, bool on) {
  // Fewer than three points enclose no area, so the mask is left as is.
  if (pts.size() < 3) return *this;
  double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const P& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return Within(
      x0, y0, x1, y1,
      [&](int x, int y) {
        double px = x + 0.5, py = y + 0.5;
        bool inside = false;
        // Even-odd test: j trails i, so every edge, including the closing one from the last point
        // back to the first, is checked once for a crossing to the right of the centre.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          const P& a = pts[i];
          const P& b = pts[j];
          // The half-open test counts a vertex on the ray once and skips horizontal edges, so the
          // division below never has b.y == a.y.
          if ((a.y > py) != (b.y > py)) {
            double cross = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
            if (px < cross) inside = !inside;
          }
        }
        return inside;
      },
      on);
}

Mask& Mask::Capsule(double x0, double y0, double x1, double y1, double r, bool on) {
  return Within(
      std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
      [&](int x, int y) {
        double px = x + 0.5, py = y + 0.5;
        double vx = x1 - x0, vy = y1 - y0;
        double len2 = vx * vx + vy * vy;
        // The centre is projected onto the segment and t clamped to [0, 1], giving round caps; a
        // zero-length segment gives a plain circle of radius r.
        double t = len2 > 0 ? std::clamp(((px - x0) * vx + (py - y0) * vy) / len2, 0.0, 1.0) : 0.0;
        double dx = px - (x0 + t * vx), dy = py - (y0 + t * vy);
        return dx * dx + dy * dy <= r * r;
      },
      on);
}

// Add, Cut and Keep walk this mask's size and read o through At, so pixels beyond o's size count
// as unset: Keep clears them.
Mask& Mask::Add(const Mask& o) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (o.At(x, y)) bits_[y * w_ + x] = 1;
  return *this;
}

Mask& Mask::Cut(const Mask& o) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (o.At(x, y)) bits_[y * w_ + x] = 0;
  return *this;
}

Mask& Mask::Keep(const Mask& o) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (!o.At(x, y)) bits_[y * w_ + x] = 0;
  return *this;
}

// Each target pixel pulls from (x - dx, y - dy); pixels moved off the grid are lost and the
// uncovered edge stays empty.
Mask Mask::Shifted(int dx, int dy) const {
  Mask m(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (At(x - dx, y - dy)) m.Set(x, y);
  return m;
}

Mask Mask::Grown(bool diagonal) const {
  Mask m(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Dilation: a pixel is set if it or a 4-neighbour is, or any of the 8 when diagonal;
      // neighbours off the grid read as unset.
      bool v = At(x, y) || At(x - 1, y) || At(x + 1, y) || At(x, y - 1) || At(x, y + 1);
      if (!v && diagonal) v = At(x - 1, y - 1) || At(x + 1, y - 1) || At(x - 1, y + 1) || At(x + 1, y + 1);
      if (v) m.Set(x, y);
    }
  return m;
}

Mask Mask::Shrunk(bool diagonal) const {
  Mask m(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Erosion: since off-grid neighbours read as unset, set pixels on the mask border are always
      // dropped.
      bool v = At(x, y) && At(x - 1, y) && At(x + 1, y) && At(x, y - 1) && At(x, y + 1);
      if (v && diagonal) v = At(x - 1, y - 1) && At(x + 1, y - 1) && At(x - 1, y + 1) && At(x + 1, y + 1);
      if (v) m.Set(x, y);
    }
  return m;
}

bool Mask::Any() const { return std::any_of(bits_.begin(), bits_.end(), [](uint8_t b) { return b != 0; }); }

Mask Mask::FlipX() const {
  Mask m(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (At(x, y)) m.Set(w_ - 1 - x, y);
  return m;
}

// ---------------------------------------------------------------- Image

Image::Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h), on_(static_cast<size_t>(w) * h, 0) {}

// Transparent source pixels leave the destination untouched; pixels off this image are clipped by
// Set.
void Image::Draw(const Image& src, int dx, int dy) {
  for (int y = 0; y < src.H(); ++y)
    for (int x = 0; x < src.W(); ++x)
      if (src.Opaque(x, y)) Set(x + dx, y + dy, src.Get(x, y));
}

// Parts of the crop outside the source stay transparent.
Image Image::Crop(int x0, int y0, int w, int h) const {
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Opaque(x0 + x, y0 + y)) out.Set(x, y, Get(x0 + x, y0 + y));
  return out;
}

Image Image::FlipX() const {
  Image out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Opaque(x, y)) out.Set(w_ - 1 - x, y, Get(x, y));
  return out;
}

Image Image::FlipY() const {
  Image out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Opaque(x, y)) out.Set(x, h_ - 1 - y, Get(x, y));
  return out;
}

// Clockwise turn into an h_ by w_ image: source (x, y) lands at (h_ - 1 - y, x), so in a 2-wide,
// 3-tall image the top-left pixel goes to (2, 0), the new top-right.
Image Image::Rot90() const {
  Image out(h_, w_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Opaque(x, y)) out.Set(h_ - 1 - y, x, Get(x, y));
  return out;
}

Mask Image::Coverage() const {
  Mask m(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Opaque(x, y)) m.Set(x, y);
  return m;
}

void Image::Map(const std::function<Col(Col, int, int)>& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (Opaque(x, y)) Set(x, y, f(Get(x, y), x, y));
}

// ---------------------------------------------------------------- painting

void Fill(Image& img, const Mask& m, Col c) {
  for (int y = 0; y < m.H(); ++y)
    for (int x = 0; x < m.W(); ++x)
      if (m.At(x, y)) img.Set(x, y, c);
}

void FillBy(Image& img, const Mask& m, const std::function<Col(int, int)>& f) {
  for (int y = 0; y < m.H(); ++y)
    for (int x = 0; x < m.W(); ++x)
      if (m.At(x, y)) img.Set(x, y, f(x, y));
}

// Ring is the grown mask minus the mask itself, so the ink lies only outside m and never covers
// it.
void Outline(Image& img, const Mask& m, Col c, bool thick) { Fill(img, m.Ring(thick), c); }

void Shade(Image& img, const Mask& m, const Tone& t, int lo_depth, int hi_depth) {
  for (int y = 0; y < m.H(); ++y)
    for (int x = 0; x < m.W(); ++x) {
      if (!m.At(x, y)) continue;
      Col c = t.base;
      // Shadow when any of three probes lo_depth down and right leaves the mask; it is tested
      // first, so it wins where the two bands meet.
      if (lo_depth > 0 && (!m.At(x + lo_depth, y + lo_depth) || !m.At(x, y + lo_depth + 1) ||
                           !m.At(x + lo_depth + 1, y))) {
        c = t.lo;
      } else if (hi_depth > 0 && (!m.At(x - hi_depth, y - hi_depth) || !m.At(x, y - hi_depth))) {
        c = t.hi;
      }
      img.Set(x, y, c);
    }
}

// Outline writes only the ring outside m and Shade only m's pixels, so neither overwrites the
// other.
void Part(Image& img, const Mask& m, const Tone& t, int lo_depth, int hi_depth) {
  Outline(img, m);
  Shade(img, m, t, lo_depth, hi_depth);
}

void Line(Image& img, double fx0, double fy0, double fx1, double fy1, Col c) {
  // Endpoints are floored to pixels, then integer Bresenham steps until the end pixel, which is
  // drawn too.
  int x0 = static_cast<int>(std::floor(fx0)), y0 = static_cast<int>(std::floor(fy0));
  int x1 = static_cast<int>(std::floor(fx1)), y1 = static_cast<int>(std::floor(fy1));
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    img.Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

double Bayer4(int x, int y) {
  static const int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Thresholds (k + 0.5) / 16 lie strictly inside (0, 1): t = 0 never passes any (all a), t = 1
  // passes all (all b), t = 0.5 passes the 8 cells with k <= 7.
  return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

void Dither(Image& img, const Mask& m, Col a, Col b, const std::function<double(int, int)>& t) {
  FillBy(img, m, [&](int x, int y) { return t(x, y) > Bayer4(x, y) ? b : a; });
}

uint32_t Rng::Next() {
  // Xorshift with shifts 13, 17, 5 keeps a nonzero state nonzero, which is why the constructor
  // replaces a zero seed.
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

uint16_t To565(Col c) {
  // Each channel is clamped to 0..255 before packing, so out-of-range mixes saturate rather than
  // wrap.
  auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  uint16_t v = platform::Rgb565(clamp(c.r), clamp(c.g), clamp(c.b));
  return v == 0 ? static_cast<uint16_t>(1 << 5) : v;  // the darkest green step, not the key
}

platform::Surface ToSurface(const Image& img) {
  platform::Surface s(img.W(), img.H());
  for (int y = 0; y < img.H(); ++y) {
    uint16_t* row = s.Row(y);
    // Transparent pixels become 0; opaque ones go through To565, which never returns 0.
    for (int x = 0; x < img.W(); ++x) row[x] = img.Opaque(x, y) ? To565(img.Get(x, y)) : 0;
  }
  return s;
}

}  // namespace art
