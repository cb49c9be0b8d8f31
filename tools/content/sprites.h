#pragma once
// The pictures of the sprite sheets, each drawn into its own image; the
// sheet builders place them at the rectangles stuff.cfg gives.
#include "paint.h"

namespace sprites {

// --- The hero. Unmirrored pictures face right.
// The three looks of the hero's sheets: plain, with the bat (kind 15) and
// with the mallet (kind 25).
enum class Look { kPlain, kBat, kMallet };

// The big hero's upper piece (64 x 64, frame 0 arms down, 1 rising fast,
// 2 rising slowly) and lower piece (64 x 64, frame 0 standing, 1 and 2
// walking, 3 jumping). The upper piece is drawn 16 pixels below the sprite's
// top, the lower one 64 below, over the upper one.
art::Image HeroUpper(int frame, Look look);
art::Image HeroLower(int frame, Look look);
// The whole big hero as the two pieces make it up (64 x 128).
art::Image HeroBig(Look look);
// The overlay of the powered forms (64 x 128, frame 0..2): the weapon carried.
art::Image HeroOverlay(int frame, Look look);
// The attack pictures (128 x 64): for the bat, upper = wind-up behind the
// hero, lower = swing in front; for the mallet, upper = the blow on the
// ground in front, lower = held out ready.
art::Image HeroAttack(bool upper, Look look);
// The small hero (64 x 64): 0 standing, 1 and 2 walking, 3 jumping up,
// 4 at the top of a jump, 5 and 6 spare walking frames.
art::Image HeroSmall(int frame);
// The size change, 64 x 128, the picture at the top: step 2 (just grown or
// about to shrink) and step 1.
art::Image HeroGrowing(int step);
// The dead hero (64 x 64) and the lives icon (44 x 44).
art::Image HeroGhost();
art::Image LivesIcon();

// --- Creatures and things (64 x 64 unless said otherwise).
art::Image Pulvik(int frame);          // 2 frames
art::Image PulvikBody(int frame);      // 4 tumbling frames
art::Image Tessle(bool red, int frame);         // walking, 2 frames, facing right
art::Image Shell(bool red, int picture);        // resting, 4 pictures
art::Image ShellSpin(bool red, int frame);      // sliding, 4 frames
art::Image ShellFlipped(bool red);
art::Image Mushroom(bool red);
art::Image BatItem();
art::Image MalletItem();
art::Image PButton(int frame);  // 2 frames
art::Image PButtonPressed();
art::Image Dramok();            // 128 x 128
art::Image ChainHead(int frame);  // 2 frames, facing left
art::Image ChainLink();
art::Image Mystery();           // the picture of the spare kinds
art::Image Coin();              // the map's coin, 64 x 64
art::Image CoinIcon();          // the HUD's coin, 44 x 44

// --- Effects.
art::Image BloodDrop(int set, int frame);      // 32 x 32; set 0 or 1
art::Image Debris(int kind, int frame);        // kind 1..4, 32 x 32
art::Image BoxCoin(int frame);                 // 64 x 64, 2 frames
art::Image Sparkle(int kind, int frame);       // kind 6 or 7, 32 x 32
// The world map's mark of a finished level, 64 x 64, drawn over its door.
art::Image FinishFlag();
// Decals: 0 burst body (64 x 64), 1..3 floor (64 x 32), 4..9 wall (32 x 32),
// 12..14 and 15..20 the enlarged ones, 21 and 22 crushed shells (64 x 64).
art::Image Decal(int kind);

}  // namespace sprites
