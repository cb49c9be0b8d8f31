/*
 * Builds the game's tile sheets and checks the tile references in stuff.cfg against them. A Sheet
 * collects 64 x 64 tiles in index order, and Render lays them out row-major, world::kTilesPerRow
 * across, as one image. BuildTileSheets renders each sheet, writes it as a bitmap and records its
 * name and pixel size. CheckTileLines works only from those recorded sizes, so it needs
 * BuildTileSheets' output and cannot run before it.
 */
#include "tiles.h"

#include <algorithm>

#include "content.h"

namespace tiles {

int Sheet::Add(const Image& tile) {
  // Render places tiles on a fixed kTile grid, so any other size is rejected here rather than
  // drawn out of place.
  if (tile.W() != kTile || tile.H() != kTile) throw content::Error(name_ + ": a tile must be 64 x 64");
  tiles_.push_back(tile);
  // The tile was just pushed, so its index is the new count minus one.
  return Count() - 1;
}

// Integer division drops partial tiles at the right and bottom edges; a 150 x 64 picture yields
// two tiles, read left to right and then top to bottom.
void Sheet::AddCut(const Image& picture) {
  for (int ty = 0; ty < picture.H() / kTile; ++ty)
    for (int tx = 0; tx < picture.W() / kTile; ++tx) Add(picture.Crop(tx * kTile, ty * kTile, kTile, kTile));
}

// Blank kTile images fill the row until the count is a multiple of kTilesPerRow; an empty sheet or
// a full row gets nothing added.
void Sheet::EndRow() {
  while (Count() % world::kTilesPerRow != 0) tiles_.emplace_back(kTile, kTile);
}

Image Sheet::Render() const {
  // Ceiling division, never less than one row, so an empty sheet still renders one blank tile;
  // with ten per row, 24 tiles give 3 rows and 10 columns.
  const int rows = std::max(1, (Count() + world::kTilesPerRow - 1) / world::kTilesPerRow);
  const int cols = std::min(world::kTilesPerRow, std::max(1, Count()));
  // The limit is checked before anything is drawn, so an oversized sheet yields no image.
  if (Count() > world::kTilesPerSheet)
    throw content::Error(name_ + ": more than " + std::to_string(world::kTilesPerSheet) + " tiles");
  Image img(cols * kTile, rows * kTile);
  // Tile i goes to column i % kTilesPerRow and row i / kTilesPerRow; cells after the last tile
  // stay blank.
  for (int i = 0; i < Count(); ++i)
    img.Draw(tiles_[i], (i % world::kTilesPerRow) * kTile, (i / world::kTilesPerRow) * kTile);
  return img;
}

// Only horizontal copies at x - kTile, x and x + kTile are drawn; y is never repeated.
void Wrapped(Image& tile, double x, double y, const std::function<void(Image&, double, double)>& mark) {
  for (int dx = -1; dx <= 1; ++dx) mark(tile, x + dx * kTile, y);
}

}  // namespace tiles

namespace content {

std::vector<SheetInfo> BuildTileSheets(const Paths& p) {
  std::vector<SheetInfo> out;
  // The three glyphs become the sign's letters in this order.
  const std::vector<std::vector<std::string>> title = {FontGlyph(p, 'Q'), FontGlyph(p, 'V'), FontGlyph(p, 'K')};
  for (const tiles::Sheet& sheet : {tiles::GroundSheet(), tiles::BlockSheet(), tiles::PipeSheet(), tiles::ScenerySheet(),
                                    tiles::LiquidSheet(), tiles::WorldSheet(), tiles::LogoSheet(title)}) {
    art::Image img = sheet.Render();
    WriteBitmap(p, sheet.Name(), img);
    // The rendered pixel size is recorded because CheckTileLines derives each sheet's tile count
    // from it.
    out.push_back(SheetInfo{sheet.Name(), img.W(), img.H()});
  }
  return out;
}

void CheckTileLines(const Stuff& stuff, const std::vector<SheetInfo>& sheets) {
  // The behaviour flag picks which value rules apply; every failure throws with the config line
  // number.
  auto check = [&](const Stuff::TileLine& t, bool behaviour) {
    auto fail = [&](const std::string& why) -> void {
      throw Error("stuff.cfg line " + std::to_string(t.line) + ": " + why);
    };
    const SheetInfo* sheet = nullptr;
    for (const SheetInfo& s : sheets)
      if (t.file == "\\default\\" + s.name) sheet = &s;
    if (!sheet) fail("'" + t.file + "' is not one of the game's tile sheets");
    // The count covers every cell of the rendered image, including blank cells in a partly filled
    // last row: 24 tiles at ten per row count as 30.
    const int cols = sheet->width / tiles::kTile, rows = sheet->height / tiles::kTile;
    const int count = cols * rows;
    if (t.tile >= count) fail("tile " + std::to_string(t.tile) + " is beyond the sheet");
    if (behaviour) {
      const int kind = t.value / 100;
      // Value 300 is accepted with no neighbour requirement.
      if (t.value == 300) return;
      if (kind == 1 && t.tile + 1 >= count) fail("an alternating tile needs the next tile on the sheet");
      const int column = t.tile % world::kTilesPerRow;
      // A drifting tile needs tile + 1 in the same row: with ten per row, tile 19 is in column 9
      // and fails, and so does any column at the right edge of a narrower sheet.
      if (kind == 2 && (column == world::kTilesPerRow - 1 || column + 1 >= cols))
        fail("a drifting tile needs the next tile in the same row");
      // This check runs after the neighbour checks, so a malformed value on an edge tile reports
      // the neighbour message first.
      if (kind < 1 || kind > 2 || t.value % 100 != 0) fail("behaviour must be 100, 200 or 300");
    } else {
      // For values of 1000 and up, the last three digits give a run of n tiles starting at t.tile;
      // value 1003 on tile 5 needs tiles 5 to 7, so count must be at least 8.
      if (t.value >= 1000) {
        const int n = t.value % 1000;
        if (n < 2 || t.tile + n > count) fail("random tiles must be 2 or more tiles on the sheet");
      } else if (t.value / 100 != 1 || t.value % 100 > 5) {
        fail("rule must be 100..105 (item status) or 10nn (random tile)");
      }
    }
  };
  // Behaviours are checked before rules, and the first failing line stops everything.
  for (const auto& t : stuff.behaviours) check(t, true);
  for (const auto& t : stuff.rules) check(t, false);
}

}  // namespace content
