/*
 * Rejects screen sizes outside 1..16384 each way, and shows message boxes as one line on standard
 * error, passed through Cp1252ToUtf8.
 */
#include "platform/sdl/display_base.h"

#include <cstdio>

#include "platform/text_encoding.h"

namespace platform {

bool ValidScreenSize(int32_t width, int32_t height) {
  return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

void DisplayBase::ShowMessageBox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str());
}

}  // namespace platform
