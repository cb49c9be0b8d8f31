// Coins, prize boxes, breakable blocks and mushrooms on small hand-built
// maps: what a struck cell becomes, what comes out of it, what it throws up,
// and what the player gets from a mushroom.
#include <gtest/gtest.h>

#include <string>

#include "actors/actors.h"
#include "actors/dude_world.h"
#include "audio/audio_state.h"
#include "graphics/graphics.h"
#include "world/world.h"

namespace actors {
namespace {

using testing::DudeWorld;
using world::kClipCoin;
using world::kClipEmpty;
using world::kClipSolid;

constexpr int16_t kBumping = 13200;
constexpr int32_t kUsedBox = 1007;   // the used-box tile the tests configure
constexpr int32_t kBoxTile = 1003;   // a fresh box's tile
constexpr int32_t kBlockTile = 1005;

// A prize box at (10, 8) with a text, its tile and a solid clip.
void Box(DudeWorld& w, const std::string& text, int32_t tile = kBoxTile, int16_t clip = kClipSolid) {
  w.g.gfx.UsedPrizeBoxTex = kUsedBox;
  w.Cell(10, 8, clip);
  w.g.map.ItemStatus(10, 8) = world::kItemPrize;
  w.g.map.ItemInfo(10, 8) = text;
  w.g.map.TexMiddle(10, 8) = tile;
  w.Edges();  // a prize cell can be struck from below whatever its clip
}

// A breakable block at (x, y), solid, with its tile.
void Block(DudeWorld& w, int x, int y) {
  w.Cell(x, y, kClipSolid);
  w.g.map.ItemStatus(x, y) = world::kItemBreakable;
  w.g.map.TexMiddle(x, y) = kBlockTile;
}

// The particles of the pool with a kind in [from, to].
int Particles(const Game& g, int from, int to) {
  int n = 0;
  for (int i = 0; i < g.gfx.nFX; ++i) n += g.gfx.FXKind[i] >= from && g.gfx.FXKind[i] <= to;
  return n;
}

TEST(OpenPrizeBox, WhatAStruckBoxGives) {
  struct Case {
    const char* what;
    const char* text;
    int16_t player;
    bool taken_before;   // TakenPrizes already holds this box on this map
    int16_t dude;        // the kind that comes out, kNoKind for a coin
  } const cases[] = {
      {"no text: a coin", "", kSmallPlayer, false, kNoKind},
      {"a text naming no prize: a coin", "pulvik", kSmallPlayer, false, kNoKind},
      {"red mushroom for a small player", "redshroom", kSmallPlayer, false, kRedShroom},
      {"the bat for a big player", "RedShroom", kBigPlayer, false, kBatItem},
      {"the bat for a powered player", "redshroom", kMalletPlayer, false, kBatItem},
      {"green mushroom, any case", "GREENSHROOM", kBigPlayer, false, kGreenShroom},
      {"a mushroom taken before: a coin", "greenshroom", kSmallPlayer, true, kNoKind},
      {"a red one taken before: a coin", "redshroom", kSmallPlayer, true, kNoKind},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    Box(w, c.text);
    w.D(0).Kind = c.player;
    w.g.session.ThisUsedMap = 2;
    if (c.taken_before) w.g.session.TakenPrizes.push_back(game::TakenPrize{10, 8, 2});
    const size_t taken = w.g.session.TakenPrizes.size();

    OpenPrizeBox(w.g, 10, 8, false);

    EXPECT_EQ(w.g.map.TexMiddle(10, 8), kUsedBox) << c.what;
    EXPECT_EQ(w.g.map.Clip(10, 8), kBumping) << c.what;
    if (c.dude == kNoKind) {
      EXPECT_EQ(w.g.dudes.nBaddies, 0) << c.what;
      EXPECT_EQ(w.g.session.nCoins, 1) << c.what;  // counted at once
      EXPECT_EQ(w.Plays(audio::Sfx::kCoin), 1u) << c.what;
      EXPECT_EQ(w.Plays(audio::Sfx::kSprout), 0u) << c.what;
      ASSERT_EQ(Particles(w.g, graphics::kCoinFX, graphics::kCoinFX), 1) << c.what;
      EXPECT_EQ(w.g.gfx.FXKind[0], graphics::kCoinFX) << c.what;
      EXPECT_EQ(w.g.gfx.FXCell[0], (platform::Rect{10, 7, 10, 7})) << c.what;
      EXPECT_EQ(w.g.gfx.FXFine[0], (platform::Rect{0, 0, 64, 64})) << c.what;
      EXPECT_EQ(w.g.gfx.FXSpeedY[0], -2) << c.what;
      EXPECT_EQ(w.g.session.TakenPrizes.size(), taken) << c.what;
    } else {
      ASSERT_EQ(w.g.dudes.nBaddies, 1) << c.what;
      EXPECT_EQ(w.D(1).Kind, c.dude) << c.what;
      EXPECT_EQ(w.D(1).X, 10) << c.what;
      EXPECT_EQ(w.D(1).Y, 7) << c.what;
      EXPECT_EQ(w.g.session.nCoins, 0) << c.what;
      EXPECT_EQ(w.Plays(audio::Sfx::kSprout), 1u) << c.what;
      ASSERT_EQ(w.g.session.TakenPrizes.size(), taken + 1) << c.what;
      const game::TakenPrize& p = w.g.session.TakenPrizes.back();
      EXPECT_EQ(p.X, 10) << c.what;
      EXPECT_EQ(p.Y, 8) << c.what;
      EXPECT_EQ(p.Map, 2) << c.what;
    }
  }
}

TEST(OpenPrizeBox, AUsedBoxGivesNothing) {
  DudeWorld w;
  Box(w, "greenshroom", kUsedBox);
  OpenPrizeBox(w.g, 10, 8, false);
  EXPECT_EQ(w.g.map.Clip(10, 8), kClipSolid);  // no bounce
  EXPECT_EQ(w.g.dudes.nBaddies, 0);
  EXPECT_EQ(w.g.session.nCoins, 0);
  EXPECT_EQ(w.g.gfx.nFX, 0);
  EXPECT_EQ(w.Plays(audio::Sfx::kCoin), 0u);
  EXPECT_EQ(w.Plays(audio::Sfx::kSprout), 0u);

  // A fresh box struck twice gives once.
  DudeWorld w2;
  Box(w2, "");
  OpenPrizeBox(w2.g, 10, 8, false);
  OpenPrizeBox(w2.g, 10, 8, false);
  EXPECT_EQ(w2.g.session.nCoins, 1);
}

// A mushroom box gives its mushroom once a game: when the map is visited
// again (its stored cells come back, the box is fresh) it gives a coin; on
// another map the same cell gives the mushroom.
TEST(OpenPrizeBox, AMushroomBoxRevisitedGivesACoin) {
  DudeWorld w;
  Box(w, "greenshroom");
  w.g.map.TexMiddleOrig(10, 8) = kBoxTile;
  w.g.map.ClipOrig(10, 8) = kClipSolid;
  w.g.session.ThisUsedMap = 1;
  OpenPrizeBox(w.g, 10, 8, false);
  ASSERT_EQ(w.g.dudes.nBaddies, 1);
  EXPECT_EQ(w.D(1).Kind, kGreenShroom);
  RemoveDude(w.g, 1);  // taken

  world::ResetLiveGrids(w.g);  // the map is read again
  ASSERT_EQ(w.g.map.TexMiddle(10, 8), kBoxTile);
  OpenPrizeBox(w.g, 10, 8, false);
  EXPECT_EQ(w.g.dudes.nBaddies, 0);
  EXPECT_EQ(w.g.session.nCoins, 1);

  world::ResetLiveGrids(w.g);
  w.g.session.ThisUsedMap = 3;  // another map, the same cell
  w.g.map.SpawnReady(10, 7) = true;  // as a map load or the re-arm ring leaves it
  OpenPrizeBox(w.g, 10, 8, false);
  ASSERT_EQ(w.g.dudes.nBaddies, 1);
  EXPECT_EQ(w.D(1).Kind, kGreenShroom);
}

// The cell above the box already produced a live dude: no mushroom comes
// out, but the box is used up and remembered all the same.
TEST(OpenPrizeBox, AMushroomThatCannotBeMadeIsStillRecorded) {
  DudeWorld w;
  Box(w, "redshroom");
  w.Add(kPulvik, 10, 7);  // created from the cell above the box
  OpenPrizeBox(w.g, 10, 8, false);
  EXPECT_EQ(w.g.dudes.nBaddies, 1);
  EXPECT_EQ(w.g.map.TexMiddle(10, 8), kUsedBox);
  EXPECT_EQ(w.g.session.TakenPrizes.back().X, 10);
  EXPECT_EQ(w.g.session.TakenPrizes.back().Y, 8);
}

// A hidden box (clip 0) lets the player pass sideways; struck from below it
// bounces and ends solid.
TEST(OpenPrizeBox, AHiddenBoxStruckFromBelowBecomesSolid) {
  DudeWorld w;
  Box(w, "", world::kEmptyTile, kClipEmpty);
  w.g.clock.FirstUpdatedDude = 0;
  DudeInfo& p = w.D(0);
  p.X = 10;
  p.Y = 8;
  p.FineY = 40;  // the head reaches into the box's row
  p.Fall = -3;
  p.StoreOld();
  CollideDude(w.g, 0);
  EXPECT_EQ(w.g.map.Clip(10, 8), kBumping);
  EXPECT_EQ(w.g.map.TexMiddle(10, 8), kUsedBox);
  EXPECT_EQ(w.g.session.nCoins, 1);
  EXPECT_EQ(p.Fall, 0);
}

// A big player's head breaks a breakable block; a small one only makes it
// bounce. Either way a walker on the block flies up.
TEST(BreakBlock, BrokenByABigPlayerBouncedByASmallOne) {
  for (const int16_t kind : {kBigPlayer, kBatPlayer, kSmallPlayer}) {
    const bool big = kind != kSmallPlayer;
    DudeWorld w;
    Block(w, 10, 8);
    w.Cell(9, 8, kClipSolid);
    w.Edges();
    ASSERT_EQ(w.g.map.CellEdges(9, 8).Right, 0);
    const int walker = w.Add(kPulvik, 10, 7);
    w.g.clock.FirstUpdatedDude = 0;
    DudeInfo& p = w.D(0);
    p.Kind = kind;
    SetDudeSize(w.g, 0);
    p.X = 10;
    p.Y = 8;
    p.FineY = 40;
    p.Fall = -3;
    p.StoreOld();
    CollideDude(w.g, 0);
    if (big) {
      EXPECT_EQ(w.g.map.Clip(10, 8), kClipEmpty) << kind;
      EXPECT_EQ(w.g.map.TexMiddle(10, 8), world::kEmptyTile) << kind;
      EXPECT_EQ(w.g.map.CellEdges(9, 8).Right, 1) << kind;  // the cell edges were rebuilt
      EXPECT_EQ(w.Plays(audio::Sfx::kHit), 1u) << kind;
      const int debris = Particles(w.g, graphics::kFirstDebrisFX, graphics::kLastDebrisFX);
      EXPECT_GE(debris, 4) << kind;
      EXPECT_LE(debris, 8) << kind;
      EXPECT_EQ(debris, w.g.gfx.nFX) << kind;
      // Bumped twice: once by the break, once by the head.
      EXPECT_EQ(w.D(walker).Kind, kBody) << kind;
    } else {
      EXPECT_EQ(w.g.map.Clip(10, 8), kBumping);
      EXPECT_EQ(w.g.map.TexMiddle(10, 8), kBlockTile);
      EXPECT_EQ(w.Plays(audio::Sfx::kHit), 0u);
      EXPECT_EQ(w.g.gfx.nFX, 0);
      EXPECT_EQ(w.D(walker).Kind, kBody);
      EXPECT_LT(w.D(walker).Fall, -2.9);
    }
  }
}

// Debris flies the way the breaker moves: a breaker moving right at 6
// pushes every bit right (Rnd * 4 - 2 + 3 > 0).
TEST(BreakBlock, DebrisFollowsTheBreaker) {
  DudeWorld w;
  Block(w, 10, 8);
  w.Edges();
  const int shell = w.Add(kGreenSlider, 9, 8);
  w.D(shell).Speed = 6;
  BreakBlock(w.g, 10, 8, shell);
  ASSERT_GE(w.g.gfx.nFX, 4);
  for (int i = 0; i < w.g.gfx.nFX; ++i) {
    EXPECT_GT(w.g.gfx.FXSpeedX[i], 0) << i;
    EXPECT_LE(w.g.gfx.FXSpeedY[i], 0) << i;
    EXPECT_EQ(w.g.gfx.FXCell[i].Left, 10) << i;
  }

  // With the pool nearly full, debris fills it and stops.
  DudeWorld full;
  Block(full, 10, 8);
  full.Edges();
  for (int i = 0; i < graphics::kMaxFX - 2; ++i) graphics::SpawnFX(full.g, 0, 0, 0, 0, 0, 0);
  BreakBlock(full.g, 10, 8, 0);
  EXPECT_EQ(full.g.gfx.nFX, graphics::kMaxFX);
}

// A sliding shell running into a block breaks it and into a box opens it,
// from the side: the dudes standing on the cell stay where they are. Other
// dudes just turn.
TEST(ShellHitsBlock, ASlidingShellBreaksBlocksAndOpensBoxesSideways) {
  struct Case {
    const char* what;
    int16_t kind;
    int16_t item;
    int32_t tile;
    bool struck;
  } const cases[] = {
      {"sliding shell, block", kGreenSlider, world::kItemBreakable, kBlockTile, true},
      {"sliding shell, block without a tile", kRedSlider, world::kItemBreakable, world::kEmptyTile, true},
      {"sliding shell, box", kRedSlider, world::kItemPrize, kBoxTile, true},
      {"walker, block", kGreenTessle, world::kItemBreakable, kBlockTile, false},
      {"resting shell, box", kGreenShell, world::kItemPrize, kBoxTile, false},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    w.g.gfx.UsedPrizeBoxTex = kUsedBox;
    w.Row(0, 29, 10, kClipSolid);
    w.Cell(12, 9, kClipSolid);
    w.Edges();
    w.g.map.ItemStatus(12, 9) = c.item;
    w.g.map.TexMiddle(12, 9) = c.tile;
    const int rider = w.Add(kPulvik, 12, 8);
    w.D(rider).Speed = 0;
    const int s = w.Add(c.kind, 11, 9, 0, 0);
    w.D(s).Speed = c.kind == kGreenShell ? 0 : 3;
    for (int f = 0; f < 3; ++f) w.Frame();
    EXPECT_EQ(w.D(rider).Kind, kPulvik) << c.what;  // not thrown up
    EXPECT_EQ(w.Plays(audio::Sfx::kBump) >= 1u, c.struck) << c.what;
    if (!c.struck) {
      EXPECT_EQ(w.g.map.Clip(12, 9), kClipSolid) << c.what;
      EXPECT_EQ(w.g.map.TexMiddle(12, 9), c.tile) << c.what;
    } else if (c.item == world::kItemBreakable) {
      EXPECT_EQ(w.g.map.TexMiddle(12, 9), world::kEmptyTile) << c.what;
      EXPECT_EQ(w.Plays(audio::Sfx::kHit), 1u) << c.what;
    } else {
      EXPECT_EQ(w.g.map.TexMiddle(12, 9), kUsedBox) << c.what;
      EXPECT_EQ(w.g.session.nCoins, 1) << c.what;
    }
  }
}

// What stands on a struck cell, by kind.
TEST(BumpCell, DudesOnTheCellAreThrownUpByTheirKind) {
  struct Case {
    int16_t kind;
    int16_t becomes;
    double speed_min, speed_max;  // after; the player moves right at 1
    double fall_min, fall_max;
  } const cases[] = {
      {kPulvik, kBody, 0.5, 1.5, -6, -3},
      {kGreenShroom, kGreenShroom, 0.9, 0.9, -3, -3},
      {kRedShroom, kRedShroom, 0.9, 0.9, -3, -3},
      {kGreenTessle, kGreenShell, 2, 2, -6, -3},  // Speed: the picture, AnimCount
      {kRedTessle, kRedShell, 2, 2, -6, -3},
      {kGreenShell, kGreenFlipped, -2, 2, -6, -3},
      {kRedShell, kRedFlipped, -2, 2, -6, -3},
      {kGreenSlider, kGreenSlider, 0.9, 0.9, -6, -3},
      {kRedSlider, kRedSlider, 0.9, 0.9, -6, -3},
      {kPButton, kPButton, 0.9, 0.9, 0, 0},
      {kDramok, kDramok, 0.9, 0.9, 0, 0},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    w.g.clock.AnimCount = 2;
    w.D(0).Speed = 1;
    const int on = w.Add(c.kind, 10, 7);
    const int half_on = w.Add(c.kind, 9, 7, 30);  // one cell wide: its right column is 10
    const int beside = w.Add(c.kind, 11, 7);
    const int above = w.Add(c.kind, 10, 6);
    for (int i : {on, half_on, beside, above}) {
      w.D(i).Speed = 0.9;
      w.D(i).Fall = 0;
    }
    BumpCell(w.g, 10, 8, false);
    for (int i : {on, half_on}) {
      EXPECT_EQ(w.D(i).Kind, c.becomes) << c.kind;
      EXPECT_GE(w.D(i).Speed, c.speed_min) << c.kind;
      EXPECT_LE(w.D(i).Speed, c.speed_max) << c.kind;
      EXPECT_GE(w.D(i).Fall, c.fall_min) << c.kind;
      EXPECT_LE(w.D(i).Fall, c.fall_max) << c.kind;
    }
    for (int i : {beside, above}) {
      EXPECT_EQ(w.D(i).Kind, c.kind) << c.kind;
      EXPECT_EQ(w.D(i).Fall, 0) << c.kind;
    }

    // From the side, nothing flies.
    DudeWorld side;
    const int still = side.Add(c.kind, 10, 7);
    BumpCell(side.g, 10, 8, true);
    EXPECT_EQ(side.D(still).Kind, c.kind) << c.kind;
    EXPECT_EQ(side.D(still).Fall, 0) << c.kind;
  }
}

// The blood on a struck cell comes off: every mark whose box has a corner
// column and row at the cell is removed, and the blood marks drip (at most
// 8 drops); marks elsewhere stay.
TEST(BumpCell, MarksOnTheCellAreKnockedOff) {
  DudeWorld w;
  graphics::GfxState& s = w.g.gfx;
  struct Mark {
    int16_t kind;
    platform::Rect cells;
    bool removed;
    bool drips;
  } const marks[] = {
      {0, {10, 8, 11, 9}, true, true},     // a burst body's mark, left and top at the cell
      {2, {9, 8, 10, 8}, true, true},      // a floor mark whose right column is the cell's
      {5, {10, 7, 10, 8}, true, true},     // a wall mark whose bottom row is the cell's
      {13, {10, 8, 10, 8}, true, true},    // an enlarged floor mark
      {19, {10, 8, 10, 8}, true, false},   // an enlarged wall mark beyond 17: no drop
      {21, {10, 8, 11, 9}, true, false},   // a crushed shell: no drop
      {1, {11, 8, 11, 8}, false, false},   // the next cell
      {1, {10, 9, 10, 9}, false, false},   // the cell below
      {1, {9, 7, 11, 9}, false, false},    // spanning the cell without a side at it
  };
  for (const Mark& m : marks) graphics::AddDecal(w.g, m.kind, m.cells, platform::Rect{});
  BumpCell(w.g, 10, 8, false);
  int drops = 0;
  for (size_t i = 0; i < std::size(marks); ++i) {
    EXPECT_EQ(s.DecalKind[i] == graphics::kRemovedDecal, marks[i].removed) << i;
    drops += marks[i].drips;
  }
  EXPECT_EQ(s.nFX, drops);
  for (int i = 0; i < s.nFX; ++i) {
    EXPECT_EQ(s.FXKind[i], graphics::kBloodFX);
    EXPECT_EQ(s.FXCell[i].Left, 10);
    EXPECT_EQ(s.FXCell[i].Top, 8);
  }

  // Twelve marks on the cell: all go, eight drip.
  DudeWorld many;
  for (int i = 0; i < 12; ++i) graphics::AddDecal(many.g, 1, platform::Rect{10, 8, 10, 8}, platform::Rect{});
  BumpCell(many.g, 10, 8, true);
  EXPECT_EQ(many.g.gfx.nFX, 8);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(many.g.gfx.DecalKind[i], graphics::kRemovedDecal) << i;
}

TEST(CollectCoin, TheCoinIsTakenWithSparkles) {
  for (const bool keep : {false, true}) {
    DudeWorld w;
    w.Cell(4, 5, kClipCoin);
    CollectCoin(w.g, 4, 5, keep);
    EXPECT_EQ(w.g.map.Clip(4, 5), keep ? kClipCoin : kClipEmpty);
    EXPECT_EQ(w.g.session.nCoins, 1);
    EXPECT_EQ(w.Plays(audio::Sfx::kCoin), 1u);
    const int sparkles = Particles(w.g, 6, 7);
    EXPECT_GE(sparkles, 4);
    EXPECT_LE(sparkles, 7);
    EXPECT_EQ(sparkles, w.g.gfx.nFX);
    for (int i = 0; i < w.g.gfx.nFX; ++i) {
      const graphics::GfxState& s = w.g.gfx;
      EXPECT_EQ(s.FXCell[i], (platform::Rect{4, 5, 4, 5}));
      EXPECT_GE(s.FXFine[i].Left, 0);
      EXPECT_LE(s.FXFine[i].Left, 32);
      EXPECT_LE(s.FXSpeedY[i], 0);
    }
  }

  // The player walking through a row of coins takes each once.
  DudeWorld w;
  w.Row(0, 29, 10, kClipSolid);
  w.Row(5, 8, 9, kClipCoin);
  w.Edges();
  w.g.clock.FirstUpdatedDude = 0;
  DudeInfo& p = w.D(0);
  p.X = 3;
  p.Y = 9;
  p.Speed = 1;
  p.StoreOld();
  w.Frames(40);
  EXPECT_EQ(w.g.session.nCoins, 4);
  for (int x = 5; x <= 8; ++x) EXPECT_EQ(w.g.map.Clip(x, 9), kClipEmpty) << x;
}

TEST(Mushrooms, AGreenMushroomGivesALife) {
  DudeWorld w;
  w.g.session.nLives = 3;
  w.Add(kPulvik, 2, 2);
  const int m = w.Add(kGreenShroom, 6, 7);
  w.Add(kPulvik, 4, 4);
  TouchGreenShroom(w.g, static_cast<int16_t>(m));
  EXPECT_EQ(w.g.session.nLives, 4);
  ASSERT_EQ(w.g.dudes.nBaddies, 2);
  EXPECT_EQ(w.D(2).X, 4);  // the next dude moved into its record
  const int sparkles = Particles(w.g, 6, 7);
  EXPECT_GE(sparkles, 6);
  EXPECT_LE(sparkles, 8);
  EXPECT_EQ(w.g.gfx.FXCell[0].Left, 6);
  EXPECT_EQ(w.g.gfx.FXCell[0].Top, 7);
}

// A small player at cell (10, 9) grows one row up unless its head row holds
// a solid cell under one of the columns it reaches; then it is crushed.
TEST(Mushrooms, ARedMushroomGrowsASmallPlayerOrCrushesIt) {
  struct Case {
    const char* what;
    double fine_x, fine_y;
    int blocked_x, blocked_y;  // -1: nothing above
    int16_t blocking;
    bool crushed;
  } const cases[] = {
      {"open above", 0, 0, -1, -1, kClipSolid, false},
      {"solid above", 0, 0, 10, 8, kClipSolid, true},
      {"a bouncing block above", 0, 0, 10, 8, kBumping, true},
      {"a platform above", 0, 0, 10, 8, world::kClipPlatform, false},
      {"a coin above", 0, 0, 10, 8, kClipCoin, false},
      {"4 pixels down: the head row is its own", 0, 4, 10, 8, kClipSolid, false},
      {"4 pixels down, solid in its own row", 0, 4, 10, 9, kClipSolid, true},
      {"40 pixels into the next column: the left one is clear", 40, 0, 10, 8, kClipSolid, false},
      {"39 pixels: the left one counts", 39, 0, 10, 8, kClipSolid, true},
      {"25 pixels: the right column counts", 25, 0, 11, 8, kClipSolid, true},
      {"24 pixels: the right column is clear", 24, 0, 11, 8, kClipSolid, false},
  };
  for (const Case& c : cases) {
    DudeWorld w;
    w.g.session.nLives = 3;
    if (c.blocked_x >= 0) w.Cell(c.blocked_x, c.blocked_y, c.blocking);
    DudeInfo& p = w.D(0);
    p.Kind = kSmallPlayer;
    p.X = 10;
    p.Y = 9;
    p.FineX = c.fine_x;
    p.FineY = c.fine_y;
    p.moreWide = 1;
    const int m = w.Add(kRedShroom, 11, 9);
    TouchRedShroom(w.g, static_cast<int16_t>(m));
    EXPECT_EQ(w.g.dudes.nBaddies, 0) << c.what;
    if (c.crushed) {
      EXPECT_EQ(p.Kind, kDeadPlayer) << c.what;
      EXPECT_EQ(w.g.session.nLives, 2) << c.what;
      EXPECT_EQ(w.Plays(audio::Sfx::kGrow), 0u) << c.what;
    } else {
      EXPECT_EQ(p.Kind, kBigPlayer) << c.what;
      EXPECT_EQ(p.Y, 8) << c.what;
      EXPECT_EQ(p.moreTall, 2) << c.what;
      EXPECT_EQ(w.g.player.MaryJaneCount, 2) << c.what;
      EXPECT_EQ(w.Plays(audio::Sfx::kGrow), 1u) << c.what;
    }
  }

  // Any other player leaves it where it is.
  for (const int16_t kind : {kBigPlayer, kBatPlayer, kMalletPlayer}) {
    DudeWorld w;
    w.D(0).Kind = kind;
    const int m = w.Add(kRedShroom, 11, 9);
    TouchRedShroom(w.g, static_cast<int16_t>(m));
    EXPECT_EQ(w.g.dudes.nBaddies, 1) << kind;
    EXPECT_EQ(w.D(0).Kind, kind);
    EXPECT_EQ(w.g.player.MaryJaneCount, 0);
  }
}

// Struck cells at the map's edges and beyond: nothing outside the grids is
// touched, and what can still happen happens.
TEST(StruckCells, CellsAtAndBeyondTheEdges) {
  DudeWorld w(9, 9);
  w.g.session.ThisUsedMap = 1;  // the first map read
  w.g.gfx.UsedPrizeBoxTex = kUsedBox;
  w.g.map.ItemStatus(0, 0) = world::kItemPrize;
  w.g.map.ItemInfo(0, 0) = "greenshroom";
  OpenPrizeBox(w.g, 0, 0, false);  // the mushroom has no row to go to
  EXPECT_EQ(w.g.dudes.nBaddies, 0);
  EXPECT_EQ(w.g.map.TexMiddle(0, 0), kUsedBox);
  for (const int v : {-1, 10, 500, -32768, 32767}) {
    OpenPrizeBox(w.g, v, 5, false);
    OpenPrizeBox(w.g, 5, v, true);
    BreakBlock(w.g, v, v, 0);
    BreakBlock(w.g, 5, 5, v);
    BumpCell(w.g, v, v, false);
    CollectCoin(w.g, v, 5, false);
    ShellHitsBlock(w.g, v, 5, 1);
    TouchGreenShroom(w.g, static_cast<int16_t>(v));
    TouchRedShroom(w.g, static_cast<int16_t>(v));
  }
  EXPECT_EQ(w.g.session.nCoins, 5);  // the coins were counted
  EXPECT_LE(w.g.gfx.nFX, graphics::kMaxFX);
}

}  // namespace
}  // namespace actors
