#pragma once
// Sound effects and music.
#include <cstdint>
#include <string>

#include "audio/audio_state.h"

struct Game;

namespace audio {

// Opens the sound output and loads the sound files (kSoundFiles) from "\default",
// with the copies of the splat and squish sounds. No output or a file that
// cannot be loaded writes one console line; what is missing stays silent.
void SetupSound(Game& g);
// Starts the music synthesizer; without one the game has no music.
void SetupMusic(Game& g);
// Stops the wind and frees every sound buffer.
void ReleaseSound(Game& g);
// Every buffer plays at nearest(11025 / SlowFactor) Hz: slow time deepens
// every sound. Called whenever SlowFactor changes.
void SetSoundSpeed(Game& g);
void StopWind(Game& g);
// After SoundON changed: switched off, every effect stops where it is.
void SoundSwitched(Game& g);

// Plays a sound; a sound that is playing goes on (it is not restarted).
// from_start rewinds it first, so that a sound still playing starts over.
// The wind loops. Every call is counted in PlayCount, heard or not.
void PlaySound(Game& g, Sfx sound, bool from_start);
// The first of the three copies not playing; with all three busy, one of
// them at random starts over.
void PlaySquish(Game& g);
// The first of the four copies not playing; with all four busy, nothing.
void PlaySplat(Game& g);
// Plays, or starts over when it is playing.
void PlayBop(Game& g);
// One of the two chain rattles, chosen at random.
void PlayChains(Game& g);

// Music: one piece from "\default" at a time; at its end it goes on from its
// loop point (the platform's Music), until stopped or replaced. Nothing
// starts while MusicON is False; a piece that cannot be read is no music.
void PlayMusic(Game& g, const std::string& file);
// Volume 0, then the piece stops.
void StopMusic(Game& g);
// v = 0..100, from -30 dB to +10 dB; other values change nothing.
void SetMusicVolume(Game& g, int32_t v);
// The options' MUSIC item: off remembers where the piece is and stops it;
// on plays the piece loaded last again from there.
void MusicOff(Game& g);
void MusicOn(Game& g);

// Where the music is: the piece loaded last, whether it is heard and where
// it is in it (in MIDI ticks), and where MUSIC OFF left it. Kept aside while
// something else plays (a test of the map being edited) and put back after.
struct MusicPlace {
  std::string file;
  bool started = false;
  bool playing = false;
  int64_t position = 0;
  int64_t off_position = 0;
};
MusicPlace MusicNow(Game& g);
// Whatever plays stops; the piece of the place is loaded again and, when it
// was being heard, plays on from where it was.
void PutMusicBack(Game& g, const MusicPlace& place);

}  // namespace audio
