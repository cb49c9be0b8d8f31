#pragma once
// Tile drawing shared by the tile sheets: a tile is a 64 x 64 image (black
// is see-through, so scenery tiles can stand in front of the sky) and a
// sheet is rows of ten of them.
#include <functional>
#include <string>
#include <vector>

#include "drawkit.h"
#include "world/numbers.h"

namespace tiles {

using art::Col;
using art::Image;
using art::Mask;
using art::Tone;

constexpr int kTile = world::kCellPixels;  // a tile is one cell of the map

// A sheet under construction: tiles are appended in index order.
class Sheet {
 public:
  explicit Sheet(std::string name) : name_(std::move(name)) {}
  // Appends a tile; returns its index.
  int Add(const Image& tile);
  // Cuts a picture of whole tiles (w x h tiles) and appends them row by row.
  void AddCut(const Image& picture);
  // Pads the current row with empty tiles.
  void EndRow();
  int Count() const { return static_cast<int>(tiles_.size()); }
  const std::string& Name() const { return name_; }
  Image Render() const;

 private:
  std::string name_;
  std::vector<Image> tiles_;
};

// Marks within a tile that repeat seamlessly: draws `mark` at (x, y) and at
// its copies one tile to each side, clipped to the tile.
void Wrapped(Image& tile, double x, double y, const std::function<void(Image&, double, double)>& mark);

// The sheets (defined in their own files).
Sheet GroundSheet();
Sheet BlockSheet();
Sheet PipeSheet();
Sheet ScenerySheet();
Sheet LiquidSheet();
Sheet WorldSheet();
// The title's sign: the given letters (full-size font glyphs) on a board.
Sheet LogoSheet(const std::vector<std::vector<std::string>>& letters);

}  // namespace tiles
