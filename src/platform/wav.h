#pragma once
// The WAV sound file format, read without any sound library.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct WavSound {
  int channels = 0;     // 1 or 2
  int32_t rate = 0;     // samples per second
  // Signed 16-bit samples, channels interleaved; 8-bit files are widened.
  std::vector<int16_t> samples;
  int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Decodes an uncompressed PCM WAV (8 or 16 bits, mono or stereo). Returns
// false, with the reason, for anything else or a damaged file. A data chunk
// that claims more bytes than the file holds is read as far as it goes.
bool DecodeWav(std::string_view bytes, WavSound& out, std::string* error);

}  // namespace platform
