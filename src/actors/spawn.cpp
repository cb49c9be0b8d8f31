// Creating and removing dudes: the Monster cells of the map come to life as
// the camera comes near them, and dudes are removed when they are destroyed
// or wander far from the camera. Live dudes are kept contiguous in records
// 1..nBaddies; record 0 is the player.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/actors.h"
#include "actors/dude_kinds.h"
#include "base/numeric.h"
#include "game/game.h"
#include "world/numbers.h"
#include "world/world.h"

namespace actors {
namespace {

// Dudes besides the player, and the records a chain needs (four links and
// its head).
constexpr int kMaxOthers = kMaxDudes - 1;
constexpr int kChainRecords = 5;
constexpr int kLinksPerChain = kChainRecords - 1;

// Spawn ring: 10 cells around the camera's cell; re-arm ring: 30 columns
// and 25 rows away. Forced and editor creation only happen within 10
// columns and 8 rows of the camera.
constexpr int kSpawnRing = 10;
constexpr int kRearmColumns = 30;
constexpr int kRearmRows = 25;
constexpr int kNearColumns = 10;
constexpr int kNearRows = 8;
// A dude farther than this many cells from the camera may be removed.
constexpr double kFarCells = 25;

// The camera's cell, each coordinate rounded to the nearest cell.
int CameraCellX(const Game& g) { return static_cast<int>(base::Nearest(g.map.camX / double{world::kCellPixels})); }
int CameraCellY(const Game& g) { return static_cast<int>(base::Nearest(g.map.camY / double{world::kCellPixels})); }

// Takes the next free record for a dude of a kind created from cell (x, y).
// The caller has checked that there is room.
void Append(Game& g, int x, int y, int16_t kind) {
  DudeTable& t = g.dudes;
  t.nBaddies += 1;
  DudeInfo& d = t.Dude[static_cast<size_t>(t.nBaddies)];
  d.FromX = static_cast<int16_t>(x);
  d.FromY = static_cast<int16_t>(y);
  d.X = static_cast<int16_t>(x);
  d.Y = static_cast<int16_t>(y);
  d.Kind = kind;
  const KindInfo& info = KindOf(kind);
  if (info.start_speed != 0) d.Speed = info.start_speed;
  if (info.flags & kStartsOneRowUp) d.Y = static_cast<int16_t>(d.Y - 1);
  if (!(info.flags & kTakesEveryCell) && world::InMap(g, x, y)) g.map.SpawnReady(x, y) = false;
}

// Whether a dude created from cell (x, y) is alive (the player's record
// counts: it holds the cell it was last placed at).
bool CellHasLiveDude(const Game& g, int x, int y) {
  for (int i = 0; i <= g.dudes.nBaddies && i < kMaxDudes; ++i) {
    const DudeInfo& d = g.dudes.Dude[static_cast<size_t>(i)];
    if (d.FromX == x && d.FromY == y) return true;
  }
  return false;
}

// A Monster cell's dude, when the cell is one.
void CreateFromCell(Game& g, int x, int y, int16_t mode) {
  if (g.map.ItemStatus(x, y) != world::kItemMonster) return;
  CreateDude(g, x, y, KindFromName(g.map.ItemInfo(x, y)), mode);
}

// Visits the cells of the border of a rectangle that lie inside the map:
// the top and bottom rows column by column from the left, then the left and
// right columns row by row from the top (each cell once).
template <typename Visit>
void Border(const Game& g, int left, int top, int right, int bottom, Visit visit) {
  for (int x = left; x <= right; ++x) {
    if (world::InMap(g, x, top)) visit(x, top);
    if (bottom != top && world::InMap(g, x, bottom)) visit(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    if (world::InMap(g, left, y)) visit(left, y);
    if (right != left && world::InMap(g, right, y)) visit(right, y);
  }
}

}  // namespace

void CreateDude(Game& g, int x, int y, int16_t kind, int16_t mode) {
  DudeTable& t = g.dudes;
  // Kinds index the sprite tables; positions are stored in 16 bits.
  if (!IsKind(kind) || y < 0) return;
  if (x < INT16_MIN || x > INT16_MAX || y > INT16_MAX) return;
  const bool forced = mode == kCreateForced;
  const bool by_hand = forced || mode == kCreateEditor;
  // A cell outside the map has no spawn flag to guard it.
  const bool in_map = world::InMap(g, x, y);
  if (!by_hand && in_map && !g.map.SpawnReady(x, y)) return;
  if (by_hand) {
    if (std::abs(CameraCellX(g) - x) > kNearColumns || std::abs(CameraCellY(g) - y) > kNearRows) return;
  }
  if (t.nBaddies < 0 || t.nBaddies >= kMaxOthers) return;
  if (!forced && CellHasLiveDude(g, x, y)) return;
  if (kind == kChainHead) {
    // The head and its four links go in together or not at all: the links
    // first, so that they lie just below their head in the table.
    if (t.nBaddies > kMaxOthers - kChainRecords) return;
    for (int k = 0; k < kLinksPerChain; ++k) Append(g, x, y, kChainLink);
  }
  Append(g, x, y, kind);
}

bool RemoveDude(Game& g, int index) {
  DudeTable& t = g.dudes;
  const int last = std::min<int>(t.nBaddies, kMaxOthers);
  if (index < 1 || index > last) return false;
  if (t.Dude[static_cast<size_t>(index)].Kind == kChainHead) {
    // Its links come loose.
    for (int k = 1; k <= kLinksPerChain && index - k >= 1; ++k) {
      DudeInfo& link = t.Dude[static_cast<size_t>(index - k)];
      if (link.Kind == kChainLink) link.Kind = kLooseLink;
    }
  }
  // The held and the dragged dude keep pointing at the same record after the
  // shift; when they are the one removed, nothing is held or dragged.
  int16_t& held = g.player.HasShell;
  if (held == index) {
    held = 0;
  } else if (index < held) {
    held -= 1;
  }
  int32_t& dragged = g.dudes.MouseDude;
  if (dragged == index) {
    dragged = -1;
  } else if (index < dragged) {
    dragged -= 1;
  }
  for (int i = index + 1; i <= last; ++i) t.Dude[static_cast<size_t>(i - 1)] = t.Dude[static_cast<size_t>(i)];
  t.Dude[static_cast<size_t>(last)].Clear();
  t.nBaddies = static_cast<int16_t>(last - 1);
  return true;
}

void SpawnAroundCamera(Game& g) {
  const int cx = CameraCellX(g), cy = CameraCellY(g);
  Border(g, cx - kSpawnRing, cy - kSpawnRing, cx + kSpawnRing, cy + kSpawnRing,
         [&g](int x, int y) { CreateFromCell(g, x, y, kCreateSpawn); });
  Border(g, cx - kRearmColumns, cy - kRearmRows, cx + kRearmColumns, cy + kRearmRows,
         [&g](int x, int y) { g.map.SpawnReady(x, y) = true; });
}

void RemoveFarDude(Game& g) {
  const double cx = g.map.camX / double{world::kCellPixels};
  const double cy = g.map.camY / double{world::kCellPixels};
  const int last = std::min<int>(g.dudes.nBaddies, kMaxOthers);
  for (int i = 1; i <= last; ++i) {
    const DudeInfo& d = g.dudes.Dude[static_cast<size_t>(i)];
    if (std::abs(d.Y - cy) <= kFarCells && std::abs(d.X - cx) <= kFarCells) continue;
    if (HasFlag(d.Kind, kKeptWhenFar)) continue;
    RemoveDude(g, i);
    return;
  }
}

void SpawnAllMonsters(Game& g, int16_t mode) {
  for (int x = 0; x <= g.map.X_MAX; ++x) {
    for (int y = 0; y <= g.map.Y_MAX; ++y) {
      if (world::InMap(g, x, y)) CreateFromCell(g, x, y, mode);
    }
  }
}

void ResetSpawnFlags(Game& g) {
  for (int x = 0; x <= g.map.X_MAX; ++x)
    for (int y = 0; y <= g.map.Y_MAX; ++y)
      if (world::InMap(g, x, y)) g.map.SpawnReady(x, y) = true;
}

void ClearDudes(Game& g) {
  for (int i = 1; i <= g.dudes.nBaddies && i < kMaxDudes; ++i) g.dudes.Dude[i].Clear();
}

void SetDudeSize(Game& g, int index) {
  if (index < 0 || index >= kMaxDudes) return;
  DudeInfo& d = g.dudes.Dude[static_cast<size_t>(index)];
  if (!IsKind(d.Kind)) {
    d.moreWide = d.moreTall = 0;
    return;
  }
  const platform::Rect& r = g.gfx.DudeSrcRect[static_cast<size_t>(d.Kind)];
  // Rectangles come from stuff.cfg: any 32-bit numbers.
  const auto cells = [](int64_t from, int64_t to) {
    const int64_t n = base::Nearest(static_cast<double>(to - from) / world::kCellPixels);
    return static_cast<int16_t>(std::clamp<int64_t>(n, INT16_MIN, INT16_MAX));
  };
  d.moreWide = cells(r.Left, r.Right);
  d.moreTall = cells(r.Top, r.Bottom);
}

void CountDownNoContact(Game& g) {
  for (int i = 0; i <= g.dudes.nBaddies && i < kMaxDudes; ++i) {
    if (g.dudes.Dude[i].NoContact >= 1) g.dudes.Dude[i].NoContact -= 1;
  }
}

}  // namespace actors
