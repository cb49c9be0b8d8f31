// Arbitrary bytes as a WAV file: the reader refuses with a reason or reads
// whole frames, never reading out of range, never more samples than bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::WavSound w;
  std::string error;
  if (!platform::DecodeWav(bytes, w, &error)) {
    if (error.empty()) abort();
    return 0;
  }
  if (w.channels != 1 && w.channels != 2) abort();
  if (w.rate <= 0 || w.samples.empty() || w.samples.size() % static_cast<size_t>(w.channels) != 0) abort();
  if (w.samples.size() > size) abort();
  return 0;
}
