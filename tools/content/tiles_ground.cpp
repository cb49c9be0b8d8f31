// ground.bmp: grassland ground (grass tops, dirt, edges and corners) and
// the stone of castles and caves, with a back wall and a burning torch.
//
//   0 grass top        1 grass top, left end   2 grass top, right end
//   3 dirt             4 dirt (pebbles)        5 dirt (a buried gem)
//   6 dirt, left side  7 dirt, right side      8 grass top of a one-cell pillar
//   9 dirt of a pillar
//  10 dirt, bottom-left  11 dirt, bottom  12 dirt, bottom-right
//  13 pillar bottom   14 stone floor top  15 stone  16 stone (cracked)
//  17 castle back wall   18, 19 back wall with a torch (two flame frames)
//  20 bare dirt top (caves)   21 bare top, left end   22 bare top, right end
//  23 bare top of a one-cell pillar
#include <cmath>

#include "tiles.h"

namespace tiles {
namespace {

using art::Hex;
using kit::M;

const Tone kDirt{Hex(0x8C5030), Hex(0xC8844C), Hex(0xE8B070)};
const Tone kGrass{Hex(0x2C8C3C), Hex(0x5CC43C), Hex(0xA8EC68)};
const Tone kPebble{Hex(0x8C6448), Hex(0xD8B490), Hex(0xF4DCC0)};
const Tone kStone{Hex(0x4C5478), Hex(0x8890B4), Hex(0xC4CCE4)};
const Tone kWall{Hex(0x2C2848), Hex(0x3F3864), Hex(0x524C80)};

int Mod(int v, int m) { return ((v % m) + m) % m; }

// A periodic 64 x 64 dirt texture.
Image DirtTexture(uint32_t seed, int variant) {
  Image t(kTile, kTile);
  art::Rng rng(seed);
  // Base with soft dithered strata.
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      double wave = std::sin((y + 6 * std::sin(x * 2 * M_PI / 64)) * 2 * M_PI / 21.333);
      double v = 0.5 + 0.5 * wave;
      t.Set(x, y, v * 0.55 > art::Bayer4(x, y) ? art::Mix(kDirt.base, kDirt.lo, 0.28) : kDirt.base);
    }
  // Pebbles, wrapping round all four edges.
  const int pebbles = variant == 1 ? 7 : 4;
  for (int i = 0; i < pebbles; ++i) {
    const double px = rng.Real() * 64, py = rng.Real() * 64;
    const double rx = 3 + rng.Real() * 3, ry = 2.2 + rng.Real() * 1.8;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        Mask p = M(t).Ellipse(px + dx * 64, py + dy * 64, rx, ry);
        art::Fill(t, p.Ring(), kDirt.lo);
        art::Shade(t, p, kPebble, 1, 1);
      }
  }
  // Specks.
  for (int i = 0; i < 14; ++i) {
    int x = rng.Int(64), y = rng.Int(64);
    t.Set(x, y, rng.Int(2) ? kDirt.lo : kDirt.hi);
  }
  if (variant == 2) {
    Mask gem = M(t).Poly({{40, 36}, {45, 31}, {50, 36}, {45, 43}});
    art::Fill(t, gem.Ring(), kDirt.lo);
    art::Shade(t, gem, Tone{Hex(0x1C6CA8), Hex(0x48B4F0), Hex(0xC0F0FF)}, 1, 1);
  }
  return t;
}

struct Exposed {
  bool top, left, right, bottom;
};

// Ground with grass or bare dirt on top; exposed sides get an ink edge and
// rounded corners.
Image Ground(Exposed e, bool grass, int variant) {
  // Work on a 3 x 3 tile canvas so that unexposed sides simply run on.
  const int O = kTile;
  Mask canvas(3 * kTile, 3 * kTile);
  const double left = e.left ? O + 2 : 0, right = e.right ? O + 62 : 3 * kTile;
  // A grass top's tufts reach the cell's first row: whatever stands on the
  // cell (the player, a door, a tree) stands on the grass, not above it.
  const double top = e.top ? O + (grass ? 6 : 2) : 0, bottom = e.bottom ? O + 62 : 3 * kTile;
  Mask body = canvas;
  body.RoundRect(left, top, right, bottom, 9);
  if (e.top && grass) {
    // Scalloped tufts along the top.
    for (int k = -12; k <= 24; ++k) {
      const double cx = O + 8 + 16 * k;
      if (cx < left + 5 || cx > right - 5) continue;
      body.Ellipse(cx, top + 1, 8.5, 7.5);
    }
    body.Rect(0, 0, left + 3, 3 * kTile, false);
    body.Rect(right - 3, 0, 3 * kTile, 3 * kTile, false);
    body.RoundRect(left, top, right, bottom, 9);
  }
  const Mask edge = Mask(body).Cut(body.Shrunk());
  const Image dirt = DirtTexture(1234 + variant * 77, variant);
  Image big(3 * kTile, 3 * kTile);
  art::FillBy(big, body, [&](int x, int y) { return dirt.Get(Mod(x, 64), Mod(y, 64)); });
  if (grass && e.top) {
    // Grass down to a wavy line, with a dark lip and little tongues.
    auto depth = [&](int x) { return O + 17 + 3 * std::sin(x * 2 * M_PI / 32) + 2 * std::sin(x * 2 * M_PI / 64 + 1); };
    Mask turf = Mask(body).Where([&](int x, int y) { return y > depth(x); }, false);
    for (int k = -12; k <= 24; ++k) {
      const double cx = O + 12 + 32 * k;
      if (cx < left + 8 || cx > right - 8) continue;
      turf.Ellipse(cx, depth(static_cast<int>(cx)) + 1, 4.5, 4);
    }
    turf.Keep(body);
    art::Fill(big, turf, kGrass.base);
    art::Fill(big, Mask(turf).Cut(turf.Shifted(0, -3)).Cut(edge), kGrass.lo);
    // Light along the top of the tufts.
    Mask lit = Mask(turf).Cut(turf.Shifted(0, 3));
    art::Fill(big, lit, kGrass.hi);
    // Blades.
    art::Rng rng(99);
    for (int i = 0; i < 10; ++i) {
      const int x = O + rng.Int(64);
      const int y = static_cast<int>(depth(x)) - 6 - rng.Int(6);
      for (int dx = -64; dx <= 64; dx += 64) {
        if (turf.At(x + dx, y) && turf.At(x + dx, y + 3)) {
          big.Set(x + dx, y, kGrass.lo);
          big.Set(x + dx, y + 1, kGrass.lo);
        }
      }
    }
  }
  art::Fill(big, edge, art::kInk);
  return big.Crop(O, O, kTile, kTile);
}

