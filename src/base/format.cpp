/*
 * Writes doubles as text and reads them back without the locale, with fixed rules for special
 * values, signs and exponents.
 */
#include "base/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/text.h"

namespace base {

std::string FormatDouble(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // This also catches -0.0, which compares equal to zero, so it is written "0" and not "-0".
  if (v == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  std::string s(buf, res.ptr);
  // Exponents are written "E+20" / "E-05": upper case, sign, two digits at least.
  size_t e = s.find('e');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    char sign = '+';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
      sign = exp[0];
      exp = exp.substr(1);
    }
    while (exp.size() < 2) exp = "0" + exp;
    // For 1e20, to_chars gives "1e+20": the mantissa is "1", the sign '+' and the exponent "20",
    // which gives "1E+20".
    s = mant + "E" + sign + exp;
  }
  return s;
}

bool ParseDouble(std::string_view text, double& out) {
  std::string_view t = TrimSpaces(text);
  if (t.empty()) return false;
  bool negative = false;
  // from_chars takes no plus sign, so the sign is taken off here. The next check refuses a second
  // sign, as in "--5", which from_chars would read.
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty() || t[0] == '+' || t[0] == '-') return false;
  // Only plain decimal forms: digits, one full stop, an exponent.
  bool digits = false;
  // This refuses "inf", "nan" and every letter but e or E, all of which from_chars would otherwise
  // read.
  for (char c : t) {
    if (c >= '0' && c <= '9') digits = true;
    else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return false;
  }
  if (!digits) return false;
  double v = 0;
  auto res = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return false;
  if (!std::isfinite(v)) return false;
  out = negative ? -v : v;
  return true;
}

}  // namespace base
