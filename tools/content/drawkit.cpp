/*
 * Draws the sprite parts shared by the figures onto an Image. Each helper builds a Mask the size
 * of the target with M(img), adds shapes to it, then paints it with art::Part, Shade, Outline or
 * Fill. Bat and Mallet place their points along the unit direction of the handle and its normal.
 * Behind runs on two finished images: it erases from the weapon wherever the figure has pixels.
 */
#include "drawkit.h"

#include <cmath>

namespace kit {

// Outside the anonymous namespace, so this is the one tone the header exports as extern; the other
// three stay private to this file.
const Tone kWood{art::Hex(0x9C5A2C), art::Hex(0xD89C58), art::Hex(0xF8D494)};
namespace {
const Tone kGrip{art::Hex(0x6C1C2C), art::Hex(0xB4303C), art::Hex(0xE06468)};
const Tone kMalletHead{art::Hex(0x9C1C28), art::Hex(0xE03A3A), art::Hex(0xFF8C7C)};
const Tone kBand{art::Hex(0x8C8CA8), art::Hex(0xD8D8EC), art::Hex(0xFFFFFF)};
}  // namespace

void Circle(Image& img, double cx, double cy, double r, const Tone& t, int lo, int hi) {
  art::Part(img, M(img).Circle(cx, cy, r), t, lo, hi);
}

void Limb(Image& img, double x0, double y0, double x1, double y1, double r, const Tone& t) {
  art::Part(img, M(img).Capsule(x0, y0, x1, y1, r), t, 1, 1);
}

void Eye(Image& img, double cx, double cy, double rx, double ry, double lx, double ly) {
  Mask white = M(img).Ellipse(cx, cy, rx, ry);
  art::Outline(img, white);
  art::Fill(img, white, art::kWhite);
  // The pupil's centre moves by lx and ly times the radii, and it is shrunk to 0.62. Keep(white)
  // clips it to the white, so a pupil looking far to one side never spills past the eye.
  Mask pupil = M(img).Ellipse(cx + rx * lx, cy + ry * ly, rx * 0.62, ry * 0.62).Keep(white);
  art::Fill(img, pupil, art::Hex(0x1E1A3C));
  // The glint sits 0.4 ry above the pupil centre; static_cast truncates toward zero.
  img.Set(static_cast<int>(cx + rx * lx), static_cast<int>(cy + ry * ly - ry * 0.4), art::kWhite);
}

void Star(Image& img, double cx, double cy, double r, Col c, bool outline) {
  Mask s = M(img);
  std::vector<art::P> pts;
  // Even i gives a tip at radius r and odd i an inner corner at 0.38 r, so there are four tips. i
  // = 0 starts at (cx, cy - r).
  for (int i = 0; i < 8; ++i) {
    double a = -M_PI / 2 + i * M_PI / 4;
    double rr = (i % 2 == 0) ? r : r * 0.38;
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  s.Poly(pts);
  if (outline) art::Outline(img, s);
  art::Fill(img, s, c);
}

void Behind(Image& weapon, const Image& figure) {
  Mask body = figure.Coverage();
  for (int y = 0; y < weapon.H(); ++y)
    for (int x = 0; x < weapon.W(); ++x)
      if (body.At(x, y)) weapon.Erase(x, y);
}

void Bat(Image& img, double gx, double gy, double tx, double ty) {
  // u is the unit vector from knob to tip and n is its normal. at(t, w) goes t along the bat and w
  // across it.
  const double len = std::hypot(tx - gx, ty - gy);
  const double ux = (tx - gx) / len, uy = (ty - gy) / len;
  const double nx = -uy, ny = ux;
  auto at = [&](double t, double w) { return art::P{gx + ux * t + nx * w, gy + uy * t + ny * w}; };
  // The half-width grows from 2.2 at the knob to 2.4 at 42% of the length, then to 5.5 five pixels
  // before the tip. The 5.5 circle centred there rounds the barrel so it ends at the tip.
  Mask bat = M(img).Poly({at(0, 2.2), at(len * 0.42, 2.4), at(len - 5, 5.5), at(len - 5, -5.5), at(len * 0.42, -2.4),
                          at(0, -2.2)});
  bat.Circle(tx - ux * 5, ty - uy * 5, 5.5);
  bat.Circle(gx, gy, 3.4);
  art::Part(img, bat, kWood, 2, 1);
  // The grip runs from 2 px to 30% of the length and is clipped to the bat's shape.
  Mask grip = M(img).Capsule(gx + ux * 2, gy + uy * 2, gx + ux * len * 0.3, gy + uy * len * 0.3, 2.6).Keep(bat);
  art::Shade(img, grip, kGrip, 1, 0);
}

void Mallet(Image& img, double gx, double gy, double hx, double hy, double head_len) {
  const double len = std::hypot(hx - gx, hy - gy);
  const double ux = (hx - gx) / len, uy = (hy - gy) / len;
  const double nx = -uy, ny = ux;
  Limb(img, gx, gy, hx, hy, 2.6, kWood);
  auto at = [&](double a, double b) { return art::P{hx + ux * a + nx * b, hy + uy * a + ny * b}; };
  // a runs along the handle and b across it, so the head is 15 px along the handle and head_len
  // across. With head_len 26, l is 13 and the bands sit at b = ±9.5, each 3 px wide.
  const double w = 7.5, l = head_len / 2;
  Mask head = M(img).Poly({at(-w, -l), at(w, -l), at(w, l), at(-w, l)});
  art::Part(img, head, kMalletHead, 2, 2);
  for (double b : {-l + 3.5, l - 3.5}) {
    Mask band = M(img).Poly({at(-w, b - 1.5), at(w, b - 1.5), at(w, b + 1.5), at(-w, b + 1.5)}).Keep(head);
    art::Shade(img, band, kBand, 1, 0);
  }
}

void Glow(Image& img, double cx, double cy, double r, Col c) {
  Mask m = M(img).Circle(cx, cy, r);
  for (int y = 0; y < img.H(); ++y)
    for (int x = 0; x < img.W(); ++x) {
      if (!m.At(x, y)) continue;
      // d is the distance from the pixel centre as a fraction of r, from 0 at the middle to 1 at
      // the rim.
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      // As d rises, the threshold (1 - d) * 1.3 falls, so fewer pixels beat the Bayer4 value and
      // the glow thins out toward the rim. The white mix is 0.6 - d, clamped at 0; at d = 0.2 it
      // is 0.4, and past 0.6 the colour is plain c.
      if ((1.0 - d) * 1.3 > art::Bayer4(x, y)) img.Set(x, y, art::Mix(c, art::kWhite, std::max(0.0, 0.6 - d)));
    }
}

}  // namespace kit
