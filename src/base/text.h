#pragma once
// Small text helpers every part of the game and its tools share: error
// messages, whole numbers, words, case and blanks. Only the standard library
// here, so that any layer may use them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Stores the message when error is not null and returns false, so that a
// reader can write `return Fail(error, "...");`.
bool Fail(std::string* error, std::string message);

// A whole decimal number: optional spaces around it, an optional minus sign
// (a plus sign is not taken), digits, and nothing else. False when the text is
// not such a number or the value does not fit in out; out is then unchanged.
bool ParseInt(std::string_view text, int64_t& out);
bool ParseInt(std::string_view text, int32_t& out);

// The blanks between words: spaces and tabs.
inline constexpr std::string_view kBlanks = " \t";

// The text without the given characters at its start, its end, or both.
std::string_view TrimLeft(std::string_view text, std::string_view chars = kBlanks);
std::string_view TrimRight(std::string_view text, std::string_view chars = kBlanks);
std::string_view Trim(std::string_view text, std::string_view chars = kBlanks);
// Trims spaces only (not tabs) at both ends.
std::string_view TrimSpaces(std::string_view text);

// The words of the text, split at runs of separators (spaces and tabs unless
// told otherwise). No empty words.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators = kBlanks);

// Splits off the first word (up to a space or tab) and returns it; rest keeps
// what follows with its leading blanks removed. An empty word when rest holds
// only blanks.
std::string_view NextWord(std::string_view& rest);

// Case in plain ASCII: only 'A'..'Z' and 'a'..'z' have a case here; every
// other byte, the high ones included, is left as it is.
char LowerAscii(char c);
std::string Lower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace base
