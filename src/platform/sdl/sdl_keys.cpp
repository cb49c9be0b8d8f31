/*
 * Turns an SDL key, given as keycode and scancode together, into a virtual-key code by trying one
 * rule after another, from the console key and layout letters through fixed keys and US positions
 * to typed punctuation and finally letter positions, the first nonzero answer winning; it also
 * turns SDL's modifier state into the game's shift mask. Zero means no rule matched.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/keymap.h"

#include <SDL2/SDL_keyboard.h>

namespace platform {

namespace {

// Keys at a fixed US-layout position, whatever the layout prints on them.
int ByPosition(int32_t sc) {
  switch (sc) {
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_NONUSHASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    case SDL_SCANCODE_NONUSBACKSLASH: return 226;  // the extra key of ISO keyboards
    default: break;
  }
  // The digit row goes by position: SDL_SCANCODE_3 gives '1' + 2, that is '3'; SDL numbers 0 after
  // 9, so it is matched on its own.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return '0';
  return 0;
}

// Keys that are the same on every layout.
int Special(int32_t sc) {
  // SDL's F13 to F24 do not follow F12, hence two ranges that still give consecutive codes: F12
  // gives 123 and F13 gives 124.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 124 + (sc - SDL_SCANCODE_F13);
  // Keypad digits likewise: SDL puts KP_0 after KP_9, so it is a case of its own below, 96, just
  // under KP_1's 97.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    // All three Enter keys give the same code, so the game cannot tell them apart.
    case SDL_SCANCODE_RETURN: return 13;
    case SDL_SCANCODE_RETURN2: return 13;
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_LGUI: return 91;
    case SDL_SCANCODE_RGUI: return 92;
    case SDL_SCANCODE_APPLICATION: return 93;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_PRINTSCREEN: return 44;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DECIMAL: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    default: return 0;
  }
}

// Punctuation by the character a layout puts on a key elsewhere.
int ByCharacter(int32_t key) {
  switch (key) {
    case ';': return 186;
    case '=': case '+': return 187;
    case ',': return 188;
    case '-': return 189;
    case '.': return 190;
    case '/': return 191;
    case '`': return 192;
    case '[': return 219;
    case '\\': return 220;
    case ']': return 221;
    case '\'': return 222;
    default: return 0;
  }
}

}  // namespace

int VirtualKeyFromSdl(int32_t keycode, int32_t scancode) {
  // The key left of 1 is the console key on every layout.
  if (scancode == SDL_SCANCODE_GRAVE) return 192;
  // Letters as the layout names them (A on an AZERTY keyboard's Q key).
  if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
  // Fixed keys and positions go by scancode before the keycode is consulted, so a layout that
  // prints another character on the comma key still gives 188.
  if (int vk = Special(scancode)) return vk;
  if (int vk = ByPosition(scancode)) return vk;
  // Only a key with no known position reaches this, such as one whose scancode is outside the US
  // set but which types ';'.
  if (int vk = ByCharacter(keycode)) return vk;
  // A letter key whose layout types no Latin letter (Cyrillic, Greek...).
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  return 0;
}

int16_t ShiftMaskFromSdl(uint32_t sdl_mod) {
  int16_t mask = 0;
  // KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover both the left and the right key, so either side
  // sets the bit.
  if (sdl_mod & KMOD_SHIFT) mask |= kShiftBit;
  if (sdl_mod & KMOD_CTRL) mask |= kCtrlBit;
  if (sdl_mod & KMOD_ALT) mask |= kAltBit;
  return mask;
}

}  // namespace platform
