#pragma once
// The BMP file format, read and written without SDL.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace platform {

// Writes a surface as a 24-bit BMP (for screenshots). Returns false on failure.
bool EncodeBmp24(const Surface& s, std::string& out);
// Decodes an uncompressed BMP (1, 4, 8, 16, 24 or 32 bits) without SDL; used
// by tools that must not open a display. Returns false when not a bitmap.
bool DecodeBmp(std::string_view bytes, Surface& out, std::string* error);

// DecodeBmp, then stretched to width x height when both are above 0.
std::unique_ptr<Surface> DecodeBitmapForDisplay(std::string_view bytes, int32_t width, int32_t height,
                                                std::string* error);

}  // namespace platform
