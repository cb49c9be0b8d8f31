#include "platform/keymap.h"

namespace platform {

int ControlCharacter(int virtual_key, int16_t shift) {
  if (shift & kAltBit) return 0;  // Alt combinations are menu keys, not typing
  if (shift & kCtrlBit) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') return virtual_key - 'A' + 1;
    switch (virtual_key) {
      case 13: return 10;
      case 8: return 127;
      case 27: return 27;
      default: return 0;
    }
  }
  switch (virtual_key) {
    case 13: case 8: case 27: case 9: return virtual_key;
    default: return 0;
  }
}

}  // namespace platform
