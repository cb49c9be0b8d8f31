/*
 * Recording fakes of the platform's sound and music interfaces, for tests. FakeSound keeps each
 * buffer it hands out in a map keyed by handle, counting starts and rewinds and noting frequency
 * and release; a buffer plays until the test clears its flag. FakeMusic keeps the loaded bytes, a
 * position the test may set, and a log of each load, play, stop and volume call in order. Setting
 * open_ok to false makes Open fail with a set message.
 */
#pragma once
// A sound platform that records what the game asks of it, and whose buffers
// play until the test says they ended.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace audiotest {

class FakeSound : public platform::Sound {
 public:
  struct Buffer {
    int data = 0;           // the buffer whose sound data it plays
    bool playing = false;
    bool looping = false;
    int plays = 0;          // Play calls that started it
    int rewinds = 0;
    int32_t hz = 0;
    bool released = false;
    size_t bytes = 0;
  };
  bool open_ok = true;
  std::string open_error = "no sound device could be opened";
  std::map<int, Buffer> buffers;

  bool Open(std::string* error) override {
    if (!open_ok && error) *error = open_error;
    return open_ok;
  }
  int CreateBuffer(std::string_view wav, std::string* error) override {
    if (wav.substr(0, 4) != "RIFF") {
      if (error) *error = "not a WAV file";
      return 0;
    }
    // Handles start at 1, so 0 stays the failure value returned for input not starting with RIFF.
    const int h = next_++;
    // An original's data is its own handle, and only originals record bytes, so tests reach a
    // copy's file size through data.
    buffers[h] = Buffer{h};
    buffers[h].bytes = wav.size();
    return h;
  }
  int Duplicate(int handle) override {
    if (!buffers.count(handle)) return 0;
    const int h = next_++;
    // The copy points at the original's data, so a copy of handle 1 gets data 1.
    buffers[h] = Buffer{buffers[handle].data};
    return h;
  }
  void Release(int handle) override {
    // The buffer stays in the map, so later calls on the handle still act on it.
    if (buffers.count(handle)) buffers[handle].released = true;
  }
  void Play(int handle, bool loop) override {
    if (!buffers.count(handle)) return;
    Buffer& b = buffers[handle];
    b.looping = loop;
    // Only a start from stopped counts; Play on a playing buffer changes just looping.
    if (!b.playing) ++b.plays;
    b.playing = true;
  }
  void Stop(int handle) override {
    if (buffers.count(handle)) buffers[handle].playing = false;
  }
  void Rewind(int handle) override {
    if (buffers.count(handle)) ++buffers[handle].rewinds;
  }
  bool IsPlaying(int handle) override { return buffers.count(handle) && buffers[handle].playing; }
  void SetFrequency(int handle, int32_t hz) override {
    if (buffers.count(handle)) buffers[handle].hz = hz;
  }

 private:
  int next_ = 1;
};

class FakeMusic : public platform::Music {
 public:
  bool open_ok = true;
  std::string loaded;  // bytes of the current piece
  bool playing = false;
  int64_t position = 0;
  int32_t volume = 0;  // hundredths of a dB
  std::vector<std::string> calls;

  bool Open(std::string* error) override {
    if (!open_ok && error) *error = "no General MIDI soundfont";
    return open_ok;
  }
  bool Load(std::string_view midi, std::string* error) override {
    calls.push_back("load");
    // A non-MIDI piece leaves loaded and playing as they were and sets no error.
    if (midi.substr(0, 4) != "MThd") return false;
    playing = false;
    loaded.assign(midi);
    return true;
  }
  void Play(int64_t from) override {
    calls.push_back("play " + std::to_string(from));
    // With nothing loaded, the call is logged but nothing starts and position stays.
    if (loaded.empty()) return;
    playing = true;
    position = from;
  }
  void Stop() override {
    calls.push_back("stop");
    playing = false;
  }
  bool IsPlaying() override { return playing; }
  int64_t Position() override { return position; }
  void SetVolume(int32_t v) override {
    calls.push_back("volume " + std::to_string(v));
    volume = v;
  }
};

}  // namespace audiotest
