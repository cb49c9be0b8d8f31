/*
 * Holds the rule table for dude kinds and the lookups on it. KindOf maps a kind number to its row,
 * falling back to a blank row outside 0..30. The shell helpers and KindFromName work from those
 * rows rather than from fixed kind numbers. Shell family members are reached by adding a fixed
 * step to a kind's resting shell, so the enum order of resting, sliding and flipped shells must
 * stay as it is.
 */
#include "actors/dude_kinds.h"

#include <array>

#include "base/format.h"
#include "base/numeric.h"
#include "base/text.h"

namespace actors {
namespace {

// The big, bat and mallet player share this pair of flags; the small and dead player carry
// kPlayerForm without kDrawnFromPlayerSheet.
constexpr uint32_t kPlayerSheet = kPlayerForm | kDrawnFromPlayerSheet;

// One line per kind, in kind order.
//  name           label                    flags                                              frames
//  start speed    stomped to      struck by a shell   shell of its colour
//  bumped from below (default: stays)   power form (default: none)
constexpr std::array<KindInfo, kDudeKinds> kKinds{{
    {nullptr, "big player", kPlayerSheet | kBreaksBlocks | kKeptWhenFar | kHalvesSpeedOnWalls | kStaysInMapSideways,
     FrameRule::kStill,
     0, kNoKind, kNoKind, kNoKind},
    {"pulvik", "pulvik", kHurtsOnSide | kBatted | kBleedsWhenBatted, FrameRule::kTwoStep,  //
     -0.5, kBody, kBody, kNoKind, BumpRule::kKnockedOut},
    {nullptr, "body", kInertInPairs | kBurstsOnLanding | kBatted, FrameRule::kAnimCount,  //
     0, kNoKind, kNoKind, kNoKind},
    {nullptr, "small player", kPlayerForm | kKeptWhenFar | kStaysInMapSideways, FrameRule::kSmallPlayer,  //
     0, kNoKind, kNoKind, kNoKind},
    {"greenshroom", "green mushroom", kInertInPairs, FrameRule::kStill,  //
     0.9, kNoKind, kNoKind, kNoKind, BumpRule::kHops},
    {"redshroom", "red mushroom", kInertInPairs | kKeptWhenFar, FrameRule::kStill,  //
     0.7, kNoKind, kNoKind, kNoKind, BumpRule::kHops},
    {nullptr, "dead player", kPlayerForm | kNoSideways | kNoFall | kKeptWhenFar, FrameRule::kStill,  //
     0, kNoKind, kNoKind, kNoKind},
    {"greentessle", "greentessle", kHurtsOnSide | kBatted | kBleedsWhenBatted, FrameRule::kWalkerFacing,  //
     -0.6, kGreenShell, kGreenShell, kGreenShell, BumpRule::kToShell},
    {"redtessle", "redtessle", kTurnsAtLedges | kHurtsOnSide | kBatted | kBleedsWhenBatted, FrameRule::kWalkerFacing,  //
     -0.6, kRedShell, kRedShell, kRedShell, BumpRule::kToShell},
    {nullptr, "green shell", kRestingShell | kNoSideways | kBatted, FrameRule::kShellPicture,  //
     0, kNoKind, kGreenFlipped, kGreenShell, BumpRule::kFlips},
    {nullptr, "red shell", kRestingShell | kNoSideways | kBatted, FrameRule::kShellPicture,  //
     0, kNoKind, kRedFlipped, kRedShell, BumpRule::kFlips},
    {nullptr, "sliding green shell", kSlidingShell | kBatted, FrameRule::kAnimCount,  //
     0, kGreenShell, kGreenFlipped, kGreenShell, BumpRule::kJumps},
    {nullptr, "sliding red shell", kSlidingShell | kBatted, FrameRule::kAnimCount,  //
     0, kRedShell, kRedFlipped, kRedShell, BumpRule::kJumps},
    {nullptr, "flipped green shell", kFlippedShell | kNoMapCollision | kInertInPairs, FrameRule::kStill,  //
     0, kNoKind, kNoKind, kGreenShell},
    {nullptr, "flipped red shell", kFlippedShell | kNoMapCollision | kInertInPairs, FrameRule::kStill,  //
     0, kNoKind, kNoKind, kRedShell},
    {nullptr, "bat player",
     kPlayerSheet | kArmed | kBreaksBlocks | kKeptWhenFar | kStaysInMapSideways | kPickUpCostsPower | kPowerFliesOff,
     FrameRule::kStill,  //
     0, kNoKind, kNoKind, kNoKind},
    {nullptr, "lost bat", kNoMapCollision | kInertInPairs, FrameRule::kStill,  //
     0, kNoKind, kNoKind, kNoKind},
    {nullptr, "bat", kNoSideways | kKeptWhenFar | kInertInPairs, FrameRule::kStill,  //
     0, kNoKind, kNoKind, kNoKind, BumpRule::kStays, kBatPlayer},
    {"pbutton", "pbutton", 0, FrameRule::kBlinking,  //
     0, kPressedPButton, kNoKind, kNoKind},
    {nullptr, "pressed pbutton", 0, FrameRule::kStill,  //
     0, kNoKind, kNoKind, kNoKind},
    {"dramok", "dramok", 0, FrameRule::kStill,  //
     0, kNoKind, kNoKind, kNoKind},
    {nullptr, "chain head",
     kHalvesSpeedOnWalls | kBouncesOnLanding | kStartsOneRowUp | kHurtsOnSide | kHurtsOnStomp | kBattedLightly,
     FrameRule::kChainHead,  //
     0, kNoKind, kNoKind, kNoKind},
    {nullptr, "chain link", kNoMapCollision | kKeptWhenFar | kInertInPairs | kTakesEveryCell | kStartsOneRowUp,
     FrameRule::kStill, 0, kNoKind, kNoKind, kNoKind},
    {nullptr, "loose link", kNoMapCollision, FrameRule::kStill,  //
     0, kNoKind, kNoKind, kNoKind},
    {nullptr, "mallet", 0, FrameRule::kStill,  //
     0, kNoKind, kNoKind, kNoKind, BumpRule::kStays, kMalletPlayer},
    {nullptr, "mallet player", kPlayerSheet | kArmed | kBreaksBlocks | kStaysInMapSideways, FrameRule::kStill,  //
     0, kNoKind, kNoKind, kNoKind},
    {nullptr, "kind 26", 0, FrameRule::kStill, 0, kNoKind, kNoKind, kNoKind},
    {nullptr, "kind 27", 0, FrameRule::kStill, 0, kNoKind, kNoKind, kNoKind},
    {nullptr, "kind 28", 0, FrameRule::kStill, 0, kNoKind, kNoKind, kNoKind},
    {nullptr, "kind 29", 0, FrameRule::kStill, 0, kNoKind, kNoKind, kNoKind},
    {nullptr, "kind 30", 0, FrameRule::kStill, 0, kNoKind, kNoKind, kNoKind},
}};

// Returned for kinds outside 0..30: it has no flags and every transition is kNoKind, so HasFlag is
// false and RestingShellOf, and through it SlidingShellOf and FlippedShellOf, give kNoKind for
// such kinds.
constexpr KindInfo kBlank{nullptr, "no kind", 0, FrameRule::kStill, 0, kNoKind, kNoKind, kNoKind};

// The shells of one colour lie two kinds apart: resting, sliding, flipped.
constexpr int16_t kShellStep = kGreenSlider - kGreenShell;

}  // namespace

// The row index is the kind number itself, so kKinds must stay in enum order; IsKind bounds the
// index before it is used.
const KindInfo& KindOf(int16_t kind) { return IsKind(kind) ? kKinds[static_cast<size_t>(kind)] : kBlank; }

int16_t SlidingShellOf(int16_t kind) {
  const int16_t rest = RestingShellOf(kind);
  // With a step of 2, redtessle's shell is red shell 10, so its sliding shell is 12 (kRedSlider).
  // Sliding and flipped shells keep their resting shell in their row, so they map to the same
  // family members.
  return rest == kNoKind ? kNoKind : static_cast<int16_t>(rest + kShellStep);
}

int16_t FlippedShellOf(int16_t kind) {
  const int16_t rest = RestingShellOf(kind);
  // Two steps up: green shell 9 gives 13, kGreenFlipped.
  return rest == kNoKind ? kNoKind : static_cast<int16_t>(rest + 2 * kShellStep);
}

int16_t KindFromName(std::string_view text) {
  double number = 0;
  // Text that reads as a number is never compared with the names, even when its value is out of
  // range.
  if (base::ParseDouble(text, number)) {
    // base::Nearest turns the parsed value into a whole number before the range check.
    const int64_t n = base::Nearest(number);
    // For example "7" gives kGreenTessle, while "31" or "-1" gives kNoKind, since only kinds 0..30
    // have sprite rectangles.
    return n >= 0 && n < kDudeKinds ? static_cast<int16_t>(n) : kNoKind;
  }
  // Only the seven rows with a name (pulvik, both mushrooms, both tessles, pbutton, dramok) can
  // match; rows whose name is nullptr are skipped, and the first match is returned.
  for (int16_t k = 0; k < kDudeKinds; ++k) {
    const char* name = kKinds[static_cast<size_t>(k)].name;
    if (name != nullptr && base::EqualsIgnoreCase(text, name)) return k;
  }
  return kNoKind;
}

}  // namespace actors
