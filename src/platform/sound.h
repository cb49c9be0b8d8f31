#pragma once
// Sound effects and music as the game uses them. Handles are small integers;
// 0 is never a valid handle, and every call with it does nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Sound buffers that play, loop, stop and rewind on their own once started.
// Stop keeps a buffer's position: the next Play continues from there.
class Sound {
 public:
  virtual ~Sound() = default;
  // Opens the sound output. False (with the reason) when there is none; the
  // other calls are harmless either way.
  virtual bool Open(std::string* error) = 0;
  // Creates a buffer from the bytes of a WAV file; 0 on failure.
  virtual int CreateBuffer(std::string_view wav_bytes, std::string* error) = 0;
  // A second buffer sharing the first one's sound data, playing on its own.
  virtual int Duplicate(int handle) = 0;
  // Frees a buffer; its sound data goes with the last buffer that shares it.
  virtual void Release(int handle) = 0;
  // Starts a buffer from its position; one that is already playing simply
  // goes on (only its looping changes).
  virtual void Play(int handle, bool loop) = 0;
  virtual void Stop(int handle) = 0;
  // Back to the first sample; a playing buffer goes on playing from there.
  virtual void Rewind(int handle) = 0;
  virtual bool IsPlaying(int handle) = 0;
  // Playback rate in samples per second, whatever the file's own rate.
  virtual void SetFrequency(int handle, int32_t hz) = 0;
};

// One MIDI piece at a time. A piece that ends goes on from its loop point
// (MidiSequence: its "loopStart" marker, or its first tick) with no gap
// beyond its own rests, until it is stopped or another replaces it.
class Music {
 public:
  virtual ~Music() = default;
  // Starts the synthesizer. False (with the reason) when it cannot start.
  virtual bool Open(std::string* error) = 0;
  // Loads a MIDI file's bytes as the current piece, stopping the one that
  // played; false (the current piece unchanged) when they are no MIDI file.
  virtual bool Load(std::string_view midi_bytes, std::string* error) = 0;
  // Plays the current piece from a position in its MIDI ticks.
  virtual void Play(int64_t from_tick) = 0;
  // Silences it at once; Position() keeps where it stopped.
  virtual void Stop() = 0;
  // False once stopped (a piece that ends goes round: it is still playing).
  virtual bool IsPlaying() = 0;
  // Where the piece is, in MIDI ticks, as it is heard.
  virtual int64_t Position() = 0;
  // How many times it has gone round from its end to its loop point since
  // it was last played.
  virtual int64_t Loops() { return 0; }
  // Master volume in hundredths of a decibel (0 = the music's normal level).
  virtual void SetVolume(int32_t hundredths_db) = 0;
};

// Silent stand-ins: every call succeeds and nothing is heard.
class NullSound : public Sound {
 public:
  bool Open(std::string*) override { return true; }
  int CreateBuffer(std::string_view, std::string*) override { return ++next_; }
  int Duplicate(int handle) override { return handle > 0 ? ++next_ : 0; }
  void Release(int) override {}
  void Play(int, bool) override {}
  void Stop(int) override {}
  void Rewind(int) override {}
  bool IsPlaying(int) override { return false; }
  void SetFrequency(int, int32_t) override {}

 private:
  int next_ = 0;
};

class NullMusic : public Music {
 public:
  bool Open(std::string*) override { return true; }
  bool Load(std::string_view, std::string*) override { return true; }
  void Play(int64_t) override {}
  void Stop() override {}
  bool IsPlaying() override { return false; }
  int64_t Position() override { return 0; }
  void SetVolume(int32_t) override {}
};

}  // namespace platform
