#pragma once
// The dude record and the dude table.
#include <array>
#include <cstdint>

#include "world/numbers.h"

namespace actors {

constexpr int kMaxDudes = 101;  // Dude(0) is the player, 1..100 the others

// One dude: position as a cell plus a pixel offset inside it, velocities,
// kind, and the cell it was created from.
struct DudeInfo {
  int16_t NoContact = 0;
  bool LookingRight = false;
  int16_t moreWide = 0;
  int16_t moreTall = 0;
  int16_t FromY = 0;
  int16_t FromX = 0;
  double Fall = 0;
  double Speed = 0;
  int16_t Kind = 0;
  double FineYOld = 0;
  double FineXOld = 0;
  int16_t YOld = 0;
  int16_t XOld = 0;
  double FineX = 0;
  double FineY = 0;
  int16_t Y = 0;
  int16_t X = 0;

  void StoreOld() {
    XOld = X;
    YOld = Y;
    FineXOld = FineX;
    FineYOld = FineY;
  }
  // Position, old position and velocities to 0; kind, origin, size, facing
  // and NoContact stay.
  void Clear() {
    X = Y = XOld = YOld = 0;
    FineX = FineY = FineXOld = FineYOld = 0;
    Speed = Fall = 0;
  }
  // Moves each offset back into its cell by at most one cell per call.
  void Refit() {
    if (FineY < 0) { FineY += world::kCellPixels; Y -= 1; }
    if (FineX < 0) { FineX += world::kCellPixels; X -= 1; }
    if (FineY >= world::kCellPixels) { FineY -= world::kCellPixels; Y += 1; }
    if (FineX >= world::kCellPixels) { FineX -= world::kCellPixels; X += 1; }
  }
};

struct DudeTable {
  std::array<DudeInfo, kMaxDudes> Dude{};
  int16_t nBaddies = 0;
  int32_t POWcount = 0;  // coins hidden while it runs (pbutton)
  // The dude the editor's pointer holds (-1: none): it hangs where the
  // pointer puts it, and keeps being the same dude when the table shifts.
  int32_t MouseDude = -1;
};

}  // namespace actors
