#pragma once
// A small painting kit for the game's pixel art: masks built from shapes
// (ellipses, rectangles, polygons, capsules), images with a transparency
// flag per pixel, flat fills, cel shading, ink outlines and ordered
// dithering. Everything is drawn at 8 bits per channel and turned into the
// game's 5-6-5 pixels at the end, where black (0) is reserved for
// "transparent": an opaque pixel never becomes 0.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace art {

struct Col {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Col&) const = default;
};

// The outline colour: near-black, a little blue, never the transparent key.
constexpr Col kInk{22, 18, 34};
constexpr Col kWhite{255, 255, 255};

constexpr Col Hex(uint32_t rgb) {
  return Col{static_cast<int>((rgb >> 16) & 255), static_cast<int>((rgb >> 8) & 255), static_cast<int>(rgb & 255)};
}
Col Mix(Col a, Col b, double t);
Col Lighter(Col c, double t);  // toward a warm white
Col Darker(Col c, double t);   // toward a cool dark

// Three shades of one material: shadow, base and light.
struct Tone {
  Col lo;
  Col base;
  Col hi;
};
Tone ToneOf(Col base);  // shadow and light derived with a hue shift
constexpr Tone ToneOf(Col lo, Col base, Col hi) { return Tone{lo, base, hi}; }

struct P {
  double x = 0;
  double y = 0;
};

// A set of pixels. Shape calls test pixel centres (x + 0.5, y + 0.5).
class Mask {
 public:
  Mask() = default;
  Mask(int w, int h);
  int W() const { return w_; }
  int H() const { return h_; }
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[y * w_ + x]; }
  void Set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) bits_[y * w_ + x] = on;
  }

  Mask& Ellipse(double cx, double cy, double rx, double ry, bool on = true);
  Mask& Circle(double cx, double cy, double r, bool on = true) { return Ellipse(cx, cy, r, r, on); }
  Mask& Rect(double x0, double y0, double x1, double y1, bool on = true);
  Mask& RoundRect(double x0, double y0, double x1, double y1, double r, bool on = true);
  Mask& Poly(const std::vector<P>& pts, bool on = true);
  Mask& Capsule(double x0, double y0, double x1, double y1, double r, bool on = true);
  // Every pixel for which f(x, y) holds.
  Mask& Where(const std::function<bool(int, int)>& f, bool on = true);

  Mask& Add(const Mask& o);
  Mask& Cut(const Mask& o);
  Mask& Keep(const Mask& o);
  Mask Shifted(int dx, int dy) const;
  Mask Grown(bool diagonal = false) const;
  Mask Shrunk(bool diagonal = false) const;
  Mask Ring(bool diagonal = false) const { return Grown(diagonal).Cut(*this); }
  bool Any() const;
  Mask FlipX() const;

 private:
  template <typename F>
  Mask& Within(double x0, double y0, double x1, double y1, const F& f, bool on);

  int w_ = 0;
  int h_ = 0;
  std::vector<uint8_t> bits_;
};

class Image {
 public:
  Image() = default;
  Image(int w, int h);
  int W() const { return w_; }
  int H() const { return h_; }
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  bool Opaque(int x, int y) const { return In(x, y) && on_[y * w_ + x]; }
  Col Get(int x, int y) const { return In(x, y) ? px_[y * w_ + x] : Col{}; }
  void Set(int x, int y, Col c) {
    if (In(x, y)) {
      px_[y * w_ + x] = c;
      on_[y * w_ + x] = 1;
    }
  }
  void Erase(int x, int y) {
    if (In(x, y)) on_[y * w_ + x] = 0;
  }

  // Copies the opaque pixels of src with its top-left corner at (dx, dy).
  void Draw(const Image& src, int dx, int dy);
  Image Crop(int x, int y, int w, int h) const;
  Image FlipX() const;
  Image FlipY() const;
  Image Rot90() const;  // clockwise
  Mask Coverage() const;
  // Recolours the opaque pixels.
  void Map(const std::function<Col(Col, int, int)>& f);

 private:
  int w_ = 0;
  int h_ = 0;
  std::vector<Col> px_;
  std::vector<uint8_t> on_;
};

// Painting.
void Fill(Image& img, const Mask& m, Col c);
void FillBy(Image& img, const Mask& m, const std::function<Col(int, int)>& f);
// Ink around the outside of m (4-neighbour ring, or 8-neighbour when thick).
void Outline(Image& img, const Mask& m, Col c = kInk, bool thick = false);
// Cel shading lit from the top-left: base colour, a shadow band along the
// bottom-right edge (lo_depth pixels deep) and a light band along the
// top-left edge (hi_depth deep; 0 for none).
void Shade(Image& img, const Mask& m, const Tone& t, int lo_depth = 3, int hi_depth = 2);
// A shaded part with its own outline, drawn over what is there.
void Part(Image& img, const Mask& m, const Tone& t, int lo_depth = 3, int hi_depth = 2);
// A one-pixel line.
void Line(Image& img, double x0, double y0, double x1, double y1, Col c);
// Ordered 4 x 4 dithering between a and b: t(x, y) = 0 gives a, 1 gives b.
void Dither(Image& img, const Mask& m, Col a, Col b, const std::function<double(int, int)>& t);
double Bayer4(int x, int y);

// Deterministic random numbers for textures (same picture on every build).
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  double Real() { return (Next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
  int Int(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t s_;
};

// The game's pixel of an 8-bit colour; opaque pixels are never 0.
uint16_t To565(Col c);
platform::Surface ToSurface(const Image& img);

}  // namespace art
