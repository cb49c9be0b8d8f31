#pragma once
// The named-variable registry: every scalar of the game state that the
// console can read and assign by name, once, in variables.cpp.
//
// A line of the table says:
//   VAR(name, field, rule, description)
// - name: the console's name for it (looked up ignoring case); the game's
//   own name for the field.
// - field: where it lives inside Game (e.g. map.X_MAX); its C++ type gives the
//   variable's type (int16_t Integer, int32_t Long, float Single, double
//   Double, bool Boolean, std::string String).
// - rule: what an assignment may store:
//     Free()            anything the type can hold;
//     Range(lo, hi)     numbers lo..hi (whole numbers after rounding half to
//                       even);
//     ReadOnly()        only the program moves it (clocks, counters, values
//                       recomputed every frame);
//     Check(fn)/Text(fn) a test against the rest of the game state;
//     Then(rule, after) any of the above, then `after(game)` runs once the
//                       value is stored, to keep derived state in step (the
//                       cell edges after X_MAX, the custom colour after R).
// - description: what it is, in one line for the player; `help NAME` prints
//   it and a refused assignment repeats it.
// The rules follow one principle: an assignment must never take the game out
// of the values its code relies on. Whatever indexes an array, bounds a loop
// or divides gets a range or a check; everything else is free.
//
// Adding a variable is adding a line. The key bindings are expanded from
// input/binding_list.h, so a new binding appears here by itself.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct Game;

namespace console {

// The game's own type words.
enum class VarType : uint8_t { kInteger, kLong, kSingle, kDouble, kBoolean, kString };

// What an assignment may store.
struct Rule {
  enum class Kind : uint8_t {
    kFree,      // anything the type can hold
    kRange,     // numbers lo..hi inclusive (after rounding for whole numbers)
    kReadOnly,  // only the program moves it
    kCheck,     // a check that needs the rest of the game state
  };
  Kind kind = Kind::kFree;
  double lo = 0;
  double hi = 0;
  // kCheck: the candidate value as a number (numbers; Booleans as 1 or 0)...
  bool (*number_ok)(const Game&, double) = nullptr;
  // ...or as text (Strings).
  bool (*text_ok)(const Game&, const std::string&) = nullptr;
  // Run after a successful assignment to keep derived state in step.
  void (*after)(Game&) = nullptr;
};

struct Variable {
  const char* name;
  VarType type;
  void* (*where)(Game&);  // the field inside the game state, of the type above
  Rule rule;
  const char* description;
};

// Every variable, once.
std::span<const Variable> AllVariables();
// The variable of that name, ignoring case; nullptr when there is none.
const Variable* FindVariable(std::string_view name);
// The value as the console shows it: Booleans "True"/"False", numbers in
// their shortest decimal form, Strings as they are.
std::string VariableText(Game& g, const Variable& v);
// Converts the text to the variable's type and stores it when the variable's
// rule allows it. False (and the value unchanged) otherwise.
bool AssignVariable(Game& g, const Variable& v, std::string_view text);

// What an assignment to the variable may store, as a sentence for the
// player: its type and range, or that it is read-only.
std::string DescribeVariable(const Variable& v);

// A Single as the game prints it: at most 7 significant digits.
std::string FormatSingle(float v);

}  // namespace console
