#pragma once
// The value of every console variable, taken once and put back before each
// input: a target that runs many inputs on one game starts each from the
// same values without rebuilding the game or reading a file again. Putting a
// value back does not run the variable's "after" hook, as nothing of the
// derived state it keeps in step is what a target looks at.
#include <cstdint>
#include <string>
#include <vector>

#include "console/variables.h"
#include "game/game.h"

namespace fuzz {

class VariableSnapshot {
 public:
  explicit VariableSnapshot(Game& g) {
    for (const console::Variable& v : console::AllVariables()) {
      Saved s;
      s.v = &v;
      void* p = v.where(g);
      switch (v.type) {
        case console::VarType::kInteger: s.whole = *static_cast<int16_t*>(p); break;
        case console::VarType::kLong: s.whole = *static_cast<int32_t*>(p); break;
        case console::VarType::kSingle: s.number = *static_cast<float*>(p); break;
        case console::VarType::kDouble: s.number = *static_cast<double*>(p); break;
        case console::VarType::kBoolean: s.whole = *static_cast<bool*>(p); break;
        case console::VarType::kString: s.text = *static_cast<std::string*>(p); break;
      }
      saved_.push_back(std::move(s));
    }
  }

  void Restore(Game& g) const {
    for (const Saved& s : saved_) {
      void* p = s.v->where(g);
      switch (s.v->type) {
        case console::VarType::kInteger: *static_cast<int16_t*>(p) = static_cast<int16_t>(s.whole); break;
        case console::VarType::kLong: *static_cast<int32_t*>(p) = static_cast<int32_t>(s.whole); break;
        case console::VarType::kSingle: *static_cast<float*>(p) = static_cast<float>(s.number); break;
        case console::VarType::kDouble: *static_cast<double*>(p) = s.number; break;
        case console::VarType::kBoolean: *static_cast<bool*>(p) = s.whole != 0; break;
        case console::VarType::kString: {
          auto& text = *static_cast<std::string*>(p);
          // Most inputs leave the strings alone. A changed one gets a fresh
          // copy, so that a buffer the input grew is given back with it.
          if (text != s.text) text = std::string(s.text);
          break;
        }
      }
    }
  }

 private:
  struct Saved {
    const console::Variable* v = nullptr;
    int64_t whole = 0;
    double number = 0;
    std::string text;
  };
  std::vector<Saved> saved_;
};

}  // namespace fuzz
