// The other dudes and things of actor.bmp: pulviks, tessles and their
// shells, mushrooms, the power-up items, the pbutton, the dramok, the chain
// and the coin. Each picture is 64 x 64 with its feet on the bottom row
// (things that walk) or centred (things that fly).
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
using kit::Circle;
using kit::Limb;
using kit::M;

// Each Tone is later read through lo, base and hi (as kGold.lo, horn.base and t.hi show).
const Tone kPulvik{Hex(0x5A2C8C), Hex(0x9C58D4), Hex(0xCC9CF4)};
const Tone kBelly{Hex(0xB488D8), Hex(0xE4CCF8), Hex(0xFFFFFF)};
const Tone kFoot{Hex(0xB4501C), Hex(0xF08C34), Hex(0xFFC070)};
const Tone kBeetleSkin{Hex(0xC88820), Hex(0xFFD050), Hex(0xFFF0A0)};
const Tone kCream{Hex(0xC8B088), Hex(0xFFF0D0), Hex(0xFFFFFF)};
const Tone kGold{Hex(0xC07818), Hex(0xFFC828), Hex(0xFFF08C)};
const Tone kSteel{Hex(0x3C3C5C), Hex(0x74749C), Hex(0xB4B8D8)};
const Col kMouthDark = Hex(0x5C1428);

// red picks the first set of colours and anything else the second; the shell pictures and the
// tessle share it.
Tone ShellTone(bool red) {
  return red ? Tone{Hex(0x9C1C2C), Hex(0xE83C3C), Hex(0xFF9080)} : Tone{Hex(0x1C7C34), Hex(0x38C050), Hex(0xA0F090)};
}

// A fuzzy ball: an ellipse with little bumps round its edge.
Mask Fuzzy(const Image& img, double cx, double cy, double rx, double ry, int bumps, double phase) {
  // Each bump is a circle of radius 3.2 centred at 0.93 of the radii. With rx = 21 its centre sits
  // 19.53 out, so it reaches 22.73, 1.73 past the ellipse edge. phase turns the whole ring of
  // bumps.
  Mask m = M(img).Ellipse(cx, cy, rx, ry);
  for (int i = 0; i < bumps; ++i) {
    double a = phase + i * 2 * M_PI / bumps;
    m.Circle(cx + std::cos(a) * rx * 0.93, cy + std::sin(a) * ry * 0.93, 3.2);
  }
  return m;
}

// The pulvik's body and face, without feet; dazed for a knocked-out one.
void PulvikBall(Image& img, double bob, bool dazed) {
  // bob moves the whole ball down; at bob 0 the body reaches y = 55, just above the feet drawn
  // first.
  const double cx = 32, cy = 36 + bob;
  Mask body = Fuzzy(img, cx, cy, 21, 19, 16, 0.2);
  // A tuft on top.
  body.Poly({{27, cy - 17}, {30, cy - 27}, {33, cy - 19}, {37, cy - 25}, {37, cy - 16}});
  art::Part(img, body, kPulvik, 3, 2);
  // Clipping to the body shrunk twice keeps the belly off the body's outline.
  Mask belly = M(img).Ellipse(cx, cy + 9, 12, 8).Keep(body.Shrunk().Shrunk());
  art::Shade(img, belly, kBelly, 1, 0);
  // A dazed ball gets X eyes, each stroke drawn twice one pixel apart for width, and an open mouth
  // with a tongue. It returns before the normal eyes, brows and grin.
  if (dazed) {
    for (double ex : {24.0, 40.0}) {
      art::Line(img, ex - 4, cy - 8, ex + 3, cy - 1, art::kInk);
      art::Line(img, ex - 3, cy - 8, ex + 4, cy - 1, art::kInk);
      art::Line(img, ex + 3, cy - 8, ex - 4, cy - 1, art::kInk);
      art::Line(img, ex + 4, cy - 8, ex - 3, cy - 1, art::kInk);
    }
    Mask mouth = M(img).Ellipse(cx, cy + 7, 6, 3.5);
    art::Fill(img, mouth, kMouthDark);
    art::Fill(img, M(img).Ellipse(cx + 3, cy + 10, 3, 3), Hex(0xFF7C9C));  // tongue
    return;
  }
  kit::Eye(img, cx - 7.5, cy - 4, 5.2, 6.5, 0.1, 0.3);
  kit::Eye(img, cx + 7.5, cy - 4, 5.2, 6.5, -0.1, 0.3);
  // Cross brows.
  for (int i = 0; i < 2; ++i) {
    art::Line(img, cx - 14, cy - 13 + i, cx - 4, cy - 9 + i, art::kInk);
    art::Line(img, cx + 14, cy - 13 + i, cx + 4, cy - 9 + i, art::kInk);
  }
  // A wide grin with two fangs.
  Mask mouth = M(img).Ellipse(cx, cy + 6, 8, 4);
  // The ellipse spans cy + 2 to cy + 10. Taking out everything above cy + 5 leaves a grin flat on
  // top, where the fangs below start.
  mouth.Rect(0, 0, 64, cy + 5, false);
  art::Outline(img, mouth);
  art::Fill(img, mouth, kMouthDark);
  art::Fill(img, M(img).Poly({{cx - 6, cy + 5}, {cx - 2, cy + 5}, {cx - 4, cy + 9}}), art::kWhite);
  art::Fill(img, M(img).Poly({{cx + 2, cy + 5}, {cx + 6, cy + 5}, {cx + 4, cy + 9}}), art::kWhite);
}

