// Chains: a head tied to its anchor cell by four links that lie just below
// it in the dude table. The head lunges at random and is held within the
// chain's length of the anchor; the links hang between anchor and head and
// straighten into a line as the chain tightens.
#include <cmath>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "game/game.h"
#include "world/numbers.h"

namespace actors {
namespace {

constexpr int kLinks = 4;
constexpr double kLength = 200;                  // pixels from anchor to head
constexpr double kSpacing = kLength / (kLinks + 1);  // 40: the most between neighbours
constexpr double kTaut = kLength - 1;            // beyond this the links lie on a line
constexpr double kBlendFrom = kLength * 0.8;     // from here the links blend toward the line
constexpr double kPullPerMs = 1.0 / 15;          // how hard a head beyond the length is pulled back

// The head lunges when it is nearly still, and rattles now and then while
// it moves.
constexpr double kStill = 0.5;
constexpr double kLungeChance = 0.2;
constexpr double kLungeFall = 6;
constexpr double kLungeSpeed = 6;
constexpr double kMoving = 0.2;
constexpr double kRattleAbove = 0.98;

struct Point {
  double x, y;
};

constexpr double kCell = world::kCellPixels;

Point PixelOf(const DudeInfo& d) { return {d.X * kCell + d.FineX, d.Y * kCell + d.FineY}; }

// Puts a dude at a world pixel: the pixel goes into its offsets with cell
// 0, and Refit brings it back toward its cell over the next frames.
void PutAt(DudeInfo& d, Point p) {
  d.X = 0;
  d.Y = 0;
  d.FineX = p.x;
  d.FineY = p.y;
  d.Refit();
}

// Moves p along the line from `to` until it is at most `limit` from it.
// Returns false when it already was.
bool Within(Point& p, Point to, double limit) {
  const double dx = p.x - to.x, dy = p.y - to.y;
  const double dist = std::sqrt(dx * dx + dy * dy);
  if (dist <= limit) return false;
  p = {to.x + dx * limit / dist, to.y + dy * limit / dist};
  return true;
}

}  // namespace

void ChainHeadRandom(Game& g, int head) {
  if (!game::AnimationStep(g)) return;
  DudeInfo& h = g.dudes.Dude[static_cast<size_t>(head)];
  const double motion = std::abs(h.Fall) + std::abs(h.Speed);
  if (motion < kStill && g.Rnd() < kLungeChance) {
    h.Fall = -kLungeFall * g.Rnd();
    h.Speed = kLungeSpeed - 2 * kLungeSpeed * g.Rnd();
    h.LookingRight = h.Speed > 0;
  } else if (motion > kMoving && g.Rnd() > kRattleAbove) {
    audio::PlayChains(g);
  }
}

void ChainConstraint(Game& g, int head) {
  DudeTable& t = g.dudes;
  if (head < 1 || head > t.nBaddies || head >= kMaxDudes) return;
  DudeInfo& h = t.Dude[static_cast<size_t>(head)];
  const Point anchor{h.FromX * kCell, h.FromY * kCell};
  Point ph = PixelOf(h);
  Point d{ph.x - anchor.x, ph.y - anchor.y};
  double dist = std::sqrt(d.x * d.x + d.y * d.y);

  if (dist > kLength) {
    // Beyond the length: the head stops on the circle and is pulled back
    // (the chain snaps audibly when it is level with the anchor or above).
    if (d.y <= 0) audio::PlaySound(g, audio::Sfx::kChainSnap, true);
    d = {d.x * kLength / dist, d.y * kLength / dist};
    h.X = h.FromX;
    h.Y = h.FromY;
    h.FineX = d.x;
    h.FineY = d.y;
    h.Refit();
    const double pull = g.clock.mlngElapsed * kPullPerMs;
    h.Speed += d.x <= 0 ? pull : -pull;
    h.Fall += d.y <= 0 ? pull : -pull;
    ph = {anchor.x + d.x, anchor.y + d.y};
    dist = kLength;
  }

  // The links are the four records just below the head; a record that is
  // not a link (a chain whose links are gone) is left alone, and so is the
  // whole chain then.
  if (head - kLinks < 1) return;
  for (int k = 1; k <= kLinks; ++k) {
    if (t.Dude[static_cast<size_t>(head - k)].Kind != kChainLink) return;
  }
  auto link = [&t, head](int k) -> DudeInfo& { return t.Dude[static_cast<size_t>(head - k)]; };
  // Link k's place on the straight line from the head to the anchor.
  auto on_line = [&](int k) { return Point{ph.x - d.x * k / (kLinks + 1), ph.y - d.y * k / (kLinks + 1)}; };

  if (dist > kTaut) {
    for (int k = 1; k <= kLinks; ++k) {
      DudeInfo& l = link(k);
      l.X = h.X;
      l.Y = h.Y;
      l.FineX = h.FineX - d.x * k / (kLinks + 1);
      l.FineY = h.FineY - d.y * k / (kLinks + 1);
      l.Fall = 0;
    }
    return;
  }

  // Slack: each link within the spacing of the anchor side first, then of
  // the head side; then, past four fifths of the length, blended toward the
  // straight line (fully straight at the length).
  Point p[kLinks + 1];
  p[0] = ph;
  for (int k = 1; k <= kLinks; ++k) p[k] = PixelOf(link(k));
  if (Within(p[kLinks], anchor, kSpacing)) PutAt(link(kLinks), p[kLinks]);
  for (int k = kLinks - 1; k >= 1; --k) {
    if (Within(p[k], p[k + 1], kSpacing)) PutAt(link(k), p[k]);
  }
  for (int k = 1; k <= kLinks; ++k) {
    if (Within(p[k], p[k - 1], kSpacing)) PutAt(link(k), p[k]);
  }
  if (dist > kBlendFrom) {
    const double w = (dist - kBlendFrom) / (kLength - kBlendFrom);
    for (int k = 1; k <= kLinks; ++k) {
      const Point q = on_line(k);
      PutAt(link(k), Point{p[k].x * (1 - w) + q.x * w, p[k].y * (1 - w) + q.y * w});
    }
  }
}

}  // namespace actors
