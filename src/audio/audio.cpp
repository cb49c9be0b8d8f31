// Sound effects and music: the game's rules over the platform's sound
// buffers and music player.
#include "audio/audio.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/numeric.h"
#include "game/game.h"

namespace audio {

namespace {

// The rate the sound files were made for: at normal speed they play at it.
constexpr double kNaturalRate = 11025.0;

// The sound files in the order their buffers are made.
constexpr std::array<const char*, 18> kSoundFiles = {
    "squish1.wav", "hit1.wav",  "splat1.wav", "sprout1.wav", "explode1.wav", "juice1.wav",
    "grow1.wav",   "shrink1.wav", "coin1.wav", "bump1.wav",  "bop1.wav",     "crack1.wav",
    "bat1.wav",    "chainsnap1.wav", "chains1.wav", "chains2.wav", "wind1.wav", "crunch1.wav"};

// The buffer each file loads into, in the same order.
std::array<int*, 18> FileBuffers(AudioState& a) {
  return {&a.SndSquish[0], &a.SndHit,  &a.SndSplat[0], &a.SndSprout, &a.SndExplode,   &a.SndJuice,
          &a.SndGrow,      &a.SndShrink, &a.SndCoin,  &a.SndBump,   &a.SndBop,       &a.SndCrack,
          &a.SndBat,       &a.SndChainSnap, &a.SndChains[0], &a.SndChains[1], &a.SndWind, &a.SndCrunch};
}

// Every buffer, copies included.
std::vector<int*> AllBuffers(AudioState& a) {
  std::vector<int*> all;
  for (int* b : FileBuffers(a)) all.push_back(b);
  for (size_t i = 1; i < a.SndSplat.size(); ++i) all.push_back(&a.SndSplat[i]);
  for (size_t i = 1; i < a.SndSquish.size(); ++i) all.push_back(&a.SndSquish[i]);
  return all;
}

int Buffer(const AudioState& a, Sfx s) {
  switch (s) {
    case Sfx::kBat: return a.SndBat;
    case Sfx::kBop: return a.SndBop;
    case Sfx::kBump: return a.SndBump;
    case Sfx::kChainSnap: return a.SndChainSnap;
    case Sfx::kCoin: return a.SndCoin;
    case Sfx::kCrack: return a.SndCrack;
    case Sfx::kCrunch: return a.SndCrunch;
    case Sfx::kExplode: return a.SndExplode;
    case Sfx::kGrow: return a.SndGrow;
    case Sfx::kHit: return a.SndHit;
    case Sfx::kJuice: return a.SndJuice;
    case Sfx::kShrink: return a.SndShrink;
    case Sfx::kSprout: return a.SndSprout;
    case Sfx::kWind: return a.SndWind;
    case Sfx::kSquish: return a.SndSquish[0];
    case Sfx::kSplat: return a.SndSplat[0];
    case Sfx::kChains: return a.SndChains[0];
  }
  return 0;
}

void Count(Game& g, Sfx s) { ++g.audio.PlayCount[static_cast<size_t>(s)]; }

platform::Sound& Snd(Game& g) { return *g.platform->sound; }
platform::Music& Mus(Game& g) { return *g.platform->music; }

std::string DefaultFolder(Game& g) { return g.files().AppPath() + "\\default"; }

// The first copy that is not playing, or -1.
template <size_t N>
int FreeCopy(Game& g, const std::array<int, N>& copies) {
  for (size_t i = 0; i < N; ++i) {
    if (!Snd(g).IsPlaying(copies[i])) return static_cast<int>(i);
  }
  return -1;
}

// The next of the sound's own random numbers (xorshift32).
uint32_t SoundPick(Game& g) {
  uint32_t& x = g.audio.PickState;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x;
}

}  // namespace

void SetupSound(Game& g) {
  AudioState& a = g.audio;
  ReleaseSound(g);
  std::string error;
  if (!Snd(g).Open(&error)) {
    a.NoSoundOutput = true;
    game::Log(g, "no sound: " + error + "; the game plays on without it");
    return;
  }
  a.NoSoundOutput = false;
  const std::array<int*, 18> buffers = FileBuffers(a);
  std::string failed, first_error;
  int failures = 0;
  for (size_t i = 0; i < kSoundFiles.size(); ++i) {
    std::string bytes;
    const std::string path = DefaultFolder(g) + "\\" + kSoundFiles[i];
    int handle = 0;
    if (g.files().ReadAll(path, bytes, &error)) handle = Snd(g).CreateBuffer(bytes, &error);
    *buffers[i] = handle;
    if (handle == 0) {
      failed += (failures ? ", " : "") + std::string(kSoundFiles[i]);
      if (failures++ == 0) first_error = error;
    }
  }
  for (size_t i = 1; i < a.SndSplat.size(); ++i) a.SndSplat[i] = Snd(g).Duplicate(a.SndSplat[0]);
  for (size_t i = 1; i < a.SndSquish.size(); ++i) a.SndSquish[i] = Snd(g).Duplicate(a.SndSquish[0]);
  if (failures) {
    game::Log(g, std::to_string(failures) + " of " + std::to_string(kSoundFiles.size()) +
                     " sounds stay silent: " + failed + " (" + first_error + ")");
  }
  SetSoundSpeed(g);
}

void SetupMusic(Game& g) {
  std::string error;
  // Without a sound output the sound's own line has said why already.
  if (!Mus(g).Open(&error) && !g.audio.NoSoundOutput) {
    game::Log(g, "no music: " + error + "; the game plays on without it");
  }
}

void ReleaseSound(Game& g) {
  AudioState& a = g.audio;
  Snd(g).Stop(a.SndWind);
  for (int* b : AllBuffers(a)) {
    Snd(g).Release(*b);
    *b = 0;
  }
}

void SetSoundSpeed(Game& g) {
  AudioState& a = g.audio;
  a.calibration = base::Nearest32(kNaturalRate / g.clock.SlowFactor);
  for (int* b : AllBuffers(a)) Snd(g).SetFrequency(*b, a.calibration);
}

void StopWind(Game& g) { Snd(g).Stop(g.audio.SndWind); }

void SoundSwitched(Game& g) {
  if (g.audio.SoundON) return;
  // Rewound as well: switched on again, nothing resumes halfway through.
  for (int* b : AllBuffers(g.audio)) {
    Snd(g).Stop(*b);
    Snd(g).Rewind(*b);
  }
}

void PlaySound(Game& g, Sfx sound, bool from_start) {
  switch (sound) {
    case Sfx::kSquish: return PlaySquish(g);
    case Sfx::kSplat: return PlaySplat(g);
    case Sfx::kChains: return PlayChains(g);
    default: break;
  }
  Count(g, sound);
  if (!g.audio.SoundON) return;
  const int b = Buffer(g.audio, sound);
  if (from_start) Snd(g).Rewind(b);
  Snd(g).Play(b, sound == Sfx::kWind);
}

void PlaySquish(Game& g) {
  Count(g, Sfx::kSquish);
  if (!g.audio.SoundON) return;
  const auto& copies = g.audio.SndSquish;
  const int free = FreeCopy(g, copies);
  if (free >= 0) {
    Snd(g).Play(copies[static_cast<size_t>(free)], false);
    return;
  }
  const int pick = static_cast<int>(SoundPick(g) % 3);
  Snd(g).Rewind(copies[static_cast<size_t>(pick)]);
  Snd(g).Play(copies[static_cast<size_t>(pick)], false);
}

void PlaySplat(Game& g) {
  Count(g, Sfx::kSplat);
  if (!g.audio.SoundON) return;
  const int free = FreeCopy(g, g.audio.SndSplat);
  if (free >= 0) Snd(g).Play(g.audio.SndSplat[static_cast<size_t>(free)], false);
}

void PlayBop(Game& g) {
  Count(g, Sfx::kBop);
  if (!g.audio.SoundON) return;
  const int b = g.audio.SndBop;
  if (Snd(g).IsPlaying(b)) Snd(g).Rewind(b);
  Snd(g).Play(b, false);
}

void PlayChains(Game& g) {
  Count(g, Sfx::kChains);
  // Drawn whether or not it is heard: the switch does not change the game.
  const int pick = std::min(base::Floor32(g.Rnd() * 2), 1);
  if (!g.audio.SoundON) return;
  Snd(g).Play(g.audio.SndChains[static_cast<size_t>(pick)], false);
}

void PlayMusic(Game& g, const std::string& file) {
  AudioState& a = g.audio;
  if (!a.MusicON) return;
  if (Mus(g).IsPlaying()) Mus(g).Stop();
  if (file.empty()) return;
  // Failures are silent: no music, the previous piece stays stopped.
  g.files().SetCurrentFolder(DefaultFolder(g));
  std::string bytes;
  if (!g.files().ReadAll(file, bytes) || !Mus(g).Load(bytes, nullptr)) return;
  a.MusicFile = file;
  a.MusicPosition = 0;
  // The volume first, so that no sound of the new piece comes at the old one.
  SetMusicVolume(g, 100);
  Mus(g).Play(0);
  a.MusicStarted = true;
}

void StopMusic(Game& g) {
  SetMusicVolume(g, 0);
  if (Mus(g).IsPlaying()) Mus(g).Stop();
}

void SetMusicVolume(Game& g, int32_t v) {
  if (v < 0 || v > 100) return;
  Mus(g).SetVolume(v * 40 - 3000);
}

void MusicOff(Game& g) {
  if (!Mus(g).IsPlaying()) return;
  g.audio.MusicPosition = Mus(g).Position();
  Mus(g).Stop();
}

void MusicOn(Game& g) {
  AudioState& a = g.audio;
  if (!a.MusicStarted) return;
  Mus(g).Play(a.MusicPosition + 1);
}

}  // namespace audio
