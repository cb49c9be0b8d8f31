#pragma once
// Sound buffers (platform handles, 0 = none) and the music state.
#include <array>
#include <cstdint>
#include <string>

namespace audio {

// The sound effects (the sounds with copies or two files play through
// their own functions in audio.h).
enum class Sfx : uint8_t {
  kBat, kBop, kBump, kChainSnap, kCoin, kCrack, kCrunch, kExplode, kGrow, kHit, kJuice, kShrink, kSprout, kWind,
  kSquish, kSplat, kChains,
};
constexpr int kSfxCount = static_cast<int>(Sfx::kChains) + 1;

// Every sound file, once: the effect it is, its file in "\default", and how
// many buffers play it (copies, so that it can sound over itself). The
// buffers are made in this order. An effect with two files (the chains)
// has one buffer for each, in file order.
struct SoundFile {
  Sfx sound;
  const char* file;
  int copies;
};
inline constexpr SoundFile kSoundFiles[] = {
    {Sfx::kSquish, "squish1.wav", 3},   {Sfx::kHit, "hit1.wav", 1},       {Sfx::kSplat, "splat1.wav", 4},
    {Sfx::kSprout, "sprout1.wav", 1},   {Sfx::kExplode, "explode1.wav", 1}, {Sfx::kJuice, "juice1.wav", 1},
    {Sfx::kGrow, "grow1.wav", 1},       {Sfx::kShrink, "shrink1.wav", 1}, {Sfx::kCoin, "coin1.wav", 1},
    {Sfx::kBump, "bump1.wav", 1},       {Sfx::kBop, "bop1.wav", 1},       {Sfx::kCrack, "crack1.wav", 1},
    {Sfx::kBat, "bat1.wav", 1},         {Sfx::kChainSnap, "chainsnap1.wav", 1},
    {Sfx::kChains, "chains1.wav", 1},   {Sfx::kChains, "chains2.wav", 1}, {Sfx::kWind, "wind1.wav", 1},
    {Sfx::kCrunch, "crunch1.wav", 1},
};
// The most buffers one effect has.
constexpr int kMaxSoundBuffers = 4;

// The levels' piece: the slide into a level starts it, and so does a test
// play of the map being edited.
inline constexpr const char* kLevelMusic = "newgim2.mid";

struct AudioState {
  // The options' SOUND item: off, no effect starts (and those playing stop).
  // On from the start, so that what the options show is what is heard.
  bool SoundON = true;
  bool MusicON = true;
  // The frequency (Hz) every sound buffer was last given.
  int32_t calibration = 0;
  // Sound buffers, by effect: its copies, or its files (0 = none).
  std::array<std::array<int, kMaxSoundBuffers>, kSfxCount> Buffers{};
  int& Buffer(Sfx s, int i = 0) { return Buffers[static_cast<size_t>(s)][static_cast<size_t>(i)]; }
  int Buffer(Sfx s, int i = 0) const { return Buffers[static_cast<size_t>(s)][static_cast<size_t>(i)]; }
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
