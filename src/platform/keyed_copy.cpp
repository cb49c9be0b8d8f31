#include "platform/keyed_copy.h"

#include <cstring>
#include <initializer_list>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QVK_X86 1
#endif

namespace platform {

namespace {

// ---------------------------------------------------------------------------
// Plain C++: four pixels in a 64-bit word. A lane's top bit is set when the
// lane is non-zero, which becomes a 0xFFFF/0x0000 mask per lane.

inline void Keyed4(uint16_t* d, const uint16_t* s) {
  constexpr uint64_t kLow = 0x7FFF7FFF7FFF7FFFull;
  constexpr uint64_t kHigh = 0x8000800080008000ull;
  uint64_t v;
  std::memcpy(&v, s, 8);
  if (v == 0) return;
  const uint64_t nonzero = (((v & kLow) + kLow) | v) & kHigh;
  if (nonzero != kHigh) {
    const uint64_t mask = (nonzero >> 15) * 0xFFFFu;
    uint64_t old;
    std::memcpy(&old, d, 8);
    v = (v & mask) | (old & ~mask);
  }
  std::memcpy(d, &v, 8);
}

inline void RowScalar(uint16_t* d, const uint16_t* s, int32_t w) {
  int32_t i = 0;
  for (; i + 4 <= w; i += 4) Keyed4(d + i, s + i);
  for (; i < w; ++i) {
    if (s[i] != 0) d[i] = s[i];
  }
}

void RowsScalar(uint16_t* d, ptrdiff_t ds, const uint16_t* s, ptrdiff_t ss, int32_t w, int32_t h) {
  for (int32_t j = 0; j < h; ++j, d += ds, s += ss) RowScalar(d, s, w);
}

void RowsScalarReversed(uint16_t* d, ptrdiff_t ds, const uint16_t* s, ptrdiff_t ss, int32_t w, int32_t h) {
  for (int32_t j = 0; j < h; ++j, d += ds, s += ss) {
    for (int32_t i = 0; i < w; ++i) {
      const uint16_t v = s[-i];
      if (v != 0) d[i] = v;
    }
  }
}

#if defined(QVK_X86)

// ---------------------------------------------------------------------------
// The wider forms all end a row the same way: a row at least one vector wide
// ends with a vector that overlaps the one before it. Keyed copying can be
// done twice over the same pixels with the same result (the second pass
// writes the same source pixels and keeps what the first left), so the
// overlap needs no masking, and a row never falls back to single pixels.

// Each form skips a group of pixels that are all key without writing it:
// drawn art has long transparent runs, and for noise the branch is never
// taken and so never mispredicted.

// SSE2: eight pixels blended with what the destination holds.
__attribute__((target("sse2"))) inline void Keyed8(uint16_t* d, __m128i v) {
  const __m128i key = _mm_cmpeq_epi16(v, _mm_setzero_si128());
  if (_mm_movemask_epi8(key) == 0xFFFF) return;
  __m128i* out = reinterpret_cast<__m128i*>(d);
  _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(key, _mm_loadu_si128(out)), v));
}

__attribute__((target("sse2"))) inline __m128i Load8(const uint16_t* s) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
}

// Eight pixels ending at s_last, right to left.
__attribute__((target("sse2"))) inline __m128i Load8Reversed(const uint16_t* s_last) {
  __m128i v = Load8(s_last - 7);
  v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
  return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
}

__attribute__((target("sse2"))) void RowsSse2(uint16_t* d, ptrdiff_t ds, const uint16_t* s, ptrdiff_t ss, int32_t w,
                                              int32_t h) {
  if (w < 8) return RowsScalar(d, ds, s, ss, w, h);
  for (int32_t j = 0; j < h; ++j, d += ds, s += ss) {
    int32_t i = 0;
    for (; i + 8 <= w; i += 8) Keyed8(d + i, Load8(s + i));
    if (i < w) Keyed8(d + w - 8, Load8(s + w - 8));
  }
}

