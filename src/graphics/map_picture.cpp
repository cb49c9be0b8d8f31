// The whole map as one shrunk picture. Each tile is shrunk once, on first
// use, into a square of samples per side (1, 2, 4 ... 64), each sample the
// mean colour of the tile's opaque pixels under it and how much of it they
// cover; a cell is then the background with its three layers' samples laid
// over it. The shrunk tiles are kept until a sheet changes.
#include "graphics/map_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/game.h"
#include "graphics/graphics.h"
#include "world/numbers.h"

namespace graphics {

// The shrunk tiles: for each size (1, 2, 4 ... 64 samples per side) where
// each tile code's samples start in the pool (plus one; 0: not made yet).
// Index kMarkerKey holds the missing-sheet marker.
struct ShrunkTiles {
  uint32_t sheet_changes = 0;
  bool made = false;
  std::array<std::vector<uint32_t>, 7> where;
  std::vector<uint32_t> pool;
};

namespace {

constexpr int kCell = world::kCellPixels;
constexpr int32_t kMarkerKey = world::kEmptyTile;
// The missing-sheet marker: this part of the editor's sheet, at the cell's
// corner (as the world drawing shows a tile of a slot without a picture).
constexpr platform::Rect kMarkerSource{16, 112, 32, 128};

// A sample: red, green and blue (0..255) and the share of the pixels that
// are opaque (0..255), one byte each from the lowest.
constexpr uint32_t Sample(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

// The 8-bit components of a 5-6-5 pixel (the low bits repeat the high ones,
// so that a full component is 255 and the way back is exact).
uint32_t Red8(uint16_t p) { return ((p >> 11) << 3) | (p >> 13); }
uint32_t Green8(uint16_t p) { return (((p >> 5) & 63) << 2) | ((p >> 9) & 3); }
uint32_t Blue8(uint16_t p) { return ((p & 31) << 3) | ((p >> 2) & 7); }

ShrunkTiles& Tiles(Game& g) {
  GfxState& s = g.gfx;
  if (!s.Shrunk) s.Shrunk = std::make_shared<ShrunkTiles>();
  ShrunkTiles& t = *s.Shrunk;
  if (!t.made || t.sheet_changes != s.SheetChanges) {
    for (auto& w : t.where) w.clear();
    t.pool.clear();
    t.sheet_changes = s.SheetChanges;
    t.made = true;
  }
  return t;
}

// Shrinks a 64 x 64 picture into side x side samples onto the end of the
// pool: the part `src` of `sheet` drawn at (at_x, at_y) of the cell (what
// lies outside the sheet or the cell is transparent, as in a clipped blit).
void Shrink(std::vector<uint32_t>& pool, const platform::Surface* sheet, platform::Rect src, int at_x, int at_y,
            int side) {
  const size_t first = pool.size();
  pool.resize(first + static_cast<size_t>(side) * side, 0);
  if (!sheet || !sheet->Valid()) return;
  const int block = kCell / side;
  const bool keyed = sheet->ColorKey();
  std::vector<uint32_t> sums(static_cast<size_t>(side) * side * 4, 0);
  const int w = std::min(src.Width(), kCell - at_x), h = std::min(src.Height(), kCell - at_y);
  for (int y = 0; y < h; ++y) {
    const int64_t sy = int64_t{src.Top} + y;
    if (sy < 0 || sy >= sheet->Height()) continue;
    const uint16_t* row = sheet->Row(static_cast<int32_t>(sy));
    const size_t sample_row = static_cast<size_t>((at_y + y) / block) * side;
    for (int x = 0; x < w; ++x) {
      const int64_t sx = int64_t{src.Left} + x;
      if (sx < 0 || sx >= sheet->Width()) continue;
      const uint16_t p = row[sx];
      if (keyed && p == 0) continue;
      uint32_t* sum = &sums[(sample_row + static_cast<size_t>((at_x + x) / block)) * 4];
      sum[0] += Red8(p);
      sum[1] += Green8(p);
      sum[2] += Blue8(p);
      sum[3] += 1;
    }
  }
  const uint32_t area = static_cast<uint32_t>(block * block);
  for (size_t i = 0; i < static_cast<size_t>(side) * side; ++i) {
    const uint32_t* sum = &sums[i * 4];
    const uint32_t n = sum[3];
    if (n == 0) continue;
    pool[first + i] = Sample((sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n, (n * 255 + area / 2) / area);
  }
}

// Where a tile's samples (or the marker's) start in the pool, made now if
// they were not yet.
size_t SamplesOf(Game& g, ShrunkTiles& t, int level, int32_t key) {
  std::vector<uint32_t>& where = t.where[static_cast<size_t>(level)];
  if (where.empty()) where.assign(static_cast<size_t>(kMarkerKey) + 1, 0);
  uint32_t& at = where[static_cast<size_t>(key)];
  if (at == 0) {
    const size_t start = t.pool.size();
    const int side = 1 << level;
    if (key == kMarkerKey) {
      Shrink(t.pool, g.gfx.SurfEdit2.get(), kMarkerSource, 0, 0, side);
    } else {
      const int32_t slot = world::SlotOf(key), tile = world::TileOf(key);
      const int32_t left = (tile % world::kTilesPerRow) * kCell, top = (tile / world::kTilesPerRow) * kCell;
      Shrink(t.pool, g.gfx.TexSurf[static_cast<size_t>(slot)].get(), platform::Rect{left, top, left + kCell, top + kCell},
             0, 0, side);
    }
    at = static_cast<uint32_t>(start + 1);
  }
  return at - 1;
}

// A sample laid over a colour (both as samples; the result is opaque).
uint32_t Over(uint32_t below, uint32_t sample) {
  const uint32_t a = sample >> 24;
  if (a == 0) return below;
  if (a == 255) return sample;
  auto mix = [a](uint32_t top, uint32_t bottom) { return (top * a + bottom * (255 - a) + 127) / 255; };
  return Sample(mix(sample & 255, below & 255), mix((sample >> 8) & 255, (below >> 8) & 255),
                mix((sample >> 16) & 255, (below >> 16) & 255), 255);
}

uint16_t To565(uint32_t c) { return platform::Rgb565(c & 255, (c >> 8) & 255, (c >> 16) & 255); }

// Fills the part of [x0, x1) x [y0, y1) inside the bounds.
void Fill(platform::Surface& target, const platform::Rect& bounds, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
          uint16_t colour) {
  const int32_t l = static_cast<int32_t>(std::max<int64_t>(x0, bounds.Left));
  const int32_t r = static_cast<int32_t>(std::min<int64_t>(x1, bounds.Right));
  const int32_t t = static_cast<int32_t>(std::max<int64_t>(y0, bounds.Top));
  const int32_t b = static_cast<int32_t>(std::min<int64_t>(y1, bounds.Bottom));
  if (r <= l) return;
  for (int32_t y = t; y < b; ++y) std::fill(target.Row(y) + l, target.Row(y) + r, colour);
}

}  // namespace

ItemMark MarkOf(int16_t status) {
  switch (status) {
    case world::kItemMonster: return {RGB(255, 40, 40), ""};
    case world::kItemDoor: return {RGB(40, 255, 40), "door "};
    case world::kItemPipe: return {RGB(60, 160, 255), "pipe "};
    case world::kItemPrize: return {RGB(255, 230, 0), "prize "};
    case world::kItemBreakable: return {RGB(255, 150, 0), "breaks "};
    default: return {};
  }
}

void ForgetShrunkTiles(Game& g) { g.gfx.Shrunk.reset(); }

void DrawMapPicture(Game& g, platform::Surface& target, const MapPictureView& view) {
  const platform::Rect d{std::max(view.dest.Left, 0), std::max(view.dest.Top, 0),
                         std::min(view.dest.Right, target.Width()), std::min(view.dest.Bottom, target.Height())};
  if (d.Right <= d.Left || d.Bottom <= d.Top) return;
  const double scale = std::clamp(std::isfinite(view.scale) ? view.scale : 1.0, 1e-6, 1.0);
  const world::MapState& m = g.map;
  const GfxState& s = g.gfx;

  const uint16_t bg565 = static_cast<uint16_t>(m.BGColor);
  const uint32_t bg = Sample(Red8(bg565), Green8(bg565), Blue8(bg565), 255);
  Fill(target, d, d.Left, d.Top, d.Right, d.Bottom, bg565);

  // The samples per side of a cell: as many as it has target pixels, in a
  // power of two (at least one).
  int level = 0;
  while (level < 6 && (2 << level) <= kCell * scale + 1e-9) ++level;
  const int side = 1 << level;

  // The cells in view, and each one's first target column and row.
  const int last_x = std::clamp<int>(m.X_MAX, -1, world::kGridSize - 1);
  const int last_y = std::clamp<int>(m.Y_MAX, -1, world::kGridSize - 1);
  // (The view's map pixel is at the corner of the destination as given;
  // cutting it to the target does not move the picture.)
  auto cell_at = [scale](int32_t target, int32_t corner, double origin) {
    return static_cast<int>(std::floor((origin + (target - corner) / scale) / kCell));
  };
  const int x0 = std::max(0, cell_at(d.Left, view.dest.Left, view.left));
  const int y0 = std::max(0, cell_at(d.Top, view.dest.Top, view.top));
  const int x1 = std::min(last_x, cell_at(d.Right, view.dest.Left, view.left));
  const int y1 = std::min(last_y, cell_at(d.Bottom, view.dest.Top, view.top));
  if (x1 < x0 || y1 < y0) return;
  auto edge = [scale](int cell, double origin, int32_t corner) {
    return corner + static_cast<int64_t>(std::floor((static_cast<double>(cell) * kCell - origin) * scale + 1e-9));
  };
  std::vector<int64_t> cx(static_cast<size_t>(x1 - x0 + 2)), cy(static_cast<size_t>(y1 - y0 + 2));
  for (int x = x0; x <= x1 + 1; ++x) cx[static_cast<size_t>(x - x0)] = edge(x, view.left, view.dest.Left);
  for (int y = y0; y <= y1 + 1; ++y) cy[static_cast<size_t>(y - y0)] = edge(y, view.top, view.dest.Top);

  // Slots whose cells show the missing-sheet marker.
  std::array<bool, kTextureSlots> missing{};
  for (int slot = 0; slot < kTextureSlots; ++slot)
    missing[static_cast<size_t>(slot)] = s.TexFileName[static_cast<size_t>(slot)].size() < 5 || !s.TexSurf[static_cast<size_t>(slot)];

  ShrunkTiles& tiles = Tiles(g);
  std::vector<uint32_t> cell(static_cast<size_t>(side) * side);
  for (int y = y0; y <= y1; ++y) {
    const int64_t top = cy[static_cast<size_t>(y - y0)], bottom = cy[static_cast<size_t>(y - y0 + 1)];
    if (bottom <= top) continue;
    for (int x = x0; x <= x1; ++x) {
      const int64_t left = cx[static_cast<size_t>(x - x0)], right = cx[static_cast<size_t>(x - x0 + 1)];
      if (right <= left) continue;
      const int32_t codes[3] = {s.HideBack ? world::kEmptyTile : m.TexBack(x, y),
                                s.HideFront ? world::kEmptyTile : m.TexMiddle(x, y),
                                s.HideTop ? world::kEmptyTile : m.TexFront(x, y)};
      size_t at[3];
      int layers = 0;
      for (const int32_t code : codes) {
        if (code >= world::kEmptyTile || code < 0) continue;
        const int32_t key = missing[static_cast<size_t>(world::SlotOf(code))] ? kMarkerKey : code;
        at[layers++] = SamplesOf(g, tiles, level, key);
      }
      if (layers == 0) continue;
      const uint32_t* pool = tiles.pool.data();
      if (side == 1) {
        uint32_t c = bg;
        for (int i = 0; i < layers; ++i) c = Over(c, pool[at[i]]);
        Fill(target, d, left, top, right, bottom, To565(c));
        continue;
      }
      for (size_t i = 0; i < cell.size(); ++i) {
        uint32_t c = bg;
        for (int l = 0; l < layers; ++l) c = Over(c, pool[at[l] + i]);
        cell[i] = c;
      }
      // Each target pixel of the block shows the sample under it.
      const int64_t w = right - left, h = bottom - top;
      for (int64_t ty = std::max<int64_t>(top, d.Top); ty < std::min<int64_t>(bottom, d.Bottom); ++ty) {
        const uint32_t* samples = &cell[static_cast<size_t>((ty - top) * side / h) * side];
        uint16_t* row = target.Row(static_cast<int32_t>(ty));
        for (int64_t tx = std::max<int64_t>(left, d.Left); tx < std::min<int64_t>(right, d.Right); ++tx) {
          row[tx] = To565(samples[(tx - left) * side / w]);
        }
      }
    }
  }

  // The marks: a frame as wide as three map pixels or one target pixel,
  // whichever is wider, inside each marked cell's block.
  const int64_t thickness = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(std::max(3.0, 1.0 / scale) * scale - 1e-9)));
  for (int y = y0; y <= y1; ++y) {
    const int64_t top = cy[static_cast<size_t>(y - y0)], bottom = cy[static_cast<size_t>(y - y0 + 1)];
    for (int x = x0; x <= x1; ++x) {
      const ItemMark mark = MarkOf(m.ItemStatus(x, y));
      if (!mark.word) continue;
      const int64_t left = cx[static_cast<size_t>(x - x0)], right = cx[static_cast<size_t>(x - x0 + 1)];
      const uint16_t c = static_cast<uint16_t>(platform::Rgb565(mark.colour & 255, (mark.colour >> 8) & 255,
                                                                (mark.colour >> 16) & 255));
      Fill(target, d, left, top, right, std::min(bottom, top + thickness), c);
      Fill(target, d, left, std::max(top, bottom - thickness), right, bottom, c);
      Fill(target, d, left, top, std::min(right, left + thickness), bottom, c);
      Fill(target, d, std::max(left, right - thickness), top, right, bottom, c);
    }
  }
}

}  // namespace graphics
