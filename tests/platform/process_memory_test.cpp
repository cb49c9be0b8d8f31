#include "platform/process_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The figures are the process's own, in kilobytes: touching 32 MB shows in
// the resident set (and so in the peak) by about that much.
TEST(ProcessMemory, FollowsTouchedMemoryInKilobytes) {
  platform::ProcessMemory before;
  ASSERT_TRUE(platform::ReadProcessMemory(before));
  EXPECT_GT(before.resident_kb, 0u);
  EXPECT_GE(before.peak_kb, before.resident_kb);

  constexpr size_t kBytes = 32u << 20;
  std::unique_ptr<char[]> block(new char[kBytes]);
  std::memset(block.get(), 1, kBytes);
  platform::ProcessMemory after;
  ASSERT_TRUE(platform::ReadProcessMemory(after));
  EXPECT_EQ(block[kBytes - 1], 1);
  EXPECT_GE(after.resident_kb, before.resident_kb + 28 * 1024);
  EXPECT_LT(after.resident_kb, before.resident_kb + 64 * 1024);
  EXPECT_GE(after.peak_kb, after.resident_kb);
}

}  // namespace
