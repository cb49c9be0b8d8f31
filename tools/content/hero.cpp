// The hero, Gimbo: a round-headed kid with an orange tuft, a teal shirt,
// navy shorts and white sneakers. The big form is drawn as one 64 x 128
// figure in two layers (head, torso and arms; shorts, legs and shoes) that
// are cut into the sheet's upper and lower pieces.
#include <cmath>

#include "drawkit.h"
#include "sprites.h"

namespace sprites {
namespace {

using art::Col;
using art::Image;
using art::Mask;
using art::Tone;
using kit::Circle;
using kit::Limb;
using kit::M;

const Tone kSkin{art::Hex(0xD9876A), art::Hex(0xFFCCA0), art::Hex(0xFFE6C8)};
const Tone kHair{art::Hex(0xA8382A), art::Hex(0xEC6A28), art::Hex(0xFFAA48)};
const Tone kShorts{art::Hex(0x2C2466), art::Hex(0x48409A), art::Hex(0x7070C8)};
const Tone kShoe{art::Hex(0xA8A8C0), art::Hex(0xF4F4FA), art::Hex(0xFFFFFF)};
const Col kStripe = art::Hex(0xE0323C);
const Col kBlush = art::Hex(0xFF9C9C);
const Col kMouth = art::Hex(0x8C2A3A);

Tone ShirtOf(Look look) {
  switch (look) {
    case Look::kBat: return Tone{art::Hex(0x2848A8), art::Hex(0x3C74E8), art::Hex(0x8CB4FF)};
    case Look::kMallet: return Tone{art::Hex(0xB8501C), art::Hex(0xF08C24), art::Hex(0xFFC468)};
    default: return Tone{art::Hex(0x167C80), art::Hex(0x26B0A8), art::Hex(0x7EE4C8)};
  }
}

struct HeadSpec {
  double cx, cy;  // centre of the head
  double r;       // radius (the head is a little wider than tall)
};

// The head facing right, with its hair, and the hat of the look.
void Head(Image& img, const HeadSpec& h, Look look) {
  const double r = h.r, cx = h.cx, cy = h.cy;
  const bool hat = look != Look::kPlain;
  // Spikes of the tuft, behind the head.
  Mask spikes = M(img);
  if (!hat) {
    spikes.Poly({{cx - r * 0.2, cy - r * 0.7}, {cx - r * 0.55, cy - r * 1.38}, {cx + r * 0.1, cy - r * 0.95}});
    spikes.Poly({{cx + r * 0.05, cy - r * 0.8}, {cx + r * 0.15, cy - r * 1.3}, {cx + r * 0.55, cy - r * 0.75}});
  }
  spikes.Poly({{cx - r * 0.6, cy - r * 0.55}, {cx - r * 1.3, cy - r * 0.6}, {cx - r * 0.8, cy - r * 0.1}});
  spikes.Poly({{cx - r * 0.85, cy - r * 0.2}, {cx - r * 1.25, cy + r * 0.15}, {cx - r * 0.7, cy + r * 0.2}});
  art::Part(img, spikes, kHair, 1, 1);
  // The face.
  Mask face = M(img).Ellipse(cx, cy, r * 1.04, r);
  art::Part(img, face, kSkin, 2, 1);
  // Hair over the top and back of the head, with a jagged fringe.
  Mask hair = M(img).Ellipse(cx - r * 0.28, cy - r * 0.32, r * 0.95, r * 0.78).Keep(face);
  Mask fringe = M(img).Poly({{cx - r * 1.2, cy + r * 0.35},
                             {cx - r * 0.5, cy + r * 0.15},
                             {cx - r * 0.45, cy - r * 0.15},
                             {cx - r * 0.1, cy - r * 0.3},
                             {cx + r * 0.05, cy - r * 0.05},
                             {cx + r * 0.3, cy - r * 0.4},
                             {cx + r * 0.55, cy - r * 0.2},
                             {cx + r * 0.75, cy - r * 0.55},
                             {cx + r * 0.8, cy - r * 1.2},
                             {cx - r * 1.2, cy - r * 1.2}});
  hair.Keep(fringe);
  art::Shade(img, hair, kHair, 2, 1);
  // Inner line between hair and face.
  art::Fill(img, hair.Grown().Cut(hair).Keep(face.Shrunk()), kHair.lo);
  // Ear.
  Mask ear = M(img).Ellipse(cx - r * 0.5, cy + r * 0.28, r * 0.16, r * 0.22);
  art::Part(img, ear, kSkin, 1, 0);
  img.Set(static_cast<int>(cx - r * 0.5), static_cast<int>(cy + r * 0.28), kSkin.lo);
  // Eyes, nose, mouth, cheek.
  kit::Eye(img, cx + r * 0.28, cy + r * 0.02, r * 0.2, r * 0.34);
  kit::Eye(img, cx + r * 0.8, cy + r * 0.02, r * 0.17, r * 0.32);
  art::Part(img, M(img).Circle(cx + r * 1.05, cy + r * 0.36, r * 0.22), kSkin, 1, 1);
  art::Fill(img, M(img).Ellipse(cx + r * 0.55, cy + r * 0.5, r * 0.17, r * 0.1), kBlush);
  art::Line(img, cx + r * 0.3, cy + r * 0.62, cx + r * 0.72, cy + r * 0.66, kMouth);
  img.Set(static_cast<int>(cx + r * 0.26), static_cast<int>(cy + r * 0.55), kMouth);
  if (look == Look::kBat) {
    // A blue cap with its peak forward.
    const Tone cap{art::Hex(0x1C2E84), art::Hex(0x2C52D0), art::Hex(0x6C94FF)};
    Mask dome = M(img).Ellipse(cx - r * 0.05, cy - r * 0.3, r * 1.02, r * 0.82);
    dome.Rect(0, cy - r * 0.28, img.W(), img.H(), false);
    Mask peak = M(img).RoundRect(cx + r * 0.5, cy - r * 0.42, cx + r * 1.45, cy - r * 0.16, r * 0.12);
    art::Part(img, peak, cap, 1, 0);
    art::Part(img, dome, cap, 2, 1);
    art::Fill(img, M(img).Circle(cx + r * 0.1, cy - r * 0.75, r * 0.16), art::kWhite);
  } else if (look == Look::kMallet) {
    // A yellow hard hat with a ridge and a brim all round.
    const Tone hat_tone{art::Hex(0xC89018), art::Hex(0xFFD02C), art::Hex(0xFFF08C)};
    Mask dome = M(img).Ellipse(cx, cy - r * 0.32, r * 1.0, r * 0.85);
    dome.Rect(0, cy - r * 0.3, img.W(), img.H(), false);
    Mask brim = M(img).RoundRect(cx - r * 1.2, cy - r * 0.42, cx + r * 1.3, cy - r * 0.16, r * 0.13);
    art::Part(img, dome, hat_tone, 2, 1);
    art::Part(img, brim, hat_tone, 1, 0);
    Mask ridge = M(img).Rect(cx - r * 0.12, cy - r * 1.15, cx + r * 0.14, cy - r * 0.42).Keep(dome);
    art::Fill(img, ridge, hat_tone.lo);
  }
}

// Arm poses of the upper piece: shoulder, elbow and hand of the front arm
// and the hand of the back arm, in the big figure's coordinates.
struct ArmPose {
  double ex, ey, hx, hy;  // front elbow and hand
  double bx, by;          // back hand
};

ArmPose UpperPose(int frame) {
  switch (frame) {
    case 1: return {49, 49, 52, 36, 14, 75};  // rising fast: fist up
    case 2: return {51, 58, 57, 50, 14, 75};  // rising slowly: arm forward
    default: return {47, 66, 50, 74, 14, 75};
  }
}

// The head, torso and arms of the big figure (64 x 128 coordinates).
Image BigUpperLayer(int frame, Look look) {
  Image img(64, 128);
  const Tone shirt = ShirtOf(look);
  const ArmPose a = UpperPose(frame);
  // Back arm and hand.
  Limb(img, 21, 58, a.bx + 2, a.by - 3, 4.2, shirt);
  Circle(img, a.bx, a.by, 4.3, kSkin);
  // Torso.
  Mask torso = M(img).RoundRect(17, 51, 47, 84, 8);
  art::Part(img, torso, shirt, 3, 2);
  // A collar and a stripe on the shirt.
  art::Fill(img, M(img).Ellipse(33, 52, 8, 3).Keep(torso), shirt.lo);
  if (look == Look::kBat) art::Fill(img, M(img).Rect(30, 56, 33, 82).Keep(torso), art::Hex(0xF0F0FF));
  if (look == Look::kMallet) {
    art::Fill(img, M(img).Rect(18, 68, 47, 71).Keep(torso.Shrunk()), art::Hex(0xFFF4A0));
  }
  // Head.
  Head(img, HeadSpec{31, 36, 15.5}, look);
  // Front arm: sleeve, forearm, hand.
  Limb(img, 42, 59, a.ex, a.ey, 4.6, shirt);
  Limb(img, a.ex, a.ey, a.hx, a.hy, 3.3, kSkin);
  Circle(img, a.hx, a.hy, 4.4, kSkin);
  return img;
}

struct LegPose {
  double bkx, bky, bfx, bfy;  // back knee and foot
  double fkx, fky, ffx, ffy;  // front knee and foot
};

LegPose LowerPose(int frame) {
  switch (frame) {
    case 1: return {24, 104, 20, 114, 39, 104, 43, 115};
    case 2: return {22, 103, 15, 111, 41, 103, 49, 114};
    case 3: return {22, 100, 17, 108, 44, 98, 47, 104};
    default: return {25, 105, 25, 116, 38, 105, 39, 116};
  }
}

void Shoe(Image& img, double fx, double fy) {
  Mask shoe = M(img).RoundRect(fx - 8, fy - 2, fx + 11, fy + 11.5, 5);
  shoe.Rect(0, fy + 9.5, 64, 128, false);
  shoe.Add(M(img).RoundRect(fx - 8, fy + 4, fx + 12, fy + 11.5, 2));
  art::Part(img, shoe, kShoe, 1, 0);
  Mask sole = M(img).Rect(fx - 8, fy + 9, fx + 12, fy + 11.5).Keep(shoe);
  art::Fill(img, sole, kShoe.lo);
  art::Line(img, fx - 3, fy + 4, fx + 3, fy + 2, kStripe);
  art::Line(img, fx - 3, fy + 5, fx + 3, fy + 3, kStripe);
}

// The shorts, legs and shoes of the big figure (64 x 128 coordinates).
Image BigLowerLayer(int frame) {
  Image img(64, 128);
  const LegPose p = LowerPose(frame);
  // Back leg first, then the front one.
  auto leg = [&](double hx, double kx, double ky, double fx, double fy) {
    Mask m = M(img).Capsule(hx, 90, kx, ky, 4.0).Add(M(img).Capsule(kx, ky, fx, fy, 3.6));
    art::Part(img, m, kSkin, 1, 1);
    Shoe(img, fx, fy);
  };
  leg(26, p.bkx, p.bky, p.bfx, p.bfy);
  leg(37, p.fkx, p.fky, p.ffx, p.ffy);
  Mask shorts = M(img).RoundRect(17, 75, 47, 96, 5);
  shorts.Poly({{29.5, 90}, {34.5, 90}, {32, 97}}, false);
  art::Part(img, shorts, kShorts, 2, 1);
  // Belt line and a buckle.
  art::Fill(img, M(img).Rect(18, 79, 47, 80).Keep(shorts), kShorts.lo);
  art::Fill(img, M(img).Circle(32, 79.5, 1.6), art::Hex(0xFFD850));
  return img;
}

Image Cut64(const Image& layer, int top) { return layer.Crop(0, top, 64, 64); }

}  // namespace

art::Image HeroUpper(int frame, Look look) { return Cut64(BigUpperLayer(frame, look), 16); }
art::Image HeroLower(int frame, Look) { return Cut64(BigLowerLayer(frame), 64); }

art::Image HeroBig(Look look) {
  Image img(64, 128);
  img.Draw(HeroUpper(0, look), 0, 16);
  img.Draw(HeroLower(0, look), 0, 64);
  return img;
}

art::Image HeroOverlay(int frame, Look look) {
  Image img(64, 128);
  if (look == Look::kPlain) return img;
  // Carried in the back hand, pointing down and back; it swings a little
  // with the walk and trails further back in a jump.
  const double sway = frame == 1 ? 2 : frame == 2 ? 5 : 0;
  if (look == Look::kBat) {
    kit::Bat(img, 15, 72, 3 - sway * 0.6, 116 - sway);
  } else {
    kit::Mallet(img, 15, 72, 6 - sway * 0.6, 108 - sway, 26);
  }
  kit::Behind(img, BigLowerLayer(0));
  Circle(img, 14, 75, 4.3, kSkin);
  return img;
}

art::Image HeroAttack(bool upper, Look look) {
  Image img(128, 64);
  if (look == Look::kPlain) return img;
  if (look == Look::kBat) {
    if (upper) {
      // Wind-up: drawn 32 rows below the sprite's top, reaching back 64
      // pixels; the hero's hands hold the bat at the back shoulder.
      kit::Bat(img, 92, 34, 30, 6);
      Circle(img, 90, 32, 4.6, kSkin);
      Circle(img, 96, 35, 4.6, kSkin);
    } else {
      // Swing: drawn at the hero's hips, the bat flies out in front.
      for (int i = 0; i < 3; ++i) {
        Mask arc = M(img).Ellipse(70, 16, 56 - i * 7, 16 - i * 5).Cut(M(img).Ellipse(70, 16, 55 - i * 7, 15 - i * 5));
        arc.Rect(0, 0, 80, 64, false);
        arc.Rect(0, 16, 128, 64, false);
        art::Fill(img, arc, art::Mix(art::kWhite, art::Hex(0x9CD8FF), i * 0.5));
      }
      kit::Bat(img, 46, 12, 122, 16);
      Circle(img, 45, 11, 4.6, kSkin);
      Circle(img, 52, 12, 4.6, kSkin);
    }
  } else {
    if (upper) {
      // The blow: the mallet's head hits the ground in front.
      kit::Star(img, 100, 52, 9, art::Hex(0xFFF06C));
      kit::Star(img, 122, 40, 6, art::Hex(0xFFFFFF));
      kit::Star(img, 80, 40, 5, art::Hex(0xFFF06C));
      kit::Mallet(img, 48, 12, 98, 44, 30);
      Circle(img, 47, 11, 4.6, kSkin);
      Circle(img, 54, 15, 4.6, kSkin);
    } else {
      // Ready: held out in front at the hips, with a glint.
      kit::Mallet(img, 46, 14, 92, 14, 30);
      Circle(img, 45, 13, 4.6, kSkin);
      Circle(img, 53, 14, 4.6, kSkin);
      kit::Star(img, 104, 6, 5, art::kWhite);
    }
  }
  return img;
}

art::Image HeroSmall(int frame) {
  if (frame == 5) frame = 1;
  if (frame == 6) frame = 2;
  Image img(64, 64);
  const Tone shirt = ShirtOf(Look::kPlain);
  // Legs and shoes (short), by frame.
  struct Feet {
    double bx, by, fx, fy;
  };
  const Feet f = frame == 1   ? Feet{24, 55.5, 40, 55.5}
                 : frame == 2 ? Feet{19, 54, 45, 55.5}
                 : frame == 3 ? Feet{21, 50, 41, 48}
                 : frame == 4 ? Feet{18, 52, 45, 52}
                              : Feet{27, 55.5, 37, 55.5};
  auto small_shoe = [&](double x, double y) {
    Mask s = M(img).RoundRect(x - 6, y - 1, x + 8, y + 8.5, 4);
    s.Add(M(img).RoundRect(x - 6, y + 3, x + 9, y + 8.5, 2));
    art::Part(img, s, kShoe, 1, 0);
    art::Fill(img, M(img).Rect(x - 6, y + 6.5, x + 9, y + 8.5).Keep(s), kShoe.lo);
    art::Line(img, x - 2, y + 3, x + 2, y + 2, kStripe);
  };
  auto small_leg = [&](double hx, double x, double y) {
    art::Part(img, M(img).Capsule(hx, 51, x, y - 1, 3.0), kSkin, 1, 0);
    small_shoe(x, y);
  };
  small_leg(28, f.bx, f.by);
  small_leg(36, f.fx, f.fy);
  // Back arm.
  const double bax = frame == 4 ? 12 : frame == 3 ? 16 : 19, bay = frame == 4 ? 40 : frame == 3 ? 48 : 49;
  Limb(img, 25, 42, bax + 1, bay - 1, 3.0, shirt);
  Circle(img, bax, bay, 3.4, kSkin);
  // Body: shirt and shorts.
  Mask body = M(img).RoundRect(22, 38, 43, 52, 6);
  art::Part(img, body, shirt, 2, 1);
  Mask shorts = M(img).RoundRect(22, 47, 43, 55, 3);
  shorts.Poly({{30.5, 52}, {34.5, 52}, {32.5, 56}}, false);
  art::Part(img, shorts, kShorts, 1, 0);
  // Head.
  Head(img, HeadSpec{31, 27, 13}, Look::kPlain);
  // Front arm.
  double hx = 47, hy = 49;
  if (frame == 3) hx = 49, hy = 20;
  if (frame == 4) hx = 53, hy = 40;
  Limb(img, 39, 43, hx, hy, 3.0, frame == 3 ? kSkin : shirt);
  Circle(img, hx, hy, 3.6, kSkin);
  return img;
}

art::Image HeroGrowing(int step) {
  Image img(64, 128);
  Image small = HeroSmall(0);
  if (step == 1) {
    Mask glow = small.Coverage().Grown(true).Grown();
    art::Fill(img, glow, art::Hex(0xFFF8C8));
  }
  img.Draw(small, 0, 0);
  kit::Star(img, 10, 12, step == 1 ? 7 : 5, art::Hex(0xFFF06C));
  kit::Star(img, 56, 20, step == 1 ? 5 : 7, art::kWhite);
  kit::Star(img, 8, 46, 4, art::kWhite);
  return img;
}

art::Image HeroGhost() {
  Image img(64, 64);
  const Tone ghost{art::Hex(0x9CB4E8), art::Hex(0xE4EEFF), art::Hex(0xFFFFFF)};
  // Halo.
  Mask halo = M(img).Ellipse(32, 9, 13, 4).Cut(M(img).Ellipse(32, 9, 9, 2));
  art::Outline(img, halo);
  art::Fill(img, halo, art::Hex(0xFFE040));
  // A sheet with a wavy hem.
  Mask body = M(img).Ellipse(32, 30, 17, 16);
  body.Rect(15, 30, 49, 54);
  for (int i = 0; i < 4; ++i) body.Circle(19.5 + i * 8.4, 54, 4.4);
  body.Circle(23.5, 58.5, 3.2, false);
  body.Circle(32, 58.5, 3.2, false);
  body.Circle(40.5, 58.5, 3.2, false);
  art::Part(img, body, ghost, 3, 2);
  // The tuft, so it is plainly our hero.
  Mask tuft = M(img).Poly({{28, 16}, {24, 7}, {33, 13}, {36, 6}, {37, 15}});
  art::Part(img, tuft, kHair, 1, 1);
  // Dizzy eyes and an "oh" mouth.
  for (double ex : {27.0, 39.0}) {
    art::Line(img, ex - 3, 26, ex + 3, 32, art::kInk);
    art::Line(img, ex + 3, 26, ex - 3, 32, art::kInk);
  }
  Mask mouth = M(img).Ellipse(33, 39, 3, 3.5);
  art::Fill(img, mouth, kMouth);
  art::Fill(img, M(img).Ellipse(24, 36, 2.5, 1.5), kBlush);
  art::Fill(img, M(img).Ellipse(42, 36, 2.5, 1.5), kBlush);
  return img;
}

art::Image LivesIcon() {
  Image img(44, 44);
  Head(img, HeadSpec{21, 25, 14}, Look::kPlain);
  return img;
}

}  // namespace sprites
