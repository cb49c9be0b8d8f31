#pragma once
// The .qgm map file as bytes: a decoder that turns a whole file into a plain
// MapData (or says why it cannot), and an encoder that writes a MapData the
// way the game's map writer does. Nothing here touches the game state, the
// display or the file system: the map reader and writer of the game, the
// qvk-map tool and the fuzzer all sit on top of it.
//
// Layout of a file, in order:
//   "QGM"
//   texture list: per entry byte (slot + 1), the bitmap's name, "?"
//   byte 255
//   size: X_MAX "x" Y_MAX "?"           (decimal)
//   colour: R " " G " " B "?"           (decimal, full stop)
//   back, middle, front tile layers     (tile code)
//   clip and item status layers         (small code)
//   one item text + "|" for every cell whose item status is not 0
//
// Tile code, row by row (a run never crosses the end of a row):
//   254 s      the current slot becomes s - 1 (no cell)
//   255 n c    cells x..x+n (clipped at the row's end) get tile c - 1 of the slot
//   c          one cell gets tile c - 1 of the current slot
// Small code: the same without slot markers; the cell's value is c - 1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/numbers.h"

namespace world {

struct TextureEntry {
  int16_t slot = 0;
  std::string name;  // as stored: a path below the game folder, "\default\x.bmp"
  bool operator==(const TextureEntry&) const = default;
};

// A whole map as stored. The grids hold (x_max + 1) * (y_max + 1) cells each,
// row by row: cell (x, y) is at y * columns() + x.
struct MapData {
  int16_t x_max = 0;
  int16_t y_max = 0;
  double R = 0;
  double G = 0;
  double B = 0;
  std::vector<TextureEntry> textures;  // in file order
  std::vector<int32_t> back;
  std::vector<int32_t> middle;
  std::vector<int32_t> front;
  std::vector<int16_t> clip;
  std::vector<int16_t> item;
  // One text per cell whose item status is not 0, in grid order.
  std::vector<std::string> item_texts;

  int columns() const { return x_max + 1; }
  int rows() const { return y_max + 1; }
  size_t cells() const { return static_cast<size_t>(columns()) * static_cast<size_t>(rows()); }
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(columns()) + x; }
  // Resizes every grid to the size and fills it with blank cells.
  void Resize(int16_t new_x_max, int16_t new_y_max);
  bool operator==(const MapData&) const = default;
};

// What a file leaves to the reader's state.
struct DecodeStart {
  // The slot of tile cells that come before the file's first slot marker.
  // The game keeps the slot its previous load ended with; the tool starts at 0.
  int32_t slot = 0;
  // The colour kept when the file's colour text holds no space.
  double R = 0;
  double G = 0;
  double B = 0;
};

// Reads a whole file. On failure returns false with a one-line reason and
// leaves out unspecified.
//
// Besides what the format itself requires, the decoder refuses everything
// the writer never produces, so that nothing out of range reaches the game:
//   - sizes outside 0..499;
//   - a texture-list slot byte 0 (slot -1) and a slot-marker operand 0;
//   - tile cell bytes 0 and 251..255 (tiles -1 and 250..254), and any tile
//     of slot 254 other than the empty cell 254000 (254 means "no slot");
//   - clip and item statuses outside 0..5 (status bytes 0 and 7..255);
//   - colour pieces that are not numbers, and a colour with only two pieces;
//   - a file too short to hold the grids of its size (checked before the
//     grids are allocated).
// Runs that reach past the row's end are clipped there, as the format says.
bool DecodeMap(std::string_view bytes, const DecodeStart& start, MapData& out, std::string* error);

// The slot the reader's current slot holds after the file (the slot of the
// last front-layer cell); the game keeps it for the next load.
int32_t EndSlot(const MapData& map);

// Checks that a MapData can be written and read back unchanged: the sizes,
// the grid lengths, slots 0..253 and names without "?" in the texture list,
// tile values slot * 1000 + tile (tile 0..249, or the empty cell 254000),
// statuses 0..5, one item text per non-zero item cell, texts without "|",
// finite colours. Returns false with a one-line reason.
bool CheckMapData(const MapData& map, std::string* error);

// Writes the file bytes exactly as the game's writer does. Fails (with the
// reason) when CheckMapData fails; then out is untouched.
bool EncodeMap(const MapData& map, std::string& out, std::string* error);

// The texture list the game writes after loading `textures` into the slots:
// a later entry for a slot replaces an earlier one, slots in ascending
// order, only names longer than 4 characters.
std::vector<TextureEntry> WriterTextureList(const std::vector<TextureEntry>& textures);

}  // namespace world
