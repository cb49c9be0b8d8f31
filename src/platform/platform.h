#pragma once
// Everything the game needs from the machine, behind small interfaces. The
// game holds a Platform*; a PlatformHost owns the real objects.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/random.h"

namespace platform {

struct Platform {
  Display* display = nullptr;
  EventSource* events = nullptr;
  Files* files = nullptr;
  Clock* clock = nullptr;
  Random* random = nullptr;
  Sound* sound = nullptr;
  Music* music = nullptr;
  bool headless = false;
};

struct Options {
  bool windowed = false;
  std::string root;           // application folder (host path); "" = the executable's folder
  int32_t width = 1024;       // screen (back buffer) size
  int32_t height = 768;
  bool seed_given = false;
  uint64_t seed = 0;
  int frame_ms = 16;          // headless: clock step per frame
};

// Queue of events that a script or a test fills; the headless event source.
class QueuedEvents : public EventSource {
 public:
  void Push(const Event& e) { queue_.push_back(e); }
  void Pump(std::vector<Event>& out) override {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
  }
  void Wait(int) override {}
  bool Empty() const { return queue_.empty(); }

 private:
  std::vector<Event> queue_;
};

class PlatformHost {
 public:
  virtual ~PlatformHost() = default;
  Platform& Get() { return platform_; }

 protected:
  Platform platform_;
};

// The folder of the running executable (host path).
std::string ExecutableFolder();

// The real platform: an SDL window (full-screen desktop unless windowed),
// OpenAL sound and FluidSynth music where a device exists (silent otherwise).
std::unique_ptr<PlatformHost> CreateSdlPlatform(const Options& options, std::string* error);

// No window, no audio device: surfaces in memory, a stepped clock and a
// queue of events. Text output still uses the real font.
class HeadlessHost : public PlatformHost {
 public:
  ManualClock& clock() { return *clock_; }
  QueuedEvents& events() { return *events_; }
  // Set by the host when the display should report itself lost (tests).
  void SetDisplayLost(bool lost);
  // How many times the game has shown its back buffer.
  int64_t Flips() const;
  // Milliseconds the clock advances per frame (Options::frame_ms).
  int frame_ms() const { return frame_ms_; }

 protected:
  friend std::unique_ptr<HeadlessHost> CreateHeadlessPlatform(const Options& options, std::string* error);
  int frame_ms_ = 16;
  std::unique_ptr<ManualClock> clock_;
  std::unique_ptr<QueuedEvents> events_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Files> files_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<Music> music_;
};
std::unique_ptr<HeadlessHost> CreateHeadlessPlatform(const Options& options, std::string* error);

}  // namespace platform