// The dome of a tessle's shell centred at cx with its rim at `rim`.
void ShellDome(Image& img, double cx, double rim, bool red, double pattern_shift) {
  const Tone t = ShellTone(red);
  Mask dome = M(img).Ellipse(cx, rim, 22, 21);
  // Cutting below the rim leaves only the upper half of the ellipse as the dome.
  dome.Rect(0, rim, 64, 64, false);
  art::Part(img, dome, t, 3, 2);
  // Plates: lighter hexagon-ish patches that move round when it spins.
  for (int i = -2; i <= 2; ++i) {
    double px = cx + i * 13 + pattern_shift;
    Mask plate = M(img).Ellipse(px, rim - 10, 5, 5).Keep(dome.Shrunk().Shrunk());
    art::Fill(img, plate, t.hi);
    art::Fill(img, plate.Ring().Keep(dome.Shrunk()), t.lo);
  }
  // The top patch moves only 0.4 as far as the plates.
  Mask top = M(img).Ellipse(cx + pattern_shift * 0.4, rim - 17, 5, 3).Keep(dome.Shrunk());
  art::Fill(img, top, t.hi);
  // Rim.
  Mask band = M(img).RoundRect(cx - 24, rim - 3, cx + 24, rim + 5, 3);
  art::Part(img, band, kCream, 1, 1);
}

Image ShellPicture(bool red, int picture, double shift) {
  Image img(64, 64);
  // With the rim at 51, the opening fills y 53 to 63 under it.
  const double rim = 51;
  // The dark opening under the rim, with eyes peeking out.
  Mask hole = M(img).RoundRect(11, rim + 2, 53, 63, 4);
  art::Outline(img, hole);
  art::Fill(img, hole, Hex(0x2A1C3C));
  // Picture 1 peeks from x = 20 looking left and picture 3 from x = 44 looking right. Pictures 0
  // and 2 show an empty opening, and 2 also gets a star.
  if (picture == 1 || picture == 3) {
    const double ex = picture == 1 ? 20 : 44, look = picture == 1 ? -0.8 : 0.8;
    for (double dx : {-3.5, 3.5}) {
      art::Fill(img, M(img).Ellipse(ex + dx, 58.5, 2.6, 3.2), art::kWhite);
      art::Fill(img, M(img).Ellipse(ex + dx + look, 59, 1.3, 1.8), Hex(0x1E1A3C));
    }
  }
  // The dome is drawn after the opening so its rim band covers the opening's top edge.
  ShellDome(img, 32, rim, red, shift);
  if (picture == 2) kit::Star(img, 46, 24, 4, art::kWhite, false);
  return img;
}

