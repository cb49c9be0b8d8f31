#pragma once
// Numbers as the game writes and reads them in its files and console:
// always with the full stop, whatever the machine's locale.
#include <string>
#include <string_view>

namespace base {

// The shortest text of up to 15 significant digits (1 -> "1", 0.2 -> "0.2",
// 1e20 -> "1E+20", 0.00001 -> "1E-05").
std::string FormatDouble(double v);

// A decimal number with optional surrounding spaces, sign, fraction and
// exponent. False when the text is not such a number (or is empty).
bool ParseDouble(std::string_view text, double& out);

}  // namespace base
