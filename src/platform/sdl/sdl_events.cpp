#include "platform/sdl/sdl_events.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/keymap.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/text_encoding.h"

namespace platform {

namespace {

int16_t GameButton(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
  }
}

int16_t GameButtons(uint32_t sdl_state) {
  int16_t b = 0;
  if (sdl_state & SDL_BUTTON_LMASK) b |= kLeftButton;
  if (sdl_state & SDL_BUTTON_RMASK) b |= kRightButton;
  if (sdl_state & SDL_BUTTON_MMASK) b |= kMiddleButton;
  return b;
}

// The stick's dead zone, with hysteresis: a direction goes down past the
// outer bound and up again only inside the inner one, so that a stick
// resting near the edge does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

// Which of a control's sources holds it.
constexpr uint8_t kFromButton = 1;
constexpr uint8_t kFromStick = 2;

// The pad control of a game-controller button; -1 for buttons the game
// does not use.
int PadControlOf(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kPadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return kPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kPadDown;
    case SDL_CONTROLLER_BUTTON_A: return kPadJump;
    case SDL_CONTROLLER_BUTTON_X: return kPadHold;
    case SDL_CONTROLLER_BUTTON_B: return kPadAttack;
    case SDL_CONTROLLER_BUTTON_START: return kPadStart;
    default: return -1;
  }
}

}  // namespace

void SdlEventTranslator::SetPad(int32_t instance_id, std::vector<Event>& out) {
  if (instance_id == pad_) return;
  for (int c = 0; c < kPadControls; ++c) {
    PadSource(c, kFromButton, false, out);
    PadSource(c, kFromStick, false, out);
  }
  pad_ = instance_id;
}

void SdlEventTranslator::PadSource(int control, uint8_t source, bool held, std::vector<Event>& out) {
  uint8_t& bits = pad_held_[control];
  const bool before = bits != 0;
  bits = held ? (bits | source) : (bits & ~source);
  const bool after = bits != 0;
  if (before == after) return;
  Event ev;
  ev.type = after ? EventType::kPadDown : EventType::kPadUp;
  ev.code = static_cast<int16_t>(control);
  out.push_back(ev);
}

void SdlEventTranslator::StickAxis(int negative, int positive, int16_t value, std::vector<Event>& out) {
  for (const int control : {negative, positive}) {
    const int along = control == negative ? -value : value;
    const bool held = (pad_held_[control] & kFromStick) != 0;
    if (!held && along > kStickPress) PadSource(control, kFromStick, true, out);
    if (held && along < kStickRelease) PadSource(control, kFromStick, false, out);
  }
}

void SdlEventTranslator::Mouse(EventType type, int32_t x, int32_t y, int16_t button,
                               std::vector<Event>& out) const {
  Event ev;
  ev.type = type;
  ev.button = button;
  ev.shift = ShiftMaskFromSdl(mod_);
  // In the letterbox bars SDL reports positions past the picture's edges.
  ev.x = static_cast<float>(width_ > 0 ? std::clamp(x, 0, width_ - 1) : x);
  ev.y = static_cast<float>(height_ > 0 ? std::clamp(y, 0, height_ - 1) : y);
  out.push_back(ev);
}

void SdlEventTranslator::Translate(const SDL_Event& e, std::vector<Event>& out) {
  switch (e.type) {
    case SDL_QUIT: {
      Event ev;
      ev.type = EventType::kQuit;
      out.push_back(ev);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      mod_ = e.key.keysym.mod;
      const int vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
      if (vk == 0) break;
      Event ev;
      ev.type = e.type == SDL_KEYDOWN ? EventType::kKeyDown : EventType::kKeyUp;
      ev.code = static_cast<int16_t>(vk);
      ev.shift = ShiftMaskFromSdl(mod_);
      out.push_back(ev);
      // Keys that type no text input still type a character on Windows;
      // auto-repeat repeats it with the key down.
      if (e.type == SDL_KEYDOWN) {
        if (const int ch = ControlCharacter(vk, ev.shift)) {
          ev.type = EventType::kKeyPress;
          ev.code = static_cast<int16_t>(ch);
          out.push_back(ev);
        }
      }
      break;
    }
    case SDL_TEXTINPUT: {
      const int16_t shift = ShiftMaskFromSdl(mod_);
      // Ctrl+key types its control character above; left Alt makes menu
      // keys. Ctrl and Alt together (AltGr) type text as usual.
      const bool ctrl = shift & kCtrlBit;
      const bool alt = (shift & kAltBit) && (mod_ & KMOD_LALT);
      if (ctrl != alt) break;
      const std::string text = Utf8ToCp1252(std::string_view(e.text.text, strnlen(e.text.text, sizeof e.text.text)));
      for (char c : text) {
        Event ev;
        ev.type = EventType::kKeyPress;
        ev.code = static_cast<int16_t>(static_cast<uint8_t>(c));
        ev.shift = shift;
        out.push_back(ev);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int16_t button = GameButton(e.button.button);
      if (button == 0) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Mouse(down ? EventType::kMouseDown : EventType::kMouseUp, e.button.x, e.button.y, button, out);
      // The second press of a double click (and every other one after it)
      // is a double click, as on Windows.
      if (down && e.button.clicks >= 2 && e.button.clicks % 2 == 0) {
        Mouse(EventType::kDblClick, e.button.x, e.button.y, button, out);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      Mouse(EventType::kMouseMove, e.motion.x, e.motion.y, GameButtons(e.motion.state), out);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED: {
          Event ev;
          ev.type = EventType::kPaint;
          out.push_back(ev);
          break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimized_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          mod_ = 0;  // keys let go elsewhere never report their release here
          break;
        default:
          break;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (pad_ < 0 || e.cbutton.which != pad_) break;
      const int control = PadControlOf(e.cbutton.button);
      if (control >= 0) PadSource(control, kFromButton, e.type == SDL_CONTROLLERBUTTONDOWN, out);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (pad_ < 0 || e.caxis.which != pad_) break;
      // SDL's axes grow to the right and downwards.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) StickAxis(kPadLeft, kPadRight, e.caxis.value, out);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickAxis(kPadUp, kPadDown, e.caxis.value, out);
      break;
    case SDL_RENDER_DEVICE_RESET:
      device_reset = true;
      break;
    default:
      break;
  }
}

}  // namespace platform
