#pragma once
// Everything the game needs from the machine, behind small interfaces. The
// game holds a Platform*; a PlatformHost owns the real objects.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sound.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/sound.h"

namespace platform {

// Where the clock of a scripted run starts (and of a recording, so that its
// replay sees the same tick counts): well away from 0, like a machine that
// has been up a while.
constexpr int64_t kScriptStartMs = 1000000;

struct Platform {
  Display* display = nullptr;
  EventSource* events = nullptr;
  Files* files = nullptr;
  Clock* clock = nullptr;
  Random* random = nullptr;
  Sound* sound = nullptr;
  Music* music = nullptr;
  bool headless = false;
  // Where the player's settings and console memory are kept between runs
  // (host paths); empty when nothing is to be read or written there.
  std::string config_folder;
  std::string state_folder;
  // Where the player's own things are kept ($XDG_DATA_HOME/qvk, host path);
  // the editor's maps go into its "maps" folder (Files::MakerPath). Empty
  // when the run keeps none.
  std::string data_folder;
  // The command line asked for a window: the saved full-screen choice waits.
  bool window_forced = false;
};

struct Options {
  bool windowed = false;
  std::string root;           // application folder (host path); "" = the executable's folder
  int32_t width = 1024;       // screen (back buffer) size
  int32_t height = 768;
  // The random generator's seed when given; otherwise the game seeds it from
  // the time of day and a headless run with a fixed seed, so that a script
  // plays the same way every time.
  bool seed_given = false;
  uint64_t seed = 0;
  int frame_ms = 16;          // headless: clock step per frame
  std::string config_folder;  // see Platform; "" = defaults, nothing kept
  std::string state_folder;
  std::string data_folder;    // see Platform; "" = no folder of the player's maps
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

}  // namespace platform
