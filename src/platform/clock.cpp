#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
// The steady clock counts from an arbitrary point (boot on Linux), like a
// system tick count. Ticks start well above zero all the same, so that 0 can
// never be mistaken for a real time.
constexpr int64_t kTickBase = 100000;
}  // namespace

SystemClock::SystemClock() = default;

int64_t SystemClock::NowMs() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return kTickBase + std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void SystemClock::Sleep(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