// Dust kicked up by a spinning shell, on alternate sides.
void Dust(Image& img, int frame) {
  // Odd frames puff on the right at x = 52 and even frames on the left at x = 12. Each pair of
  // frames rises 3 px: frames 0 and 1 at y = 60, frames 2 and 3 at y = 57.
  const double x = frame % 2 ? 52 : 12, y = 60 - (frame / 2) * 3;
  Mask puff = M(img).Circle(x, y, 3.2).Add(M(img).Circle(x + (frame % 2 ? 4 : -4), y - 2, 2.4));
  art::Outline(img, puff, Hex(0xB0B0C8));
  art::Fill(img, puff, art::kWhite);
}

}  // namespace

art::Image Pulvik(int frame) {
  Image img(64, 64);
  // Only frame 1 sinks the ball by one pixel.
  const double bob = frame == 1 ? 1 : 0;
  // Feet first, stepping in turn.
  Mask lf = M(img).Ellipse(21, frame == 0 ? 58 : 59.5, 8, 4.5);
  Mask rf = M(img).Ellipse(43, frame == 0 ? 59.5 : 58, 8, 4.5);
  art::Part(img, lf, kFoot, 2, 1);
  art::Part(img, rf, kFoot, 2, 1);
  PulvikBall(img, bob, false);
  return img;
}

art::Image PulvikBody(int frame) {
  Image img(64, 64);
  Mask lf = M(img).Ellipse(20, 58, 7, 4);
  Mask rf = M(img).Ellipse(44, 58, 7, 4);
  art::Part(img, lf, kFoot, 2, 1);
  art::Part(img, rf, kFoot, 2, 1);
  PulvikBall(img, 0, true);
  // frame counts quarter turns, so frame 2 turns the picture twice.
  for (int i = 0; i < frame; ++i) img = img.Rot90();
  return img;
}

art::Image Tessle(bool red, int frame) {
  Image img(64, 64);
  // Feet (boots), stepping in turn.
  const double lift = frame == 1 ? 1.5 : 0;
  Mask back = M(img).RoundRect(14 - lift * 2, 53 - lift, 30 - lift * 2, 63 - lift, 4);
  Mask front = M(img).RoundRect(34 + lift * 2, 53 - (1.5 - lift), 50 + lift * 2, 63 - (1.5 - lift), 4);
  art::Part(img, back, kFoot, 2, 1);
  art::Part(img, front, kFoot, 2, 1);
  // Belly and head (facing right).
  Mask belly = M(img).Ellipse(30, 50, 18, 6);
  art::Part(img, belly, kBeetleSkin, 2, 1);
  Mask head = M(img).Ellipse(49, 40, 11, 10);
  art::Part(img, head, kBeetleSkin, 2, 1);
  // Two feelers.
  art::Line(img, 48, 31, 44, 22, art::kInk);
  art::Line(img, 53, 31, 57, 21, art::kInk);
  Circle(img, 44, 21, 2.2, kBeetleSkin, 1, 0);
  Circle(img, 57, 20, 2.2, kBeetleSkin, 1, 0);
  // Shell over the back.
  ShellDome(img, 27, 47, red, 0);
  // Face.
  kit::Eye(img, 51, 38, 3.4, 5, 0.5, 0.1);
  kit::Eye(img, 57, 38, 2.6, 4.6, 0.5, 0.1);
  art::Line(img, 52, 45, 57, 46, kMouthDark);
  return img;
}

// Picture 2 moves its plates 2 px so it looks turned a little.
art::Image Shell(bool red, int picture) { return ShellPicture(red, picture, picture == 2 ? 2 : 0); }

art::Image ShellSpin(bool red, int frame) {
  // Frames 0 to 3 give shifts of -6.5, -3.25, 0 and 3.25. Each step of four frames adds 13, the
  // spacing of the plates.
  Image img = ShellPicture(red, 0, frame * 3.25 - 6.5);
  Dust(img, frame);
  return img;
}

