// The player's contacts: stomps against side contacts, kicking, picking up
// and throwing, power-ups, being hurt, invincibility and the delayed shrink,
// the crush of a shell, the bat's reach and what it does, and death.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio/audio_state.h"
#include "editor/editor.h"
#include "platform/events.h"
#include "graphics/graphics.h"
#include "player/player_world.h"

namespace player {
namespace {

using namespace actors;
using player::testing::PlayerWorld;

// Key codes passed to w.Down and w.Up: 16 holds or throws a shell, and 17 swings a bat or mallet.
constexpr int16_t kShiftKey = 16, kAttackKey = 17, kJumpKey = 32;
constexpr int16_t kCtrl = 2;  // the mouse's shift mask with Ctrl held
// Where the other dude stands in the contact tests.
constexpr int kDudeX = 10, kDudeY = 8;

// The player placed for a contact with a one-cell dude at (10, 8): coming
// down onto it (its lower point 34 pixels above the dude's, falling at 3),
// or beside it (30 pixels to its left, level with it).
DudeInfo& Meet(PlayerWorld& w, int16_t kind, bool stomp) {
  // The player is always record 0. SetDudeSize must run before the placement, because the Y values
  // below read the moreTall it sets for this kind.
  DudeInfo& p = w.D(0);
  p.Kind = kind;
  SetDudeSize(w.g, 0);
  if (stomp) {
    p.X = kDudeX;
    p.FineX = 0;
    // Subtracting moreTall lines the player's lowest cell up with the dude's row, whatever the
    // player's height.
    p.Y = static_cast<int16_t>(kDudeY - p.moreTall);
    p.FineY = 30;
    p.Fall = 3;
  } else {
    // Cell 9 with FineX 34 puts the player's corner at pixel 610, which is 30 pixels left of the
    // dude's 640.
    p.X = kDudeX - 1;
    p.FineX = 34;
    p.Y = static_cast<int16_t>(kDudeY + 1 - p.moreTall);
    p.FineY = 0;
    p.Fall = 0;
  }
  p.Speed = 0;
  // StoreOld makes the placement the previous position as well, so the contact pass sees a player
  // that has not jumped between frames.
  p.StoreOld();
  return p;
}

// A hurt sets InvincibleCountDown to 10 and MaryJaneCount to -1, the pending shrink. Both must
// hold, so a stale invincibility count alone does not count as a hurt.
bool WasHurt(const PlayerWorld& w) { return w.g.player.InvincibleCountDown == 10 && w.g.player.MaryJaneCount == -1; }

TEST(PlayerContacts, StompsAgainstSideContacts) {
  // NaN marks a dude fall that is not checked; it is tested with isnan, since NaN never compares
  // equal.
  const double kAny = NAN;
  struct Case {
    const char* what;
    int16_t kind;
    double speed;
    bool stomp, jump_held;
    int16_t kind_after;
    double player_fall;  // after; the player falls at 3 into a stomp
    bool hurt;
    double dude_fall;  // after, or kAny
  } const cases[] = {
      {"pulvik stomped: knocked out, no bounce", kPulvik, -0.5, true, false, kBody, 3, false, 3},
      {"pulvik stomped with the jump key: high bounce", kPulvik, -0.5, true, true, kBody, -6, false, 3},
      {"greentessle stomped: a shell, small bounce", kGreenTessle, -0.6, true, false, kGreenShell, -2.5, false, 1.5},
      {"redtessle stomped with the jump key", kRedTessle, 0.6, true, true, kRedShell, -6, false, 1.5},
      {"sliding shell stomped: it stops", kGreenSlider, 3, true, false, kGreenShell, -2.5, false, kAny},
      {"sliding shell stomped, jump key or not", kRedSlider, -3, true, true, kRedShell, -2.5, false, kAny},
      {"pbutton pressed, no bounce", kPButton, 0, true, true, kPressedPButton, 3, false, kAny},
      {"chain head stomped: hurts", kChainHead, 0, true, false, kChainHead, 3, true, kAny},
      {"pulvik from the side: hurts", kPulvik, -0.5, false, false, kPulvik, 0, true, kAny},
      {"greentessle from the side: hurts", kGreenTessle, -0.6, false, false, kGreenTessle, 0, true, kAny},
      {"redtessle from the side: hurts", kRedTessle, -0.6, false, false, kRedTessle, 0, true, kAny},
      {"chain head from the side: hurts", kChainHead, 0, false, false, kChainHead, 0, true, kAny},
      {"sliding shell at 1.5 from the side: hurts", kGreenSlider, 1.5, false, false, kGreenSlider, 0, true, kAny},
      {"sliding shell at -1.4 from the side: stops", kRedSlider, -1.4, false, false, kRedShell, 0, false, kAny},
      {"body: nothing", kBody, 1, false, false, kBody, 0, false, kAny},
      {"pressed pbutton stomped: nothing", kPressedPButton, 0, true, false, kPressedPButton, 3, false, kAny},
      {"dramok: nothing", kDramok, 0, false, false, kDramok, 0, false, kAny},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    w.g.clock.AnimCount = 2;
    // accJump stands for the jump key being held through the stomp.
    if (c.jump_held) w.g.player.accJump = true;
    const int d = w.Add(c.kind, kDudeX, kDudeY);
    w.D(d).Speed = c.speed;
    Meet(w, kBigPlayer, c.stomp);
    PlayerContacts(w.g);
    EXPECT_EQ(w.D(d).Kind, c.kind_after) << c.what;
    EXPECT_DOUBLE_EQ(w.D(0).Fall, c.player_fall) << c.what;
    EXPECT_EQ(WasHurt(w), c.hurt) << c.what;
    // The shrink sound plays once exactly when a big player is hurt, and never otherwise.
    EXPECT_EQ(w.Plays(audio::Sfx::kShrink), c.hurt ? 1u : 0u) << c.what;
    if (!std::isnan(c.dude_fall)) {
      EXPECT_DOUBLE_EQ(w.D(d).Fall, c.dude_fall) << c.what;
    }
  }
}

TEST(PlayerContacts, WhatAStompLeavesBehind) {
  {
    SCOPED_TRACE("a knocked-out pulvik flies on below the player's speed");
    PlayerWorld w;
    const int d = w.Add(kPulvik, kDudeX, kDudeY);
    // Meet zeroes the speed, so the player's speed of 1.5 is set on the returned reference
    // afterwards.
    Meet(w, kSmallPlayer, true).Speed = 1.5;
    PlayerContacts(w.g);
    // The knocked-out pulvik's speed must fall in [-0.5, 0.5), which is the player's 1.5 minus
    // something between 1 and 2.
    EXPECT_GE(w.D(d).Speed, 1.5 - 2);
    EXPECT_LT(w.D(d).Speed, 1.5 - 1);
    EXPECT_EQ(w.Plays(audio::Sfx::kBop), 1u);
  }
  for (double speed : {-0.6, 0.6}) {
    SCOPED_TRACE("a walker's shell shows the picture of its heading, and it bleeds");
    PlayerWorld w;
    const int d = w.Add(kGreenTessle, kDudeX, kDudeY);
    w.D(d).Speed = speed;
    Meet(w, kSmallPlayer, true);
    PlayerContacts(w.g);
    // A shell's Speed doubles as its picture: 3 when the walker was heading right, 1 when heading
    // left.
    EXPECT_EQ(w.D(d).Speed, speed > 0 ? 3 : 1);
    EXPECT_GE(w.g.gfx.nFX, 2);
    EXPECT_LE(w.g.gfx.nFX, 6);
    // Every particle of the spray starts with a downward speed of at least 2.
    for (int i = 0; i < w.g.gfx.nFX; ++i) EXPECT_GE(w.g.gfx.FXSpeedY[i], 2) << "the spray drops";
  }
  {
    SCOPED_TRACE("a stopped shell is out of reach for two ticks");
    PlayerWorld w;
    // A sliding shell at speed 4 that is stomped is set to speed 3, its resting picture, and
    // NoContact 2.
    w.g.clock.AnimCount = 3;
    const int d = w.Add(kGreenSlider, kDudeX, kDudeY);
    w.D(d).Speed = 4;
    Meet(w, kSmallPlayer, true);
    PlayerContacts(w.g);
    EXPECT_EQ(w.D(d).Speed, 3);
    EXPECT_EQ(w.D(d).NoContact, 2);
  }
  {
    SCOPED_TRACE("the pbutton does not restart a running count");
    PlayerWorld w;
    w.Add(kPButton, kDudeX, kDudeY);
    // The player stays in place, so the second pbutton is pressed in the same spot. A running
    // count of 40 is left alone, while a count of 0 starts at 100.
    w.g.dudes.POWcount = 40;
    Meet(w, kSmallPlayer, true);
    PlayerContacts(w.g);
    EXPECT_EQ(w.g.dudes.POWcount, 40);
    w.Add(kPButton, kDudeX, kDudeY);
    w.g.dudes.POWcount = 0;
    PlayerContacts(w.g);
    EXPECT_EQ(w.g.dudes.POWcount, 100);
  }
}

TEST(PlayerContacts, KickingSendsTheShellAwayFromThePlayer) {
  struct Case {
    const char* what;
    int16_t shell;
    bool shell_right;
    double player_speed;
    int16_t invincible_before;
    double speed;
    int16_t invincible_after;
  } const cases[] = {
      {"shell on the right, player still", kGreenShell, true, 0, 0, 2, 4},
      {"shell on the left, player still", kRedShell, false, 0, 0, -2, 4},
      {"running right into it", kGreenShell, true, 2, 0, 3, 4},
      {"running right, shell behind", kGreenShell, false, 2, 0, -1, 4},
      {"running left into it", kRedShell, false, -2, 0, -3, 4},
      {"invincible 8: raised to the limit 10, not 12", kGreenShell, true, 0, 8, 2, 10},
      {"invincible 3: raised by 4", kGreenShell, true, 0, 3, 2, 7},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    // A shell on the right sits at cell 10 with fine 30 (pixel 670), and one on the left sits at
    // cell 9 with fine 34 (pixel 610). Either way it is 30 pixels from the player's 640.
    const int d = c.shell_right ? w.Add(c.shell, kDudeX, kDudeY, 30) : w.Add(c.shell, kDudeX - 1, kDudeY, 34);
    w.D(d).Speed = 2;  // a resting shell's picture
    DudeInfo& p = w.D(0);
    p.Kind = kSmallPlayer;
    SetDudeSize(w.g, 0);
    p.X = kDudeX;
    p.Y = kDudeY;
    p.Speed = c.player_speed;
    p.StoreOld();
    w.g.player.InvincibleCountDown = c.invincible_before;
    PlayerContacts(w.g);
    EXPECT_EQ(w.D(d).Kind, SlidingShellOf(c.shell)) << c.what;
    EXPECT_DOUBLE_EQ(w.D(d).Speed, c.speed) << c.what;
    // A kick raises invincibility by 4, capped at 10: 0 becomes 4, 3 becomes 7 and 8 becomes 10.
    EXPECT_EQ(w.g.player.InvincibleCountDown, c.invincible_after) << c.what;
    // Still touching the shell it just kicked, the player is not hurt (a
    // slow one is stopped instead).
    PlayerContacts(w.g);
    EXPECT_EQ(p.Kind, kSmallPlayer) << c.what;
    // A kicked shell slower than 1.5 can be stopped by the second touch, so its kind is only
    // checked for the faster kicks.
    if (std::abs(c.speed) >= 1.5) {
      EXPECT_EQ(w.D(d).Kind, SlidingShellOf(c.shell)) << c.what;
    }
  }
}

TEST(PlayerContacts, PickingUpHoldingAndThrowing) {
  PlayerWorld w;
  // Two shells in the same cell, 10 pixels apart, test that only one is taken by a single press.
  const int first = w.Add(kGreenShell, kDudeX, kDudeY, 0);
  const int second = w.Add(kRedShell, kDudeX, kDudeY, 10);
  Meet(w, kSmallPlayer, false);
  w.Down(kShiftKey);
  PlayerContacts(w.g);
  EXPECT_EQ(w.g.player.HasShell, first);
  EXPECT_EQ(w.D(first).Kind, kGreenShell);
  EXPECT_EQ(w.D(second).Kind, kRedShell) << "one at a time; the other is neither taken nor kicked";
  // Letting go of the key throws it the way the player faces.
  for (bool right : {true, false}) {
    w.g.player.GoingRight = right;
    // Each pass restores the held state, because the previous throw cleared HasShell and changed
    // the shell's kind.
    w.g.player.HasShell = static_cast<int16_t>(first);
    w.D(first).Kind = kGreenShell;
    w.D(first).Fall = 2;
    w.Down(kShiftKey);
    w.Up(kShiftKey);
    EXPECT_EQ(w.g.player.HasShell, 0);
    EXPECT_EQ(w.D(first).Kind, kGreenSlider);
    // A throw sets speed to 4 in the facing direction, zeroes Fall, sets NoContact 4 and gives the
    // player 4 ticks of invincibility.
    EXPECT_EQ(w.D(first).Speed, right ? 4 : -4);
    EXPECT_EQ(w.D(first).Fall, 0);
    EXPECT_EQ(w.D(first).NoContact, 4);
    EXPECT_EQ(w.g.player.InvincibleCountDown, 4);
  }
  // The thrown shell cannot touch the player yet, nor be picked up again.
  w.g.player.InvincibleCountDown = 0;
  // The first shell still has NoContact 4 from the throw, and the second is given 1, so this press
  // can pick up neither.
  w.D(second).NoContact = 1;
  w.Down(kShiftKey);
  PlayerContacts(w.g);
  EXPECT_EQ(w.g.player.HasShell, 0);
  EXPECT_EQ(w.D(0).Kind, kSmallPlayer);
  // Releasing the key with nothing held does nothing.
  w.Up(kShiftKey);
  // A release with nothing held neither throws nor grants invincibility.
  EXPECT_EQ(w.g.player.InvincibleCountDown, 0);
}

TEST(PlayerContacts, PickingUpAShellCostsTheBatButNotTheMallet) {
  for (int16_t form : {kBatPlayer, kMalletPlayer}) {
    PlayerWorld w;
    // AttackState is set beforehand to show that losing the bat also clears a swing in progress.
    w.g.player.AttackState = 3;
    const int shell = w.Add(kGreenShell, kDudeX, kDudeY);
    DudeInfo& p = Meet(w, form, false);
    SetPlayerKind(w.g, form);
    w.Down(kShiftKey);
    PlayerContacts(w.g);
    EXPECT_EQ(w.g.player.HasShell, shell) << form;
    if (form == kBatPlayer) {
      EXPECT_EQ(p.Kind, kBigPlayer);
      EXPECT_EQ(w.g.gfx.PlayerSheet, "player.bmp");
      EXPECT_EQ(w.g.player.AttackState, 0);
      ASSERT_EQ(w.g.dudes.nBaddies, 2);
      // The dropped bat becomes a new record, 2, after the shell, placed at the player's cell.
      EXPECT_EQ(w.D(2).Kind, kBatItem);
      EXPECT_EQ(w.D(2).X, p.X);
      EXPECT_EQ(w.D(2).Y, p.Y);
    } else {
      EXPECT_EQ(p.Kind, kMalletPlayer);
      EXPECT_EQ(w.g.gfx.PlayerSheet, "player3.bmp");
      // The held shell still counts among the dudes, so the count stays 1 when the mallet is kept.
      EXPECT_EQ(w.g.dudes.nBaddies, 1);
    }
  }
}

TEST(PlayerContacts, PowerUpsTakeOnlyABigPlayerWithEmptyHands) {
  struct Case {
    int16_t player, item;
    bool holding;
    int16_t after;
    const char* sheet;
  } const cases[] = {
      {kBigPlayer, kBatItem, false, kBatPlayer, "player2.bmp"},
      {kBigPlayer, kMalletItem, false, kMalletPlayer, "player3.bmp"},
      {kBigPlayer, kBatItem, true, kBigPlayer, "player.bmp"},
      {kSmallPlayer, kBatItem, false, kSmallPlayer, "player.bmp"},
      {kBatPlayer, kMalletItem, false, kBatPlayer, "player2.bmp"},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    SetPlayerKind(w.g, c.player);
    const int item = w.Add(c.item, kDudeX, kDudeY);
    // The held shell is put far away at (2, 2), so only the item is in contact with the player.
    if (c.holding) w.g.player.HasShell = static_cast<int16_t>(w.Add(kGreenShell, 2, 2));
    Meet(w, c.player, false);
    PlayerContacts(w.g);
    EXPECT_EQ(w.D(0).Kind, c.after) << c.player << " " << c.item;
    EXPECT_EQ(w.g.gfx.PlayerSheet, c.sheet) << c.player << " " << c.item;
    const bool taken = c.after != c.player;
    // The count is the item, plus the held shell if any, minus one when the item is taken.
    EXPECT_EQ(w.g.dudes.nBaddies, (c.holding ? 2 : 1) - (taken ? 1 : 0)) << c.player << " " << c.item;
    if (!taken) {
      EXPECT_EQ(w.D(item).Kind, c.item);
    }
    EXPECT_EQ(w.Plays(audio::Sfx::kGrow), taken ? 1u : 0u);
  }
}

TEST(Hurt, ByTheFormOfThePlayer) {
  struct Case {
    const char* what;
    int16_t form;
    bool cell_can_spawn;
    int16_t after;
    int16_t lives_after;
    bool lost_bat;
  } const cases[] = {
      {"big: shrinks later", kBigPlayer, true, kBigPlayer, 3, false},
      {"small: dies", kSmallPlayer, true, kDeadPlayer, 2, false},
      {"bat: loses it, and it flies off", kBatPlayer, true, kBigPlayer, 3, true},
      {"bat, on a cell that cannot spawn: no bat flies", kBatPlayer, false, kBigPlayer, 3, false},
      {"mallet: loses it", kMalletPlayer, true, kBigPlayer, 3, false},
      {"dead: nothing", kDeadPlayer, true, kDeadPlayer, 3, false},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    DudeInfo& p = w.Stand(c.form, 10);
    SetPlayerKind(w.g, c.form);
    w.g.player.AttackState = 2;
    // The flag on the player's own cell decides whether a lost bat may appear there; without it,
    // the bat is lost but no record is added.
    w.g.map.SpawnReady(p.X, p.Y) = c.cell_can_spawn;
    Hurt(w.g);
    EXPECT_EQ(p.Kind, c.after) << c.what;
    EXPECT_EQ(w.g.session.nLives, c.lives_after) << c.what;
    ASSERT_EQ(w.g.dudes.nBaddies, c.lost_bat ? 1 : 0) << c.what;
    if (c.lost_bat) {
      EXPECT_EQ(w.D(1).Kind, kLostBat);
      // The lost bat is thrown up at -4 with a random horizontal speed in [-4, 4).
      EXPECT_EQ(w.D(1).Fall, -4);
      EXPECT_GE(w.D(1).Speed, -4);
      EXPECT_LT(w.D(1).Speed, 4);
    }
    const bool powered = c.form == kBatPlayer || c.form == kMalletPlayer;
    EXPECT_EQ(w.Plays(audio::Sfx::kCrack), powered ? 1u : 0u) << c.what;
    EXPECT_EQ(w.Plays(audio::Sfx::kShrink), c.form == kBigPlayer ? 1u : 0u) << c.what;
    if (powered) {
      EXPECT_EQ(w.g.gfx.PlayerSheet, "player.bmp") << c.what;
      EXPECT_EQ(w.g.player.AttackState, 0) << c.what;
    }
    // Every form that survives the hurt gets 10 ticks of invincibility; the small player dies and
    // the dead one is untouched.
    if (c.form != kDeadPlayer && c.form != kSmallPlayer) {
      EXPECT_EQ(w.g.player.InvincibleCountDown, 10) << c.what;
    }
  }
}

TEST(Hurt, InvincibilityBlocksASecondHurtAndTheShrinkComesTwoTicksLater) {
  PlayerWorld w;
  const int d = w.Add(kPulvik, kDudeX, kDudeY);
  DudeInfo& p = Meet(w, kBigPlayer, false);
  PlayerContacts(w.g);
  ASSERT_TRUE(WasHurt(w));
  PlayerContacts(w.g);  // still touching: nothing more
  EXPECT_EQ(w.Plays(audio::Sfx::kShrink), 1u);
  EXPECT_EQ(w.g.player.MaryJaneCount, -1);

  // Y is recorded before the shrink so the step down by one cell can be measured.
  const int16_t y = p.Y;
  AnimationStepTimers(w.g);
  EXPECT_EQ(p.Kind, kBigPlayer) << "one tick after the hurt";
  // Counts run from -1 to -2 on the first tick. The second tick does the shrink, sets the count
  // back to 0 and leaves invincibility at 8 of its 10.
  EXPECT_EQ(w.g.player.MaryJaneCount, -2);
  AnimationStepTimers(w.g);
  EXPECT_EQ(p.Kind, kSmallPlayer) << "two ticks after";
  EXPECT_EQ(p.Y, y + 1) << "where the big one's lower half was";
  p.StoreOld();  // as the next frame's motion pass does
  EXPECT_EQ(p.moreTall, 1);
  EXPECT_EQ(w.g.player.MaryJaneCount, 0);
  EXPECT_EQ(w.g.player.InvincibleCountDown, 8);
  // While invincible the pulvik does nothing to the small player either.
  PlayerContacts(w.g);
  EXPECT_EQ(p.Kind, kSmallPlayer);
  // Eight more ticks bring invincibility from 8 to 0, and one further tick leaves it at 0.
  for (int i = 0; i < 8; ++i) AnimationStepTimers(w.g);
  EXPECT_EQ(w.g.player.InvincibleCountDown, 0);
  AnimationStepTimers(w.g);
  EXPECT_EQ(w.g.player.InvincibleCountDown, 0) << "it stops at 0";
  PlayerContacts(w.g);
  // Once invincibility is over, the same touch kills the small player, and the pulvik stays a
  // pulvik.
  EXPECT_EQ(p.Kind, kDeadPlayer);
  EXPECT_EQ(w.D(d).Kind, kPulvik);
}

// The player is killed between the two ticks: the shrink step then neither changes the kind nor
// moves the player, and still clears the count.
TEST(Hurt, APlayerThatDiesBeforeTheShrinkStaysDead) {
  PlayerWorld w;
  DudeInfo& p = w.Stand(kBigPlayer, 10);
  Hurt(w.g);
  AnimationStepTimers(w.g);
  p.Kind = kDeadPlayer;
  const int16_t y = p.Y;
  AnimationStepTimers(w.g);
  EXPECT_EQ(p.Kind, kDeadPlayer);
  EXPECT_EQ(p.Y, y);
  EXPECT_EQ(w.g.player.MaryJaneCount, 0);
}

// A big player hurt, then made small some other way before the shrink
// comes two ticks later: killed and raised again with Up at the door
// "start", or killed and raised by the editor's Ctrl+right click. When the
// shrink comes it stays small where it stands, on the floor.
TEST(Hurt, APlayerMadeSmallBeforeTheShrinkStaysWhereItStands) {
  // The raise functions are captureless lambdas, so they convert to plain function pointers.
  struct Case {
    const char* what;
    void (*raise)(PlayerWorld&);
    int16_t x;  // where it stands then, on the floor
  } const cases[] = {
      {"raised with Up at the start", [](PlayerWorld& w) { w.Down(w.g.input.GimboUp); }, 4},
      {"raised by the editor",
       [](PlayerWorld& w) {
         w.g.session.EditMode = true;
         w.CameraAtCell(20, PlayerWorld::kFloorRow - 1);  // the cell under the middle of the screen
         const float x = static_cast<float>(w.g.W() / 2 + 32), y = static_cast<float>(w.g.H() / 2 + 32);
         editor::OnMouseDown(w.g, platform::kRightButton, kCtrl, x, y);
         editor::OnMouseUp(w.g, platform::kRightButton, kCtrl, x, y);
       },
       20},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    // A door named "start" at column 4, just above the floor, is where raising with Up puts the
    // player.
    w.g.map.ItemStatus(4, PlayerWorld::kFloorRow - 1) = world::kItemDoor;
    w.g.map.ItemInfo(4, PlayerWorld::kFloorRow - 1) = "start";
    DudeInfo& p = w.Stand(kBigPlayer, 10);
    Hurt(w.g);
    AnimationStepTimers(w.g);
    ASSERT_EQ(w.g.player.MaryJaneCount, -2) << c.what;
    // The kill comes after the first tick, while the count is -2, so the shrink is still pending
    // when the player is raised small.
    KillPlayer(w.g);
    c.raise(w);
    ASSERT_EQ(p.Kind, kSmallPlayer) << c.what;
    ASSERT_EQ(p.X, c.x) << c.what;
    // Feet at the floor row times 64 pixels means standing on the floor; this must still hold
    // after the shrink tick.
    ASSERT_DOUBLE_EQ(w.Feet(), PlayerWorld::kFloorRow * 64.0) << c.what;
    AnimationStepTimers(w.g);
    EXPECT_EQ(w.g.player.MaryJaneCount, 0) << c.what;
    EXPECT_EQ(p.Kind, kSmallPlayer) << c.what;
    EXPECT_EQ(p.X, c.x) << c.what;
    EXPECT_DOUBLE_EQ(w.Feet(), PlayerWorld::kFloorRow * 64.0) << c.what;
    EXPECT_EQ(w.g.gfx.PlayerSheet, "player.bmp") << c.what;
  }
}

// A positive count, as left by growing, only counts down and stops at 0, going 2 to 1 to 0 to 0
// with no shrink.
TEST(Hurt, AfterGrowingTheCountSimplyRunsDown) {
  PlayerWorld w;
  DudeInfo& p = w.Stand(kBigPlayer, 10);
  w.g.player.MaryJaneCount = 2;
  AnimationStepTimers(w.g);
  AnimationStepTimers(w.g);
  AnimationStepTimers(w.g);
  EXPECT_EQ(w.g.player.MaryJaneCount, 0);
  EXPECT_EQ(p.Kind, kBigPlayer);
}

// With NoContact 1, nothing happens between the player and the dude: no hurt, no pickup though
// shift is held, no extra life, no power-up and no removal.
TEST(PlayerContacts, NoContactKeepsADudeFromThePlayer) {
  for (int16_t kind : {kPulvik, kGreenShell, kGreenShroom, kBatItem, kGreenSlider}) {
    PlayerWorld w;
    const int d = w.Add(kind, kDudeX, kDudeY);
    w.D(d).Speed = 3;
    w.D(d).NoContact = 1;
    w.g.player.accShift = true;
    Meet(w, kBigPlayer, false);
    PlayerContacts(w.g);
    EXPECT_EQ(w.D(0).Kind, kBigPlayer) << kind;
    EXPECT_FALSE(WasHurt(w)) << kind;
    EXPECT_EQ(w.g.player.HasShell, 0) << kind;
    EXPECT_EQ(w.g.session.nLives, 3) << kind;
    ASSERT_EQ(w.g.dudes.nBaddies, 1) << kind;
    EXPECT_EQ(w.D(d).Kind, kind);
  }
}

// Neither a dead player nor one in a pipe (AntiGimbo) takes the green mushroom: the lives stay at
// 3 and the mushroom stays.
TEST(PlayerContacts, NoneWhileDeadOrInsideAPipe) {
  for (bool in_pipe : {false, true}) {
    PlayerWorld w;
    w.Add(kGreenShroom, kDudeX, kDudeY);
    Meet(w, in_pipe ? kSmallPlayer : kDeadPlayer, false);
    w.g.map.AntiGimbo = in_pipe;
    PlayerContacts(w.g);
    EXPECT_EQ(w.g.session.nLives, 3) << in_pipe;
    EXPECT_EQ(w.g.dudes.nBaddies, 1) << in_pipe;
  }
}

// A removed dude's record is taken by the next one, which is examined in
// the same pass.
TEST(PlayerContacts, TheDudeMovingIntoARemovedRecordIsExaminedToo) {
  // Three items in one cell: each green mushroom adds a life (3 to 5), and the mallet turns the
  // big player into the mallet form. All three must be gone afterwards.
  PlayerWorld w;
  w.Add(kGreenShroom, kDudeX, kDudeY, 0);
  w.Add(kGreenShroom, kDudeX, kDudeY, 5);
  w.Add(kMalletItem, kDudeX, kDudeY, 10);
  Meet(w, kBigPlayer, false);
  PlayerContacts(w.g);
  EXPECT_EQ(w.g.session.nLives, 5);
  EXPECT_EQ(w.g.dudes.nBaddies, 0);
  EXPECT_EQ(w.D(0).Kind, kMalletPlayer);
}

// The first walker kills the small player. After that the second walker and the mushroom have no
// effect, so all three dudes remain.
TEST(PlayerContacts, ASmallPlayerDiesOnceBetweenTwoWalkers) {
  PlayerWorld w;
  w.Add(kPulvik, kDudeX, kDudeY, 0);
  w.Add(kGreenTessle, kDudeX, kDudeY, 5);
  w.Add(kGreenShroom, kDudeX, kDudeY, 10);
  Meet(w, kSmallPlayer, false);
  PlayerContacts(w.g);
  EXPECT_EQ(w.D(0).Kind, kDeadPlayer);
  EXPECT_EQ(w.g.session.nLives, 2) << "one death, and no mushroom for the dead";
  EXPECT_EQ(w.g.dudes.nBaddies, 3);
}

TEST(PlayerContacts, MushroomsGoToTheirRules) {
  {
    // A small player eats the red mushroom, grows and removes it.
    PlayerWorld w;
    w.Add(kRedShroom, kDudeX, kDudeY);
    DudeInfo& p = Meet(w, kSmallPlayer, false);
    PlayerContacts(w.g);
    EXPECT_EQ(p.Kind, kBigPlayer);
    EXPECT_EQ(w.g.dudes.nBaddies, 0);
  }
  {
    PlayerWorld w;
    w.Add(kRedShroom, kDudeX, kDudeY);
    DudeInfo& p = Meet(w, kBigPlayer, false);
    PlayerContacts(w.g);
    EXPECT_EQ(p.Kind, kBigPlayer);
    EXPECT_EQ(w.g.dudes.nBaddies, 1) << "a big player leaves it where it is";
  }
}

// Landing on a walker at the fall limit may crush its new shell; whether it
// does is a coin toss, so the stomp is made with many seeds.
TEST(PlayerContacts, TheCrushTest) {
  struct Case {
    const char* what;
    int16_t form;
    double fall;
    bool can_crush;
  } const cases[] = {
      {"big player at the limit", kBigPlayer, 6, true},
      {"bat player at the limit", kBatPlayer, 6, true},
      {"small player at the limit", kSmallPlayer, 6, false},
      {"big player just under it", kBigPlayer, 5.5, false},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    SetPlayerKind(w.g, c.form);
    std::set<bool> seen;
    // One world is reused for all 40 seeds, and seen collects which outcomes occurred.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      // Dudes and effects are cleared for each seed, and the decal and crunch counts are read
      // before the stomp, so each seed is checked on its own change.
      w.g.dudes.nBaddies = 0;
      w.g.gfx.nFX = 0;
      const int16_t decals = w.g.gfx.nDecals;
      const uint32_t crunches = w.Plays(audio::Sfx::kCrunch);
      // The walker's fine Y of 5 is what the decal's fine rectangle {0, 5, 0, 5} must record.
      const int d = w.Add(kRedTessle, kDudeX, kDudeY, 0, 5);
      DudeInfo& p = Meet(w, c.form, true);
      p.Fall = c.fall;
      w.Reseed(seed);
      PlayerContacts(w.g);
      const bool crushed = w.g.dudes.nBaddies == 0;
      seen.insert(crushed);
      if (crushed) {
        // A crush removes the shell and lets the player fall through at the same speed. It leaves
        // one decal of kind 22 at the walker's cell and fine offset, and plays one crunch.
        EXPECT_EQ(p.Fall, c.fall) << c.what << ": it goes on through";
        EXPECT_EQ(w.g.gfx.nDecals, decals + 1) << c.what;
        const int at = w.g.gfx.curDecal - 1;
        EXPECT_EQ(w.g.gfx.DecalKind[at], 22) << c.what;
        EXPECT_EQ(w.g.gfx.DecalCell[at], (platform::Rect{kDudeX, kDudeY, kDudeX + 1, kDudeY + 1})) << c.what;
        EXPECT_EQ(w.g.gfx.DecalFine[at], (platform::Rect{0, 5, 0, 5})) << c.what;
        EXPECT_EQ(w.Plays(audio::Sfx::kCrunch), crunches + 1) << c.what;
      } else {
        EXPECT_EQ(w.D(d).Kind, kRedShell) << c.what;
        // Without a crush the walker becomes a red shell and the player bounces at -2.5, with no
        // crunch.
        EXPECT_EQ(p.Fall, -2.5) << c.what;
        EXPECT_EQ(w.Plays(audio::Sfx::kCrunch), crunches) << c.what;
      }
    }
    // Only the cases that can crush must crush on some seed, and every case must also miss on some
    // seed.
    EXPECT_EQ(seen.count(true), c.can_crush ? 1u : 0u) << c.what;
    EXPECT_EQ(seen.count(false), 1u) << c.what;
  }
}

TEST(Attack, TheKeyWindsUpAndTheTickRunsItDown) {
  for (int16_t form : {kBatPlayer, kMalletPlayer, kBigPlayer, kSmallPlayer}) {
    PlayerWorld w;
    w.Stand(form, 10);
    const bool armed = form == kBatPlayer || form == kMalletPlayer;
    w.Down(kAttackKey);
    // For the armed forms, a press sets AttackState to 3, a release sets 2, and each
    // CountDownAttack takes one off down to 0. The other forms stay at 0 throughout.
    EXPECT_EQ(w.g.player.AttackState, armed ? 3 : 0) << form;
    w.Up(kAttackKey);
    EXPECT_EQ(w.g.player.AttackState, armed ? 2 : 0) << form;
    CountDownAttack(w.g);
    EXPECT_EQ(w.g.player.AttackState, armed ? 1 : 0) << form;
    CountDownAttack(w.g);
    EXPECT_EQ(w.g.player.AttackState, 0) << form;
    w.Up(kAttackKey);  // a release without a press
    EXPECT_EQ(w.g.player.AttackState, 0) << form;
  }
}

// A bat player standing at (10, 8) swings at the point one cell ahead of its
// corner and one cell below it: pixel (704, 576) facing right, (576, 576)
// facing left.
TEST(Attack, TheReachOfTheSwing) {
  // The player's corner is pixel (640, 512), and the swing point is (704, 576) facing right or
  // (576, 576) facing left. The table shows a hit when the dude's corner is within 48 pixels of
  // that point on each axis: 752 hits and 753 misses, and a point 49 above misses.
  struct Case {
    bool right;
    double x, y;  // the dude's corner in world pixels
    bool hit;
  } const cases[] = {
      {true, 704, 576, true},  {true, 752, 576, true},  {true, 753, 576, false}, {true, 656, 624, true},
      {true, 704, 625, false}, {true, 704, 527, false}, {false, 576, 576, true}, {false, 704, 576, false},
      {false, 528, 528, true}, {false, 527, 576, false},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    // Floor division splits a pixel into a cell and a fine part; for example 753 gives cell 11 and
    // fine 49.
    const int16_t x = static_cast<int16_t>(std::floor(c.x / 64)), y = static_cast<int16_t>(std::floor(c.y / 64));
    const int d = w.Add(kPulvik, x, y, c.x - x * 64, c.y - y * 64);
    DudeInfo& p = w.D(0);
    SetPlayerKind(w.g, kBatPlayer);
    p.X = 10;
    p.Y = 8;
    p.StoreOld();
    w.g.player.GoingRight = c.right;
    // AttackState 3 means the key is still held and strikes nothing; the hit comes at 2, after the
    // release.
    w.g.player.AttackState = 3;
    PlayerContacts(w.g);
    EXPECT_EQ(w.D(d).Kind, kPulvik) << "no hit while the key is held";
    w.g.player.AttackState = 2;
    PlayerContacts(w.g);
    EXPECT_EQ(w.D(d).Kind, c.hit ? kBody : kPulvik) << c.right << " " << c.x << " " << c.y;
    EXPECT_EQ(w.Plays(audio::Sfx::kBat), c.hit ? 1u : 0u) << c.right << " " << c.x << " " << c.y;
  }
}

// A bat player standing on the floor partway across its cell (FineX not 0,
// FineY 0), facing either way. A walker whose corner is a cell ahead of the
// player's on the floor in front of it is hit, as is one 48 pixels further
// on; one 49 pixels further, one a row lower and one behind are not.
TEST(Attack, TheReachOfAPlayerStandingPartwayAcrossItsCell) {
  struct Where {
    const char* what;
    double ahead, down;  // from the point a cell ahead of the player's corner (ahead: the way it faces)
    bool hit;
  } const places[] = {
      {"right in front", 0, 0, true},         {"at the end of the reach", 48, 0, true},
      {"beyond the reach", 49, 0, false},     {"right in front, a row lower", 0, 64, false},
      {"behind the player", -128, 0, false},
  };
  for (const double fine_x : {20.0, 40.0}) {
    for (const bool right : {true, false}) {
      for (const Where& c : places) {
        PlayerWorld w;
        DudeInfo& p = w.Stand(kBatPlayer, 10, fine_x);
        SetPlayerKind(w.g, kBatPlayer);
        ASSERT_EQ(p.FineY, 0);
        const double dir = right ? 1 : -1;
        // The target is the player's pixel moved 64 pixels, plus ahead, in the facing direction,
        // and one row, plus down, lower.
        const double x = w.PixelX(0) + dir * (64 + c.ahead), y = w.PixelY(0) + 64 + c.down;
        const int16_t cx = static_cast<int16_t>(std::floor(x / 64)), cy = static_cast<int16_t>(std::floor(y / 64));
        const int d = w.Add(kPulvik, cx, cy, x - cx * 64, y - cy * 64);
        w.g.player.GoingRight = right;
        w.g.player.AttackState = 2;
        // SwingHits is called directly, so the check covers only the swing and no other contact.
        SwingHits(w.g);
        EXPECT_EQ(w.D(d).Kind, c.hit ? kBody : kPulvik)
            << c.what << ", FineX " << fine_x << (right ? ", facing right" : ", facing left");
      }
    }
  }
}

TEST(Attack, WhatTheBatDoesToEachKind) {
  const double kSame = NAN;
  struct Case {
    int16_t kind;
    int16_t after;
    double speed;  // facing right; kSame: unchanged
    double fall_lo, fall_hi;
    bool bleeds;
  } const cases[] = {
      {kPulvik, kBody, 5.12, -8, -4, true},
      {kBody, kBody, 5.12, -8, -4, false},
      {kGreenTessle, kGreenSlider, 5.12, -8, -4, true},
      {kRedTessle, kRedSlider, 5.12, -8, -4, true},
      {kGreenShell, kGreenSlider, 5.12, -8, -4, false},
      {kRedShell, kRedSlider, 5.12, -8, -4, false},
      {kGreenSlider, kGreenSlider, 5.12, -8, -4, false},
      {kChainHead, kChainHead, 1.28, -4, -2, false},
      {kGreenShroom, kGreenShroom, kSame, 0, 0, false},
      {kPButton, kPButton, kSame, 0, 0, false},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    const int d = w.Add(c.kind, 11, 9);
    // A speed of 0.25 makes it visible when a kind the swing leaves alone keeps its speed.
    w.D(d).Speed = 0.25;
    DudeInfo& p = w.D(0);
    SetPlayerKind(w.g, kMalletPlayer);
    p.X = 10;
    p.Y = 8;
    p.StoreOld();
    w.g.player.AttackState = 2;
    w.g.clock.FrameScale = 1;
    SwingHits(w.g);
    EXPECT_EQ(w.D(d).Kind, c.after) << c.kind;
    EXPECT_EQ(w.Plays(audio::Sfx::kBat), 1u) << c.kind << ": every dude struck sounds";
    if (std::isnan(c.speed)) {
      EXPECT_EQ(w.D(d).Speed, 0.25) << c.kind;
      EXPECT_EQ(w.D(d).Fall, 0) << c.kind;
    } else {
      EXPECT_DOUBLE_EQ(w.D(d).Speed, c.speed) << c.kind;
      EXPECT_GT(w.D(d).Fall, c.fall_lo) << c.kind;
      EXPECT_LE(w.D(d).Fall, c.fall_hi) << c.kind;
    }
    if (c.bleeds) {
      EXPECT_GE(w.g.gfx.nFX, 3) << c.kind;
      EXPECT_LE(w.g.gfx.nFX, 6) << c.kind;
      for (int i = 0; i < w.g.gfx.nFX; ++i) {
        // Each particle moves the way of the swing, with an x speed in [0, 10.24).
        EXPECT_GE(w.g.gfx.FXSpeedX[i], 0) << "thrown the way of the swing";
        EXPECT_LT(w.g.gfx.FXSpeedX[i], 64 * 0.16);
      }
    } else {
      EXPECT_EQ(w.g.gfx.nFX, 0) << c.kind;
    }
  }
}

TEST(KillPlayer, DiesWithABurstOrAnOoze) {
  PlayerWorld w;
  std::set<bool> seen;
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    // Stand places the same world's player again for each seed, and the fields a death changes are
    // reset below.
    DudeInfo& p = w.Stand(kBatPlayer, 10);
    SetPlayerKind(w.g, kBatPlayer);
    p.Y = w.g.map.Y_MAX;  // on the last row: nothing may start below it
    p.FineY = 40;
    w.g.session.nLives = 3;
    w.g.gfx.nFX = 0;
    w.g.map.LockCamera = false;
    w.g.player.accShift = true;
    w.g.dudes.nBaddies = 0;
    // A death must release the held shell as a slider, clear HasShell and accShift, lock the
    // camera, take a life and fill the effect pool.
    const int held = w.Add(kGreenShell, 10, 5);
    w.g.player.HasShell = static_cast<int16_t>(held);
    const uint32_t juice = w.Plays(audio::Sfx::kJuice), explode = w.Plays(audio::Sfx::kExplode);
    w.Reseed(seed);
    KillPlayer(w.g);
    EXPECT_EQ(p.Kind, kDeadPlayer);
    EXPECT_EQ(w.g.session.nLives, 2);
    EXPECT_TRUE(w.g.map.LockCamera);
    EXPECT_FALSE(w.g.player.accShift);
    EXPECT_EQ(w.g.player.HasShell, 0);
    EXPECT_EQ(w.D(held).Kind, kGreenSlider);
    EXPECT_EQ(w.g.gfx.PlayerSheet, "player.bmp");
    EXPECT_EQ(w.g.gfx.nFX, graphics::kMaxFX) << "36 drops, as many as the pool takes";
    // The two deaths are told apart by their sound: an ooze plays the juice sound, and a burst
    // plays the explosion.
    const bool oozed = w.Plays(audio::Sfx::kJuice) == juice + 1;
    EXPECT_EQ(w.Plays(audio::Sfx::kExplode), oozed ? explode : explode + 1);
    seen.insert(oozed);
    for (int i = 0; i < w.g.gfx.nFX; ++i) {
      const double sx = w.g.gfx.FXSpeedX[i], sy = w.g.gfx.FXSpeedY[i];
      if (oozed) {
        EXPECT_LE(std::abs(sx), 0.2);
        EXPECT_LE(std::abs(sy), 0.2);
      } else {
        EXPECT_LE(std::abs(sx), 5);
        EXPECT_GE(sy, -8);
        EXPECT_LT(sy, 4);
        EXPECT_LE(w.g.gfx.FXCell[i].Bottom, w.g.map.Y_MAX) << "a burst starts on the last row at the lowest";
      }
    }
  }
  EXPECT_EQ(seen.size(), 2u) << "both deaths happen";
}

