// Doors, pipes and named locations. Placing the player at a location works;
// using a door, entering a pipe, the exit pipe and the passage through a
// pipe have empty bodies here.
#include <string>
#include <string_view>

#include "base/numeric.h"
#include "base/text.h"
#include "console/console.h"
#include "game/game.h"
#include "player/player.h"
#include "world/numbers.h"
#include "world/world.h"

namespace world {
namespace {

// Where the player goes when the map has no door of the location's name.
constexpr int16_t kLostX = 1;
constexpr int16_t kLostY = -2;

// A door's name: its text up to the first comma.
std::string_view DoorName(std::string_view text) { return text.substr(0, text.find(',')); }

}  // namespace

void LocatePlayer(Game& g, int16_t kind, const std::string& location) {
  MapState& m = g.map;
  actors::DudeInfo& p = g.dudes.Dude[0];
  m.Piping = 0;
  p.FineX = 0;
  p.FineY = 0;
  const std::string name = location.empty() ? "start" : location;
  m.LockCamera = false;
  player::SetPlayerKind(g, kind);
  if (name == "alreadythere") return;

  for (int y = 0; y <= m.Y_MAX; ++y) {
    for (int x = 0; x <= m.X_MAX; ++x) {
      if (m.ItemStatus(x, y) != kItemDoor || !base::EqualsIgnoreCase(DoorName(m.ItemInfo(x, y)), name)) continue;
      p.X = static_cast<int16_t>(x);
      p.Y = static_cast<int16_t>(y);
      p.FromX = p.X;
      p.FromY = p.Y;
      // A tall player stands with its feet in the door's row.
      if (kind != actors::kSmallPlayer) p.Y -= 1;
      m.camY = base::Nearest32((p.moreTall + 1) / 2.0 * 32 + p.Y * double{kCellPixels});
      return;
    }
  }
  p.X = kLostX;
  p.Y = kLostY;
  p.FromX = 0;
  p.FromY = 0;
  console::Hist(g, "WARNING: Couldn't find location '" + name + "'.", false);
  m.camY = 0;
}

void UseDoor(Game&, int, int) {}
void EnterPipe(Game&, int, int, bool) {}
void PlaceAtExitPipe(Game&) {}
void PipeTravel(Game&) {}

}  // namespace world
