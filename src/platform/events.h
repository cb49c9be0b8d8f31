#pragma once
// Window events as the game receives them: Windows virtual-key codes with the
// shift mask (1 Shift, 2 Ctrl, 4 Alt), 8-bit key-press characters, and mouse
// positions in screen pixels of the back buffer.
#include <cstdint>
#include <vector>

namespace platform {

enum class EventType {
  kKeyDown,
  kKeyUp,
  kKeyPress,   // code = 8-bit character (Enter 13, Backspace 8, Esc 27 included)
  kMouseDown,
  kMouseMove,
  kMouseUp,
  kDblClick,
  kPaint,
  kQuit,       // the window was closed
  kPadDown,    // code = a PadControl of the game pad
  kPadUp,
};

// The game pad's controls the game reads. The left stick and the d-pad both
// give the four directions; the rest are face buttons and Start.
enum PadControl : int16_t {
  kPadLeft,
  kPadRight,
  kPadUp,
  kPadDown,
  kPadJump,    // the bottom face button (A / Cross)
  kPadHold,    // the left face button (X / Square): pick up, hold and throw
  kPadAttack,  // the right face button (B / Circle)
  kPadStart,
  kPadControls,  // how many there are
};

// Mouse buttons, as the game numbers them.
enum MouseButton : int16_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

struct Event {
  EventType type = EventType::kKeyDown;
  int16_t code = 0;    // key code or character
  int16_t shift = 0;   // shift mask
  int16_t button = 0;  // mouse button(s)
  float x = 0;         // mouse position in screen pixels
  float y = 0;
};

class EventSource {
 public:
  virtual ~EventSource() = default;
  // Appends every pending event to out.
  virtual void Pump(std::vector<Event>& out) = 0;
  // Waits up to ms milliseconds for something to happen (used while the
  // display is lost so the wait does not spin).
  virtual void Wait(int ms) = 0;
};

}  // namespace platform
