#include "input/key_names.h"

#include "platform/keymap.h"

namespace input {

std::string KeyName(int code) {
  if (code == -1) return "PRESS ANY KEY";  // a binding waiting for its key
  if (code == 0) return "";                // an action without a key
  if (const platform::KeyInfo* key = platform::FindKey(code)) return key->name;
  return "KeyCode " + std::to_string(code);
}

}  // namespace input
