// The map grids: cell edges, blank cells, live copies.
#include <algorithm>

#include "base/numeric.h"
#include "game/game.h"
#include "world/world.h"

namespace world {

bool InMap(const Game& g, int x, int y) { return x >= 0 && y >= 0 && x <= g.map.X_MAX && y <= g.map.Y_MAX; }

void NoteUsedExtent(MapState& m) {
  m.UsedXMax = static_cast<int16_t>(std::max<int>(m.UsedXMax, std::clamp<int>(m.X_MAX, 0, kMaxMapIndex)));
  m.UsedYMax = static_cast<int16_t>(std::max<int>(m.UsedYMax, std::clamp<int>(m.Y_MAX, 0, kMaxMapIndex)));
}

void UpdateCellEdges(Game& g) {
  MapState& m = g.map;
  NoteUsedExtent(m);
  // The size is kept in range by everything that sets it; the clamp makes
  // sure this loop can never leave the grids whatever happened.
  const int xmax = std::clamp<int>(m.X_MAX, 0, kMaxMapIndex);
  const int ymax = std::clamp<int>(m.Y_MAX, 0, kMaxMapIndex);
  auto open_side = [&](int x, int y) {
    if (x < 0 || y < 0 || x > xmax || y > ymax) return true;
    const int16_t c = m.Clip(x, y);
    return c < kClipSolid || c == kClipCoin;  // empty, platform, coin (negative values too)
  };
  // Row by row, the order the grids are laid out in memory. The order does
  // not change the result: the only write (4 and 5 become 2) keeps a side
  // closed for its neighbours either way.
  for (int y = 0; y <= ymax; ++y) {
    for (int x = 0; x <= xmax; ++x) {
      int16_t c = m.Clip(x, y);
      CellEdge& e = m.CellEdges(x, y);
      if (c == kClipPlatform) {
        e.Top = open_side(x, y - 1) ? 1 : 0;
        e.Left = e.Right = e.Bottom = 0;
      } else if (IsSolidClip(c)) {
        m.Clip(x, y) = kClipSolid;
        e.Left = open_side(x - 1, y) ? 1 : 0;
        e.Top = open_side(x, y - 1) ? 1 : 0;
        e.Right = open_side(x + 1, y) ? 1 : 0;
        e.Bottom = open_side(x, y + 1) ? 1 : 0;
      }
      if (m.ItemStatus(x, y) == kItemPrize) e.Bottom = 1;
    }
  }
  const double W = g.W(), H = g.H();
  m.camXmin = base::Nearest32(W / 2);
  m.camXmax = base::Nearest32(WorldPixel(m.X_MAX + 1) - W / 2);
  m.camYmin = base::Nearest32(H / 2);
  m.camYmax = base::Nearest32(WorldPixel(m.Y_MAX + 1) - H / 2);
  game::Announce(g, game::Event::kMapSizeChecked);
}

void ResetLiveGrids(Game& g) {
  MapState& m = g.map;
  const int xmax = std::min<int>(m.X_MAX, kGridSize - 1);
  const int ymax = std::min<int>(m.Y_MAX, kGridSize - 1);
  for (int y = 0; y <= ymax; ++y) {
    for (int x = 0; x <= xmax; ++x) {
      m.Clip(x, y) = m.ClipOrig(x, y);
      m.TexMiddle(x, y) = m.TexMiddleOrig(x, y);
    }
  }
}

}  // namespace world
