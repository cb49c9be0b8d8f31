#pragma once
// Number conversions the game uses everywhere.
#include <cmath>
#include <cstdint>

namespace base {

// Nearest integer, halves to even (the conversion of a floating-point value to
// an integer throughout the game). Values beyond the 64-bit range saturate.
inline int64_t Nearest(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(std::nearbyint(v));
}

// Nearest, saturated to the 32-bit range.
inline int32_t Nearest32(double v) {
  int64_t n = Nearest(v);
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

// The largest integer not above v, saturated to the 32-bit range.
inline int32_t Floor32(double v) {
  if (std::isnan(v)) return 0;
  double f = std::floor(v);
  if (f > INT32_MAX) return INT32_MAX;
  if (f < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(f);
}

// Integer division truncating towards zero of two whole numbers (the \ operator).
inline int64_t IntDiv(int64_t a, int64_t b) { return b == 0 ? 0 : a / b; }

}  // namespace base
