// The keys on the world map: Esc opens the menu, the direction keys start
// a walk to the next door, and Space or Enter on a level's door slides into
// the level.
#include <string>

#include "actors/actors.h"
#include "game/game.h"
#include "input/control_states.h"
#include "input/input.h"
#include "input/input_state.h"
#include "input/menus.h"
#include "platform/keymap.h"
#include "player/player.h"
#include "world/world.h"

namespace input {
namespace {

using namespace platform::vk;

bool Is(int16_t binding, int16_t key_code) { return binding > 0 && binding == key_code; }

}  // namespace

void WorldMapKey(Game& g, int16_t key_code) {
  const InputState& in = g.input;
  player::PlayerState& walk = g.player;
  if (key_code == kEsc) {
    g.input.MenuOn = true;
    Redirect(g, state::kMenu);
    FillMenuItems(g);
    return;
  }
  if (player::Walking(g)) return;

  actors::DudeInfo& p = g.dudes.Dude[0];
  const int x = p.X, y = p.Y;
  p.FromX = p.X;
  p.FromY = p.Y;
  if (Is(in.GimboLeft, key_code)) {
    player::Face(g, false);
    if (!player::WalkBlocked(g, x - 1, y)) walk.accLeft = true;
  } else if (Is(in.GimboRight, key_code)) {
    player::Face(g, true);
    if (!player::WalkBlocked(g, x + 1, y)) walk.accRight = true;
  } else if (Is(in.GimboUp, key_code)) {
    if (!player::WalkBlocked(g, x, y - 1)) walk.accUp = true;
  } else if (Is(in.GimboDown, key_code)) {
    // Below the last row there is nothing to walk to.
    if (!player::WalkBlocked(g, x, y + 1)) walk.accDown = true;
  } else if (Is(in.GimboJump, key_code) || key_code == kEnter) {
    // A door with a target is a level entrance: the slide leads into it,
    // and the door is used at its midpoint.
    if (player::WalkDoor(g, x, y) && g.map.ItemInfo(x, y).find(',') != std::string::npos) world::StartSlide(g);
  }
}

}  // namespace input
