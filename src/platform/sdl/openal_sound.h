#pragma once
// Sound effects on OpenAL Soft, and the output they share with the music.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace platform {

// One OpenAL device and context. Sound effects and music play through the
// same one; one output is open at a time in a process (its context is the
// current one).
class OpenAlOutput {
 public:
  // The system's sound device (an empty name: the default one). Opened by
  // the first Open.
  static std::shared_ptr<OpenAlOutput> Device(std::string device_name = "");
  // A device that plays nothing: Render mixes the next samples into memory,
  // as stereo frames at the given rate.
  static std::shared_ptr<OpenAlOutput> Loopback(int32_t rate);
  ~OpenAlOutput();
  OpenAlOutput(const OpenAlOutput&) = delete;
  OpenAlOutput& operator=(const OpenAlOutput&) = delete;

  // Opens the device once; later calls give the same answer.
  bool Open(std::string* error);
  bool IsOpen() const { return context_ != nullptr; }
  bool IsLoopback() const { return loopback_; }
  // Loopback only: mixes `frames` stereo frames, interleaved (left, right),
  // into out (which it resizes). Without a loopback device: silence.
  void Render(std::vector<float>& out, int frames);

 private:
  OpenAlOutput() = default;
  std::string device_name_;
  bool loopback_ = false;
  int32_t rate_ = 0;
  bool tried_ = false;
  std::string error_;
  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  void* render_ = nullptr;   // alcRenderSamplesSOFT
};

class OpenAlSound : public Sound {
 public:
  explicit OpenAlSound(std::shared_ptr<OpenAlOutput> output);
  ~OpenAlSound() override;

  bool Open(std::string* error) override;
  int CreateBuffer(std::string_view wav_bytes, std::string* error) override;
  int Duplicate(int handle) override;
  void Release(int handle) override;
  void Play(int handle, bool loop) override;
  void Stop(int handle) override;
  void Rewind(int handle) override;
  bool IsPlaying(int handle) override;
  void SetFrequency(int handle, int32_t hz) override;

 private:
  struct Data {
    uint32_t buffer = 0;  // ALuint
    int32_t rate = 0;
    int users = 0;
  };
  struct Voice {
    uint32_t source = 0;  // ALuint; 0 once released
    int data = -1;        // index into data_
  };
  Voice* Find(int handle);
  int AddVoice(int data);

  std::shared_ptr<OpenAlOutput> output_;
  std::vector<Data> data_;
  std::vector<Voice> voices_;  // handle h is voices_[h - 1]
};

}  // namespace platform
