// The screen slide into a level. Arrives with the game flow.
#include "shell/game.h"
#include "world/world.h"

namespace world {

void StartSlide(Game&) {}
void SlideStep(Game& g) { g.map.SlideAway = 0; }
void DrawSlideCaption(Game&) {}

}  // namespace world
