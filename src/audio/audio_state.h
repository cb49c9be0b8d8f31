#pragma once
// Sound buffers (platform handles, 0 = none) and the music state.
#include <array>
#include <cstdint>
#include <string>

namespace audio {

// The sound effects, one per buffer (the sounds with copies play through
// their own functions in audio.h).
enum class Sfx : uint8_t {
  kBat, kBop, kBump, kChainSnap, kCoin, kCrack, kCrunch, kExplode, kGrow, kHit, kJuice, kShrink, kSprout, kWind,
  kSquish, kSplat, kChains,
};
constexpr int kSfxCount = static_cast<int>(Sfx::kChains) + 1;

struct AudioState {
  // The options' SOUND item: off, no effect starts (and those playing stop).
  // On from the start, so that what the options show is what is heard.
  bool SoundON = true;
  bool MusicON = true;
  // The frequency (Hz) every sound buffer was last given.
  int32_t calibration = 0;
  // Sound buffers.
  int SndBat = 0, SndBop = 0, SndBump = 0, SndChainSnap = 0, SndCoin = 0, SndCrack = 0, SndCrunch = 0,
      SndExplode = 0, SndGrow = 0, SndHit = 0, SndJuice = 0, SndShrink = 0, SndSprout = 0, SndWind = 0;
  std::array<int, 2> SndChains{};
  std::array<int, 4> SndSplat{};
  std::array<int, 3> SndSquish{};
  // The sound's own random numbers (a xorshift state), for choices that only
  // the sound device's timing calls for: they never draw from the game's
  // generator, so the game plays the same with a device and without one
  // (a headless replay of a recorded game has none).
  uint32_t PickState = 0x9E3779B9u;
  // How often each effect was started (Sfx order), for scripts and tests.
  std::array<uint32_t, kSfxCount> PlayCount{};
  // Set up found no sound output (the music then stays quiet about it too).
  bool NoSoundOutput = false;
  // Music.
  std::string MusicFile;       // the piece loaded last ("" before the first)
  bool MusicStarted = false;   // it was played at least once (it can resume)
  int64_t MusicPosition = 0;   // where music was switched off, in MIDI ticks
};

}  // namespace audio
