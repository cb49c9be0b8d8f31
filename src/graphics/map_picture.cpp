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
// A sample's colour is the mean of its opaque pixels' 5-6-5 components,
// brought to 8 bits by rounding (a sample of one pixel is that pixel's
// colour exactly once brought back to 5-6-5).
void Shrink(std::vector<uint32_t>& pool, const platform::Surface* sheet, platform::Rect src, int at_x, int at_y,
            int side) {
  const size_t first = pool.size();
  pool.resize(first + static_cast<size_t>(side) * side, 0);
  if (!sheet || !sheet->Valid()) return;
  const int block = kCell / side;
  // The cell's pixels that come from the sheet: columns [x_lo, x_hi), rows
  // [y_lo, y_hi) of the cell.
  const int64_t w = std::min(src.Width(), kCell - at_x), h = std::min(src.Height(), kCell - at_y);
  const int x_lo = static_cast<int>(std::clamp<int64_t>(at_x + std::max<int64_t>(0, -int64_t{src.Left}), 0, kCell));
  const int x_hi = static_cast<int>(std::clamp<int64_t>(at_x + std::min<int64_t>(w, int64_t{sheet->Width()} - src.Left), 0, kCell));
  const int y_lo = static_cast<int>(std::clamp<int64_t>(at_y + std::max<int64_t>(0, -int64_t{src.Top}), 0, kCell));
  const int y_hi = static_cast<int>(std::clamp<int64_t>(at_y + std::min<int64_t>(h, int64_t{sheet->Height()} - src.Top), 0, kCell));
  if (x_hi <= x_lo || y_hi <= y_lo) return;
  const uint32_t keyed = sheet->ColorKey() ? 1 : 0;
  // Sums of red, green, blue and opaque pixels per sample.
  uint32_t sums[64 * 64][4];
  std::fill_n(&sums[0][0], static_cast<size_t>(side) * side * 4, 0u);
  for (int y = y_lo; y < y_hi; ++y) {
    const uint16_t* row = sheet->Row(src.Top + (y - at_y)) + (src.Left - at_x);
    uint32_t(*line)[4] = &sums[(y / block) * side];
    for (int sx = x_lo / block; sx <= (x_hi - 1) / block; ++sx) {
      const int from = std::max(sx * block, x_lo), to = std::min((sx + 1) * block, x_hi);
      uint32_t r = 0, g = 0, b = 0, n = 0;
      for (int x = from; x < to; ++x) {
        const uint32_t p = row[x];
        const uint32_t opaque = keyed ? (p != 0) : 1;
        r += (p >> 11) * opaque;
        g += ((p >> 5) & 63) * opaque;
        b += (p & 31) * opaque;
        n += opaque;
      }
      line[sx][0] += r;
      line[sx][1] += g;
      line[sx][2] += b;
      line[sx][3] += n;
    }
  }
  const uint32_t area = static_cast<uint32_t>(block * block);
  for (size_t i = 0; i < static_cast<size_t>(side) * side; ++i) {
    const uint32_t n = sums[i][3];
    if (n == 0) continue;
    const uint32_t r = (sums[i][0] * 255 + 31 * n / 2) / (31 * n);
    const uint32_t g = (sums[i][1] * 255 + 63 * n / 2) / (63 * n);
    const uint32_t b = (sums[i][2] * 255 + 31 * n / 2) / (31 * n);
    pool[first + i] = Sample(r, g, b, (n * 255 + area / 2) / area);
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
  std::vector<uint32_t>& where = tiles.where[static_cast<size_t>(level)];
  if (where.empty()) where.assign(static_cast<size_t>(kMarkerKey) + 1, 0);
  // Where the samples of the cell's three layers start in the pool; the
  // number of layers with a tile.
  auto layers_of = [&](int x, int y, size_t (&at)[3]) {
    const size_t i = static_cast<size_t>(y) * world::kGridSize + static_cast<size_t>(x);
    const int32_t codes[3] = {s.HideBack ? world::kEmptyTile : m.TexBack.Data()[i],
                              s.HideFront ? world::kEmptyTile : m.TexMiddle.Data()[i],
                              s.HideTop ? world::kEmptyTile : m.TexFront.Data()[i]};
    int layers = 0;
    for (const int32_t code : codes) {
      if (code >= world::kEmptyTile || code < 0) continue;
      const int32_t key = missing[static_cast<size_t>(world::SlotOf(code))] ? kMarkerKey : code;
      const uint32_t known = where[static_cast<size_t>(key)];
      at[layers++] = known ? known - 1 : SamplesOf(g, tiles, level, key);
    }
    return layers;
  };

  // The marks: a frame as wide as three map pixels or one target pixel,
  // whichever is wider, inside each marked cell's block; where no block is
  // wider or higher than two frames, the frame covers the whole block.
  const int64_t thickness =
      std::max<int64_t>(1, static_cast<int64_t>(std::ceil(std::max(3.0, 1.0 / scale) * scale - 1e-9)));
  std::array<uint16_t, world::kLastStatus + 1> mark_colour{};
  std::array<bool, world::kLastStatus + 1> marked{};
  for (int status = 0; status <= world::kLastStatus; ++status) {
    const ItemMark mark = MarkOf(static_cast<int16_t>(status));
    marked[static_cast<size_t>(status)] = mark.word != nullptr;
    mark_colour[static_cast<size_t>(status)] =
        platform::Rgb565(mark.colour & 255, (mark.colour >> 8) & 255, (mark.colour >> 16) & 255);
  }
  auto mark_of = [&](int x, int y) -> int {
    const int16_t status = m.ItemStatus.Data()[static_cast<size_t>(y) * world::kGridSize + static_cast<size_t>(x)];
    return status >= 0 && status <= world::kLastStatus && marked[static_cast<size_t>(status)] ? status : -1;
  };
  int64_t widest = 0, highest = 0;
  for (size_t i = 0; i + 1 < cx.size(); ++i) widest = std::max(widest, cx[i + 1] - cx[i]);
  for (size_t i = 0; i + 1 < cy.size(); ++i) highest = std::max(highest, cy[i + 1] - cy[i]);
  const bool marks_cover = widest <= 2 * thickness && highest <= 2 * thickness;

  if (side == 1) {
    // One sample a cell: each row of cells coloured once, then its target
    // rows written through a table of the cell under each target column.
    std::vector<uint16_t> colours(static_cast<size_t>(x1 - x0 + 1));
    std::vector<int32_t> cell_of(static_cast<size_t>(d.Width()), -1);
    size_t c = 0;
    for (int32_t tx = d.Left; tx < d.Right; ++tx) {
      while (c + 1 < cx.size() && cx[c + 1] <= tx) ++c;
      if (c + 1 < cx.size() && cx[c] <= tx) cell_of[static_cast<size_t>(tx - d.Left)] = static_cast<int32_t>(c);
    }
    for (int y = y0; y <= y1; ++y) {
      const int64_t top = std::max<int64_t>(cy[static_cast<size_t>(y - y0)], d.Top);
      const int64_t bottom = std::min<int64_t>(cy[static_cast<size_t>(y - y0 + 1)], d.Bottom);
      if (bottom <= top) continue;
      for (int x = x0; x <= x1; ++x) {
        const int mark = marks_cover ? mark_of(x, y) : -1;
        if (mark >= 0) {
          colours[static_cast<size_t>(x - x0)] = mark_colour[static_cast<size_t>(mark)];
          continue;
        }
        size_t at[3];
        const int layers = layers_of(x, y, at);
        uint32_t colour = bg;
        for (int l = 0; l < layers; ++l) colour = Over(colour, tiles.pool[at[l]]);
        colours[static_cast<size_t>(x - x0)] = To565(colour);
      }
      for (int64_t ty = top; ty < bottom; ++ty) {
        uint16_t* row = target.Row(static_cast<int32_t>(ty)) + d.Left;
        for (size_t i = 0; i < cell_of.size(); ++i) {
          if (cell_of[i] >= 0) row[i] = colours[static_cast<size_t>(cell_of[i])];
        }
      }
    }
    if (marks_cover) return;
  } else {
    std::vector<uint32_t> cell(static_cast<size_t>(side) * side);
    for (int y = y0; y <= y1; ++y) {
      const int64_t top = cy[static_cast<size_t>(y - y0)], bottom = cy[static_cast<size_t>(y - y0 + 1)];
      if (bottom <= top) continue;
      for (int x = x0; x <= x1; ++x) {
        const int64_t left = cx[static_cast<size_t>(x - x0)], right = cx[static_cast<size_t>(x - x0 + 1)];
        if (right <= left) continue;
        size_t at[3];
        const int layers = layers_of(x, y, at);
        if (layers == 0) continue;
        const uint32_t* pool = tiles.pool.data();
        for (size_t i = 0; i < cell.size(); ++i) {
          uint32_t colour = bg;
          for (int l = 0; l < layers; ++l) colour = Over(colour, pool[at[l] + i]);
          cell[i] = colour;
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
  }

  for (int y = y0; y <= y1; ++y) {
    const int64_t top = cy[static_cast<size_t>(y - y0)], bottom = cy[static_cast<size_t>(y - y0 + 1)];
    for (int x = x0; x <= x1; ++x) {
      const int mark = mark_of(x, y);
      if (mark < 0) continue;
      const int64_t left = cx[static_cast<size_t>(x - x0)], right = cx[static_cast<size_t>(x - x0 + 1)];
      const uint16_t c = mark_colour[static_cast<size_t>(mark)];
      Fill(target, d, left, top, right, std::min(bottom, top + thickness), c);
      Fill(target, d, left, std::max(top, bottom - thickness), right, bottom, c);
      Fill(target, d, left, top, std::min(right, left + thickness), bottom, c);
      Fill(target, d, std::max(left, right - thickness), top, right, bottom, c);
    }
  }
}

}  // namespace graphics
