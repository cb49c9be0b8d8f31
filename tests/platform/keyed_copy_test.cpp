#include "platform/keyed_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace platform {
namespace {

// Every form of the keyed copy this processor runs, narrowest first.
std::vector<CopyKernel> SupportedKernels() {
  std::vector<CopyKernel> out;
  for (CopyKernel k : {CopyKernel::kScalar, CopyKernel::kSse2, CopyKernel::kAvx2, CopyKernel::kAvx512}) {
    if (CopyKernelSupported(k)) out.push_back(k);
  }
  return out;
}

// Puts back the form in use when a test ends.
struct KernelRestorer {
  CopyKernel was = ActiveCopyKernel();
  ~KernelRestorer() { UseCopyKernel(was); }
};

TEST(CopyKernel, TheWidestSupportedFormIsInUse) {
  EXPECT_EQ(ActiveCopyKernel(), BestCopyKernel());
  EXPECT_TRUE(CopyKernelSupported(BestCopyKernel()));
  EXPECT_TRUE(CopyKernelSupported(CopyKernel::kScalar));
#if defined(__x86_64__)
  EXPECT_GE(BestCopyKernel(), CopyKernel::kSse2);
  if (__builtin_cpu_supports("avx2")) {
    EXPECT_GE(BestCopyKernel(), CopyKernel::kAvx2);
  }
#endif
  KernelRestorer restore;
  for (CopyKernel k : SupportedKernels()) {
    ASSERT_TRUE(UseCopyKernel(k));
    EXPECT_EQ(ActiveCopyKernel(), k) << CopyKernelName(k);
  }
}

// Source pixels of one of several kinds of picture: all colour, all key,
// key scattered at a given density, or runs of each of random lengths as
// drawn art has.
std::vector<uint16_t> Picture(std::mt19937& rng, size_t n, int kind) {
  std::vector<uint16_t> p(n);
  auto colour = [&] { return static_cast<uint16_t>(1 + rng() % 0xFFFF); };
  static const int kKeyPercent[] = {0, 100, 5, 50, 95};
  if (kind < 5) {
    for (uint16_t& v : p) v = static_cast<int>(rng() % 100) < kKeyPercent[kind] ? 0 : colour();
  } else {
    bool key = rng() % 2 == 0;
    for (size_t i = 0; i < n;) {
      const size_t run = 1 + rng() % 40;
      for (size_t k = 0; k < run && i < n; ++k, ++i) p[i] = key ? 0 : colour();
      key = !key;
    }
  }
  return p;
}

// Every form against a pixel-by-pixel copy: rows of every width up to past
// four of the widest vectors, at every stride, forwards and reversed, into a
// destination with guard pixels all round (which must stay as they were).
TEST(CopyKernel, EveryFormMatchesAPixelByPixelCopy) {
  KernelRestorer restore;
  std::mt19937 rng(777);
  constexpr int32_t kGuard = 40;
  for (CopyKernel k : SupportedKernels()) {
    ASSERT_TRUE(UseCopyKernel(k));
    for (int32_t w = 1; w <= 140; ++w) {
      for (int kind = 0; kind < 6; ++kind) {
        const int32_t h = 1 + static_cast<int32_t>(rng() % 4);
        const int32_t s_stride = w + static_cast<int32_t>(rng() % 9);
        const int32_t d_stride = w + 2 * kGuard + static_cast<int32_t>(rng() % 9);
        const std::vector<uint16_t> src = Picture(rng, static_cast<size_t>(s_stride) * h, kind);
        const std::vector<uint16_t> before = Picture(rng, static_cast<size_t>(d_stride) * (h + 2), 0);
        for (bool reversed : {false, true}) {
          std::vector<uint16_t> want = before, got = before;
          uint16_t* d0 = got.data() + d_stride + kGuard;
          for (int32_t j = 0; j < h; ++j) {
            for (int32_t i = 0; i < w; ++i) {
              const uint16_t v = src[static_cast<size_t>(j) * s_stride + (reversed ? w - 1 - i : i)];
              if (v != 0) want[static_cast<size_t>(j + 1) * d_stride + kGuard + i] = v;
            }
          }
          if (reversed) CopyRowsKeyedReversed(d0, d_stride, src.data() + (w - 1), s_stride, w, h);
          else CopyRowsKeyed(d0, d_stride, src.data(), s_stride, w, h);
          size_t first_bad = want.size();
          for (size_t i = 0; i < want.size() && first_bad == want.size(); ++i) {
            if (want[i] != got[i]) first_bad = i;
          }
          ASSERT_EQ(first_bad, want.size()) << CopyKernelName(k) << " w " << w << " h " << h << " kind " << kind
                                            << (reversed ? " reversed" : "") << " at row "
                                            << static_cast<int64_t>(first_bad / d_stride) - 1 << " column "
                                            << static_cast<int64_t>(first_bad % d_stride) - kGuard;
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
