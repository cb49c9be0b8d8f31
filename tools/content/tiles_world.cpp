// world.bmp: the world map, seen from above.
//
//   0, 1, 2 meadow (plain, flowers, tufts)
//   3 path across   4 path up and down   5 crossing
//   6 path turning right and down   7 left and down   8 up and right   9 up and left
//  10 path left, right and down   11 left, right and up   12 up, down and right
//  13 up, down and left   14 path end going right   15 going left
//  16 going down   17 going up
//  18 level marker (red)   19 level marker (blue)   (both drawn over a path)
//  20 start: a little house   21 a little castle   (over a path)
//  22, 23 water (two frames: tile 22 alternates with 23)
//  24 shore, meadow above   25 meadow below   26 meadow to the left
//  27 meadow to the right   28 tree   29 bridge across water
//  30..33 outer corners of a shore: water towards the top-right, top-left,
//         bottom-right and bottom-left corner of the cell
#include <cmath>

#include "tiles.h"

namespace tiles {
namespace {

using art::Hex;
using kit::M;

const Tone kMeadow{Hex(0x34A040), Hex(0x58C44C), Hex(0x98E070)};
const Tone kSand{Hex(0xB88C50), Hex(0xF0D094), Hex(0xFFF0C8)};
const Col kSea = Hex(0x3C8CE8);
const Col kSeaLight = Hex(0x8CC8FF);

Image Meadow(int variant) {
  Image img(kTile, kTile);
  art::FillBy(img, M(img).Rect(0, 0, 64, 64), [](int x, int y) {
    const double v = 0.5 + 0.5 * std::sin(x * 2 * M_PI / 32) * std::sin(y * 2 * M_PI / 32);
    return v * 0.45 > art::Bayer4(x, y) ? art::Mix(kMeadow.base, kMeadow.hi, 0.35) : kMeadow.base;
  });
  art::Rng rng(40 + variant);
  for (int i = 0; i < 6; ++i) {
    const int x = 4 + rng.Int(56), y = 4 + rng.Int(56);
    img.Set(x, y, kMeadow.lo);
    img.Set(x + 2, y, kMeadow.lo);
    img.Set(x + 1, y - 1, kMeadow.lo);
  }
  if (variant == 1) {
    const Col petals[3] = {Hex(0xFF6C8C), Hex(0xFFF4A0), Hex(0xB07CFF)};
    for (int i = 0; i < 5; ++i) {
      const int x = 6 + rng.Int(52), y = 6 + rng.Int(52);
      Mask f = M(img).Circle(x + 0.5, y + 0.5, 2.2);
      art::Fill(img, f, petals[i % 3]);
      img.Set(x, y, Hex(0xFFE040));
    }
  }
  if (variant == 2) {
    for (int i = 0; i < 3; ++i) {
      const double x = 10 + rng.Int(44), y = 14 + rng.Int(40);
      Mask t = M(img).Poly({{x - 5, y}, {x - 3, y - 7}, {x, y - 2}, {x + 3, y - 8}, {x + 5, y}});
      art::Fill(img, t, kMeadow.lo);
    }
  }
  return img;
}

// A sandy path with arms towards the sides named.
Image PathTile(bool up, bool down, bool left, bool right) {
  Image img = Meadow(0);
  Mask p = M(img).Circle(32, 32, 14);
  if (up) p.Rect(18, 0, 46, 32);
  if (down) p.Rect(18, 32, 46, 64);
  if (left) p.Rect(0, 18, 32, 46);
  if (right) p.Rect(32, 18, 64, 46);
  Mask edge = Mask(p).Cut(p.Shrunk()).Cut(M(img).Where([](int x, int y) { return x == 0 || y == 0 || x == 63 || y == 63; }));
  // A darker border drawn outside the sand where it meets the meadow.
  art::Fill(img, p.Ring(), kMeadow.lo);
  art::Shade(img, p, kSand, 0, 0);
  art::Fill(img, edge, kSand.lo);
  art::Rng rng(7 + up + 2 * down + 4 * left + 8 * right);
  for (int i = 0; i < 6; ++i) {
    const int x = rng.Int(64), y = rng.Int(64);
    if (p.Shrunk().Shrunk().At(x, y)) img.Set(x, y, kSand.lo);
  }
  return img;
}

Image Marker(const Tone& t) {
  Image img(kTile, kTile);
  Mask shadow = M(img).Ellipse(33, 40, 16, 8);
  art::Fill(img, shadow, art::Hex(0xB89C6C));
  Mask disc = M(img).Circle(32, 32, 15);
  art::Outline(img, disc);
  art::Fill(img, disc, art::kWhite);
  Mask inner = M(img).Circle(32, 32, 11);
  art::Shade(img, inner, t, 3, 2);
  art::Fill(img, inner.Ring().Keep(disc), art::Mix(t.lo, art::kWhite, 0.5));
  kit::Star(img, 32, 32, 6, art::kWhite, false);
  return img;
}

Image House() {
  Image img(kTile, kTile);
  Mask walls = M(img).Rect(16, 30, 48, 52);
  art::Part(img, walls, Tone{Hex(0xC8B088), Hex(0xFFF0D0), Hex(0xFFFFFF)}, 2, 1);
  Mask roof = M(img).Poly({{10, 32}, {32, 10}, {54, 32}});
  art::Part(img, roof, Tone{Hex(0x9C1C28), Hex(0xE03A3A), Hex(0xFF8C7C)}, 2, 1);
  art::Part(img, M(img).Rect(28, 38, 36, 52), kit::kWood, 1, 0);
  art::Part(img, M(img).Rect(39, 36, 45, 42), Tone{Hex(0x3C8CE8), Hex(0x8CC8FF), Hex(0xFFFFFF)}, 1, 0);
  return img;
}

Image Castle() {
  Image img(kTile, kTile);
  const Tone stone{Hex(0x7C84A8), Hex(0xB4BCD8), Hex(0xE4E8F8)};
  Mask body = M(img).Rect(12, 26, 52, 54);
  for (double x : {12.0, 22.0, 32.0, 42.0}) body.Rect(x, 20, x + 6, 27);
  Mask towers = M(img).Rect(8, 16, 20, 54).Add(M(img).Rect(44, 16, 56, 54));
  art::Part(img, body.Add(towers), stone, 2, 1);
  for (double x : {8.0, 44.0}) {
    Mask roof = M(img).Poly({{x - 2, 17}, {x + 6, 4}, {x + 14, 17}});
    art::Part(img, roof, Tone{Hex(0x9C1C38), Hex(0xE0404C), Hex(0xFF8C80)}, 1, 1);
  }
  Mask gate = M(img).RoundRect(26, 38, 38, 55, 6);
  art::Fill(img, gate, Hex(0x2A2440));
  return img;
}

Col SeaAt(int x, int y, int frame) {
  const int row = ((y % 64) + 64) % 64 / 16;
  const int px = ((x + frame * 8 + row * 11) % 32 + 32) % 32;
  if (y % 16 == 6 && px < 7) return kSeaLight;
  if (y % 16 == 7 && (px == 0 || px == 6)) return kSeaLight;
  return kSea;
}

Image Sea(int frame) {
  Image img(kTile, kTile);
  art::FillBy(img, M(img).Rect(0, 0, 64, 64), [&](int x, int y) { return SeaAt(x, y, frame); });
  return img;
}

// Water with the meadow on one side (0 above, 1 below, 2 left, 3 right).
Image Shore(int side) {
  Image img = Sea(0);
  Image meadow = Meadow(0);
  auto land = [&](int x, int y) {
    const double wob = 2 * std::sin((side < 2 ? x : y) * 2 * M_PI / 32);
    const double d = side == 0 ? y : side == 1 ? 63 - y : side == 2 ? x : 63 - x;
    return d + wob;
  };
  Mask ground = M(img).Where([&](int x, int y) { return land(x, y) < 20; });
  Mask beach = M(img).Where([&](int x, int y) { return land(x, y) >= 20 && land(x, y) < 26; });
  art::FillBy(img, ground, [&](int x, int y) { return meadow.Get(x, y); });
  art::Fill(img, beach, kSand.base);
  art::Fill(img, Mask(beach).Cut(beach.Shrunk()).Cut(ground.Grown()), art::kWhite);
  return img;
}

// An outer corner of the sea: water in a quarter round the top-right corner,
// meeting the shores of tiles 26 (above) and 25 (to the right).
Image ShoreCorner() {
  Image img = Meadow(0);
  Image sea = Sea(0);
  auto dist = [](int x, int y) { return std::hypot((x + 0.5 - 64) / 38.0, (y + 0.5) / 37.0); };
  Mask water = M(img).Where([&](int x, int y) { return dist(x, y) <= 1.0; });
  Mask beach = M(img).Where([&](int x, int y) { return dist(x, y) > 1.0 && dist(x, y) <= 1.17; });
  art::FillBy(img, water, [&](int x, int y) { return sea.Get(x, y); });
  art::Fill(img, beach, kSand.base);
  art::Fill(img, Mask(beach).Cut(beach.Shrunk()).Keep(water.Grown()), art::kWhite);
  return img;
}

Image WorldTree() {
  Image img = Meadow(2);
  art::Fill(img, M(img).Ellipse(34, 54, 16, 6), kMeadow.lo);
  art::Part(img, M(img).Rect(29, 40, 37, 56), Tone{Hex(0x5C3420), Hex(0x8C5430), Hex(0xB87C4C)}, 1, 1);
  Mask crown = M(img).Circle(32, 26, 17);
  crown.Circle(20, 34, 10);
  crown.Circle(44, 34, 10);
  art::Part(img, crown, Tone{Hex(0x146C38), Hex(0x2C9C48), Hex(0x7CD468)}, 4, 2);
  return img;
}

Image BridgeTile() {
  Image img = Sea(0);
  for (int i = 0; i < 8; ++i) {
    Mask plank = M(img).Rect(i * 8 + 0.5, 16, i * 8 + 7.5, 48);
    art::Part(img, plank, kit::kWood, 1, 1);
  }
  art::Fill(img, M(img).Rect(0, 18, 64, 20), Hex(0x8C5430));
  art::Fill(img, M(img).Rect(0, 44, 64, 46), Hex(0x8C5430));
  return img;
}

}  // namespace

Sheet WorldSheet() {
  Sheet s("world.bmp");
  s.Add(Meadow(0));                               // 0
  s.Add(Meadow(1));                               // 1
  s.Add(Meadow(2));                               // 2
  s.Add(PathTile(false, false, true, true));      // 3
  s.Add(PathTile(true, true, false, false));      // 4
  s.Add(PathTile(true, true, true, true));        // 5
  s.Add(PathTile(false, true, false, true));      // 6
  s.Add(PathTile(false, true, true, false));      // 7
  s.Add(PathTile(true, false, false, true));      // 8
  s.Add(PathTile(true, false, true, false));      // 9
  s.Add(PathTile(false, true, true, true));       // 10
  s.Add(PathTile(true, false, true, true));       // 11
  s.Add(PathTile(true, true, false, true));       // 12
  s.Add(PathTile(true, true, true, false));       // 13
  s.Add(PathTile(false, false, false, true));     // 14
  s.Add(PathTile(false, false, true, false));     // 15
  s.Add(PathTile(false, true, false, false));     // 16
  s.Add(PathTile(true, false, false, false));     // 17
  s.Add(Marker(Tone{Hex(0x9C1C28), Hex(0xE83C3C), Hex(0xFF9080)}));  // 18
  s.Add(Marker(Tone{Hex(0x1C3CA8), Hex(0x3C70E8), Hex(0x98C0FF)}));  // 19
  s.Add(House());                                 // 20
  s.Add(Castle());                                // 21
  s.Add(Sea(0));                                  // 22
  s.Add(Sea(1));                                  // 23
  s.Add(Shore(0));                                // 24
  s.Add(Shore(1));                                // 25
  s.Add(Shore(2));                                // 26
  s.Add(Shore(3));                                // 27
  s.Add(WorldTree());                             // 28
  s.Add(BridgeTile());                            // 29
  const Image corner = ShoreCorner();
  s.Add(corner);                                  // 30
  s.Add(corner.FlipX());                          // 31
  s.Add(corner.FlipY());                          // 32
  s.Add(corner.FlipX().FlipY());                  // 33
  return s;
}

}  // namespace tiles
