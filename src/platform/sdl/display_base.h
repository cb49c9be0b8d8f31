#pragma once
// What the window display and the headless display share: a back buffer in
// memory, bitmap loading through the BMP codec and text through the font.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bmp.h"
#include "platform/display.h"
#include "platform/sdl/text_render.h"

namespace platform {

// A screen size the display layer accepts (1..16384 each way).
bool ValidScreenSize(int32_t width, int32_t height);

class DisplayBase : public Display {
 public:
  DisplayBase(int32_t width, int32_t height) : back_(width, height) {}

  Surface& Back() override { return back_; }
  std::unique_ptr<Surface> LoadBitmap(std::string_view bytes, int32_t width, int32_t height,
                                      std::string* error) override {
    return DecodeBitmapForDisplay(bytes, width, height, error);
  }
  void DrawText(Surface& dst, int32_t x, int32_t y, std::string_view text, uint32_t rgb) override {
    text_.Draw(dst, x, y, text, rgb);
  }
  int32_t TextWidth(std::string_view text) override { return text_.Width(text); }
  int32_t TextHeight() override { return text_.LineHeight(); }
  void ShowMessageBox(const std::string& title, const std::string& text) override;

  TextRenderer& Text() { return text_; }

 protected:
  Surface back_;
  TextRenderer text_;
};

}  // namespace platform