art::Image ShellFlipped(bool red) {
  Image img(64, 64);
  const Tone t = ShellTone(red);
  // Upside down: the dome below, the pale underside and kicking legs above.
  Mask dome = M(img).Ellipse(32, 36, 22, 21);
  // Cutting above y = 36 keeps the lower half, so the dome hangs upside down.
  dome.Rect(0, 0, 64, 36, false);
  art::Part(img, dome, t, 3, 2);
  // Each leg is two lines side by side for width, ending in a round foot at the top.
  for (double x : {22.0, 32.0, 42.0}) {
    art::Line(img, x, 32, x - 3, 22, art::kInk);
    art::Line(img, x + 1, 32, x - 2, 22, art::kInk);
    Circle(img, x - 3, 20, 2.8, kFoot, 1, 0);
  }
  // The underside is drawn last so it covers where the legs meet the dome.
  Mask under = M(img).RoundRect(9, 31, 55, 40, 4);
  art::Part(img, under, kCream, 1, 1);
  return img;
}

art::Image Mushroom(bool red) {
  Image img(64, 64);
  const Tone cap = red ? Tone{Hex(0xA81C28), Hex(0xE8343C), Hex(0xFF8878)}
                       : Tone{Hex(0x1C7C3C), Hex(0x34B450), Hex(0x98EC88)};
  const Col spot = red ? Hex(0xFFFFFF) : Hex(0xFFF4A0);
  // Stem with a face.
  Mask stem = M(img).RoundRect(20, 30, 44, 63, 8);
  art::Part(img, stem, kCream, 2, 1);
  kit::Eye(img, 27.5, 46, 3, 5, 0.2, 0.1);
  kit::Eye(img, 36.5, 46, 3, 5, 0.2, 0.1);
  art::Fill(img, M(img).Ellipse(24, 53, 2.4, 1.4), Hex(0xFF9C9C));
  art::Fill(img, M(img).Ellipse(40, 53, 2.4, 1.4), Hex(0xFF9C9C));
  // Cap with spots.
  Mask c = M(img).Ellipse(32, 34, 29, 27);
  c.Rect(0, 36, 64, 64, false);
  c.Add(M(img).RoundRect(3, 28, 61, 38, 5));
  art::Part(img, c, cap, 3, 2);
  Mask inner = c.Shrunk().Shrunk();
  // Spots are clipped to the twice-shrunk cap, so the one near the brim edge loses the part that
  // would cross the outline.
  for (auto [x, y, r] : {std::tuple{18.0, 22.0, 5.5}, {34.0, 15.0, 6.0}, {48.0, 25.0, 5.0}, {30.0, 30.0, 3.5}}) {
    Mask s = M(img).Circle(x, y, r).Keep(inner);
    art::Fill(img, s, spot);
  }
  return img;
}

// The glow is drawn first so the bat and stars sit over it; MalletItem below follows the same
// order.
art::Image BatItem() {
  Image img(64, 64);
  kit::Glow(img, 32, 32, 28, Hex(0xFFF4B0));
  kit::Bat(img, 12, 53, 52, 11);
  kit::Star(img, 50, 48, 5, art::kWhite);
  kit::Star(img, 14, 16, 4, Hex(0xFFF06C));
  return img;
}

art::Image MalletItem() {
  Image img(64, 64);
  kit::Glow(img, 32, 32, 28, Hex(0xFFF4B0));
  kit::Mallet(img, 12, 56, 40, 24, 30);
  kit::Star(img, 52, 50, 5, art::kWhite);
  kit::Star(img, 12, 14, 4, Hex(0xFFF06C));
  return img;
}

namespace {

void ButtonBase(Image& img) {
  Mask base = M(img).RoundRect(6, 52, 58, 63, 4);
  art::Part(img, base, kSteel, 2, 1);
  // Two rivets at x = 12 and 52 sit on the base's centre line.
  for (double x : {12.0, 52.0}) art::Fill(img, M(img).Circle(x, 57.5, 1.6), kSteel.lo);
}

// The letter P made of a stem and a bowl.
void LetterP(Image& img, double x, double y, double s, Col c) {
  // For s = 16 at x = 25 the stem spans 25 to 30.12. The bowl is centred at 31.72 with a hole, and
  // cutting left of x + 0.2s = 28.2 joins it to the stem.
  Mask p = M(img).Rect(x, y, x + s * 0.32, y + s);
  Mask bowl = M(img).Ellipse(x + s * 0.42, y + s * 0.3, s * 0.42, s * 0.3);
  bowl.Cut(M(img).Ellipse(x + s * 0.42, y + s * 0.3, s * 0.17, s * 0.12));
  bowl.Rect(0, 0, x + s * 0.2, 64, false);
  p.Add(bowl);
  art::Outline(img, p);
  art::Fill(img, p, c);
}

}  // namespace

