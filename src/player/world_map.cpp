// The walk on the world map: the player goes from door to door along the
// paths, a cell at a time, in the direction of the key that started it.
#include "actors/actors.h"
#include "game/game.h"
#include "player/player.h"
#include "world/numbers.h"
#include "world/world.h"

namespace player {
namespace {

// World-map walking speed: pixels per unit of FrameScale.
constexpr double kWalkSpeed = 20;

}  // namespace

bool WalkBlocked(const Game& g, int x, int y) {
  return !world::InMap(g, x, y) || g.map.Clip(x, y) == world::kClipSolid;
}

bool WalkDoor(const Game& g, int x, int y) {
  return world::InMap(g, x, y) && g.map.ItemStatus(x, y) == world::kItemDoor;
}

bool Walking(const Game& g) {
  const PlayerState& in = g.player;
  return in.accLeft || in.accRight || in.accUp || in.accDown;
}

void Face(Game& g, bool right) {
  g.player.GoingRight = right;
  g.dudes.Dude[0].LookingRight = right;
}

void WorldMapMovement(Game& g) {
  PlayerState& in = g.player;
  actors::DudeInfo& p = g.dudes.Dude[0];
  const world::MapState& m = g.map;

  p.StoreOld();
  const double step = kWalkSpeed * g.clock.FrameScale;
  if (in.accLeft) p.FineX -= step;
  if (in.accRight) p.FineX += step;
  if (in.accUp) p.FineY -= step;
  if (in.accDown) p.FineY += step;
  p.Refit();

  // The map's borders.
  if (p.X < 0) p.X = 0, p.FineX = 0, in.accLeft = false;
  if (p.Y < 0) p.Y = 0, p.FineY = 0, in.accUp = false;
  if (p.X >= m.X_MAX) p.X = m.X_MAX, p.FineX = 0, in.accRight = false;
  if (p.Y >= m.Y_MAX) p.Y = m.Y_MAX, p.FineY = 0, in.accDown = false;

  // Walls: a step into a solid cell is taken back; the walk stops in front
  // of a wall to the right or below.
  if (WalkBlocked(g, p.X, p.Y)) {
    p.FineX = 0;
    p.FineY = 0;
    if (in.accLeft) {
      in.accLeft = false;
      p.X += 1;
    } else {
      in.accUp = false;
      p.Y += 1;
    }
  }
  if (WalkBlocked(g, p.X + 1, p.Y)) {
    in.accRight = false;
    p.FineX = 0;
  }
  if (WalkBlocked(g, p.X, p.Y + 1)) {
    in.accDown = false;
    p.FineY = 0;
  }

  // Doors are the nodes of the paths: the walk stops on the next one. Going
  // left or up the player's cell is past the door when its edge crosses
  // into it, so the door is the cell behind it (never the door it left).
  if (p.X == p.XOld && p.Y == p.YOld) return;
  if (in.accLeft && WalkDoor(g, p.X + 1, p.Y) && p.X + 1 != p.FromX) {
    in.accLeft = false;
    p.X += 1;
    p.FineX = 0;
  }
  if (in.accUp && WalkDoor(g, p.X, p.Y + 1) && p.Y + 1 != p.FromY) {
    in.accUp = false;
    p.Y += 1;
    p.FineY = 0;
  }
  if (in.accRight && WalkDoor(g, p.X, p.Y)) {
    in.accRight = false;
    p.FineX = 0;
  }
  if (in.accDown && WalkDoor(g, p.X, p.Y)) {
    in.accDown = false;
    p.FineY = 0;
  }
}

}  // namespace player