__attribute__((target("sse2"))) void RowsSse2Reversed(uint16_t* d, ptrdiff_t ds, const uint16_t* s, ptrdiff_t ss,
                                                      int32_t w, int32_t h) {
  if (w < 8) return RowsScalarReversed(d, ds, s, ss, w, h);
  for (int32_t j = 0; j < h; ++j, d += ds, s += ss) {
    int32_t i = 0;
    for (; i + 8 <= w; i += 8) Keyed8(d + i, Load8Reversed(s - i));
    if (i < w) Keyed8(d + w - 8, Load8Reversed(s - (w - 8)));
  }
}

// AVX2: sixteen pixels blended with what the destination holds.
__attribute__((target("avx2"))) inline void Keyed16(uint16_t* d, __m256i v) {
  const __m256i key = _mm256_cmpeq_epi16(v, _mm256_setzero_si256());
  if (_mm256_movemask_epi8(key) == -1) return;
  __m256i* out = reinterpret_cast<__m256i*>(d);
  _mm256_storeu_si256(out, _mm256_blendv_epi8(v, _mm256_loadu_si256(out), key));
}

__attribute__((target("avx2"))) inline __m256i Load16(const uint16_t* s) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
}

__attribute__((target("avx2"))) inline __m256i Load16Reversed(const uint16_t* s_last) {
  // Pixels reversed within each 128-bit half, then the halves swapped.
  const __m256i pairs = _mm256_setr_epi8(14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1,  //
                                         14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1);
  const __m256i v = _mm256_shuffle_epi8(Load16(s_last - 15), pairs);
  return _mm256_permute4x64_epi64(v, _MM_SHUFFLE(1, 0, 3, 2));
}

__attribute__((target("avx2"))) void RowsAvx2(uint16_t* d, ptrdiff_t ds, const uint16_t* s, ptrdiff_t ss, int32_t w,
                                              int32_t h) {
  if (w < 16) return RowsSse2(d, ds, s, ss, w, h);
  for (int32_t j = 0; j < h; ++j, d += ds, s += ss) {
    int32_t i = 0;
    for (; i + 16 <= w; i += 16) Keyed16(d + i, Load16(s + i));
    if (i < w) Keyed16(d + w - 16, Load16(s + w - 16));
  }
}

__attribute__((target("avx2"))) void RowsAvx2Reversed(uint16_t* d, ptrdiff_t ds, const uint16_t* s, ptrdiff_t ss,
                                                      int32_t w, int32_t h) {
  if (w < 16) return RowsSse2Reversed(d, ds, s, ss, w, h);
  for (int32_t j = 0; j < h; ++j, d += ds, s += ss) {
    int32_t i = 0;
    for (; i + 16 <= w; i += 16) Keyed16(d + i, Load16Reversed(s - i));
    if (i < w) Keyed16(d + w - 16, Load16Reversed(s - (w - 16)));
  }
}

// AVX-512: thirty-two pixels written through the mask of their non-zero
// lanes, so the destination is never read. The end of a row narrower than a
// vector is loaded and stored through a mask of its own lanes: masked-off
// lanes are neither read nor written.
#define QVK_AVX512 "avx512f,avx512bw,bmi,bmi2"

__attribute__((target(QVK_AVX512))) inline void Keyed32(uint16_t* d, __m512i v, __mmask32 lanes) {
  const __mmask32 colour = _mm512_mask_test_epi16_mask(lanes, v, v);
  if (colour != 0) _mm512_mask_storeu_epi16(d, colour, v);
}

__attribute__((target(QVK_AVX512))) void RowsAvx512(uint16_t* d, ptrdiff_t ds, const uint16_t* s, ptrdiff_t ss,
                                                    int32_t w, int32_t h) {
  const int32_t whole = w & ~31;
  const __mmask32 rest = _bzhi_u32(~0u, static_cast<unsigned>(w & 31));
  for (int32_t j = 0; j < h; ++j, d += ds, s += ss) {
    for (int32_t i = 0; i < whole; i += 32) Keyed32(d + i, _mm512_loadu_si512(s + i), ~__mmask32{0});
    if (rest != 0) Keyed32(d + whole, _mm512_maskz_loadu_epi16(rest, s + whole), rest);
  }
}

