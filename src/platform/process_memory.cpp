/*
 * Reads this process's current and peak resident memory from Linux's /proc files; on other systems
 * it returns false with both figures 0.
 */
#include "platform/process_memory.h"

#include <cstdio>
#include <cstring>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace platform {

bool ReadProcessMemory(ProcessMemory& out) {
  // Reset first, so every failure leaves zeros.
  out = ProcessMemory{};
#if defined(__linux__)
  // statm: sizes in pages, the second one resident.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return false;
  unsigned long long size = 0, resident = 0;
  const bool read = std::fscanf(f, "%llu %llu", &size, &resident) == 2;
  std::fclose(f);
  if (!read) return false;
  const long page = sysconf(_SC_PAGESIZE);
  // Pages to kB: 3000 resident pages of 4096 bytes is 12000 kB; 4096 is assumed when sysconf gives
  // no page size.
  out.resident_kb = resident * static_cast<unsigned long long>(page > 0 ? page : 4096) / 1024;
  // status: "VmHWM:   1234 kB", the peak resident set.
  if (std::FILE* s = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, s)) {
      unsigned long long kb = 0;
      if (std::strncmp(line, "VmHWM:", 6) == 0 && std::sscanf(line + 6, "%llu", &kb) == 1) {
        out.peak_kb = kb;
        break;
      }
    }
    std::fclose(s);
  }
  // Keeps peak at least the current figure, including when no VmHWM line was found.
  if (out.peak_kb < out.resident_kb) out.peak_kb = out.resident_kb;
  return true;
#else
  return false;
#endif
}

}  // namespace platform
