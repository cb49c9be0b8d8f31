#pragma once
// The real OpenAL Soft and FluidSynth, heard through a loopback device: what
// the game plays is mixed into memory and measured.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/fluid_music.h"
#include "platform/sdl/openal_sound.h"

namespace audiotest {

constexpr int32_t kOutRate = 44100;

struct Loopback {
  std::shared_ptr<platform::OpenAlOutput> output = platform::OpenAlOutput::Loopback(kOutRate);
  std::unique_ptr<platform::OpenAlSound> sound = std::make_unique<platform::OpenAlSound>(output);
  std::unique_ptr<platform::FluidMusic> music =
      std::make_unique<platform::FluidMusic>(output, platform::DefaultSoundFonts(), false);

  // Mixes the next seconds of output; the left channel, or both interleaved.
  std::vector<float> Render(double seconds, bool stereo = false) {
    const int total = static_cast<int>(std::lround(seconds * kOutRate));
    std::vector<float> out, chunk;
    out.reserve(static_cast<size_t>(total) * (stereo ? 2 : 1));
    for (int done = 0; done < total;) {
      music->Service();
      const int n = std::min(512, total - done);
      output->Render(chunk, n);
      for (int i = 0; i < n; ++i) {
        out.push_back(chunk[2 * static_cast<size_t>(i)]);
        if (stereo) out.push_back(chunk[2 * static_cast<size_t>(i) + 1]);
      }
      done += n;
    }
    return out;
  }
};

// A mono 16-bit WAV file of a sine, `hz` at `rate` samples per second.
inline std::string ToneWav(double hz, int32_t rate, double seconds, double amplitude = 0.5) {
  const uint32_t n = static_cast<uint32_t>(std::lround(seconds * rate));
  std::string w;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint32_t v) {
    w.push_back(static_cast<char>(v & 0xFF));
    w.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  w += "RIFF";
  u32(36 + 2 * n);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(2 * n);
  for (uint32_t i = 0; i < n; ++i) {
    const double v = amplitude * std::sin(2 * M_PI * hz * i / rate);
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
  }
  return w;
}

// The frequency of a steady tone, from its rising zero crossings.
inline double MeasuredHz(const std::vector<float>& s, int32_t rate = kOutRate) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      const double t = (i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * rate / (last - first);
}

inline double Peak(const std::vector<float>& s) {
  double p = 0;
  for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}
inline double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}
inline double Db(double v) { return v > 0 ? 20 * std::log10(v) : -400; }

}  // namespace audiotest
