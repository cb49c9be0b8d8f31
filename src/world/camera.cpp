// The camera: follow the player, clamp to the map, the visible cells and the
// world-to-screen transform.
#include <algorithm>

#include "base/numeric.h"
#include "game/game.h"
#include "world/world.h"

namespace world {

void CameraFollow(Game& g) {
  MapState& m = g.map;
  if (m.LockCamera || m.AntiGimbo) return;
  const actors::DudeInfo& p = g.dudes.Dude[0];
  m.camX = base::Nearest32(WorldPixel(p.X, p.FineX) + p.moreWide * 32.0);
  m.camY = base::Nearest32((WorldPixel(p.Y, p.FineY) + kCellPixels + 99.0 * m.camY) / 100.0 + p.Fall);
}

void ClampCamera(Game& g) {
  MapState& m = g.map;
  // In this order: a map narrower than the screen sits at the left edge, a
  // map lower than the screen at the bottom edge.
  if (m.camX > m.camXmax) m.camX = m.camXmax;
  if (m.camX < m.camXmin) m.camX = m.camXmin;
  if (m.camY < m.camYmin) m.camY = m.camYmin;
  if (m.camY > m.camYmax) m.camY = m.camYmax;
}

void ComputeVisibleCells(Game& g) {
  MapState& m = g.map;
  const double W = g.W(), H = g.H();
  auto cell = [](double v) { return base::Nearest(v / kCellPixels); };
  int64_t top = cell(m.camY - H / 2) - 1;
  int64_t bottom = cell(m.camY + H / 2);
  int64_t left = cell(m.camX - W / 2) - 1;
  int64_t right = cell(m.camX + W / 2);
  const int64_t xmax = std::clamp<int64_t>(m.X_MAX, 0, kGridSize - 1);
  const int64_t ymax = std::clamp<int64_t>(m.Y_MAX, 0, kGridSize - 1);
  m.VisTop = static_cast<int16_t>(std::clamp<int64_t>(top, 0, ymax));
  m.VisBottom = static_cast<int16_t>(std::clamp<int64_t>(bottom, -1, ymax));
  m.VisLeft = static_cast<int16_t>(std::clamp<int64_t>(left, 0, xmax));
  m.VisRight = static_cast<int16_t>(std::clamp<int64_t>(right, -1, xmax));
}

int32_t ScreenX(const Game& g, double world_x) {
  return base::Nearest32(world_x - g.map.camX + g.W() / 2.0) - base::Nearest32(g.map.HorizSlideAmount);
}

int32_t ScreenY(const Game& g, double world_y) {
  return base::Nearest32(world_y - g.map.camY + g.H() / 2.0) - base::Nearest32(g.map.VertSlideAmount);
}

}  // namespace world
