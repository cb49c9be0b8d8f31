// Particles and decals: cartoon blood drops and splats, brick debris,
// sparkles and the coin that jumps out of a box.
#include <cmath>

#include "drawkit.h"
#include "sprites.h"

namespace sprites {
namespace {

using art::Col;
using art::Hex;
using art::Image;
using art::Mask;
using art::Tone;
using kit::M;

const Tone kBlood{Hex(0x8C0C28), Hex(0xDC2038), Hex(0xFF7C7C)};
const Tone kBrick{Hex(0x8C3C24), Hex(0xD06C3C), Hex(0xF8A870)};
const Tone kGoldFx{Hex(0xC07818), Hex(0xFFC828), Hex(0xFFF08C)};

// A splat: a blob with round lobes and drops around it. `seed` picks the
// shape; (cx, cy) is its centre, r its size; `flat` squashes it.
Mask Splat(const Image& img, uint32_t seed, double cx, double cy, double r, double flat) {
  art::Rng rng(seed);
  Mask m = M(img).Ellipse(cx, cy, r, r * flat);
  const int lobes = 5 + rng.Int(3);
  for (int i = 0; i < lobes; ++i) {
    double a = i * 2 * M_PI / lobes + rng.Real() * 0.6;
    double d = r * (0.7 + rng.Real() * 0.4);
    double lr = r * (0.32 + rng.Real() * 0.22);
    m.Ellipse(cx + std::cos(a) * d, cy + std::sin(a) * d * flat, lr, lr * std::max(flat, 0.6));
  }
  for (int i = 0; i < 3; ++i) {
    double a = rng.Real() * 2 * M_PI;
    double d = r * (1.45 + rng.Real() * 0.35);
    m.Circle(cx + std::cos(a) * d, cy + std::sin(a) * d * flat, 1.3 + rng.Real() * 1.2);
  }
  return m;
}

void Wet(Image& img, const Mask& m, const Tone& t) {
  art::Part(img, m, t, 1, 0);
  // Glints on the upper-left of each blob.
  Mask glint = m.Shrunk().Shrunk();
  glint.Cut(glint.Shifted(1, 1));
  art::Fill(img, glint, t.hi);
}

// A floor splat: a puddle on the top rows with drips running down.
Image FloorSplat(uint32_t seed, double size) {
  Image img(64, 32);
  art::Rng rng(seed);
  Mask m = Splat(img, seed, 32, 6, 13 * size, 0.38);
  const int drips = 2 + rng.Int(3);
  for (int i = 0; i < drips; ++i) {
    double x = 32 + (rng.Real() - 0.5) * 30 * size;
    double len = (6 + rng.Real() * 10) * size;
    m.Capsule(x, 6, x, 6 + len, 1.6);
    m.Circle(x, 6 + len, 2.4);
  }
  m.Rect(0, 29, 64, 32, false);
  Wet(img, m, kBlood);
  return img;
}

Image WallSplat(uint32_t seed, double size) {
  Image img(32, 32);
  art::Rng rng(seed);
  Mask m = Splat(img, seed, 16, 13, 6.5 * size, 1.0);
  double x = 16 + (rng.Real() - 0.5) * 6;
  double len = (5 + rng.Real() * 6) * size;
  m.Capsule(x, 14, x, 14 + len, 1.4);
  m.Circle(x, 14 + len, 2.0);
  Wet(img, m, kBlood);
  return img;
}

}  // namespace

art::Image BloodDrop(int set, int frame) {
  Image img(32, 32);
  Mask m = M(img);
  if (set == 0) {
    // One drop wobbling as it flies.
    const double sx[4] = {6, 5, 7, 5.5}, sy[4] = {6, 7.5, 5, 7};
    m.Ellipse(16, 17, sx[frame], sy[frame]);
    if (frame == 1 || frame == 3) m.Poly({{12.5, 13}, {16, 5.0 + frame}, {19.5, 13}});
  } else {
    // A drop with a smaller one trailing.
    const double dx[4] = {-6, -5, 6, 5};
    m.Circle(16, 17, 5.5 - (frame % 2));
    m.Circle(16 + dx[frame], 9 + frame * 2, 2.6);
  }
  Wet(img, m, kBlood);
  return img;
}

art::Image Debris(int kind, int frame) {
  Image img(32, 32);
  Mask m = M(img);
  switch (kind) {
    case 1: m.RoundRect(9, 10, 23, 22, 2); break;
    case 2: m.Poly({{8, 22}, {16, 8}, {24, 20}}); break;
    case 3:
      m.RoundRect(8, 12, 18, 21, 2);
      m.RoundRect(18, 16, 25, 23, 2);
      break;
    default: m.Poly({{9, 9}, {22, 9}, {22, 15}, {16, 15}, {16, 23}, {9, 23}}); break;
  }
  art::Part(img, m, kBrick, 2, 1);
  art::Fill(img, M(img).Rect(9, 15, 24, 16).Keep(m.Shrunk()), Hex(0xE8D0B0));
  for (int i = 0; i < frame; ++i) img = img.Rot90();
  return img;
}

art::Image BoxCoin(int frame) {
  if (frame == 0) return Coin();
  Image img(64, 64);
  Mask edge = M(img).Ellipse(32, 32, 5, 22);
  art::Part(img, edge, kGoldFx, 2, 1);
  art::Fill(img, M(img).Rect(31, 14, 33, 50).Keep(edge), kGoldFx.hi);
  return img;
}

art::Image Sparkle(int kind, int frame) {
  Image img(32, 32);
  const double size[4] = {5, 10, 13, 8};
  const double r = size[frame];
  if (kind == 6) {
    // A four-pointed golden star.
    Mask s = M(img).Poly({{16, 16 - r}, {18, 14}, {16 + r, 16}, {18, 18}, {16, 16 + r}, {14, 18}, {16 - r, 16}, {14, 14}});
    art::Outline(img, s);
    art::Fill(img, s, Hex(0xFFE040));
    art::Fill(img, M(img).Circle(16, 16, 1.8), art::kWhite);
  } else {
    // A white twinkle, turning.
    Mask s = M(img);
    const double a = frame * M_PI / 8;
    for (int i = 0; i < 4; ++i) {
      double ang = a + i * M_PI / 2;
      s.Capsule(16, 16, 16 + std::cos(ang) * r, 16 + std::sin(ang) * r, 1.2);
    }
    s.Circle(16, 16, 2.5);
    art::Outline(img, s, Hex(0xF0A020));
    art::Fill(img, s, art::kWhite);
  }
  return img;
}

art::Image Decal(int kind) {
  if (kind >= 1 && kind <= 3) return FloorSplat(100 + kind * 7, 1.0);
  if (kind >= 12 && kind <= 14) return FloorSplat(100 + (kind - 11) * 7, 1.3);
  if (kind >= 4 && kind <= 9) return WallSplat(200 + kind * 13, 1.0);
  if (kind >= 15 && kind <= 20) return WallSplat(200 + (kind - 11) * 13, 1.35);
  Image img(64, 64);
  if (kind == 0) {
    // A burst pulvik: purple fur and red splashed over the floor.
    Mask red = Splat(img, 7, 32, 56, 22, 0.33);
    red.Rect(0, 63, 64, 64, false);
    Wet(img, red, kBlood);
    const Tone fur{Hex(0x5A2C8C), Hex(0x9C58D4), Hex(0xCC9CF4)};
    art::Rng rng(11);
    for (int i = 0; i < 6; ++i) {
      double x = 12 + rng.Real() * 40, y = 52 + rng.Real() * 8;
      Mask tuft = M(img).Ellipse(x, y, 3.5 + rng.Real() * 2, 2.2);
      art::Part(img, tuft, fur, 1, 0);
    }
    kit::Eye(img, 24, 53, 3, 3.5, 0.3, -0.2);
    return img;
  }
  // 21, 22: a crushed shell, flat on the floor in pieces.
  const bool red_shell = kind == 22;
  const Tone t = red_shell ? Tone{Hex(0x9C1C2C), Hex(0xE83C3C), Hex(0xFF9080)}
                           : Tone{Hex(0x1C7C34), Hex(0x38C050), Hex(0xA0F090)};
  const Tone cream{Hex(0xC8B088), Hex(0xFFF0D0), Hex(0xFFFFFF)};
  Mask rim = M(img).RoundRect(6, 58, 58, 63, 2);
  art::Part(img, rim, cream, 1, 0);
  const double xs[4] = {10, 22, 36, 48};
  for (int i = 0; i < 4; ++i) {
    Mask piece = M(img).Poly({{xs[i] - 5, 58}, {xs[i] + (i % 2 ? 3 : -2), 49.0 + (i % 2) * 3}, {xs[i] + 7, 58}});
    art::Part(img, piece, t, 1, 1);
  }
  return img;
}

art::Image FinishFlag() {
  // A red pennant with a white star on a pole planted in a little mound, at
  // the right of the cell: the node the player stands on stays in view.
  Image img(64, 64);
  const Tone pole{Hex(0x6C6C84), Hex(0xB4B4C8), Hex(0xF0F0FC)};
  const Tone cloth{Hex(0x9C1028), Hex(0xE8283C), Hex(0xFF8C8C)};
  const Tone mound{Hex(0x2C8C3C), Hex(0x5CC43C), Hex(0xA8EC68)};
  Mask base = M(img).Ellipse(48, 55, 11, 5);
  art::Outline(img, base);
  art::Shade(img, base, mound, 2, 1);
  Mask stick = M(img).Rect(46, 6, 50, 56);
  art::Outline(img, stick);
  art::Shade(img, stick, pole, 1, 1);
  art::Fill(img, M(img).Circle(48, 6, 3.2).Cut(stick.Grown()), art::kInk);
  art::Part(img, M(img).Circle(48, 6, 2.6), Tone{Hex(0xC07818), Hex(0xFFC828), Hex(0xFFF08C)}, 1, 1);
  // The cloth waves to the left of the pole, two bulges along its edge.
  Mask flag = M(img).Where([](int x, int y) {
    const double t = (46.0 - x) / 34.0;  // 0 at the pole, 1 at the tip
    if (t < 0 || t > 1) return false;
    const double wave = 2.5 * std::sin(t * 2 * M_PI);
    const double top = 10 + 7 * t + wave, bottom = 34 - 7 * t + wave;
    return y >= top && y <= bottom;
  });
  art::Outline(img, flag);
  art::Shade(img, flag, cloth, 2, 1);
  kit::Star(img, 31, 22, 6, art::kWhite);
  return img;
}

}  // namespace sprites
