#pragma once
// RGB565 picture surfaces and the blits between them. Pure code: the back
// buffer, every sprite sheet and every tile sheet is one of these, whether a
// window shows them or not.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace platform {

// Result codes of drawing calls (the game draws on whatever they say).
enum BlitResult : int32_t {
  kBlitOk = 0,
  kBlitNothingToDo = 1,   // the rectangles were empty after clipping
  kBlitInvalidRect = 2,   // a rectangle lay partly outside a surface and was cut
  kBlitNoSurface = 3,
};

class Surface {
 public:
  Surface() = default;
  Surface(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Valid() const { return width_ > 0 && height_ > 0; }

  uint16_t* Row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint16_t* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint16_t Pixel(int32_t x, int32_t y) const;  // 0 outside the surface
  void SetPixel(int32_t x, int32_t y, uint16_t colour);  // ignored outside
  std::vector<uint16_t>& Pixels() { return pixels_; }
  const std::vector<uint16_t>& Pixels() const { return pixels_; }

  // Black is the transparent colour of every bitmap; keyed blits skip it.
  bool ColorKey() const { return color_key_; }
  void SetColorKey(bool on) { color_key_ = on; }

  // Lost surfaces (after the display was taken away) keep their size but
  // their picture is gone until reloaded.
  void Clear(uint16_t colour = 0);

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool color_key_ = false;
  std::vector<uint16_t> pixels_;
};

// 5-6-5 pixel from 8-bit components, and back.
inline uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Copies src_rect of src unscaled to (x, y) of dst. When keyed, black source
// pixels are skipped. Both rectangles are cut to their surfaces first, so a
// blit never reads or writes outside either surface.
// Keying (here and in the blits below) takes effect when the source surface's
// colour key is on (SetColorKey(true)); a surface with the key off copies its
// black pixels like any other.
int32_t BltFast(Surface& dst, int32_t x, int32_t y, const Surface& src, Rect src_rect, bool keyed = true);

// Copies src_rect of src mirrored left-right into dst_rect (black transparent).
// When the sizes differ the source is scaled to the destination (nearest pixel).
int32_t BltMirrored(Surface& dst, Rect dst_rect, const Surface& src, Rect src_rect);

// Copies src_rect of src into dst_rect, scaling to fit (nearest pixel), keyed.
int32_t BltStretched(Surface& dst, Rect dst_rect, const Surface& src, Rect src_rect, bool keyed = true);

// Fills a rectangle, cut to the surface.
int32_t FillRect(Surface& dst, Rect r, uint16_t colour);

// Scales a whole surface to a new size (nearest pixel), keeping its colour key.
Surface Scaled(const Surface& src, int32_t width, int32_t height);

}  // namespace platform
