#pragma once
// The dude kinds: a dude's state is its kind (a walker knocked over becomes a
// body, a shell kicked becomes a sliding shell), so the kind is a small number
// stored in the record. Every rule that depends on what a dude is reads the
// one table below instead of comparing kind numbers.
#include <cstdint>
#include <string_view>

namespace actors {

enum DudeKind : int16_t {
  kBigPlayer = 0,
  kPulvik = 1,          // walking enemy
  kBody = 2,            // knocked out, flying; bursts on flat ground
  kSmallPlayer = 3,
  kGreenShroom = 4,     // extra life
  kRedShroom = 5,       // a small player grows
  kDeadPlayer = 6,
  kGreenTessle = 7,     // walking shelled enemy
  kRedTessle = 8,       // the same, turning at ledges
  kGreenShell = 9,      // resting shells (Speed holds the picture number)
  kRedShell = 10,
  kGreenSlider = 11,    // sliding shells: kicked, thrown or struck
  kRedSlider = 12,
  kGreenFlipped = 13,   // flipped shells fall out of the map
  kRedFlipped = 14,
  kBatPlayer = 15,      // the player powered by the bat item
  kLostBat = 16,        // the power a hurt bat player loses, flying off
  kBatItem = 17,
  kPButton = 18,
  kPressedPButton = 19,
  kDramok = 20,
  kChainHead = 21,
  kChainLink = 22,
  kLooseLink = 23,      // a link whose head was removed
  kMalletItem = 24,
  kMalletPlayer = 25,   // the player powered by the mallet item
  // 26..30 have sprite rectangles and no behaviour of their own.
};

// Kind numbers 0..30 index the sprite rectangle table.
constexpr int kDudeKinds = 31;

// What a kind is and does; a kind has any number of these.
enum KindFlag : uint32_t {
  kPlayerForm = 1u << 0,       // a state of the player's own record
  kDrawnFromPlayerSheet = 1u << 1,  // drawn in pieces from the player's sheet
  kArmed = 1u << 2,            // may swing (the powered forms)
  kBreaksBlocks = 1u << 3,     // a head bump breaks a breakable block (big forms)
  kNoMapCollision = 1u << 4,   // falls through everything
  kNoSideways = 1u << 5,       // Speed does not move it
  kNoFall = 1u << 6,           // neither falls nor moves vertically
  kKeptWhenFar = 1u << 7,      // never removed for being far from the camera
  kInertInPairs = 1u << 8,     // takes no part in dude-to-dude contacts
  kRestingShell = 1u << 9,
  kSlidingShell = 1u << 10,
  kFlippedShell = 1u << 11,
  kTurnsAtLedges = 1u << 12,
  kBouncesOnLanding = 1u << 13,  // Fall = -Fall/2 when it lands
  kHalvesSpeedOnWalls = 1u << 14,
  kBurstsOnLanding = 1u << 15,
  kTakesEveryCell = 1u << 16,  // created without clearing its cell's spawn flag (chain links)
  kStartsOneRowUp = 1u << 17,  // created one row above its cell (chains)
  kStaysInMapSideways = 1u << 18,  // cannot leave the map at its sides (the player forms that move)
  // How it meets the player (sliding shells, resting shells, mushrooms,
  // power-ups and the pbutton have rules of their own).
  kHurtsOnSide = 1u << 19,     // the player touching it from the side is hurt
  kHurtsOnStomp = 1u << 20,    // the player landing on it is hurt as well
  // How the bat treats it: knocked flying (a walker with a shell loses it,
  // a shell starts sliding, a pulvik is knocked out), or given a lighter
  // knock without changing.
  kBatted = 1u << 21,
  kBattedLightly = 1u << 22,
  kBleedsWhenBatted = 1u << 23,
  // Player forms: picking up a shell costs the power (its item drops where
  // the player stands); hurt, the power flies off as a lost bat.
  kPickUpCostsPower = 1u << 24,
  kPowerFliesOff = 1u << 25,
};

// How a dude picks its animation frame from the actor sheet.
enum class FrameRule : uint8_t {
  kStill,         // frame 0
  kTwoStep,       // alternates with the animation step
  kAnimCount,     // follows AnimCount (0..3)
  kSmallPlayer,   // the small player's own poses
  kWalkerFacing,  // alternates, mirrored while walking left
  kShellPicture,  // the picture number kept in Speed
  kBlinking,      // two frames, the second on steps 1 and 3
  kChainHead,     // open while falling or slow, mirrored by facing
};

constexpr int16_t kNoKind = -1;

// What a dude standing on a struck cell does.
enum class BumpRule : uint8_t {
  kStays,       // nothing
  kKnockedOut,  // becomes a body flying up
  kHops,        // hops a little (the mushrooms)
  kToShell,     // drops into its resting shell, flying up
  kFlips,       // a resting shell flips over
  kJumps,       // flies up as it is
};

struct KindInfo {
  const char* name;        // the word a Monster cell may use for it, or nullptr
  const char* label;       // what it is, in words
  uint32_t flags;
  FrameRule frames;
  double start_speed;      // Speed given at creation
  int16_t stomped_to;      // kind after the player lands on it; kNoKind: not stompable
  int16_t struck_to;       // kind after a sliding shell hits it; kNoKind: unaffected
  int16_t shell;           // the resting shell of its colour; kNoKind: no shell
  BumpRule bumped = BumpRule::kStays;  // when the cell it stands on is struck
  int16_t power_form = kNoKind;        // the player form a big player takes on touching it
};

// The table entry of a kind; kinds outside 0..30 get a blank entry (no flags,
// no name, unaffected by everything).
const KindInfo& KindOf(int16_t kind);

inline bool HasFlag(int16_t kind, KindFlag flag) { return (KindOf(kind).flags & flag) != 0; }
inline bool IsKind(int16_t kind) { return kind >= 0 && kind < kDudeKinds; }

// The shells of a colour family: resting, sliding and flipped.
inline int16_t RestingShellOf(int16_t kind) { return KindOf(kind).shell; }
int16_t SlidingShellOf(int16_t kind);
int16_t FlippedShellOf(int16_t kind);

// The kind a Monster cell's item text names: a number 0..30, or one of the
// names in the table in any case. kNoKind when it names none (including a
// number outside 0..30, which has no sprite).
int16_t KindFromName(std::string_view text);

}  // namespace actors
