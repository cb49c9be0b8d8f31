// Sound effects and music: the game's rules over the platform's sound
// buffers and music player.
#include "audio/audio.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/numeric.h"
#include "game/game.h"
#include "base/paths.h"
#include "game/folders.h"

namespace audio {

namespace {

// The rate the sound files were made for: at normal speed they play at it.
constexpr double kNaturalRate = 11025.0;

// How many buffers an effect has: its copies, or its files.
int BufferCount(Sfx s) {
  int n = 0;
  for (const SoundFile& f : kSoundFiles) {
    if (f.sound == s) n += f.copies;
  }
  return n;
}

// Every buffer, copies included.
std::vector<int*> AllBuffers(AudioState& a) {
  std::vector<int*> all;
  for (int s = 0; s < kSfxCount; ++s) {
    for (int i = 0; i < BufferCount(static_cast<Sfx>(s)); ++i) all.push_back(&a.Buffer(static_cast<Sfx>(s), i));
  }
  return all;
}

void Count(Game& g, Sfx s) { ++g.audio.PlayCount[static_cast<size_t>(s)]; }

platform::Sound& Snd(Game& g) { return *g.platform->sound; }
platform::Music& Mus(Game& g) { return *g.platform->music; }

// The first copy of an effect that is not playing, or -1.
int FreeCopy(Game& g, Sfx s) {
  for (int i = 0; i < BufferCount(s); ++i) {
    if (!Snd(g).IsPlaying(g.audio.Buffer(s, i))) return i;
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
  std::string failed, first_error;
  int failures = 0;
  int next[kSfxCount] = {};  // the effect's next buffer
  for (const SoundFile& f : kSoundFiles) {
    std::string bytes;
    const std::string path = base::JoinPath(game::ContentFolder(g), f.file);
    int handle = 0;
    if (g.files().ReadAll(path, bytes, &error)) handle = Snd(g).CreateBuffer(bytes, &error);
    const int first = next[static_cast<size_t>(f.sound)];
    a.Buffer(f.sound, first) = handle;
    for (int c = 1; c < f.copies; ++c) a.Buffer(f.sound, first + c) = Snd(g).Duplicate(handle);
    next[static_cast<size_t>(f.sound)] = first + f.copies;
    if (handle == 0) {
      failed += (failures ? ", " : "") + std::string(f.file);
      if (failures++ == 0) first_error = error;
    }
  }
  if (failures) {
    game::Log(g, std::to_string(failures) + " of " + std::to_string(std::size(kSoundFiles)) +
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
  Snd(g).Stop(a.Buffer(Sfx::kWind));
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

void StopWind(Game& g) { Snd(g).Stop(g.audio.Buffer(Sfx::kWind)); }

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
  const int b = g.audio.Buffer(sound);
  if (from_start) Snd(g).Rewind(b);
  Snd(g).Play(b, sound == Sfx::kWind);
}

void PlaySquish(Game& g) {
  Count(g, Sfx::kSquish);
  if (!g.audio.SoundON) return;
  const int free = FreeCopy(g, Sfx::kSquish);
  if (free >= 0) {
    Snd(g).Play(g.audio.Buffer(Sfx::kSquish, free), false);
    return;
  }
  const int pick = static_cast<int>(SoundPick(g) % static_cast<uint32_t>(BufferCount(Sfx::kSquish)));
  Snd(g).Rewind(g.audio.Buffer(Sfx::kSquish, pick));
  Snd(g).Play(g.audio.Buffer(Sfx::kSquish, pick), false);
}

void PlaySplat(Game& g) {
  Count(g, Sfx::kSplat);
  if (!g.audio.SoundON) return;
  const int free = FreeCopy(g, Sfx::kSplat);
  if (free >= 0) Snd(g).Play(g.audio.Buffer(Sfx::kSplat, free), false);
}

void PlayBop(Game& g) {
  Count(g, Sfx::kBop);
  if (!g.audio.SoundON) return;
  const int b = g.audio.Buffer(Sfx::kBop);
  if (Snd(g).IsPlaying(b)) Snd(g).Rewind(b);
  Snd(g).Play(b, false);
}

void PlayChains(Game& g) {
  Count(g, Sfx::kChains);
  // Drawn whether or not it is heard: the switch does not change the game.
  const int files = BufferCount(Sfx::kChains);
  const int pick = std::min(base::Floor32(g.Rnd() * files), files - 1);
  if (!g.audio.SoundON) return;
  Snd(g).Play(g.audio.Buffer(Sfx::kChains, pick), false);
}

void PlayMusic(Game& g, const std::string& file) {
  AudioState& a = g.audio;
  if (!a.MusicON) return;
  if (Mus(g).IsPlaying()) Mus(g).Stop();
  if (file.empty()) return;
  // Failures are silent: no music, the previous piece stays stopped.
  g.files().SetCurrentFolder(game::ContentFolder(g));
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

MusicPlace MusicNow(Game& g) {
  const AudioState& a = g.audio;
  MusicPlace place;
  place.file = a.MusicFile;
  place.started = a.MusicStarted;
  place.playing = Mus(g).IsPlaying();
  place.position = place.playing ? Mus(g).Position() : 0;
  place.off_position = a.MusicPosition;
  return place;
}

void PutMusicBack(Game& g, const MusicPlace& place) {
  AudioState& a = g.audio;
  StopMusic(g);
  if (place.started && !place.file.empty()) {
    g.files().SetCurrentFolder(game::ContentFolder(g));
    std::string bytes;
    if (g.files().ReadAll(place.file, bytes) && Mus(g).Load(bytes, nullptr) && place.playing && a.MusicON) {
      SetMusicVolume(g, 100);
      Mus(g).Play(place.position);
    }
  }
  a.MusicFile = place.file;
  a.MusicStarted = place.started;
  a.MusicPosition = place.off_position;
}

}  // namespace audio
