#pragma once
// Shapes shared by the sprite drawings: shaded circles and limbs, eyes,
// stars, the bat and the mallet.
#include "paint.h"

namespace kit {

using art::Col;
using art::Image;
using art::Mask;
using art::Tone;

inline Mask M(const Image& img) { return Mask(img.W(), img.H()); }

void Circle(Image& img, double cx, double cy, double r, const Tone& t, int lo = 2, int hi = 1);
void Limb(Image& img, double x0, double y0, double x1, double y1, double r, const Tone& t);
// An eye: white with an outline, a pupil looking the way (lx, ly) points
// (each -1..1), and a glint.
void Eye(Image& img, double cx, double cy, double rx, double ry, double lx = 0.35, double ly = 0.15);
// An eight-pointed star with an outline.
void Star(Image& img, double cx, double cy, double r, Col c, bool outline = true);
// Erases from `weapon` whatever `figure` covers, so it seems to be behind.
void Behind(Image& weapon, const Image& figure);
// A bat from its knob (gx, gy) to its tip (tx, ty).
void Bat(Image& img, double gx, double gy, double tx, double ty);
// A toy mallet: handle from (gx, gy) to the head's centre (hx, hy).
void Mallet(Image& img, double gx, double gy, double hx, double hy, double head_len);
// A soft round glow (dithered) behind collectable things.
void Glow(Image& img, double cx, double cy, double r, Col c);

extern const Tone kWood;

}  // namespace kit
