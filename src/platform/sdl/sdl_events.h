#pragma once
// SDL events as the game's events. Kept apart from the window so that the
// translation can be fed hand-made SDL events.
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

#include "platform/events.h"

namespace platform {

class SdlEventTranslator {
 public:
  // The back buffer size: mouse positions are kept inside it. SDL reports
  // them in back-buffer pixels already, as the renderer has a logical size.
  void SetScreenSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
  }
  // Whether the window is full-screen (then losing the focus loses the display).
  void SetFullScreen(bool full_screen) { full_screen_ = full_screen; }
  bool FullScreen() const { return full_screen_; }
  // The modifier state (SDL_Keymod) for events that carry none.
  void SetModState(uint32_t mod) { mod_ = mod; }

  // The game pad whose events count (its SDL instance id); -1 for none.
  // Changing the pad lets go of everything the old one held.
  void SetPad(int32_t instance_id, std::vector<Event>& out);
  int32_t Pad() const { return pad_; }

  // Appends the game events that e makes (none for most SDL events).
  void Translate(const SDL_Event& e, std::vector<Event>& out);

  // False while the window is minimised or hidden, or lacks the focus in
  // full-screen.
  bool DisplayUsable() const { return !minimized_ && (!full_screen_ || focused_); }
  // Set when the renderer lost its textures; cleared by the caller.
  bool device_reset = false;

 private:
  void Mouse(EventType type, int32_t x, int32_t y, int16_t button, std::vector<Event>& out) const;
  // A pad control held or let go by one source (a button, or the stick):
  // the game sees it go down with the first source and up with the last.
  void PadSource(int control, uint8_t source, bool held, std::vector<Event>& out);
  void StickAxis(int negative, int positive, int16_t value, std::vector<Event>& out);

  int32_t width_ = 0;
  int32_t height_ = 0;
  bool full_screen_ = false;
  bool minimized_ = false;
  bool focused_ = true;
  uint32_t mod_ = 0;
  int32_t pad_ = -1;
  uint8_t pad_held_[kPadControls] = {};  // source bits per control
};

}  // namespace platform
