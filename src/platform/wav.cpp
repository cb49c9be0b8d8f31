/*
 * Decodes a RIFF WAVE byte buffer into interleaved signed 16-bit samples by walking its chunks in
 * order. The format chunk is checked and its channels, bits and rate remembered, and the first
 * data chunk after it is converted and returned. A data chunk met before any format chunk fails,
 * and small helpers read little-endian fields and record the failure reason.
 */
#include "platform/wav.h"

#include <cstring>

namespace platform {

namespace {

uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Always returns false so a caller can return it directly; error may be null.
bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The sub-format of an extensible PCM file: 1 followed by this GUID tail.
constexpr unsigned char kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr uint32_t kMaxRate = 768000;

}  // namespace

bool DecodeWav(std::string_view bytes, WavSound& out, std::string* error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    return Fail(error, "not a WAV file");
  }
  bool have_format = false;
  uint16_t channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t pos = 12;
  // A chunk needs its 8-byte header, so a partial header at the end stops the walk.
  while (pos + 8 <= size) {
    const unsigned char* chunk = p + pos;
    const uint32_t length = Le32(chunk + 4);
    const size_t body = pos + 8;
    const size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Rejecting a length past the file's end keeps the fixed reads up to body + 16 inside the
      // buffer.
      if (length < 16 || length > available) return Fail(error, "damaged WAV format chunk");
      const uint16_t format = Le16(p + body);
      channels = Le16(p + body + 2);
      rate = Le32(p + body + 4);
      const uint16_t block_align = Le16(p + body + 12);
      bits = Le16(p + body + 14);
      bool pcm = format == kFormatPcm;
      // An extensible format counts as PCM only when the chunk holds the 40-byte extension, whose
      // sub-format must be 1 followed by the GUID tail.
      if (format == kFormatExtensible && length >= 40) {
        pcm = Le16(p + body + 24) == kFormatPcm && std::memcmp(p + body + 26, kPcmGuidTail, 14) == 0;
      }
      if (!pcm) return Fail(error, "the WAV file's samples are not plain PCM (compressed or floating-point)");
      if (channels != 1 && channels != 2) return Fail(error, "the WAV file has neither one nor two channels");
      if (bits != 8 && bits != 16) return Fail(error, "the WAV file has neither 8 nor 16 bits per sample");
      if (rate == 0 || rate > kMaxRate) return Fail(error, "the WAV file's sample rate is out of range");
      // For example, stereo 16-bit needs block_align 2 * 16 / 8 = 4.
      if (block_align != channels * bits / 8) return Fail(error, "damaged WAV format chunk");
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) return Fail(error, "the WAV file's samples come before their format");
      const size_t block = static_cast<size_t>(channels) * (bits / 8);
      // The length is clamped to the bytes present, then trimmed to whole frames: stereo 16-bit
      // with 1003 bytes keeps 1000 bytes, which is 500 samples.
      size_t n = length < available ? length : available;
      n -= n % block;
      if (n == 0) return Fail(error, "the WAV file holds no samples");
      out.channels = channels;
      out.rate = static_cast<int32_t>(rate);
      out.samples.resize(n / (bits / 8));
      const unsigned char* s = p + body;
      if (bits == 8) {
        // 8-bit samples are unsigned around 128, so 0 becomes -32768 and 255 becomes 32512.
        for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>((s[i] - 128) * 256);
      } else {
        for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(Le16(s + 2 * i));
      }
      return true;
    }
    // Chunks are padded to an even length.
    const uint64_t next = static_cast<uint64_t>(body) + length + (length & 1);
    if (next > size) break;
    pos = static_cast<size_t>(next);
  }
  return Fail(error, have_format ? "the WAV file holds no samples" : "the WAV file has no format chunk");
}

}  // namespace platform
