// The screen slide into a level. A slide step ends the slide at once; the
// start and the caption have empty bodies here.
#include "game/game.h"
#include "world/world.h"

namespace world {

void StartSlide(Game&) {}
void SlideStep(Game& g) { g.map.SlideAway = 0; }
void DrawSlideCaption(Game&) {}

}  // namespace world
