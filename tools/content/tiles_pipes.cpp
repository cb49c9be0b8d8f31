// pipes.bmp: teal pipes one cell wide, doors two cells tall and signs.
//
//   0 mouth, open upward     1 upright body      2 mouth, open downward
//   3 mouth, open to the left   4 level body     5 mouth, open to the right
//   6 bend joining up and right   7 bend joining up and left
//   8 bend joining down and right 9 bend joining down and left
//  10, 11 wooden door (upper, lower)   12, 13 castle door (upper, lower)
//  14, 15 golden goal door (upper, lower)   16 sign pointing right
//  17 sign pointing up
//  20, 21 wide mouth open upward (left, right half)
//  22, 23 wide upright body (left, right)   24, 25 wide mouth open downward
//  26, 27 tall mouth open to the left (upper, lower half)
//  28, 29 tall level body (upper, lower)   30, 31 tall mouth open to the right
// A door's lower half is the door cell itself; its upper half goes in the
// cell above. The wide and tall pipes are two cells across, the size of a
// grown hero: a pipe's cell is the left half of a wide pipe (the hero comes
// out of it centred on the pipe) and the lower half of a tall one (the
// hero's feet are in it).
#include <cmath>

#include "tiles.h"

namespace tiles {
namespace {

using art::Hex;
using kit::M;

const Tone kPipe{Hex(0x126470), Hex(0x2AAEA4), Hex(0x9CF0DC)};
const Col kPipeDeep = Hex(0x0C3C48);

// Cylinder shading across a pipe: u = 0 at the lit edge, 1 at the far one.
Col PipeShade(double u) {
  if (u < 0.1) return kPipe.base;
  if (u < 0.28) return kPipe.hi;
  if (u < 0.7) return kPipe.base;
  if (u < 0.84) return art::Mix(kPipe.base, kPipe.lo, 0.5);
  return kPipe.lo;
}

// Dithered cylinder shading: softer steps between the bands.
Col PipeShadeAt(double u, int x, int y) {
  const double jitter = (art::Bayer4(x, y) - 0.5) * 0.06;
  return PipeShade(u + jitter);
}

// A mouth open upward, w pixels wide (one or two cells).
Image MouthUp(int w = kTile) {
  Image img(w, kTile);
  const double in = w > kTile ? 9 : 7;  // the body's inset from the rim
  Mask rim = M(img).RoundRect(1, 1, w - 1, 23, 3);
  Mask body = M(img).Rect(in, 22, w - in, 64);
  art::FillBy(img, body, [&](int x, int y) { return PipeShadeAt((x + 0.5 - in) / (w - 2 * in), x, y); });
  art::Fill(img, M(img).Rect(in - 1, 22, in, 64), art::kInk);
  art::Fill(img, M(img).Rect(w - in, 22, w - in + 1, 64), art::kInk);
  art::Fill(img, M(img).Rect(in, 23, w - in, 25), kPipe.lo);  // shadow under the rim
  art::Outline(img, rim);
  art::FillBy(img, rim, [&](int x, int y) { return PipeShadeAt((x + 0.5 - 1) / (w - 2.0), x, y); });
  art::Fill(img, M(img).Rect(3, 1, w - 3, 4), kPipeDeep);  // the dark opening
  art::Fill(img, M(img).Rect(3, 4, w - 3, 5), kPipe.lo);
  return img;
}

// An upright body, w pixels wide, with a seam at the bottom of the cell.
Image BodyUpright(int w = kTile) {
  Image img(w, kTile);
  const double in = w > kTile ? 9 : 7;
  Mask body = M(img).Rect(in, 0, w - in, 64);
  art::FillBy(img, body, [&](int x, int y) { return PipeShadeAt((x + 0.5 - in) / (w - 2 * in), x, y); });
  art::Fill(img, M(img).Rect(in - 1, 0, in, 64), art::kInk);
  art::Fill(img, M(img).Rect(w - in, 0, w - in + 1, 64), art::kInk);
  // A seam every cell, broken where the light falls.
  const double lit0 = in + (w - 2 * in) * 0.1, lit1 = in + (w - 2 * in) * 0.3;
  art::Fill(img, M(img).Rect(in, 62, w - in, 63).Cut(M(img).Rect(lit0, 0, lit1, 64)), kPipe.lo);
  return img;
}

// A bend joining the top side to the right side: an annulus round the
// top-right corner.
Image BendUpRight() {
  Image img(kTile, kTile);
  const double cx = 64, cy = 0;
  Mask ring = M(img).Where([&](int x, int y) {
    double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
    return d >= 7 && d < 57;
  });
  Mask edge = M(img).Where([&](int x, int y) {
    double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
    return (d >= 6 && d < 7) || (d >= 57 && d < 58);
  });
  art::FillBy(img, ring, [&](int x, int y) {
    double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
    return PipeShadeAt((57 - d) / 50.0, x, y);
  });
  art::Fill(img, edge, art::kInk);
  return img;
}

// A door of two cells, drawn as one 64 x 128 picture.
enum class DoorKind { kWood, kCastle, kGoal };

Image Door(DoorKind kind) {
  Image img(kTile, 2 * kTile);
  const Tone frame_tone = kind == DoorKind::kGoal ? Tone{Hex(0xB47410), Hex(0xF0B428), Hex(0xFFEC98)}
                                                  : Tone{Hex(0x545C80), Hex(0x9098BC), Hex(0xD0D8F0)};
  const Tone wood = kind == DoorKind::kWood     ? Tone{Hex(0x7C4420), Hex(0xB8743C), Hex(0xE0A868)}
                    : kind == DoorKind::kCastle ? Tone{Hex(0x3C2418), Hex(0x6C4428), Hex(0x9C6C44)}
                                                : Tone{Hex(0xC8881C), Hex(0xFFD040), Hex(0xFFF4B0)};
  // Frame: an arch.
  Mask frame = M(img).RoundRect(6, 14, 58, 180, 26);
  if (kind == DoorKind::kCastle) {
    frame = M(img).Rect(6, 40, 58, 128);
    frame.Poly({{6, 41}, {32, 8}, {58, 41}});
  }
  art::Part(img, frame, frame_tone, 2, 2);
  // Stones of the frame.
  if (kind != DoorKind::kGoal) {
    for (int y = 40; y < 128; y += 16) art::Fill(img, M(img).Rect(6, y, 58, y + 1).Keep(frame), frame_tone.lo);
  }
  Mask door = M(img).RoundRect(12, 20, 52, 180, 20);
  if (kind == DoorKind::kCastle) {
    door = M(img).Rect(12, 42, 52, 128);
    door.Poly({{12, 43}, {32, 17}, {52, 43}});
  }
  art::Fill(img, door.Ring().Keep(frame), art::kInk);
  art::FillBy(img, door, [&](int x, int y) {
    const int plank = (x - 12) / 10;
    const bool seam = (x - 12) % 10 == 0;
    Col c = plank % 2 ? wood.base : art::Mix(wood.base, wood.hi, 0.25);
    if (seam) c = wood.lo;
    if (y > 120) c = art::Mix(c, wood.lo, 0.5);
    return c;
  });
  if (kind != DoorKind::kGoal) {
    // Iron bands with studs.
    for (double y : {52.0, 100.0}) {
      Mask band = M(img).Rect(12, y, 52, y + 5).Keep(door);
      art::Shade(img, band, Tone{Hex(0x3C3C4C), Hex(0x7C7C90), Hex(0xB0B0C8)}, 1, 1);
      for (double x : {17.0, 27.0, 37.0, 47.0}) img.Set(static_cast<int>(x), static_cast<int>(y + 2), Hex(0xE0E0F0));
    }
  } else {
    kit::Star(img, 32, 78, 11, art::kWhite);
    kit::Star(img, 32, 78, 5, Hex(0xFFE040), false);
  }
  // Knob.
  art::Part(img, M(img).Circle(45, 86, 3), Tone{Hex(0x9C6C10), Hex(0xF0C030), Hex(0xFFF0A0)}, 1, 1);
  return img;
}

Image Sign(bool up) {
  Image img(kTile, kTile);
  art::Part(img, M(img).RoundRect(29, 24, 35, 64, 2), kit::kWood, 1, 1);
  Mask board = up ? M(img).Poly({{32, 2}, {50, 16}, {42, 16}, {42, 30}, {22, 30}, {22, 16}, {14, 16}})
                  : M(img).Poly({{10, 8}, {44, 8}, {56, 19}, {44, 30}, {10, 30}});
  art::Part(img, board, kit::kWood, 2, 1);
  Mask arrow = up ? M(img).Poly({{32, 8}, {40, 15}, {35, 15}, {35, 25}, {29, 25}, {29, 15}, {24, 15}})
                  : M(img).Poly({{15, 16}, {36, 16}, {36, 12}, {46, 19}, {36, 26}, {36, 22}, {15, 22}});
  art::Fill(img, arrow, art::kWhite);
  return img;
}

}  // namespace

Sheet PipeSheet() {
  Sheet s("pipes.bmp");
  const Image up = MouthUp();
  const Image right = up.Rot90();
  s.Add(up);                              // 0
  s.Add(BodyUpright());                   // 1
  s.Add(up.FlipY());                      // 2
  s.Add(right.FlipX());                   // 3
  s.Add(BodyUpright().Rot90());           // 4
  s.Add(right);                           // 5
  const Image bend = BendUpRight();
  s.Add(bend);                            // 6 up and right
  s.Add(bend.FlipX());                    // 7 up and left
  s.Add(bend.FlipY());                    // 8 down and right
  s.Add(bend.FlipX().FlipY());            // 9 down and left
  s.AddCut(Door(DoorKind::kWood).Crop(0, 0, 64, 64));
  s.AddCut(Door(DoorKind::kWood).Crop(0, 64, 64, 64));
  s.AddCut(Door(DoorKind::kCastle).Crop(0, 0, 64, 64));
  s.AddCut(Door(DoorKind::kCastle).Crop(0, 64, 64, 64));
  s.AddCut(Door(DoorKind::kGoal).Crop(0, 0, 64, 64));
  s.AddCut(Door(DoorKind::kGoal).Crop(0, 64, 64, 64));
  s.Add(Sign(false));                     // 16
  s.Add(Sign(true));                      // 17
  s.EndRow();
  // Two cells across: the wide upright pipe cut into halves side by side,
  // the tall level pipe (the wide one turned) into upper and lower halves.
  const Image wide_up = MouthUp(2 * kTile);
  const Image wide_body = BodyUpright(2 * kTile);
  s.AddCut(wide_up);                      // 20, 21
  s.AddCut(wide_body);                    // 22, 23
  s.AddCut(wide_up.FlipY());              // 24, 25
  const Image tall_right = wide_up.Rot90();
  s.AddCut(tall_right.FlipX());           // 26, 27 open to the left
  s.AddCut(wide_body.Rot90());            // 28, 29
  s.AddCut(tall_right);                   // 30, 31 open to the right
  return s;
}

}  // namespace tiles
