#pragma once
// The game's text is 8-bit Windows-1252, as in its files. The host speaks UTF-8.
#include <string>
#include <string_view>

namespace platform {

std::string Cp1252ToUtf8(std::string_view text);
// Characters with no Windows-1252 form are dropped; malformed UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view text);

// Upper and lower case of an 8-bit character (ASCII and the Latin-1 letters).
char Cp1252Upper(char c);
char Cp1252Lower(char c);
// Equal but for the case of those letters (base::EqualsIgnoreCase knows
// only the ASCII ones).
bool Cp1252EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace platform