art::Image PButton(int frame) {
  Image img(64, 64);
  ButtonBase(img);
  // Frame 1 uses the lighter colours and adds a star, so the button seems to flash.
  const Tone dome = frame == 1 ? Tone{Hex(0x3C6CE0), Hex(0x70A8FF), Hex(0xC8E4FF)}
                               : Tone{Hex(0x1C3CA8), Hex(0x3C70E8), Hex(0x98C0FF)};
  // A half dome above y = 52 on a rounded band from 46 to 54 sits over the base drawn first.
  Mask d = M(img).Ellipse(32, 52, 22, 24);
  d.Rect(0, 52, 64, 64, false);
  d.Add(M(img).RoundRect(9, 46, 55, 54, 3));
  art::Part(img, d, dome, 3, 2);
  LetterP(img, 25, 30, 16, art::kWhite);
  if (frame == 1) {
    kit::Star(img, 50, 20, 4, art::kWhite, false);
  }
  return img;
}

art::Image PButtonPressed() {
  Image img(64, 64);
  ButtonBase(img);
  const Tone dome{Hex(0x1C3CA8), Hex(0x3C70E8), Hex(0x98C0FF)};
  // The pressed button is only a flat ellipse 6 px high over the band, squashed onto the base.
  Mask d = M(img).Ellipse(32, 53, 24, 6);
  d.Add(M(img).RoundRect(8, 49, 56, 54, 3));
  art::Part(img, d, dome, 2, 1);
  return img;
}

