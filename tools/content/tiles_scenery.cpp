// scenery.bmp: things of the back layer, see-through around their shapes.
//
//   0, 1, 2 cloud (left, middle, right)   3 small cloud
//   4, 5, 6 hill top (left, middle, right)   7, 8, 9 hill foot (left, middle, right)
//  10, 11, 12 bush (left, middle, right)     13 small bush
//  14, 15, 16 round tree (top, middle, trunk)   17, 18 pine (top, trunk)
//  19 flowers
//  20 castle battlement   21 castle wall   22 castle window
//  23, 24 castle gate (upper, lower)   25 tower roof with a flag
//  26 fence   27 grass tuft   28 rock   29 toadstools
// The middle pieces of clouds, hills and bushes repeat for any length.
#include <cmath>

#include "tiles.h"

namespace tiles {
namespace {

using art::Hex;
using kit::M;

// The tones are handed whole to art::Part and art::Shade; where this file fills by hand, lit rims
// take a tone's hi member, and spots, mortar and dividing lines take its lo member.
const Tone kCloudTone{Hex(0xA8C4EC), Hex(0xF4F8FF), Hex(0xFFFFFF)};
const Tone kHill{Hex(0x3C9C58), Hex(0x78CC74), Hex(0xB4EC98)};
const Tone kBush{Hex(0x1C7C3C), Hex(0x3CB048), Hex(0x8CE070)};
const Tone kLeaves{Hex(0x1C7840), Hex(0x38A850), Hex(0x88DC6C)};
const Tone kPine{Hex(0x145C44), Hex(0x248C5C), Hex(0x68C080)};
const Tone kBark{Hex(0x5C3420), Hex(0x8C5430), Hex(0xB87C4C)};
const Tone kCastleStone{Hex(0x7C84A8), Hex(0xB4BCD8), Hex(0xE4E8F8)};
const Col kGateDark = Hex(0x2A2440);
const Tone kRoof{Hex(0x9C1C38), Hex(0xE0404C), Hex(0xFF8C80)};

// A band of puffs (a cloud or a bush) over three tiles: ends on the left
// and right, a middle whose puffs repeat every 32 pixels.
Image Puffs(const Tone& t, double bottom, double top, double puff_r, bool on_ground) {
  Image big(3 * kTile, kTile);
  // The band spans x 10 to 182 of the 192-pixel strip, so the end tiles keep see-through margins
  // at their outer edges while the middle tile, 64 to 128, is covered edge to edge.
  const double x0 = 10, x1 = 182;
  Mask m = M(big).RoundRect(x0, top + puff_r * 0.6, x1, bottom, on_ground ? 6 : 12);
  // Centres fall at 16 + 32k; the test keeps only 48, 80, 112 and 144, leaving the ends to the two
  // lower, smaller puffs added next.
  for (int k = 0; k < 6; ++k) {
    const double cx = 16 + 32 * k;
    if (cx < 30 || cx > 162) continue;
    m.Circle(cx, top + puff_r, puff_r);
  }
  // The end puffs sit 1.5 radii below the top and are smaller, so the band rounds off; for the
  // cloud (top 10, radius 12) their centres are at y 28.
  m.Circle(22, top + puff_r * 1.5, puff_r * 0.9);
  m.Circle(170, top + puff_r * 1.5, puff_r * 0.9);
  if (on_ground) m.Rect(0, 63, 192, 64, false);
  art::Part(big, m, t, 4, 0);
  // Soft light on the tops of the puffs.
  Mask lit = Mask(m).Cut(m.Shifted(2, 4)).Keep(m.Shrunk());
  art::Fill(big, lit, t.hi);
  return big;
}

// The middle tile holds the puffs at 80 and 112; its edges at 64 and 128 both sit 16 pixels past a
// puff centre (48 and 112), so copies placed side by side join without a seam.
Image PuffMiddle(const Image& band) {
  // The middle tile of a band repeats: take the middle tile, whose edges
  // lie on the same point of the 32-pixel puff period.
  return band.Crop(kTile, 0, kTile, kTile);
}

Image SmallPuff(const Tone& t, double cy, double r, bool on_ground) {
  Image img(kTile, kTile);
  // A one-tile band: a main puff at (32, cy), two lower side puffs at 0.7 of its radius, and a
  // base from cy down to cy + 1.1 r; for the small cloud (cy 26, r 13) the base ends near y 40.
  Mask m = M(img).Circle(32, cy, r);
  m.Circle(18, cy + r * 0.45, r * 0.7);
  m.Circle(46, cy + r * 0.45, r * 0.7);
  m.RoundRect(10, cy, 54, cy + r * 1.1, 6);
  if (on_ground) m.Rect(0, 63, 64, 64, false);
  art::Part(img, m, t, 3, 0);
  art::Fill(img, Mask(m).Cut(m.Shifted(2, 4)).Keep(m.Shrunk()), t.hi);
  return img;
}

// A rounded hill over 3 x 2 tiles.
Image Hill() {
  Image big(3 * kTile, 2 * kTile);
  // The middle column is a plain rectangle from y 12 down, and each ellipse's top (128 - 116) also
  // lands on y 12, so the middle top tile has a level crest and repeats between the rounded left
  // and right columns.
  Mask m = M(big).Rect(64, 12, 128, 128);
  m.Ellipse(64, 128, 60, 116);
  m.Ellipse(128, 128, 60, 116);
  m.Rect(0, 0, 192, 12, false);
  m.Rect(0, 0, 4, 128, false);
  m.Rect(188, 0, 192, 128, false);
  art::Outline(big, m);
  art::Fill(big, m, kHill.base);
  art::Fill(big, Mask(m).Cut(m.Shifted(0, 5)).Keep(m.Shrunk()), kHill.hi);
  // Spots, repeating with the middle column.
  for (int ty = 0; ty < 2; ++ty)
    for (auto [sx, sy] : {std::pair{20.0, 30.0}, {46.0, 52.0}, {10.0, 58.0}, {38.0, 14.0}}) {
      // Each spot is placed at the same offset in all three columns, so the middle column stays
      // repeatable; the thrice-shrunk mask keeps spots clear of the hill's edge.
      for (int col = 0; col < 3; ++col) {
        Mask spot = M(big).Ellipse(col * 64 + sx, ty * 64 + sy, 3, 4.5).Keep(m.Shrunk().Shrunk().Shrunk());
        art::Fill(big, spot, kHill.lo);
      }
    }
  return big;
}

Image RoundTree() {
  Image img(kTile, 3 * kTile);
  // Trunk with roots.
  Mask trunk = M(img).Rect(25, 80, 39, 192);
  // The root flare widens the trunk from 14 to 28 pixels over its last 16 rows.
  trunk.Poly({{18, 192}, {25, 176}, {39, 176}, {46, 192}});
  art::Part(img, trunk, kBark, 2, 1);
  for (double y : {110.0, 140.0, 166.0}) art::Line(img, 29, y, 33, y + 4, kBark.lo);
  // Canopy of clustered balls.
  Mask canopy = M(img).Circle(32, 50, 26);
  canopy.Circle(16, 72, 14);
  canopy.Circle(48, 72, 14);
  canopy.Circle(32, 80, 16);
  canopy.Circle(20, 34, 12);
  canopy.Circle(44, 34, 12);
  art::Part(img, canopy, kLeaves, 5, 0);
  art::Fill(img, Mask(canopy).Cut(canopy.Shifted(3, 5)).Keep(canopy.Shrunk()), kLeaves.hi);
  for (auto [x, y] : {std::pair{22.0, 56.0}, {40.0, 48.0}, {30.0, 72.0}, {46.0, 70.0}}) {
    art::Fill(img, M(img).Circle(x, y, 2.5), Hex(0xE8403C));  // apples
    // A lighter pixel up and left of each apple's centre gives it a shine.
    img.Set(static_cast<int>(x) - 1, static_cast<int>(y) - 1, Hex(0xFFB0A0));
  }
  return img;
}

Image Pine() {
  Image img(kTile, 2 * kTile);
  art::Part(img, M(img).Rect(27, 96, 37, 128), kBark, 2, 1);
  // Tiers run from the bottom (tier 2) up, so each higher tier is painted over the one below; tier
  // 0 spans y 4 to 48 with half-width 14, tier 2 spans 56 to 100 with half-width 24 and covers the
  // trunk's top at 96.
  for (int tier = 2; tier >= 0; --tier) {
    const double top = 4 + tier * 26, base = top + 44, half = 14 + tier * 5;
    Mask t = M(img).Poly({{32, top}, {32 + half, base}, {32 - half, base}});
    art::Part(img, t, kPine, 3, 1);
  }
  return img;
}

Image Flowers() {
  Image img(kTile, kTile);
  const Col petals[3] = {Hex(0xFF6C8C), Hex(0xFFE040), Hex(0xB07CFF)};
  const double xs[3] = {14, 34, 52}, hs[3] = {46, 40, 48};
  for (int i = 0; i < 3; ++i) {
    // Two one-pixel lines make each stem two pixels wide.
    art::Line(img, xs[i], hs[i], xs[i], 63, Hex(0x2C8C3C));
    art::Line(img, xs[i] + 1, hs[i], xs[i] + 1, 63, Hex(0x2C8C3C));
    Mask leaf = M(img).Ellipse(xs[i] + 4, 58, 4, 2);
    art::Fill(img, leaf, Hex(0x48B848));
    Mask flower = M(img);
    for (int p = 0; p < 5; ++p) {
      // Five petals at 72-degree steps, four pixels from the centre; the half-pixel shift centres
      // the flower on the two-pixel stem.
      double a = p * 2 * M_PI / 5;
      flower.Circle(xs[i] + 0.5 + std::cos(a) * 4, hs[i] + std::sin(a) * 4, 3);
    }
    art::Outline(img, flower);
    art::Fill(img, flower, petals[i]);
    art::Fill(img, M(img).Circle(xs[i] + 0.5, hs[i], 2.2), Hex(0xFFF4C0));
  }
  return img;
}

// Castle stones of the back layer: light and calm.
void CastleBricks(Image& img, const Mask& where) {
  // The lo fill shows as mortar in the gaps: each brick is 30 by 14 inside a 32 by 16 step.
  art::Fill(img, where, kCastleStone.lo);
  for (int course = 0; course < 4; ++course) {
    // Odd courses shift by half a brick; the brick at b = -1 then covers the left edge up to x 15,
    // and with the 32-pixel period the tile repeats sideways.
    const int off = (course % 2) ? 16 : 0;
    for (int b = -1; b < 2; ++b) {
      Mask brick = M(img).Rect(off + b * 32 + 1, course * 16 + 1, off + b * 32 + 31, course * 16 + 15).Keep(where);
      art::Shade(img, brick, kCastleStone, 1, 1);
    }
  }
}

Image CastleTile(int kind) {
  Image img(kTile, kTile);
  Mask wall = M(img).Rect(0, 0, 64, 64);
  // Merlons at x 2 and 34, 32 apart, so battlement tiles line up in a row; kind 1 is plain wall.
  if (kind == 0) {  // battlement: merlons every 32 pixels
    wall = M(img).Rect(0, 24, 64, 64);
    wall.Rect(2, 6, 14, 25);
    wall.Rect(34, 6, 46, 25);
    wall.Rect(0, 6, 0, 0);
  }
  Mask opening = M(img);
  if (kind == 2) opening.RoundRect(24, 18, 40, 48, 8);
  // The upper gate's arch runs to y 100, past the tile, so its rounded foot lies outside and its
  // straight sides at x 12 and 52 meet kind 4's full-height opening below.
  if (kind == 3) opening.RoundRect(12, 24, 52, 100, 20);
  if (kind == 4) opening.Rect(12, 0, 52, 64);
  CastleBricks(img, Mask(wall).Cut(opening));
  art::Fill(img, opening, kGateDark);
  if (kind == 3 || kind == 4) {
    // A portcullis in the gate.
    for (double x : {20.0, 28.0, 36.0, 44.0})
      art::Fill(img, M(img).Rect(x, kind == 3 ? 24 : 0, x + 2, 64).Keep(opening), Hex(0x5C5878));
    // Crossbars sit at y 44 and 60 in the upper gate tile and at 12 and 36 in the lower; uprights
    // and bars are clipped to the opening.
    for (double y : {kind == 3 ? 44.0 : 12.0, kind == 3 ? 60.0 : 36.0})
      art::Fill(img, M(img).Rect(12, y, 52, y + 2).Keep(opening), Hex(0x5C5878));
  }
  // Only the window gets an ink ring, kept to the wall; gate openings meet the bricks directly.
  if (kind == 2) art::Fill(img, opening.Ring().Keep(wall), art::kInk);
  if (kind == 0) {
    // The battlement's outline leaves out its bottom two rows, so no ink line forms where it sits
    // on a wall tile.
    art::Fill(img, Mask(wall).Cut(wall.Shrunk()).Cut(M(img).Rect(0, 62, 64, 64)), art::kInk);
  }
  return img;
}

Image TowerRoof() {
  Image img(kTile, kTile);
  // Flag on a pole.
  art::Fill(img, M(img).Rect(31, 2, 33, 20), Hex(0x5C5878));
  Mask flag = M(img).Poly({{33, 3}, {50, 8}, {33, 13}});
  art::Part(img, flag, Tone{Hex(0xC8881C), Hex(0xFFD040), Hex(0xFFF4B0)}, 1, 0);
  // The roof is painted after the pole, which runs to y 20, so its apex at y 14 covers the pole's
  // foot.
  Mask roof = M(img).Poly({{32, 14}, {60, 64}, {4, 64}});
  art::Part(img, roof, kRoof, 3, 2);
  // The lines stay inside the shrunk roof so they stop short of its outline.
  for (double y : {34.0, 48.0}) art::Fill(img, M(img).Rect(0, y, 64, y + 1).Keep(roof.Shrunk()), kRoof.lo);
  return img;
}

Image Fence() {
  Image img(kTile, kTile);
  for (double x : {8.0, 40.0}) {
    Mask post = M(img).Poly({{x, 30}, {x + 5, 25}, {x + 10, 30}, {x + 10, 64}, {x, 64}});
    art::Part(img, post, kit::kWood, 1, 1);
  }
  for (double y : {36.0, 50.0}) {
    // Rails are painted after the posts, so they are cut at the posts' columns (8 to 18 and 40 to
    // 50) to leave the posts in front.
    Mask rail = M(img).Rect(0, y, 64, y + 5).Cut(M(img).Rect(8, 0, 18, 64)).Cut(M(img).Rect(40, 0, 50, 64));
    art::Part(img, rail, kit::kWood, 1, 0);
  }
  return img;
}

Image GrassTuft() {
  Image img(kTile, kTile);
  Mask t = M(img).Poly({{18, 64}, {20, 46}, {25, 58}, {30, 40}, {34, 58}, {40, 44}, {42, 58}, {47, 50}, {46, 64}});
  art::Part(img, t, kBush, 2, 1);
  return img;
}

Image Rock() {
  Image img(kTile, kTile);
  Mask r = M(img).Ellipse(30, 56, 20, 14);
  r.Ellipse(44, 58, 12, 9);
  r.Rect(0, 63, 64, 64, false);
  art::Part(img, r, Tone{Hex(0x5C6480), Hex(0x9CA4BC), Hex(0xD4DCEC)}, 3, 2);
  return img;
}

Image Toadstools() {
  Image img(kTile, kTile);
  for (auto [x, h, r] : {std::tuple{22.0, 44.0, 11.0}, {44.0, 52.0, 8.0}}) {
    art::Part(img, M(img).RoundRect(x - r * 0.35, h, x + r * 0.35, 64, 2), Tone{Hex(0xC8B088), Hex(0xFFF0D0), Hex(0xFFFFFF)}, 1, 0);
    Mask cap = M(img).Ellipse(x, h + 2, r, r * 0.8);
    // Taking away everything below the cap ellipse's centre leaves a dome, and painting it after
    // the stem hides the stem's top.
    cap.Rect(0, h + 2, 64, 64, false);
    art::Part(img, cap, Tone{Hex(0xA81C28), Hex(0xE8343C), Hex(0xFF8878)}, 2, 1);
    art::Fill(img, M(img).Circle(x - r * 0.3, h - r * 0.3, r * 0.22), art::kWhite);
    art::Fill(img, M(img).Circle(x + r * 0.35, h - r * 0.15, r * 0.16), art::kWhite);
  }
  return img;
}

}  // namespace

Sheet ScenerySheet() {
  Sheet s("scenery.bmp");
  // The cloud: puffs of radius 12 with tops at y 10 and a base down to y 50, high in the cell.
  const Image cloud = Puffs(kCloudTone, 50, 10, 12, false);
  // The order of the Add calls fixes the tile numbers listed at the top of the file.
  s.Add(cloud.Crop(0, 0, 64, 64));         // 0
  s.Add(PuffMiddle(cloud));                // 1
  s.Add(cloud.Crop(128, 0, 64, 64));       // 2
  s.Add(SmallPuff(kCloudTone, 26, 13, false));  // 3
  const Image hill = Hill();
  // The 3 x 2 hill cuts into tiles 4 to 6 (upper row) and 7 to 9 (lower), taking the picture's
  // cells row by row.
  s.AddCut(hill);                          // 4..6, 7..9
  // The bush stands on the ground: its base reaches y 64 and its puffs start at y 22.
  const Image bush = Puffs(kBush, 64, 22, 13, true);
  s.Add(bush.Crop(0, 0, 64, 64));          // 10
  s.Add(PuffMiddle(bush));                 // 11
  s.Add(bush.Crop(128, 0, 64, 64));        // 12
  s.Add(SmallPuff(kBush, 40, 14, true));   // 13
  s.AddCut(RoundTree());                   // 14..16
  s.AddCut(Pine());                        // 17, 18
  s.Add(Flowers());                        // 19
  s.Add(CastleTile(0));                    // 20
  s.Add(CastleTile(1));                    // 21
  s.Add(CastleTile(2));                    // 22
  s.Add(CastleTile(3));                    // 23
  s.Add(CastleTile(4));                    // 24
  s.Add(TowerRoof());                      // 25
  s.Add(Fence());                          // 26
  s.Add(GrassTuft());                      // 27
  s.Add(Rock());                           // 28
  s.Add(Toadstools());                     // 29
  return s;
}

}  // namespace tiles
