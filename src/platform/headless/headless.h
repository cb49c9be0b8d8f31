#pragma once
// The headless platform, for scripts and tests.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {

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
