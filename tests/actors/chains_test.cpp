// Chains: the head held on its circle around the anchor, the links taut,
// slack and blended, the head's random lunge, and records that are not
// links left alone.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/actors.h"
#include "actors/dude_world.h"

namespace actors {
namespace {

using testing::DudeWorld;

constexpr double kAnchorX = 15 * 64, kAnchorY = 10 * 64;

double Distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// A chain anchored at cell (15, 10) in a big empty map: links 1..4 are
// records head-1 .. head-4.
struct Chain {
  DudeWorld w{39, 29};
  int head = 0;

  Chain() {
    w.CameraAtCell(15, 10);
    CreateDude(w.g, 15, 10, kChainHead, kCreateForced);
    head = w.g.dudes.nBaddies;
  }
  DudeInfo& Link(int k) { return w.D(head - k); }
  // Puts a dude at a pixel relative to the anchor.
  static void Put(DudeInfo& d, double dx, double dy) {
    d.X = 0;
    d.Y = 0;
    d.FineX = kAnchorX + dx;
    d.FineY = kAnchorY + dy;
    for (int i = 0; i < 40; ++i) d.Refit();
  }
  double Dx(const DudeInfo& d) const { return d.X * 64.0 + d.FineX - kAnchorX; }
  double Dy(const DudeInfo& d) const { return d.Y * 64.0 + d.FineY - kAnchorY; }
};

TEST(ChainConstraint, AHeadBeyondTheLengthIsPutOnTheCircleAndPulledBack) {
  struct Case {
    double dx, dy;
    bool snap;
  } const cases[] = {{300, 0, true}, {0, -300, true}, {0, 300, false}, {-240, 180, false},
                     {180, -240, true}, {-201, 0, true}};
  for (const Case& c : cases) {
    Chain ch;
    DudeInfo& h = ch.w.D(ch.head);
    Chain::Put(h, c.dx, c.dy);
    h.Speed = 1;
    h.Fall = 1;
    ChainConstraint(ch.w.g, ch.head);
    const double len = std::hypot(c.dx, c.dy);
    EXPECT_NEAR(ch.Dx(h), c.dx * 200 / len, 1e-9) << c.dx << ',' << c.dy;
    EXPECT_NEAR(ch.Dy(h), c.dy * 200 / len, 1e-9) << c.dx << ',' << c.dy;
    // Pulled toward the anchor by mlngElapsed / 15 on each axis (63 / 15).
    EXPECT_NEAR(h.Speed, c.dx <= 0 ? 1 + 4.2 : 1 - 4.2, 1e-9) << c.dx << ',' << c.dy;
    EXPECT_NEAR(h.Fall, c.dy <= 0 ? 1 + 4.2 : 1 - 4.2, 1e-9) << c.dx << ',' << c.dy;
    EXPECT_EQ(ch.w.Plays(audio::Sfx::kChainSnap), c.snap ? 1u : 0u) << c.dx << ',' << c.dy;
    // Taut: the links lie on the line at fifths of the way, not falling.
    for (int k = 1; k <= 4; ++k) {
      EXPECT_NEAR(ch.Dx(ch.Link(k)), ch.Dx(h) * (5 - k) / 5, 1e-9) << k;
      EXPECT_NEAR(ch.Dy(ch.Link(k)), ch.Dy(h) * (5 - k) / 5, 1e-9) << k;
      EXPECT_EQ(ch.Link(k).Fall, 0) << k;
    }
  }
}

TEST(ChainConstraint, AHeadWithinTheLengthStaysWhereItIs) {
  Chain ch;
  DudeInfo& h = ch.w.D(ch.head);
  Chain::Put(h, 120, 150);  // 192 pixels away
  h.Speed = 1;
  ChainConstraint(ch.w.g, ch.head);
  EXPECT_NEAR(ch.Dx(h), 120, 1e-9);
  EXPECT_NEAR(ch.Dy(h), 150, 1e-9);
  EXPECT_EQ(h.Speed, 1);
  EXPECT_EQ(ch.w.Plays(audio::Sfx::kChainSnap), 0u);
}

// Links hanging far below: link 4 comes within 40 of the anchor, each link
// within 40 of the one on the anchor side, then within 40 of the one on the
// head side.
TEST(ChainConstraint, SlackLinksKeepWithinFortyPixelsOfTheirNeighbours) {
  Chain ch;
  Chain::Put(ch.w.D(ch.head), 0, 100);
  for (int k = 1; k <= 4; ++k) Chain::Put(ch.Link(k), 0, 200);
  ChainConstraint(ch.w.g, ch.head);
  const double expected[] = {0, 140, 120, 80, 40};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(ch.Dx(ch.Link(k)), 0, 1e-9) << k;
    EXPECT_NEAR(ch.Dy(ch.Link(k)), expected[k], 1e-9) << k;
  }
}

// Links that keep their limits are blended toward the straight line only
// beyond four fifths of the length: not at 160 pixels, half way at 180.
TEST(ChainConstraint, LinksBlendTowardTheLineBeyondFourFifths) {
  struct Case {
    double head_dx;
    double link_dy, link_dy_after;  // the links' distance from the line
  } const cases[] = {{160, 10, 10}, {180, 10, 5}, {199, 3, 0.075}};
  for (const Case& c : cases) {
    Chain ch;
    Chain::Put(ch.w.D(ch.head), c.head_dx, 0);
    for (int k = 1; k <= 4; ++k) Chain::Put(ch.Link(k), c.head_dx * (5 - k) / 5, c.link_dy);
    ChainConstraint(ch.w.g, ch.head);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_NEAR(ch.Dx(ch.Link(k)), c.head_dx * (5 - k) / 5, 1e-9) << c.head_dx << ' ' << k;
      EXPECT_NEAR(ch.Dy(ch.Link(k)), c.link_dy_after, 1e-9) << c.head_dx << ' ' << k;
    }
  }
}