art::Image Dramok() {
  // The dramok is 128 x 128, twice the size of the other pictures.
  Image img(128, 128);
  const Tone scales{Hex(0x1C7C5C), Hex(0x34B484), Hex(0x90ECB8)};
  const Tone belly{Hex(0xD88C2C), Hex(0xFFCC58), Hex(0xFFF0A8)};
  const Tone wing{Hex(0x5C2C8C), Hex(0x9858D0), Hex(0xCCA0F0)};
  const Tone horn{Hex(0xC8B088), Hex(0xFFF0D0), Hex(0xFFFFFF)};
  const Tone spike{Hex(0xC0501C), Hex(0xF08C34), Hex(0xFFC070)};
  // Tail curling round to the front.
  Mask tail = M(img).Capsule(26, 108, 8, 96, 7).Add(M(img).Capsule(8, 96, 6, 80, 5));
  tail.Poly({{1, 80}, {6, 66}, {12, 80}});
  art::Part(img, tail, scales, 2, 1);
  // Wings behind.
  for (int side : {-1, 1}) {
    // side mirrors each wing about x = 64, with its root 26 px out.
    double bx = 64 + side * 26;
    Mask w = M(img).Poly({{bx, 66}, {bx + side * 30, 34}, {bx + side * 26, 52}, {bx + side * 34, 56},
                          {bx + side * 24, 68}, {bx + side * 28, 76}, {bx + side * 6, 84}});
    art::Part(img, w, wing, 2, 1);
  }
  // Back spikes.
  for (int i = 0; i < 5; ++i) {
    double x = 40 + i * 12;
    // The spikes alternate: even ones peak at y = 50 and odd ones at 46.
    Mask s = M(img).Poly({{x - 6, 62}, {x, 50.0 - (i % 2) * 4}, {x + 6, 62}});
    art::Part(img, s, spike, 1, 1);
  }
  // Body and belly.
  Mask body = M(img).Ellipse(64, 92, 36, 34);
  // Cutting the body at y = 122 gives it a flat base, and the feet cover that base.
  body.Rect(0, 122, 128, 128, false);
  art::Part(img, body, scales, 4, 2);
  Mask bel = M(img).Ellipse(64, 98, 20, 22).Keep(body.Shrunk().Shrunk());
  art::Part(img, bel, belly, 2, 1);
  // Four one-pixel stripes at y 84, 93, 102 and 111 mark the belly and are kept inside it.
  for (int i = 0; i < 4; ++i) art::Fill(img, M(img).Rect(48, 84 + i * 9, 80, 85 + i * 9).Keep(bel.Shrunk()), belly.lo);
  // Feet.
  for (int side : {-1, 1}) {
    Mask f = M(img).Ellipse(64 + side * 22, 120, 13, 7);
    // The bottom row, 127, is cut from the feet, and three claws of radius 2 sit at y = 124.
    f.Rect(0, 127, 128, 128, false);
    art::Part(img, f, scales, 2, 1);
    for (int k = -1; k <= 1; ++k) art::Fill(img, M(img).Circle(64 + side * 22 + k * 6, 124, 2), horn.base);
  }
  // Arms holding the belly.
  for (int side : {-1, 1}) Limb(img, 64 + side * 28, 80, 64 + side * 14, 94, 6, scales);
  // Head.
  Mask head = M(img).Ellipse(64, 42, 30, 25);
  Mask snout = M(img).Ellipse(64, 56, 20, 12);
  for (int side : {-1, 1}) {
    // The horns come before the head so the head covers their bases.
    Mask h = M(img).Poly({{64.0 + side * 14, 22}, {64.0 + side * 26, 2}, {64.0 + side * 24, 24}});
    art::Part(img, h, horn, 1, 1);
  }
  art::Part(img, head.Add(snout), scales, 3, 2);
  art::Fill(img, M(img).Ellipse(64, 58, 16, 8).Keep(snout.Shrunk()), scales.hi);
  for (int side : {-1, 1}) art::Fill(img, M(img).Ellipse(64 + side * 6, 55, 2, 1.6), scales.lo);
  // Big friendly eyes and a smile.
  kit::Eye(img, 50, 38, 8, 10, 0.1, 0.2);
  kit::Eye(img, 78, 38, 8, 10, -0.1, 0.2);
  art::Line(img, 56, 63, 64, 66, art::kInk);
  art::Line(img, 64, 66, 72, 63, art::kInk);
  art::Fill(img, M(img).Ellipse(40, 52, 4, 2.2), Hex(0xFF9CB0));
  art::Fill(img, M(img).Ellipse(88, 52, 4, 2.2), Hex(0xFF9CB0));
  return img;
}

art::Image ChainHead(int frame) {
  Image img(64, 64);
  const double cx = 34, cy = 34, r = 19;
  // Spikes all round.
  Mask spikes = M(img);
  // Ten spikes lie 36 degrees apart. Each has its base points on 0.9 r at ±0.28 rad and its tip at
  // r + 10 = 29 from the centre, and all are drawn before the ball covers their bases.
  for (int i = 0; i < 10; ++i) {
    double a = i * 2 * M_PI / 10 + 0.3;
    double ca = std::cos(a), sa = std::sin(a);
    double w = 0.28;
    spikes.Poly({{cx + std::cos(a - w) * r * 0.9, cy + std::sin(a - w) * r * 0.9},
                 {cx + ca * (r + 10), cy + sa * (r + 10)},
                 {cx + std::cos(a + w) * r * 0.9, cy + std::sin(a + w) * r * 0.9}});
  }
  art::Part(img, spikes, Tone{Hex(0x8C8CA8), Hex(0xD8D8EC), Hex(0xFFFFFF)}, 1, 1);
  Mask ball = M(img).Circle(cx, cy, r);
  art::Part(img, ball, kSteel, 4, 3);
  art::Fill(img, M(img).Ellipse(cx + 6, cy - 9, 4, 2.5).Keep(ball), kSteel.hi);
  // One angry eye looking left and a jagged mouth (wide open in frame 1).
  kit::Eye(img, cx - 6, cy - 5, 6, 6.5, -0.45, 0.1);
  for (int i = 0; i < 2; ++i) art::Line(img, cx - 14, cy - 15 + i, cx + 1, cy - 10 + i, art::kInk);
  // The mouth is 7 px high each way in frame 1 and 3 px otherwise. Its four upper and four lower
  // teeth start 4.5 px apart from cx - 16 = 18 and point 3.5 px inward from the mouth's edges.
  const double open = frame == 1 ? 7 : 3;
  Mask mouth = M(img).Ellipse(cx - 9, cy + 9, 9, open);
  art::Outline(img, mouth);
  art::Fill(img, mouth, kMouthDark);
  for (int i = 0; i < 4; ++i) {
    double x = cx - 16 + i * 4.5;
    art::Fill(img, M(img).Poly({{x, cy + 9 - open}, {x + 3.5, cy + 9 - open}, {x + 1.75, cy + 9 - open + 3.5}}),
              art::kWhite);
    art::Fill(img, M(img).Poly({{x, cy + 9 + open}, {x + 3.5, cy + 9 + open}, {x + 1.75, cy + 9 + open - 3.5}}),
              art::kWhite);
  }
  return img;
}

