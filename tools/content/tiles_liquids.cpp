// liquids.bmp: water and lava.
//
//   0, 1 water surface (two frames: tile 0 alternates with tile 1)
//   2 water
//   3, 4 lava surface (two frames: tile 3 alternates with tile 4)
//   5 lava
//   6, 7 water surface that drifts (tile 6 slides through tile 7, which
//        continues its pattern)
//   8, 9 lava that drifts (tile 8 slides through tile 9)
// Every pattern repeats every 64 pixels across, so neighbours join.
#include <cmath>

#include "tiles.h"

namespace tiles {
namespace {

using art::Hex;
using kit::M;

const Col kWater = Hex(0x3C8CE8);
const Col kWaterLight = Hex(0x78BCFF);
const Col kWaterDeep = Hex(0x2C6CD0);
const Col kFoam = Hex(0xF0FCFF);
const Col kLava = Hex(0xE8481C);
const Col kLavaLight = Hex(0xFF9C2C);
const Col kLavaHot = Hex(0xFFE070);
const Col kLavaCrust = Hex(0xA82418);

double Wave(double x, double phase) { return 12 + 3 * std::sin((x + phase) * 2 * M_PI / 32); }

// Short ripple dashes inside the water, repeating every 64 pixels both ways.
Col WaterBody(int x, int y, double phase) {
  const int row = ((y % 64) + 64) % 64 / 16;
  const int px = ((static_cast<int>(std::lround(x + phase)) + row * 13) % 32 + 32) % 32;
  if (y % 16 == 8 && px < 9) return kWaterLight;
  if (y % 16 == 9 && px > 1 && px < 10) return kWaterDeep;
  return kWater;
}

Image WaterSurface(double phase) {
  Image img(kTile, kTile);
  Mask water = M(img).Where([&](int x, int y) { return y + 0.5 >= Wave(x + 0.5, phase); });
  art::FillBy(img, water, [&](int x, int y) {
    const double d = y + 0.5 - Wave(x + 0.5, phase);
    if (d < 2) return kFoam;
    if (d < 6) return kWaterLight;
    if (d < 9 && art::Bayer4(x, y) < 0.5) return kWaterLight;
    return WaterBody(x, y, phase);
  });
  // Sparkles on the crests.
  for (double sx : {8.0, 40.0}) {
    const double x = std::fmod(sx + 64 - phase, 64);
    img.Set(static_cast<int>(x), static_cast<int>(Wave(x, phase)) + 4, kFoam);
    img.Set(static_cast<int>(x) + 1, static_cast<int>(Wave(x, phase)) + 4, kFoam);
  }
  art::Fill(img, water.Ring().Cut(M(img).Rect(0, 30, 64, 64)), Hex(0x1C4C9C));
  return img;
}

Image WaterFill() {
  Image img(kTile, kTile);
  art::FillBy(img, M(img).Rect(0, 0, 64, 64), [](int x, int y) { return WaterBody(x, y, 0); });
  return img;
}

// Lava: round hot blobs and dark crust, repeating every 64 pixels both ways.
Col LavaBody(int x, int y, double phase) {
  const double u = (x + 0.5 + phase) * 2 * M_PI / 32, v = (y + 0.5) * 2 * M_PI / 32;
  const double a = std::sin(u) * std::sin(v) + 0.45 * std::sin(u * 0.5 + v * 0.5 + 1.0);
  if (a > 1.05) return kLavaHot;
  if (a > 0.7) return kLavaLight;
  if (a < -0.95 && art::Bayer4(x, y) < 0.7) return kLavaCrust;
  return kLava;
}

Image LavaSurface(int frame) {
  Image img(kTile, kTile);
  const double phase = frame * 10;
  auto top = [&](double x) { return 14 + 2 * std::sin((x + phase) * 2 * M_PI / 64) + std::sin((x - phase) * 2 * M_PI / 16); };
  Mask lava = M(img).Where([&](int x, int y) { return y + 0.5 >= top(x + 0.5); });
  // Bubbles rising out of it.
  const double bx = frame == 0 ? 18 : 44, by = frame == 0 ? 9 : 6, br = frame == 0 ? 5 : 3.5;
  lava.Circle(bx, by, br);
  lava.Circle(frame == 0 ? 46 : 22, frame == 0 ? 12 : 10, 2.5);
  art::FillBy(img, lava, [&](int x, int y) {
    const double d = y + 0.5 - top(x + 0.5);
    if (d < 3) return kLavaHot;
    if (d < 7) return kLavaLight;
    return LavaBody(x, y, 0);
  });
  art::Fill(img, lava.Ring().Cut(M(img).Rect(0, 28, 64, 64)), Hex(0x7C1410));
  // Glints on the bubbles.
  img.Set(static_cast<int>(bx - br * 0.4), static_cast<int>(by - br * 0.4), art::kWhite);
  return img;
}

Image LavaFill(double phase) {
  Image img(kTile, kTile);
  art::FillBy(img, M(img).Rect(0, 0, 64, 64), [&](int x, int y) { return LavaBody(x, y, phase); });
  return img;
}

}  // namespace

Sheet LiquidSheet() {
  Sheet s("liquids.bmp");
  s.Add(WaterSurface(0));   // 0
  s.Add(WaterSurface(16));  // 1
  s.Add(WaterFill());       // 2
  s.Add(LavaSurface(0));    // 3
  s.Add(LavaSurface(1));    // 4
  s.Add(LavaFill(0));       // 5
  s.Add(WaterSurface(0));   // 6
  s.Add(WaterSurface(0));   // 7
  s.Add(LavaFill(0));       // 8
  s.Add(LavaFill(0));       // 9
  return s;
}

}  // namespace tiles
