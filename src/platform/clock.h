#pragma once
#include <cstdint>

namespace platform {

// Milliseconds. NowMs is a 64-bit count that a real clock never runs
// backwards; the game's 32-bit tick values are its low bits.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() = 0;
  virtual void Sleep(int ms) = 0;
  int32_t Ticks() { return static_cast<int32_t>(static_cast<uint32_t>(NowMs())); }
};

class SystemClock : public Clock {
 public:
  SystemClock();
  int64_t NowMs() override;
  void Sleep(int ms) override;
};

// A clock that moves only when told: the headless runner and the tests.
class ManualClock : public Clock {
 public:
  explicit ManualClock(int64_t start = 0) : now_(start) {}
  int64_t NowMs() override { return now_; }
  void Sleep(int ms) override { if (ms > 0) now_ += ms; }
  void Set(int64_t now) { now_ = now; }
  void Advance(int64_t ms) { now_ += ms; }

 private:
  int64_t now_;
};

}  // namespace platform
