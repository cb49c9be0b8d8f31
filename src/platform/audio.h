#pragma once
// Sound effects and music as the game uses them. Handles are small integers;
// 0 is never a valid handle.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Sound {
 public:
  virtual ~Sound() = default;
  virtual bool Available() const = 0;
  // Creates a buffer from the bytes of a WAV file; 0 on failure.
  virtual int CreateBuffer(std::string_view wav_bytes, std::string* error) = 0;
  // A second voice sharing the first one's sound data.
  virtual int Duplicate(int handle) = 0;
  virtual void Release(int handle) = 0;
  virtual void Play(int handle, bool loop) = 0;
  virtual void Stop(int handle) = 0;
  virtual void Rewind(int handle) = 0;
  virtual bool IsPlaying(int handle) = 0;
  // Playback rate as a factor of the recorded rate (slow time lowers it).
  virtual void SetPitch(int handle, double factor) = 0;
};

class Music {
 public:
  virtual ~Music() = default;
  virtual bool Available() const = 0;
  // Loads a MIDI file's bytes as the current song; false when it cannot.
  virtual bool Load(std::string_view midi_bytes, std::string* error) = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  // Master volume 0..1.
  virtual void SetVolume(double volume) = 0;
};

// Silent stand-ins: every call succeeds and nothing is heard.
class NullSound : public Sound {
 public:
  bool Available() const override { return false; }
  int CreateBuffer(std::string_view, std::string*) override { return ++next_; }
  int Duplicate(int handle) override { return handle > 0 ? ++next_ : 0; }
  void Release(int) override {}
  void Play(int, bool) override {}
  void Stop(int) override {}
  void Rewind(int) override {}
  bool IsPlaying(int) override { return false; }
  void SetPitch(int, double) override {}

 private:
  int next_ = 0;
};

class NullMusic : public Music {
 public:
  bool Available() const override { return false; }
  bool Load(std::string_view, std::string*) override { return true; }
  void Play() override {}
  void Stop() override {}
  bool IsPlaying() override { return false; }
  void SetVolume(double) override {}
};

}  // namespace platform
