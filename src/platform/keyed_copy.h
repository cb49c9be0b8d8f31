#pragma once
// The inner loops of the keyed blits: rows of pixels copied with black (0)
// left out. Every keyed picture the game draws goes through one of these, so
// each exists in the widest form the processor runs, picked once when the
// program starts; SSE2 is the floor on x86-64 and plain C++ the fallback
// elsewhere. Every form writes exactly the same pixels.
#include <cstddef>
#include <cstdint>

namespace platform {

// The forms of the keyed row copy, narrowest first.
enum class CopyKernel : int32_t {
  kScalar = 0,  // four pixels at a time in a 64-bit word
  kSse2 = 1,    // eight at a time, blended with the destination
  kAvx2 = 2,    // sixteen at a time, blended with the destination
  kAvx512 = 3,  // thirty-two at a time, written through a lane mask
};

const char* CopyKernelName(CopyKernel k);
// Whether this processor (and this build) can run the form.
bool CopyKernelSupported(CopyKernel k);
// The widest supported form: what blits use unless told otherwise.
CopyKernel BestCopyKernel();
// The form blits use now.
CopyKernel ActiveCopyKernel();
// Makes blits use a form (tests compare every form, benchmarks time them).
// Returns false and changes nothing when the form is not supported.
bool UseCopyKernel(CopyKernel k);

// h rows of w pixels (w, h > 0). Source row j starts at s + j * s_stride;
// destination row j at d + j * d_stride. Source and destination never
// overlap. Forward: destination pixel i of a row takes source pixel i.
// Reversed: s points at the rightmost source pixel of the first row, and
// destination pixel i takes the source pixel i to its left.
void CopyRowsKeyed(uint16_t* d, ptrdiff_t d_stride, const uint16_t* s, ptrdiff_t s_stride, int32_t w, int32_t h);
void CopyRowsKeyedReversed(uint16_t* d, ptrdiff_t d_stride, const uint16_t* s_last, ptrdiff_t s_stride, int32_t w,
                           int32_t h);

}  // namespace platform
