#pragma once
// The display: the back buffer the game draws on, bitmap loading, surface
// text output, presenting the back buffer, and whether the display is usable.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace platform {

class Display {
 public:
  virtual ~Display() = default;

  // The back buffer (RGB565, screen size). Its size is the screen size.
  virtual Surface& Back() = 0;
  int32_t ScreenWidth() { return Back().Width(); }
  int32_t ScreenHeight() { return Back().Height(); }

  // True while the display can be drawn to and shown (the window is not
  // minimised, and in full-screen it has the focus).
  virtual bool TestCooperativeLevel() = 0;
  // After the display came back: surfaces may be used again (their pictures
  // must be reloaded by the caller).
  virtual void RestoreAllSurfaces() = 0;
  // Shows the back buffer; waits for the display (vsync) or paces itself.
  virtual void Flip() = 0;

  // Decodes a BMP held in memory into a new keyed-off surface. With width and
  // height above 0 the picture is stretched to that size. Returns nullptr and
  // sets *error when the bytes are not a bitmap.
  virtual std::unique_ptr<Surface> LoadBitmap(std::string_view bytes, int32_t width, int32_t height,
                                              std::string* error) = 0;

  // Surface text output: writes 8-bit (Windows-1252) text in the default font
  // at (x, y) with a transparent background in the 24-bit colour rgb
  // (r + 256 g + 65536 b). Nothing is drawn outside dst.
  virtual void DrawText(Surface& dst, int32_t x, int32_t y, std::string_view text, uint32_t rgb) = 0;
  // The width in pixels of a line of text as DrawText draws it.
  virtual int32_t TextWidth(std::string_view text) = 0;
  // Height in pixels of a line of surface text.
  virtual int32_t TextHeight() = 0;

  // Full-screen desktop or a resizable window, and sharp pixels (whole-number
  // scaling, where the window is big enough for it) or smooth scaling. The
  // picture keeps its shape either way. Nothing happens without a window.
  virtual void SetWindowMode(bool full_screen, bool sharp_pixels) {}

  virtual void SetCursorVisible(bool show) = 0;
  // A modal box with an OK button (stderr when there is no window).
  virtual void ShowMessageBox(const std::string& title, const std::string& text) = 0;
};

}  // namespace platform