// With no lives left a death takes none: deaths of each kind one after
// another, the player raised with Up after each as at any death, leave the
// count at 0.
TEST(KillPlayer, WithNoLivesLeftTheCountStaysAtZero) {
  struct Death {
    const char* what;
    void (*die)(PlayerWorld&);
  } const deaths[] = {
      {"killed", [](PlayerWorld& w) { KillPlayer(w.g); }},
      {"hurt while small", [](PlayerWorld& w) { Hurt(w.g); }},
      {"fallen out of the map",
       [](PlayerWorld& w) {
         w.D(0).Y = static_cast<int16_t>(w.g.map.Y_MAX + 1);
         FallOutOfMap(w.g);
       }},
  };
  PlayerWorld w;
  w.g.map.ItemStatus(4, PlayerWorld::kFloorRow - 1) = world::kItemDoor;
  w.g.map.ItemInfo(4, PlayerWorld::kFloorRow - 1) = "start";
  // With one life, the first death takes it to 0, and every later death, over two rounds of three,
  // must leave it at 0.
  w.g.session.nLives = 1;
  for (int round = 0; round < 2; ++round) {
    for (const Death& d : deaths) {
      DudeInfo& p = w.Stand(kSmallPlayer, 10);
      d.die(w);
      ASSERT_EQ(p.Kind, kDeadPlayer) << d.what;
      EXPECT_EQ(w.g.session.nLives, 0) << d.what << ", round " << round;
      // Pressing and releasing Up raises the dead player small at the start door, column 4.
      w.Down(w.g.input.GimboUp);
      w.Up(w.g.input.GimboUp);
      EXPECT_EQ(p.Kind, kSmallPlayer) << d.what << ": it rises again";
      EXPECT_EQ(p.X, 4) << d.what;
    }
  }
}

TEST(KillPlayer, WhoCannotBeKilled) {
  struct Case {
    const char* what;
    int16_t form;
    int y_from_bottom;  // rows above the last one
    bool dies;
  } const cases[] = {
      {"small, inside the map", kSmallPlayer, 3, true},
      {"small, on the last row: the fall takes it", kSmallPlayer, 0, false},
      {"big, below the map", kBigPlayer, -1, false},
      {"bat, on the last row", kBatPlayer, 0, true},
      {"already dead", kDeadPlayer, 3, false},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    DudeInfo& p = w.Stand(c.form, 10);
    // Rows are counted up from the last row; -1 puts the player below the map.
    p.Y = static_cast<int16_t>(w.g.map.Y_MAX - c.y_from_bottom);
    KillPlayer(w.g);
    EXPECT_EQ(p.Kind, c.dies ? int16_t{kDeadPlayer} : c.form) << c.what;
    EXPECT_EQ(w.g.session.nLives, c.dies ? 2 : 3) << c.what;
    // Effects are spawned exactly when the player dies.
    EXPECT_EQ(w.g.gfx.nFX > 0, c.dies) << c.what;
  }
}

}  // namespace
}  // namespace player