// Whole frames: the head falls and swings, held within 200 pixels of its
// anchor, each link within 40 pixels of its neighbour on the head side.
TEST(ChainConstraint, AChainInPlayStaysOnItsCircle) {
  Chain ch;
  ch.w.D(ch.head).Speed = 4;
  ch.w.g.clock.AnimCount = 1;  // an animation step in every frame: the head lunges often
  double farthest = 0;
  for (int f = 0; f < 300; ++f) {
    ch.w.Frame();
    ASSERT_EQ(ch.w.g.dudes.nBaddies, 5);
    const DudeInfo& h = ch.w.D(ch.head);
    const double dist = std::hypot(ch.Dx(h), ch.Dy(h));
    farthest = std::max(farthest, dist);
    ASSERT_LE(dist, 200 + 1e-6) << f;
    double px = ch.Dx(h), py = ch.Dy(h);
    for (int k = 1; k <= 4; ++k) {
      const DudeInfo& l = ch.Link(k);
      ASSERT_EQ(l.Kind, kChainLink);
      ASSERT_LE(Distance(ch.Dx(l), ch.Dy(l), px, py), 40 + 1e-6) << f << ' ' << k;
      px = ch.Dx(l);
      py = ch.Dy(l);
    }
  }
  EXPECT_GT(farthest, 199);
}

// A chain head whose records below are not links (the player, other
// dudes) is still held on its circle, and moves nothing else.
TEST(ChainConstraint, RecordsThatAreNotLinksAreLeftAlone) {
  for (int others : {1, 3, 4, 5}) {
    DudeWorld w(39, 29);
    DudeInfo& player = w.D(0);
    player.X = 3;
    player.Y = 3;
    player.FineX = 7;
    for (int i = 1; i <= others; ++i) w.Add(kPulvik, 5, 5, 11, 13);
    const int head = w.Add(kChainHead, 15, 10);
    Chain::Put(w.D(head), 300, 0);
    ChainConstraint(w.g, head);
    EXPECT_NEAR(w.D(head).X * 64.0 + w.D(head).FineX, kAnchorX + 200, 1e-9) << others;

    // The same through the motion pass, with the player in it.
    w.g.clock.FirstUpdatedDude = 0;
    w.D(head).Speed = 0;
    w.D(head).Fall = 0;
    Chain::Put(w.D(head), 0, 300);
    MoveDudes(w.g);
    EXPECT_NEAR(w.D(head).Y * 64.0 + w.D(head).FineY, kAnchorY + 200, 1e-9) << others;
    EXPECT_EQ(player.X, 3) << others;
    EXPECT_EQ(player.FineX, 7) << others;
    EXPECT_LT(player.Y * 64.0 + player.FineY, 4 * 64) << others;
    for (int i = 1; i <= others; ++i) {
      EXPECT_EQ(w.D(i).Kind, kPulvik) << others << ' ' << i;
      EXPECT_EQ(w.D(i).X, 5) << others << ' ' << i;
      EXPECT_EQ(w.D(i).FineX, 11) << others << ' ' << i;
      EXPECT_LT(w.D(i).Y * 64.0 + w.D(i).FineY, 6 * 64) << others << ' ' << i;
    }
  }
}

TEST(ChainHeadRandom, LungesWhenStillAndRattlesWhileMoving) {
  Chain ch;
  DudeInfo& h = ch.w.D(ch.head);
  // Without an animation step nothing happens.
  for (int i = 0; i < 200; ++i) ChainHeadRandom(ch.w.g, ch.head);
  EXPECT_EQ(h.Speed, 0);
  EXPECT_EQ(h.Fall, 0);

  ch.w.g.clock.AnimCount = 1;
  int lunges = 0;
  for (int i = 0; i < 200; ++i) {
    h.Speed = 0.1;
    h.Fall = -0.1;
    ChainHeadRandom(ch.w.g, ch.head);
    if (h.Speed == 0.1) continue;
    ++lunges;
    EXPECT_LE(h.Fall, 0);
    EXPECT_GT(h.Fall, -6);
    EXPECT_LE(h.Speed, 6);
    EXPECT_GT(h.Speed, -6);
    EXPECT_EQ(h.LookingRight, h.Speed > 0);
  }
  EXPECT_GT(lunges, 10);
  EXPECT_LT(lunges, 80);

  for (int i = 0; i < 1000; ++i) {
    h.Speed = 2;
    h.Fall = 0;
    ChainHeadRandom(ch.w.g, ch.head);
    ASSERT_EQ(h.Speed, 2);  // a moving head does not lunge
  }
  EXPECT_GT(ch.w.Plays(audio::Sfx::kChains), 0u);
  EXPECT_LT(ch.w.Plays(audio::Sfx::kChains), 100u);
}

}  // namespace
}  // namespace actors
