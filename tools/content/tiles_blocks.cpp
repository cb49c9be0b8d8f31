// blocks.bmp: blocks and platforms.
//
//   0 brick (breakable)   1 brick, another pattern   2, 3 prize box (shimmers)
//   4 used prize box      5 stone block   6 metal block   7 crate
//   8 ice block           9 chain post (a chain's anchor cell)
//  10, 11, 12 wooden plank platform (left end, middle, right end)
//  13, 14, 15 cloud platform (left, middle, right)
//  16 rope bridge (platform)   17 bridge rail (goes in the cell above)
//  18 castle block   19 gold block
#include <cmath>

#include "tiles.h"

namespace tiles {
namespace {

using art::Hex;
using kit::M;

const Tone kBrick{Hex(0x9C3C24), Hex(0xDC6C3C), Hex(0xF8A474)};
const Col kMortar = Hex(0x5C2424);
const Tone kPrize{Hex(0xC87818), Hex(0xFFC030), Hex(0xFFEC90)};
const Tone kUsed{Hex(0x6C4C3C), Hex(0xA07C60), Hex(0xC8A888)};
const Tone kStoneBlock{Hex(0x545C80), Hex(0x9098BC), Hex(0xD0D8F0)};
const Tone kMetal{Hex(0x44546C), Hex(0x7C90AC), Hex(0xC4D4E8)};
const Tone kCrate{Hex(0x8C5428), Hex(0xC88444), Hex(0xEEB874)};
const Tone kIce{Hex(0x58A8D8), Hex(0x9CDCF8), Hex(0xE8FCFF)};
const Tone kCastle{Hex(0x3C3858), Hex(0x6C6890), Hex(0x9C9CC4)};
const Tone kGoldBlock{Hex(0xB47410), Hex(0xF0B428), Hex(0xFFEC98)};
const Tone kCloud{Hex(0x9CB8E8), Hex(0xF4F8FF), Hex(0xFFFFFF)};
const Tone kRivet{Hex(0x44445C), Hex(0x9C9CB4), Hex(0xE8E8F4)};

// Covers the whole 64 x 64 tile; it is the base for the fills and edge outlines below.
Mask Full(const Image& img) { return M(img).Rect(0, 0, 64, 64); }

// The brick is four courses 16 pixels tall; the fixed seed makes the same seed always give the
// same tile.
Image BrickTile(uint32_t seed, bool alt) {
  Image img(kTile, kTile);
  art::Rng rng(seed);
  art::Fill(img, Full(img), kMortar);
  for (int course = 0; course < 4; ++course) {
    // Odd courses shift half a brick; bricks b = -1 to 1 span x0 = off + 32b + 1 to x0 + 30, so
    // course 1 gets bricks at -15..15, 17..47 and 49..79, clipped to the tile and separated by
    // 1-pixel mortar.
    const int off = (course % 2) ? 16 : 0;
    for (int b = -1; b < 2; ++b) {
      const double x0 = off + b * 32 + 1, x1 = x0 + 30;
      Mask brick = M(img).Rect(x0, course * 16 + 1, x1, course * 16 + 15);
      // The alternate pattern varies each brick's shade up to 0.25 toward the dark colour, against
      // 0.1 for the plain one.
      const double tint = alt ? rng.Real() * 0.25 : rng.Real() * 0.1;
      Tone t{kBrick.lo, art::Mix(kBrick.base, kBrick.lo, tint), kBrick.hi};
      art::Shade(img, brick, t, 1, 1);
    }
  }
  // Only the alternate brick gets the two-segment crack.
  if (alt) {
    art::Line(img, 40, 18, 44, 24, kMortar);
    art::Line(img, 44, 24, 42, 29, kMortar);
  }
  // The ink border comes last so it sits over the brick edges.
  art::Outline(img, Full(img).Shrunk(), art::kInk);
  return img;
}

// Places four rivets, one at each corner, inset from both edges by the same amount.
void Rivets(Image& img, double inset, double r) {
  for (double x : {inset, 64 - inset})
    for (double y : {inset, 64 - inset}) art::Part(img, M(img).Circle(x, y, r), kRivet, 1, 1);
}

// An ink rounded square, a face shrunk twice inside it and shaded, and a recessed ring of the dark
// colour kept within the face.
Image Box(const Tone& t) {
  Image img(kTile, kTile);
  Mask box = M(img).RoundRect(0, 0, 64, 64, 6);
  art::Fill(img, box, art::kInk);
  Mask face = box.Shrunk().Shrunk();
  art::Shade(img, face, t, 4, 3);
  Mask inner = M(img).RoundRect(7, 7, 57, 57, 4);
  art::Fill(img, inner.Ring().Keep(face), t.lo);
  return img;
}

Image PrizeBox(int frame) {
  Image img = Box(kPrize);
  Rivets(img, 9, 2.6);
  // A big star.
  Mask star = M(img);
  std::vector<art::P> pts;
  // The star has ten points alternating between radius 19 and 8.5 around (32, 34); they start
  // straight up and step 36 degrees.
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    double r = (i % 2 == 0) ? 19 : 8.5;
    pts.push_back({32 + std::cos(a) * r, 34 + std::sin(a) * r});
  }
  star.Poly(pts);
  // The dark copy offset by (2, 2) is filled first so the star itself covers all but its
  // lower-right edge.
  art::Fill(img, star.Shifted(2, 2), kPrize.lo);
  art::Outline(img, star);
  art::Shade(img, star, art::Tone{Hex(0xF0D8A0), art::kWhite, art::kWhite}, 1, 0);
  if (frame == 1) {
    // The shimmer: a glint on the star and a light band across the box.
    Mask band = M(img).Poly({{10, 56}, {22, 56}, {56, 10}, {44, 10}}).Keep(M(img).RoundRect(3, 3, 61, 61, 4));
    // Removing the grown star keeps a margin between the light band and the star's outline.
    band.Cut(star.Grown());
    art::Fill(img, band, kPrize.hi);
    kit::Star(img, 44, 22, 4, art::kWhite, false);
  }
  return img;
}

Image UsedBox() {
  Image img = Box(kUsed);
  Rivets(img, 9, 2.6);
  // A dark ellipse is covered by a smaller base-coloured one offset down and right, which leaves a
  // dark crescent at the top-left as the dent's shadow.
  Mask dent = M(img).Ellipse(32, 33, 10, 8);
  art::Fill(img, dent, kUsed.lo);
  art::Fill(img, M(img).Ellipse(33, 35, 8, 5.5), kUsed.base);
  return img;
}

// A block with a bevelled rim: light top and left, dark bottom and right.
Image Bevel(const Tone& t, double rim) {
  Image img(kTile, kTile);
  art::Fill(img, Full(img), t.base);
  // The light polygon covers the top and left rims and the dark one the bottom and right, each
  // meeting at the diagonal corners; rim sets their width.
  art::Fill(img, M(img).Poly({{0, 0}, {64, 0}, {64 - rim, rim}, {rim, rim}, {rim, 64 - rim}, {0, 64}}), t.hi);
  art::Fill(img, M(img).Poly({{64, 64}, {0, 64}, {rim, 64 - rim}, {64 - rim, 64 - rim}, {64 - rim, rim}, {64, 0}}), t.lo);
  // A mid-dark line marks the inner edge between rim and face.
  art::Fill(img, M(img).Rect(rim, rim, 64 - rim, 64 - rim).Ring(), art::Mix(t.lo, t.base, 0.5));
  art::Outline(img, Full(img).Shrunk(), art::kInk);
  return img;
}

Image MetalBlock() {
  Image img = Box(kMetal);
  Rivets(img, 8, 3);
  Mask shine = M(img).Poly({{14, 40}, {22, 40}, {40, 14}, {32, 14}});
  art::Fill(img, shine, kMetal.hi);
  art::Fill(img, M(img).Poly({{26, 44}, {29, 44}, {44, 22}, {41, 22}}), kMetal.hi);
  return img;
}

Image Crate() {
  Image img(kTile, kTile);
  art::Fill(img, Full(img), kCrate.base);
  // Plank seams fall at y = 15, 31 and 47.
  for (int i = 1; i < 4; ++i) art::Fill(img, M(img).Rect(0, i * 16 - 1, 64, i * 16), kCrate.lo);
  Mask frame = Full(img).Cut(M(img).Rect(8, 8, 56, 56));
  Mask brace = M(img).Capsule(12, 12, 52, 52, 4).Add(M(img).Capsule(52, 12, 12, 52, 4));
  // Cutting the 8-pixel frame keeps the diagonal braces inside it, and the frame is shaded after
  // them so it stays on top.
  brace.Cut(frame);
  art::Part(img, brace, kCrate, 1, 1);
  art::Shade(img, frame, kCrate, 2, 2);
  art::Fill(img, M(img).Rect(8, 8, 56, 56).Ring(), art::kInk);
  for (double x : {4.0, 60.0})
    for (double y : {4.0, 60.0}) img.Set(static_cast<int>(x), static_cast<int>(y), kCrate.lo);
  art::Outline(img, Full(img).Shrunk(), art::kInk);
  return img;
}

Image IceBlock() {
  Image img = Box(kIce);
  art::Fill(img, M(img).Poly({{10, 30}, {16, 30}, {30, 12}, {24, 12}}), art::kWhite);
  art::Fill(img, M(img).Poly({{34, 54}, {38, 54}, {54, 34}, {50, 34}}), art::kWhite);
  art::Fill(img, M(img).Poly({{18, 40}, {20, 40}, {36, 18}, {34, 18}}), kIce.hi);
  return img;
}

Image ChainPost() {
  Image img = Bevel(kStoneBlock, 7);
  // An iron staple with a ring in the middle, where the chain is tied.
  Mask plate = M(img).RoundRect(20, 20, 44, 44, 4);
  art::Part(img, plate, kRivet, 1, 1);
  Mask ring = M(img).Circle(32, 32, 9).Cut(M(img).Circle(32, 32, 5));
  art::Part(img, ring, Tone{Hex(0x3C3C5C), Hex(0x74749C), Hex(0xB4B8D8)}, 1, 1);
  return img;
}

// A wooden plank along the top of the cell; ends are rounded.
Image Plank(bool left_end, bool right_end) {
  Image img(kTile, kTile);
  // An end that continues runs past the tile (-10 or 74), so the rounded corner falls outside and
  // the plank meets its neighbour flush.
  const double x0 = left_end ? 3 : -10, x1 = right_end ? 61 : 74;
  Mask plank = M(img).RoundRect(x0, 0.5, x1, 15, 4);
  // Supports under the plank at the ends.
  if (left_end) {
    // Supports are drawn before the plank so the plank covers their tops.
    Mask s = M(img).Poly({{8, 14}, {16, 14}, {10, 30}});
    art::Part(img, s, kCrate, 1, 0);
  }
  if (right_end) {
    Mask s = M(img).Poly({{48, 14}, {56, 14}, {54, 30}});
    art::Part(img, s, kCrate, 1, 0);
  }
  art::Part(img, plank, kCrate, 2, 2);
  // The seam at y = 8 is kept inside the shrunk plank so it does not cut the outline.
  art::Fill(img, M(img).Rect(0, 8, 64, 9).Keep(plank.Shrunk()), kCrate.lo);
  for (double x : {14.0, 50.0}) art::Fill(img, M(img).Circle(x, 4.5, 1.3), kRivet.lo);
  return img;
}

// Cloud platforms: a fluffy band whose top is the standing surface. The
// puffs repeat every 32 pixels, so the pieces join in any number.
Image CloudPlatform(bool left_end, bool right_end) {
  const int O = kTile;
  // Drawn on a three-tile canvas and cropped to the middle, so a continuing side simply runs to
  // the canvas edge.
  Image big(3 * kTile, kTile);
  const double x0 = left_end ? O + 6 : 0, x1 = right_end ? O + 58 : 3 * kTile;
  Mask c = M(big).RoundRect(x0, 6, x1, 26, 10);
  for (int k = 0; k < 6; ++k) {
    const double cx = 16 + 32 * k;
    // Puff centres at 16 + 32k fall at 80 and 112, which are x = 16 and 48 in the cropped tile; a
    // puff within 4 pixels of an end is skipped, so with a left end (x0 = 70) the puff at 80 is
    // kept.
    if (cx > x0 + 4 && cx < x1 - 4) c.Circle(cx, 9.5, 9);
  }
  if (left_end) c.Circle(O + 14, 16, 10);
  if (right_end) c.Circle(O + 50, 16, 10);
  art::Part(big, c, kCloud, 3, 0);
  return big.Crop(O, 0, kTile, kTile);
}

Image Bridge() {
  Image img(kTile, kTile);
  for (int i = 0; i < 4; ++i) {
    Mask plank = M(img).RoundRect(i * 16 + 1, 1, i * 16 + 15, 13, 2);
    art::Part(img, plank, kCrate, 1, 1);
  }
  // The light stripe at y = 4 leaves gaps at x % 16 of 0 and 15, the seams between the four
  // 16-pixel planks.
  art::Fill(img, M(img).Rect(0, 4, 64, 5).Cut(M(img).Where([](int x, int) { return x % 16 == 0 || x % 16 == 15; })),
            Hex(0xE8D8A8));
  return img;
}

Image BridgeRail() {
  Image img(kTile, kTile);
  // Posts at the cell's edges and a sagging rope between them.
  for (double x : {2.0, 62.0}) art::Part(img, M(img).RoundRect(x - 3, 34, x + 3, 64, 2), kCrate, 1, 1);
  Mask rope = M(img).Where([](int x, int y) {
    // The rope dips from about y = 36 at the edges to 44 at the middle; pixels within 1.3 of that
    // curve form the rope.
    double sag = 36 + 8 * std::sin((x + 0.5) * M_PI / 64);
    return std::fabs(y + 0.5 - sag) < 1.3;
  });
  // The rope is removed over the posts, x below 5 and from 59 up.
  rope.Cut(M(img).Rect(0, 0, 5, 64)).Cut(M(img).Rect(59, 0, 64, 64));
  art::Outline(img, rope);
  art::Fill(img, rope, Hex(0xE8D8A8));
  return img;
}

Image GoldBlock() {
  Image img = BrickTile(31, false);
  img.Map([](Col c, int, int) {
    // Luminance weights red, green and blue 3:5:2; ink pixels are returned unchanged so the
    // outline stays black.
    int lum = (c.r * 3 + c.g * 5 + c.b * 2) / 10;
    if (c == art::kInk) return c;
    const double t = std::min(1.0, lum / 200.0);
    // t = lum / 200, capped at 1, runs through a two-part gold ramp; lum 100 gives t = 0.5 and
    // exactly the middle colour.
    return t < 0.5 ? art::Mix(Hex(0x9C5808), Hex(0xF8B818), t / 0.5) : art::Mix(Hex(0xF8B818), Hex(0xFFF8B0), (t - 0.5) / 0.5);
  });
  kit::Star(img, 46, 14, 4, art::kWhite, false);
  return img;
}

}  // namespace

Sheet BlockSheet() {
  // The Add order fixes each tile's index, so moving or inserting a call renumbers every later
  // tile.
  Sheet s("blocks.bmp");
  s.Add(BrickTile(21, false));  // 0
  s.Add(BrickTile(22, true));   // 1
  s.Add(PrizeBox(0));           // 2
  s.Add(PrizeBox(1));           // 3
  s.Add(UsedBox());             // 4
  s.Add(Bevel(kStoneBlock, 8));  // 5
  s.Add(MetalBlock());          // 6
  s.Add(Crate());               // 7
  s.Add(IceBlock());            // 8
  s.Add(ChainPost());           // 9
  s.Add(Plank(true, false));    // 10
  s.Add(Plank(false, false));   // 11
  s.Add(Plank(false, true));    // 12
  s.Add(CloudPlatform(true, false));   // 13
  s.Add(CloudPlatform(false, false));  // 14
  s.Add(CloudPlatform(false, true));   // 15
  s.Add(Bridge());              // 16
  s.Add(BridgeRail());          // 17
  s.Add(Bevel(kCastle, 6));     // 18
  s.Add(GoldBlock());           // 19
  return s;
}

}  // namespace tiles