art::Image ChainLink() {
  Image img(64, 64);
  // Taking a smaller ellipse out of the larger one leaves the link a ring.
  Mask ring = M(img).Ellipse(32, 32, 10, 12).Cut(M(img).Ellipse(32, 32, 4.5, 6.5));
  art::Part(img, ring, kSteel, 1, 1);
  return img;
}

art::Image Mystery() {
  Image img(64, 64);
  const Tone shell{Hex(0xB8A888), Hex(0xFFF4DC), Hex(0xFFFFFF)};
  Mask egg = M(img).Ellipse(32, 40, 18, 23);
  art::Part(img, egg, shell, 3, 2);
  for (auto [x, y, r] : {std::tuple{24.0, 30.0, 4.0}, {38.0, 44.0, 5.0}, {27.0, 52.0, 3.0}, {40.0, 27.0, 3.0}}) {
    // Spots are kept inside the shrunk egg so they never touch its outline.
    art::Fill(img, M(img).Circle(x, y, r).Keep(egg.Shrunk()), Hex(0x58B4F0));
  }
  kit::Star(img, 50, 14, 5, Hex(0xFFF06C));
  return img;
}

namespace {

// A gold coin with an embossed star, centred in an image of the given size.
Image CoinOf(int size, double rx, double ry) {
  Image img(size, size);
  // c is the centre: 32 for the coin and 22 for the icon.
  const double c = size / 2.0;
  Mask coin = M(img).Ellipse(c, c, rx, ry);
  art::Part(img, coin, kGold, 3, 2);
  Mask inner = M(img).Ellipse(c, c, rx * 0.68, ry * 0.72);
  art::Fill(img, inner.Ring(), kGold.lo);
  art::Fill(img, inner, kGold.base);
  // The star, lit on its upper-left edges.
  Mask star = M(img);
  std::vector<art::P> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten points start at the top and alternate between 0.5 ry and 0.22 ry; for the coin that is
    // 11 and 4.84. x is scaled by rx / ry (17 / 22 for the coin), so the star narrows with the
    // coin.
    double a = -M_PI / 2 + i * M_PI / 5;
    double rr = (i % 2 == 0) ? ry * 0.5 : ry * 0.22;
    pts.push_back({c + std::cos(a) * rr * rx / ry, c + std::sin(a) * rr});
  }
  star.Poly(pts);
  art::Shade(img, star, Tone{kGold.lo, kGold.hi, art::kWhite}, 1, 1);
  // A glint.
  art::Fill(img, M(img).Ellipse(c - rx * 0.55, c - ry * 0.5, 1.6, 3.2).Keep(coin), art::kWhite);
  return img;
}

}  // namespace

// Both share one drawing: the coin is 34 x 44 in a 64 picture, and the icon is 30 x 38 in a 44
// one.
art::Image Coin() { return CoinOf(64, 17, 22); }
art::Image CoinIcon() { return CoinOf(44, 15, 19); }

}  // namespace sprites
