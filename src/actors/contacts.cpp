// Contacts between dudes (the player aside): a sliding shell knocks over
// whatever it hits, and dudes that meet otherwise turn away from each other.
#include <algorithm>
#include <cmath>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "audio/audio.h"
#include "game/game.h"
#include "world/numbers.h"

namespace actors {
namespace {

// Two dudes touch when their corners are at most this many pixels apart in
// both directions.
constexpr double kTouch = 48;

// Dude s is hit by a sliding shell moving at shell_speed; shell_after is
// true when the shell comes after s in the table.
void Struck(Game& g, DudeInfo& s, double shell_speed, bool shell_after) {
  const int16_t to = KindOf(s.Kind).struck_to;
  if (to == kNoKind) return;
  double speed = 0, fall = 0;
  if (HasFlag(s.Kind, kSlidingShell)) {
    // Two sliding shells flip each other and bounce back.
    speed = -s.Speed;
    fall = -3 - g.Rnd() * 3;
  } else if (HasFlag(s.Kind, kRestingShell)) {
    speed = shell_speed / 2;
    fall = -g.Rnd() * 3 - 3;
  } else if (to == kBody) {
    // Knocked out: a shell coming from behind in the table barely pushes.
    speed = shell_after ? g.Rnd() * 0.2 * shell_speed * 0.3 : shell_speed / 2;
    fall = -2 - g.Rnd() * 4;
  } else {
    // A walker loses its shell.
    speed = shell_speed / 2;
    fall = -g.Rnd() * 4 - 1;
  }
  s.Kind = to;
  s.Speed = speed;
  s.Fall = fall;
  audio::PlayBop(g);
}

}  // namespace

void DudePairContacts(Game& g) {
  DudeTable& t = g.dudes;
  const int last = std::min<int>(t.nBaddies, kMaxDudes - 1);
  // Nothing in this pass moves a dude, so the corners are taken once.
  double px[kMaxDudes], py[kMaxDudes];
  for (int i = 1; i <= last; ++i) {
    const DudeInfo& d = t.Dude[static_cast<size_t>(i)];
    px[i] = world::WorldPixel(d.X, d.FineX);
    py[i] = world::WorldPixel(d.Y, d.FineY);
  }
  for (int i = 1; i <= last; ++i) {
    for (int j = i + 1; j <= last; ++j) {
      if (std::abs(px[i] - px[j]) > kTouch || std::abs(py[i] - py[j]) > kTouch) continue;
      DudeInfo& a = t.Dude[static_cast<size_t>(i)];
      DudeInfo& b = t.Dude[static_cast<size_t>(j)];
      if (HasFlag(a.Kind, kInertInPairs) || HasFlag(b.Kind, kInertInPairs)) continue;
      if (a.Kind == kChainHead && b.Kind == kChainHead) {
        const double speed_a = a.Speed;
        a.Speed = -b.Speed;
        b.Speed = -speed_a;
      }
      const bool a_slides = HasFlag(a.Kind, kSlidingShell), b_slides = HasFlag(b.Kind, kSlidingShell);
      if (a_slides || b_slides) {
        const double speed_a = a.Speed, speed_b = b.Speed;
        if (b_slides) Struck(g, a, speed_b, true);
        if (a_slides) Struck(g, b, speed_a, false);
      } else if (px[i] >= px[j]) {
        a.Speed = std::abs(a.Speed);
        b.Speed = -std::abs(b.Speed);
      } else {
        a.Speed = -std::abs(a.Speed);
        b.Speed = std::abs(b.Speed);
      }
    }
  }
}

}  // namespace actors
