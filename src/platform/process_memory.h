#pragma once
// The memory this process holds, as the operating system counts it.
#include <cstdint>

namespace platform {

struct ProcessMemory {
  uint64_t resident_kb = 0;  // resident set now
  uint64_t peak_kb = 0;      // the highest resident set so far
};

// False where the system does not tell (the figures stay 0).
bool ReadProcessMemory(ProcessMemory& out);

}  // namespace platform