// Stone bricks: two courses per tile, the lower one shifted half a brick.
Image Bricks(const Tone& t, uint32_t seed, bool top_edge, bool cracked) {
  Image img(kTile, kTile);
  art::Rng rng(seed);
  art::Fill(img, M(img).Rect(0, 0, 64, 64), t.lo);
  for (int row = 0; row < 2; ++row) {
    const double off = row == 0 ? 0 : 16;
    for (int b = -1; b < 2; ++b) {
      const double x0 = off + b * 32 + 1, x1 = off + b * 32 + 31;
      Mask brick = M(img).RoundRect(x0, row * 32 + 1, x1, row * 32 + 31, 3);
      const double shade = rng.Real() * 0.18;
      Tone bt{art::Mix(t.lo, t.base, 0.55), art::Mix(t.base, t.lo, shade), t.hi};
      art::Shade(img, brick, bt, 2, 2);
    }
  }
  if (cracked) {
    art::Line(img, 22, 6, 28, 14, t.lo);
    art::Line(img, 28, 14, 25, 22, t.lo);
    art::Line(img, 28, 14, 34, 18, t.lo);
  }
  if (top_edge) {
    art::Fill(img, M(img).Rect(0, 0, 64, 5), t.hi);
    art::Fill(img, M(img).Rect(0, 0, 64, 1), art::kInk);
    art::Fill(img, M(img).Rect(0, 5, 64, 6), t.lo);
  }
  return img;
}

Image Torch(int frame) {
  Image img = Bricks(kWall, 77, false, false);
  // Bracket.
  Mask bracket = M(img).Poly({{27, 38}, {37, 38}, {35, 46}, {29, 46}});
  bracket.Rect(30, 46, 34, 56);
  art::Part(img, bracket, Tone{Hex(0x3C3C4C), Hex(0x7C7C90), Hex(0xB0B0C8)}, 1, 1);
  Mask stick = M(img).Rect(29.5, 26, 34.5, 39);
  art::Part(img, stick, kit::kWood, 1, 1);
  // Flame, flickering between two shapes.
  Mask outer = frame == 0 ? M(img).Poly({{24, 24}, {27, 12}, {31, 16}, {33, 4}, {37, 14}, {40, 24}, {32, 30}})
                          : M(img).Poly({{24, 24}, {26, 14}, {30, 10}, {34, 2}, {36, 12}, {41, 18}, {40, 24}, {32, 30}});
  outer.Circle(32, 23, 8);
  art::Outline(img, outer);
  art::Fill(img, outer, Hex(0xFF7020));
  Mask mid = M(img).Ellipse(32, 21 + frame, 5, 8);
  art::Fill(img, mid.Keep(outer.Shrunk()), Hex(0xFFC040));
  art::Fill(img, M(img).Ellipse(32, 24, 2.5, 4).Keep(outer), Hex(0xFFF4C0));
  return img;
}

}  // namespace

Sheet GroundSheet() {
  Sheet s("ground.bmp");
  s.Add(Ground({true, false, false, false}, true, 0));   // 0
  s.Add(Ground({true, true, false, false}, true, 0));    // 1
  s.Add(Ground({true, false, true, false}, true, 0));    // 2
  s.Add(Ground({false, false, false, false}, false, 0));  // 3
  s.Add(Ground({false, false, false, false}, false, 1));  // 4
  s.Add(Ground({false, false, false, false}, false, 2));  // 5
  s.Add(Ground({false, true, false, false}, false, 0));   // 6
  s.Add(Ground({false, false, true, false}, false, 0));   // 7
  s.Add(Ground({true, true, true, false}, true, 0));      // 8
  s.Add(Ground({false, true, true, false}, false, 0));    // 9
  s.Add(Ground({false, true, false, true}, false, 0));    // 10
  s.Add(Ground({false, false, false, true}, false, 0));   // 11
  s.Add(Ground({false, false, true, true}, false, 0));    // 12
  s.Add(Ground({false, true, true, true}, false, 0));     // 13
  s.Add(Bricks(kStone, 5, true, false));                  // 14
  s.Add(Bricks(kStone, 6, false, false));                 // 15
  s.Add(Bricks(kStone, 7, false, true));                  // 16
  s.Add(Bricks(kWall, 8, false, false));                  // 17
  s.Add(Torch(0));                                        // 18
  s.Add(Torch(1));                                        // 19
  s.Add(Ground({true, false, false, false}, false, 0));  // 20
  s.Add(Ground({true, true, false, false}, false, 0));   // 21
  s.Add(Ground({true, false, true, false}, false, 0));   // 22
  s.Add(Ground({true, true, true, false}, false, 0));    // 23
  return s;
}

}  // namespace tiles
