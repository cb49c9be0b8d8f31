#pragma once
#include <cstdint>

namespace platform {

// A rectangle of pixels. Right and bottom are exclusive in every hit test and blit.
struct Rect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform
