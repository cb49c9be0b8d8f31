// Contacts between dudes: the turning rule, the kinds that take no part,
// and what a sliding shell does to what it hits.
#include <gtest/gtest.h>

#include "actors/actors.h"
#include "actors/dude_world.h"
#include "player/player.h"

namespace actors {
namespace {

using testing::DudeWorld;

// After one pass, the dude further left moves left and the other moves right, each keeping the
// size of its speed. For example, pulviks at 0 and 40 with 0.5 and -0.5 end at -0.5 and 0.5. With
// equal x, the one added first goes right. Chain heads first swap speeds, so 1 and -3 become -3
// and 1, which already point apart.
TEST(DudePairContacts, DudesThatMeetTurnAwayFromEachOther) {
  struct Case {
    const char* what;
    int16_t kind_i, kind_j;
    double x_i, x_j, y_j;  // pixels from the left of cell (10, 8)
    double speed_i, speed_j;
    double after_i, after_j;
  } const cases[] = {
      {"two pulviks head on", kPulvik, kPulvik, 0, 40, 0, 0.5, -0.5, -0.5, 0.5},
      {"the later one on the left", kPulvik, kPulvik, 40, 0, 0, 0.5, -0.5, 0.5, -0.5},
      {"same column: the first goes right", kPulvik, kPulvik, 20, 20, 30, -0.5, -0.6, 0.5, -0.6},
      {"a resting shell turns its picture too", kPulvik, kGreenShell, 40, 0, 0, -0.5, 2, 0.5, -2},
      {"48 pixels apart still touch", kRedTessle, kPulvik, 0, 48, 48, 0.6, -0.5, -0.6, 0.5},
      {"49 pixels apart do not", kRedTessle, kPulvik, 0, 49, 0, 0.6, -0.5, 0.6, -0.5},
      {"49 pixels below do not", kRedTessle, kPulvik, 0, 10, 49, 0.6, -0.5, 0.6, -0.5},
      {"chain heads swap speeds, then turn", kChainHead, kChainHead, 0, 30, 0, 1, -3, -3, 1},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    const int i = w.Add(c.kind_i, 10, 8, c.x_i);
    const int j = w.Add(c.kind_j, 10, 8, c.x_j, c.y_j);
    // The refit is done after j gets its offsets and before any speeds are set.
    w.D(j).Refit();
    w.D(i).Speed = c.speed_i;
    w.D(j).Speed = c.speed_j;
    DudePairContacts(w.g);
    EXPECT_DOUBLE_EQ(w.D(i).Speed, c.after_i) << c.what;
    EXPECT_DOUBLE_EQ(w.D(j).Speed, c.after_j) << c.what;
    // Turning never changes a kind, not even for a resting shell whose sign is flipped.
    EXPECT_EQ(w.D(i).Kind, c.kind_i) << c.what;
    EXPECT_EQ(w.D(j).Kind, c.kind_j) << c.what;
  }
}

// A green slider moving at 3 sits 20 pixels from each inert kind. Nothing about either dude may
// change, and no bop may play.
TEST(DudePairContacts, BodiesItemsFlippedShellsAndLinksTakeNoPart) {
  for (int16_t inert : {kBody, kGreenShroom, kRedShroom, kGreenFlipped, kRedFlipped, kLostBat, kBatItem, kChainLink}) {
    // Both table orders are tried, because the pass can treat the first and second dude of a pair
    // differently.
    for (bool inert_first : {true, false}) {
      DudeWorld w;
      const int a = w.Add(inert_first ? inert : int16_t{kGreenSlider}, 10, 8, 0);
      const int b = w.Add(inert_first ? int16_t{kGreenSlider} : inert, 10, 8, 20);
      const int shell = inert_first ? b : a, other = inert_first ? a : b;
      w.D(shell).Speed = 3;
      w.D(other).Speed = 0.25;
      DudePairContacts(w.g);
      EXPECT_EQ(w.D(other).Kind, inert) << inert;
      EXPECT_EQ(w.D(other).Speed, 0.25) << inert;
      EXPECT_EQ(w.D(shell).Kind, kGreenSlider) << inert;
      EXPECT_EQ(w.D(shell).Speed, 3) << inert;
      EXPECT_EQ(w.Plays(audio::Sfx::kBop), 0u) << inert;
    }
  }
}

// A sliding shell moving at 4 hits dude s; the shell is first or second in
// the table.
TEST(DudePairContacts, ASlidingShellKnocksOverWhatItHits) {
  // Speeds and falls are checked against bounds rather than exact values. Dudes that keep their
  // kind use equal bounds to show they are untouched.
  struct Case {
    const char* what;
    int16_t kind;
    double speed;
    bool shell_first;
    int16_t after;
    double speed_min, speed_max, fall_min, fall_max;
  } const cases[] = {
      {"pulvik, shell before it", kPulvik, -0.5, true, kBody, 2, 2, -6, -2},
      {"pulvik, shell after it", kPulvik, -0.5, false, kBody, 0, 0.24, -6, -2},
      {"greentessle loses its shell", kGreenTessle, -0.6, true, kGreenShell, 2, 2, -5, -1},
      {"redtessle loses its shell", kRedTessle, -0.6, false, kRedShell, 2, 2, -5, -1},
      {"resting shell flips", kRedShell, 1, true, kRedFlipped, 2, 2, -6, -3},
      {"pbutton stays", kPButton, 0, true, kPButton, 0, 0, 0, 0},
      {"dramok stays", kDramok, 0.5, false, kDramok, 0.5, 0.5, 0, 0},
      {"chain head stays", kChainHead, 0, true, kChainHead, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    // The slider and its target start 30 pixels apart in the same cell, in either order.
    const int first = w.Add(c.shell_first ? int16_t{kRedSlider} : c.kind, 10, 8, 0);
    const int second = w.Add(c.shell_first ? c.kind : int16_t{kRedSlider}, 10, 8, 30);
    const int shell = c.shell_first ? first : second, s = c.shell_first ? second : first;
    w.D(shell).Speed = 4;
    w.D(s).Speed = c.speed;
    DudePairContacts(w.g);
    EXPECT_EQ(w.D(s).Kind, c.after) << c.what;
    // A pulvik knocked over with the shell before it gets speed 2. With the shell after it, the
    // speed stays between 0 and 0.24, so the order matters.
    EXPECT_GE(w.D(s).Speed, c.speed_min) << c.what;
    EXPECT_LE(w.D(s).Speed, c.speed_max) << c.what;
    EXPECT_GE(w.D(s).Fall, c.fall_min) << c.what;
    EXPECT_LE(w.D(s).Fall, c.fall_max) << c.what;
    // A bop plays exactly once when the hit dude's kind changes. It plays never when the kind
    // stays the same.
    EXPECT_EQ(w.Plays(audio::Sfx::kBop), c.after != c.kind ? 1u : 0u) << c.what;
    // The shell slides on.
    EXPECT_EQ(w.D(shell).Kind, kRedSlider) << c.what;
    EXPECT_EQ(w.D(shell).Speed, 4) << c.what;
  }
}

// When two sliders meet, each is flipped. Each speed is negated (4 becomes -4, -3 becomes 3), each
// is thrown up at a fall of -3 or faster, and each plays a bop.
TEST(DudePairContacts, TwoSlidingShellsFlipEachOther) {
  DudeWorld w;
  const int a = w.Add(kGreenSlider, 10, 8, 0);
  const int b = w.Add(kRedSlider, 10, 8, 30);
  w.D(a).Speed = 4;
  w.D(b).Speed = -3;
  DudePairContacts(w.g);
  EXPECT_EQ(w.D(a).Kind, kGreenFlipped);
  EXPECT_EQ(w.D(b).Kind, kRedFlipped);
  EXPECT_EQ(w.D(a).Speed, -4);
  EXPECT_EQ(w.D(b).Speed, 3);
  EXPECT_LE(w.D(a).Fall, -3);
  EXPECT_LE(w.D(b).Fall, -3);
  EXPECT_EQ(w.Plays(audio::Sfx::kBop), 2u);
}

// The frame's contact pass runs the pairs; the player takes no part in them.
TEST(PlayerContacts, RunsTheDudePairsWithoutThePlayer) {
  DudeWorld w;
  w.D(0).Kind = kSmallPlayer;
  w.D(0).X = 2;  // out of the pulviks' reach
  w.D(0).Y = 8;
  w.D(0).Speed = 1;
  const int a = w.Add(kPulvik, 10, 8, 10);
  const int b = w.Add(kPulvik, 10, 8, 30);
  w.D(a).Speed = 0.5;
  w.D(b).Speed = -0.5;
  // The two pulviks turn as in the pair test above. The player at index 0 keeps its speed of 1.
  player::PlayerContacts(w.g);
  EXPECT_EQ(w.D(a).Speed, -0.5);
  EXPECT_EQ(w.D(b).Speed, 0.5);
  EXPECT_EQ(w.D(0).Speed, 1);
}

}  // namespace
}  // namespace actors
