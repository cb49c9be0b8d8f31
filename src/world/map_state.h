#pragma once
// The map: grids of 500 x 500 cells allocated once, the map size, the
// background colour, the camera and the screen slide.
#include <algorithm>
#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "world/numbers.h"

namespace world {

// Collision edges of a cell: 1 where the side blocks.
struct CellEdge {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

// One grid of 500 x 500 cells indexed (x, y). Indices are always checked
// by the callers against 0..499; At() clamps as a last line of defence.
template <typename T>
class Grid {
 public:
  explicit Grid(const T& fill = T()) : cells_(new T[kCells]) { Fill(fill); }
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;
  static bool InRange(int x, int y) { return x >= 0 && y >= 0 && x < kGridSize && y < kGridSize; }
  T& operator()(int x, int y) { return cells_[Index(x, y)]; }
  const T& operator()(int x, int y) const { return cells_[Index(x, y)]; }
  void Fill(const T& v) { std::fill(cells_.get(), cells_.get() + kCells, v); }
  // Puts v in every cell outside columns 0..x_max and rows 0..y_max (a map
  // of that size) but inside columns 0..used_x and rows 0..used_y (where
  // anything may have been written): the rest of each row in use, then the
  // rows below. Nothing inside the map is touched, so a 500 x 500 map costs
  // nothing, and a small map after a small map costs little.
  void FillOutside(int x_max, int y_max, const T& v, int used_x = kGridSize - 1, int used_y = kGridSize - 1) {
    x_max = std::clamp(x_max, -1, kGridSize - 1);
    y_max = std::clamp(y_max, -1, kGridSize - 1);
    used_x = std::clamp(used_x, -1, kGridSize - 1);
    used_y = std::clamp(used_y, -1, kGridSize - 1);
    T* const cells = cells_.get();
    for (int y = 0; y <= used_y; ++y) {
      T* const row = cells + static_cast<size_t>(y) * kGridSize;
      const int from = y <= y_max ? x_max + 1 : 0;
      if (from <= used_x) std::fill(row + from, row + used_x + 1, v);
    }
  }
  T* Data() { return cells_.get(); }
  const T* Data() const { return cells_.get(); }

 private:
  static size_t Index(int x, int y) {
    if (x < 0) x = 0;
    if (x >= kGridSize) x = kGridSize - 1;
    if (y < 0) y = 0;
    if (y >= kGridSize) y = kGridSize - 1;
    return static_cast<size_t>(y) * kGridSize + static_cast<size_t>(x);
  }
  static constexpr size_t kCells = static_cast<size_t>(kGridSize) * kGridSize;
  std::unique_ptr<T[]> cells_;
};

// One named background colour of the presets (the editor's world panel
// offers them; a loaded map's colour is matched against them).
struct ColorProperties {
  std::string ColorName;
  double B = 0;
  double G = 0;
  double R = 0;
};

// The map's values beside its grids: the size, the colour, the name, the
// camera, doors and pipes, the slide. Apart from the grids so that they can
// be copied as one (a test play of the editor's map keeps them aside).
struct MapValues {
  // Size: indices of the last column and row.
  int16_t X_MAX = 28;
  int16_t Y_MAX = 24;
  // The last column and row any cell may have been written in since the
  // grids were last emptied outside the map: the largest size the map has
  // had (every size change passes through UpdateCellEdges, which raises
  // these). A load empties only up to them. A fresh game counts the whole
  // grid, so the first load empties everything once.
  int16_t UsedXMax = kGridSize - 1;
  int16_t UsedYMax = kGridSize - 1;

  // Background colour.
  double R = 0;
  double G = 0;
  double B = 0;
  int32_t BGColorCode = 0;
  double customR = 0;
  double customG = 0;
  double customB = 0;
  int32_t BGColor = 0;
  std::array<ColorProperties, 7> ColorPreset{};

  // The map differs from the file it was loaded from or saved to.
  bool ChangeMade = false;

  std::string MapName;
  // The folder (full game path) the map was read from or last saved into:
  // the doors and pipes of a map in the maker's folder may lead to maps
  // there (world/doors.cpp).
  std::string MapFolder;
  // The slot that a tile code without a preceding slot marker belongs to:
  // the reader keeps it from one load to the next.
  int32_t ReaderSlot = 0;
  // Texture names the loaded map gave to slots whose bitmap could not be
  // loaded (missing, not a bitmap, or outside the game folder). The slot
  // stays empty, but saving the map writes the name again so that a
  // missing file never costs the level its texture list. Cleared by every
  // successful load; a name in TexFileName always takes precedence.
  std::array<std::string, kTextureSlots> KeptTexName{};

  // Camera.
  int32_t camX = 0;
  int32_t camY = 0;
  int32_t camXmin = 0;
  int32_t camXmax = 0;
  int32_t camYmin = 0;
  int32_t camYmax = 0;
  bool LockCamera = false;
  int16_t VisTop = 0;
  int16_t VisBottom = 0;
  int16_t VisLeft = 0;
  int16_t VisRight = 0;

  // Doors and pipes.
  bool AntiGimbo = false;      // the player is inside a pipe
  int32_t nowPipeX = 0;
  int32_t nowPipeY = 0;
  double PipeDistance = 0;
  std::string PipeGoesTo;
  int16_t Piping = 0;          // the way through the pipe (world::PipeWay)
  // The pipe waiting for the answer to the save question, and where the
  // player stood when it was asked.
  bool PipeAsked = false;
  int32_t AskedPipeX = 0;
  int32_t AskedPipeY = 0;
  bool AskedPipeNoFloor = false;
  int16_t AskedPlayerX = 0;
  int16_t AskedPlayerY = 0;

  // The level this map is in the levels table ("" when it is none), and
  // the checkpoint the player has passed on this visit to the map (the
  // cell of a door whose name begins with "checkpoint"; CheckpointX -1:
  // none), with the column the player's middle was last seen in.
  std::string LevelMap;
  int32_t CheckpointX = -1;
  int32_t CheckpointY = -1;
  int32_t CheckColumn = -1;

  // Screen slide.
  int16_t SlideAway = 0;       // world::SlidePhase
  // The slide's caption: the level behind the door it leads through.
  std::string SlideCaption;
  std::string SlideName;
  int16_t SlideDirection = 0;  // world::SlideDirection
  double HorizSlideAmount = 0;
  double VertSlideAmount = 0;
  double SpeedOfScreen = 0;
  double AccOfScreen = 0;
  int32_t MidScreenWait = 0;
};

// The map: its values and its grids.
struct MapState : MapValues {
  Grid<int32_t> TexBack{kEmptyTile};
  Grid<int32_t> TexMiddleOrig{kEmptyTile};
  Grid<int32_t> TexMiddle{kEmptyTile};
  Grid<int32_t> TexFront{kEmptyTile};
  Grid<int16_t> ClipOrig{0};
  Grid<int16_t> Clip{0};
  Grid<int16_t> ItemStatus{0};
  Grid<std::string> ItemInfo{std::string()};
  Grid<bool> SpawnReady{true};
  Grid<CellEdge> CellEdges{CellEdge{}};
};

}  // namespace world