__attribute__((target(QVK_AVX512))) void RowsAvx512Reversed(uint16_t* d, ptrdiff_t ds, const uint16_t* s,
                                                            ptrdiff_t ss, int32_t w, int32_t h) {
  const __m512i reverse = _mm512_set_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,  //
                                           16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
  const int32_t whole = w & ~31;
  const unsigned n = static_cast<unsigned>(w & 31);
  const __mmask32 rest = _bzhi_u32(~0u, n);
  // The last n destination pixels of a row come from the top n lanes of the
  // 32 source pixels ending at s - whole; reversed, they are its bottom n.
  const __mmask32 rest_high = static_cast<__mmask32>(~_bzhi_u32(~0u, 32 - n));
  for (int32_t j = 0; j < h; ++j, d += ds, s += ss) {
    for (int32_t i = 0; i < whole; i += 32) {
      Keyed32(d + i, _mm512_permutexvar_epi16(reverse, _mm512_loadu_si512(s - i - 31)), ~__mmask32{0});
    }
    if (rest != 0) {
      // Built from an integer address: the vector starts before the row.
      const auto* from = reinterpret_cast<const uint16_t*>(reinterpret_cast<uintptr_t>(s - whole) - 31 * 2);
      Keyed32(d + whole, _mm512_permutexvar_epi16(reverse, _mm512_maskz_loadu_epi16(rest_high, from)), rest);
    }
  }
}

#endif  // QVK_X86

using RowsFn = void (*)(uint16_t*, ptrdiff_t, const uint16_t*, ptrdiff_t, int32_t, int32_t);

struct Kernel {
  RowsFn forward;
  RowsFn reversed;
};

Kernel KernelOf(CopyKernel k) {
#if defined(QVK_X86)
  switch (k) {
    case CopyKernel::kAvx512:
      return {RowsAvx512, RowsAvx512Reversed};
    case CopyKernel::kAvx2:
      return {RowsAvx2, RowsAvx2Reversed};
    case CopyKernel::kSse2:
      return {RowsSse2, RowsSse2Reversed};
    case CopyKernel::kScalar:
      break;
  }
#endif
  return {RowsScalar, RowsScalarReversed};
}

bool Supported(CopyKernel k) {
#if defined(QVK_X86)
  __builtin_cpu_init();  // may run before the constructors that would do it
#endif
  switch (k) {
    case CopyKernel::kScalar:
      return true;
#if defined(QVK_X86)
    case CopyKernel::kSse2:
      return __builtin_cpu_supports("sse2");
    case CopyKernel::kAvx2:
      return __builtin_cpu_supports("avx2");
    case CopyKernel::kAvx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
#else
    default:
      return false;
#endif
  }
  return false;
}

CopyKernel Best() {
  for (CopyKernel k : {CopyKernel::kAvx512, CopyKernel::kAvx2, CopyKernel::kSse2}) {
    if (Supported(k)) return k;
  }
  return CopyKernel::kScalar;
}

// The plain form until the processor has been asked (a blit made while
// other files are still being set up at start-up gets the right pixels too).
CopyKernel active_kind = CopyKernel::kScalar;
Kernel active{RowsScalar, RowsScalarReversed};

struct PickAtStart {
  PickAtStart() { UseCopyKernel(Best()); }
} pick_at_start;

}  // namespace

const char* CopyKernelName(CopyKernel k) {
  switch (k) {
    case CopyKernel::kScalar:
      return "scalar";
    case CopyKernel::kSse2:
      return "sse2";
    case CopyKernel::kAvx2:
      return "avx2";
    case CopyKernel::kAvx512:
      return "avx512";
  }
  return "?";
}

bool CopyKernelSupported(CopyKernel k) { return Supported(k); }

CopyKernel BestCopyKernel() { return Best(); }

CopyKernel ActiveCopyKernel() { return active_kind; }

bool UseCopyKernel(CopyKernel k) {
  if (!Supported(k)) return false;
  active_kind = k;
  active = KernelOf(k);
  return true;
}

void CopyRowsKeyed(uint16_t* d, ptrdiff_t d_stride, const uint16_t* s, ptrdiff_t s_stride, int32_t w, int32_t h) {
  active.forward(d, d_stride, s, s_stride, w, h);
}

void CopyRowsKeyedReversed(uint16_t* d, ptrdiff_t d_stride, const uint16_t* s_last, ptrdiff_t s_stride, int32_t w,
                           int32_t h) {
  active.reversed(d, d_stride, s_last, s_stride, w, h);
}

}  // namespace platform
