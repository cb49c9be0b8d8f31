#pragma once
// Recording play as a script for the headless runner. The recorder stands
// between the platform and the game: it hands the game the platform's events
// unchanged and a clock that moves once a frame, and writes both down as they
// pass, so that the script replays to exactly the same state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_io.h"
#include "platform/platform.h"

namespace platform {

// The script lines of one frame: the events the game received at its start
// (one line each, in their order), then "frame MS", the clock's step before
// it. Events no script line can give (a paint) are left out.
std::string FrameScriptLines(const std::vector<Event>& events, int64_t step_ms);

class Recorder {
 public:
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Starts recording into the host file path: writes the seed line, then
  // replaces the platform's events and clock with the recorder's, which
  // pass the real ones on. The game's clock starts where a script's does and
  // moves, at the start of each frame, by the real time since the last one.
  // Call before the game starts; keep the recorder alive while it runs.
  static std::unique_ptr<Recorder> Start(Platform& platform, const std::string& path, uint64_t seed,
                                         std::string* error);

  // False once a write failed (a full disk): the recording stops growing but
  // the game goes on.
  bool Writing() const;

 private:
  class FrameClock;
  class FrameEvents;
  Recorder() = default;

  Platform* platform_ = nullptr;
  EventSource* real_events_ = nullptr;
  Clock* real_clock_ = nullptr;
  HostFileAppender file_;
  std::unique_ptr<FrameClock> clock_;
  std::unique_ptr<FrameEvents> events_;
};

}  // namespace platform
