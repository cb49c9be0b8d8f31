#pragma once
// Surface text in the default font (SDL2_ttf). Text is 8-bit Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/surface.h"

struct _TTF_Font;

namespace platform {

class TextRenderer {
 public:
  // Size of the default font: 12 points at 74 dots per inch (12.3 pixels).
  // DejaVu Sans then has lines 15 pixels tall.
  static constexpr int kPointSize = 12;
  static constexpr int kDotsPerInch = 74;

  // Opens the font at font_path (the default font when empty). When that
  // fails, text is not drawn and Error() says why.
  explicit TextRenderer(const std::string& font_path = "");
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool Ready() const { return font_ != nullptr; }
  const std::string& Error() const { return error_; }

  // Draws text at (x, y) (top left of the line) in colour rgb
  // (r + 256 g + 65536 b), blending the glyph edges over what is there.
  // Nothing is written outside dst.
  void Draw(Surface& dst, int32_t x, int32_t y, std::string_view text, uint32_t rgb);
  int32_t LineHeight() const { return line_height_; }
  // The width of the line Draw would draw (0 without a font).
  int32_t Width(std::string_view text);

 private:
  // Coverage (0..255) of every pixel of a rendered line.
  struct Mask {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> alpha;
  };
  const Mask& Render(std::string_view text);

  _TTF_Font* font_ = nullptr;
  bool ttf_started_ = false;
  int32_t line_height_ = 15;
  std::string error_;
  std::unordered_map<std::string, Mask> cache_;
};

}  // namespace platform
