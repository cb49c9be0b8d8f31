// Reading WAV files: the formats the game's sounds may come in, and damaged
// files refused with a reason, never read out of range.
#include <gtest/gtest.h>

#include "audio/loopback.h"
#include "platform/wav.h"

namespace {

using platform::DecodeWav;
using platform::WavSound;

// A WAV file from its parts: format tag, channels, rate, bits, sample bytes.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data,
                const std::string& extra_chunk = "") {
  std::string w;
  auto u32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  std::string body = "WAVE" + extra_chunk + "fmt ";
  u32(body, 16);
  u16(body, format);
  u16(body, channels);
  u32(body, rate);
  u32(body, rate * channels * bits / 8);
  u16(body, channels * bits / 8);
  u16(body, bits);
  body += "data";
  u32(body, static_cast<uint32_t>(data.size()));
  body += data;
  w = "RIFF";
  u32(w, static_cast<uint32_t>(body.size()));
  return w + body;
}

TEST(Wav, ReadsTheFormatsTheGameUses) {
  WavSound w;
  std::string error;
  // 16-bit mono, little-endian samples.
  ASSERT_TRUE(DecodeWav(Wav(1, 1, 11025, 16, std::string("\x01\x00\xff\x7f\x00\x80", 6)), w, &error)) << error;
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.rate, 11025);
  EXPECT_EQ(w.samples, (std::vector<int16_t>{1, 32767, -32768}));
  // 8-bit stereo: unsigned samples around 128, widened.
  ASSERT_TRUE(DecodeWav(Wav(1, 2, 22050, 8, std::string("\x80\xff\x00\x81", 4)), w, &error)) << error;
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.Frames(), 2);
  EXPECT_EQ(w.samples, (std::vector<int16_t>{0, 127 * 256, -32768, 256}));
  // Chunks before the format (a LIST of tags, odd length and padded) are skipped.
  ASSERT_TRUE(DecodeWav(Wav(1, 1, 8000, 16, std::string(4, '\0'), std::string("LIST\x03\0\0\0abc\0", 12)), w,
                        &error))
      << error;
  EXPECT_EQ(w.Frames(), 2);
  // A data chunk longer than the file (a recording cut short) gives what is there.
  std::string cut = Wav(1, 1, 11025, 16, std::string(100, '\x10'));
  cut.resize(cut.size() - 51);
  ASSERT_TRUE(DecodeWav(cut, w, &error)) << error;
  EXPECT_EQ(w.Frames(), 24);
  // The tone the audio tests make is one.
  ASSERT_TRUE(DecodeWav(audiotest::ToneWav(441, 11025, 0.5), w, &error)) << error;
  EXPECT_EQ(w.Frames(), 5513);
}

TEST(Wav, RefusesWhatItCannotPlay) {
  const std::string two(4, '\0');
  struct Case {
    std::string bytes;
    const char* why;
  };
  const Case cases[] = {
      {"", "not a WAV file"},
      {std::string("RIFF\x04\0\0\0WAVX", 12), "not a WAV file"},
      {Wav(3, 1, 11025, 32, std::string(8, '\0')), "not plain PCM"},
      {Wav(2, 1, 11025, 4, two), "not plain PCM"},
      {Wav(1, 3, 11025, 16, std::string(6, '\0')), "channels"},
      {Wav(1, 1, 11025, 24, std::string(6, '\0')), "bits"},
      {Wav(1, 1, 0, 16, two), "sample rate"},
      {Wav(1, 1, 11025, 16, ""), "no samples"},
      {Wav(1, 1, 11025, 16, std::string(1, '\0')), "no samples"},
      {std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20), "before their format"},
      {std::string("RIFF\x04\0\0\0WAVE", 12), "no format chunk"},
      // A chunk whose length runs past the end of the file.
      {std::string("RIFF\x0c\0\0\0WAVEfmt \xff\xff\xff\x7f", 20), "damaged"},
  };
  for (const Case& c : cases) {
    WavSound w;
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, w, &error)) << c.why;
    EXPECT_NE(error.find(c.why), std::string::npos) << "'" << error << "' for " << c.why;
  }
}

TEST(Wav, EveryCutOfAFileIsSafe) {
  // Whatever length a file is cut to, the reader answers without reading past it.
  const std::string whole = Wav(1, 2, 11025, 16, std::string(40, '\x22'), std::string("junk\x05\0\0\0abcde\0", 14));
  for (size_t n = 0; n <= whole.size(); ++n) {
    WavSound w;
    std::string error;
    const std::string cut = whole.substr(0, n);
    if (DecodeWav(cut, w, &error)) {
      EXPECT_LE(w.samples.size() * 2, n) << n;
      EXPECT_EQ(w.samples.size() % 2, 0u) << n;
    } else {
      EXPECT_FALSE(error.empty()) << n;
    }
  }
}

}  // namespace
