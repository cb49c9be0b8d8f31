// Arbitrary bytes as a bitmap file: the decoder refuses or decodes, never
// reads or writes out of range; what it decodes survives an encode and a
// second decode unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/bmp.h"
#include "platform/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::Surface s;
  std::string error;
  if (!platform::DecodeBmp(bytes, s, &error)) return 0;
  // Keep huge but valid pictures from slowing the run down.
  if (static_cast<int64_t>(s.Width()) * s.Height() > 4 * 1024 * 1024) return 0;
  std::string encoded;
  if (!platform::EncodeBmp24(s, encoded)) abort();
  platform::Surface again;
  if (!platform::DecodeBmp(encoded, again, &error)) abort();
  if (again.Width() != s.Width() || again.Height() != s.Height() || again.Pixels() != s.Pixels()) abort();
  return 0;
}
