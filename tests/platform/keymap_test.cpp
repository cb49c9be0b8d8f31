/*
 * Tests how SDL keyboard, mouse and window input becomes the game's events. Free functions map an
 * SDL keycode and scancode to a virtual key, SDL modifiers to a shift mask (Shift 1, Ctrl 2, Alt
 * 4), and a virtual key plus that mask to the character it types or the control character it
 * sends. The key table must stay sorted so FindKey can halve it. TranslatorTest builds single SDL
 * events by hand and feeds them to one SdlEventTranslator, whose modifier state, screen size and
 * full-screen flag carry over between events. The order of calls within each test therefore
 * matters.
 */
#include "platform/keymap.h"
#include "platform/sdl/sdl_keys.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/sdl_events.h"

namespace platform {
namespace {

// One row of the virtual-key table: a label for failure messages, the SDL keycode and scancode fed
// in, and the expected virtual key, where 0 means the key has no code.
struct KeyCase {
  const char* name;
  int32_t keycode;
  int32_t scancode;
  int vk;
};

TEST(Keymap, VirtualKeyTable) {
  // Letter keycodes win on most keys, so SDLK_a on the Q scancode gives 65. Other keys go by
  // scancode: & on the 1 key gives 49, and anything on the key left of 1, even a letter, gives
  // 192. A non-ASCII keycode, like the Cyrillic case, falls back to its key's position.
  const KeyCase cases[] = {
      // Letters follow the layout; digits the position.
      {"A", SDLK_a, SDL_SCANCODE_A, 65},
      {"Z", SDLK_z, SDL_SCANCODE_Z, 90},
      {"M", SDLK_m, SDL_SCANCODE_M, 77},
      {"AZERTY A on the Q key", SDLK_a, SDL_SCANCODE_Q, 65},
      {"AZERTY M on the ; key", SDLK_m, SDL_SCANCODE_SEMICOLON, 77},
      {"Cyrillic letter on the A key", 0x0444, SDL_SCANCODE_A, 65},
      {"0", SDLK_0, SDL_SCANCODE_0, 48},
      {"1", SDLK_1, SDL_SCANCODE_1, 49},
      {"9", SDLK_9, SDL_SCANCODE_9, 57},
      {"AZERTY & on the 1 key", SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, 112},
      {"F5", SDLK_F5, SDL_SCANCODE_F5, 116},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, 123},
      {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, 38},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
      {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
      {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 36},
      {"End", SDLK_END, SDL_SCANCODE_END, 35},
      {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
      {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 9},
      {"left Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
      {"right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
      {"left Ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
      {"right Ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
      {"left Alt", SDLK_LALT, SDL_SCANCODE_LALT, 18},
      {"right Alt", SDLK_RALT, SDL_SCANCODE_RALT, 18},
      {"Caps Lock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
      {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
      {"keypad 1", SDLK_KP_1, SDL_SCANCODE_KP_1, 97},
      {"keypad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
      {"keypad *", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
      {"keypad +", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
      {"keypad -", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
      {"keypad .", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
      {"keypad /", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
      {"Num Lock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144},
      {"Scroll Lock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145},
      // Punctuation by US position.
      {";", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
      {"=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
      {",", SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
      {"-", SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
      {".", SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
      {"/", SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
      {"`", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
      {"[", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
      {"\\", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
      {"]", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
      {"'", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
      {"German ^ left of 1", SDLK_CARET, SDL_SCANCODE_GRAVE, 192},
      {"French superscript 2 left of 1", 0xB2, SDL_SCANCODE_GRAVE, 192},
      {"a letter left of 1 all the same", SDLK_q, SDL_SCANCODE_GRAVE, 192},
      {"German sharp s on the - key", 0xDF, SDL_SCANCODE_MINUS, 189},
      {"AZERTY , on the M key", SDLK_COMMA, SDL_SCANCODE_M, 188},
      {"unknown key", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
      {"a key the game has no code for", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0},
  };
  // Each failure is labelled with its case name, and EXPECT lets the remaining keys still run.
  for (const KeyCase& c : cases) EXPECT_EQ(VirtualKeyFromSdl(c.keycode, c.scancode), c.vk) << c.name;
}

TEST(Keymap, ShiftMask) {
  struct Case {
    uint32_t mod;
    int16_t mask;
  };
  // Left and right modifiers count alike and bits combine, so left Shift with right Ctrl gives 3.
  // Num, Caps and GUI add nothing.
  const Case cases[] = {
      {KMOD_NONE, 0},      {KMOD_LSHIFT, 1},   {KMOD_RSHIFT, 1},  {KMOD_LCTRL, 2},
      {KMOD_RCTRL, 2},     {KMOD_LALT, 4},     {KMOD_RALT, 4},    {KMOD_LSHIFT | KMOD_RCTRL, 3},
      {KMOD_SHIFT | KMOD_CTRL | KMOD_ALT, 7},  {KMOD_NUM | KMOD_CAPS | KMOD_GUI, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ShiftMaskFromSdl(c.mod), c.mask) << c.mod;
}

TEST(Keymap, ControlCharacters) {
  struct Case {
    int vk;
    int16_t shift;
    int ch;
  };
  // With Ctrl, a letter gives its place in the alphabet (A 1, C 3, Z 26), Enter gives 10,
  // Backspace 127, Esc stays 27 and Tab becomes 0. Shift alone leaves Enter and Tab as they are,
  // and any Alt bit gives 0.
  const Case cases[] = {
      {13, 0, 13}, {8, 0, 8}, {27, 0, 27}, {9, 0, 9}, {13, 1, 13}, {9, 1, 9},
      {'A', 2, 1}, {'C', 2, 3}, {'Z', 2, 26}, {'Z', 3, 26},  // Ctrl+letter, with Shift too
      {13, 2, 10}, {8, 2, 127}, {27, 2, 27}, {9, 2, 0},
      {'A', 0, 0}, {'A', 1, 0}, {'1', 2, 0}, {32, 0, 0}, {112, 0, 0},  // these type text or nothing
      {'A', 4, 0}, {13, 4, 0}, {'A', 6, 0},                          // Alt combinations type nothing
  };
  for (const Case& c : cases) EXPECT_EQ(ControlCharacter(c.vk, c.shift), c.ch) << c.vk << " shift " << c.shift;
}

// What a key types, as the runner's key presses deliver it: a US keyboard,
// with and without Shift; nothing with Ctrl or Alt but the control keys.
TEST(Keymap, TypedCharacters) {
  struct Case {
    int vk;
    int16_t shift;
    int ch;
  } const cases[] = {
      {'A', 0, 'a'},          {'A', kShiftBit, 'A'},     {'Z', 0, 'z'},           {'1', 0, '1'},
      {'1', kShiftBit, '!'},  {'0', kShiftBit, ')'},     {'9', kShiftBit, '('},    {vk::kSpace, 0, ' '},
      {186, 0, ';'},          {186, kShiftBit, ':'},     {192, 0, '`'},           {192, kShiftBit, '~'},
      {220, 0, '\\'},        {220, kShiftBit, '|'},     {222, 0, '\''},          {222, kShiftBit, '"'},
      {vk::kNumpad0 + 7, 0, '7'}, {vk::kNumpad0 + 7, kShiftBit, '7'}, {106, 0, '*'}, {111, kShiftBit, '/'},
      {108, 0, 0},            {vk::kEnter, 0, 13},       {vk::kEsc, kShiftBit, 27}, {'A', kCtrlBit, 1},
      {'1', kCtrlBit, 0},     {'A', kAltBit, 0},         {vk::kLeft, 0, 0},        {vk::F(5), 0, 0},
      {vk::kShift, kShiftBit, 0}, {47, 0, 0},            {-1, 0, 0},               {32767, 0, 0},
  };
  // Numpad digits type their digit with or without Shift. Arrows, function keys, Shift itself,
  // 108, 47, negative codes and 32767 all give 0.
  for (const Case& c : cases) EXPECT_EQ(TypedCharacter(c.vk, c.shift), c.ch) << c.vk << " shift " << c.shift;
}

// The table is looked up by halving: its codes must rise, each once.
TEST(Keymap, KeyTableInCodeOrder) {
  // Starting at -1 only requires the first code to be non-negative. FindKey must return the
  // entry's own address, which a duplicate code would break.
  int last = -1;
  for (const KeyInfo& k : Keys()) {
    EXPECT_GT(k.code, last) << k.name;
    last = k.code;
    EXPECT_EQ(FindKey(k.code), &k) << k.name;
    EXPECT_NE(std::strlen(k.name), 0u) << k.code;
  }
  // 0 and 1000 are not in the table, so FindKey must return null for them.
  EXPECT_EQ(FindKey(0), nullptr);
  EXPECT_EQ(FindKey(1000), nullptr);
}

// Hand-made SDL events through the translator.
class TranslatorTest : public ::testing::Test {
 protected:
  // Sets a 640x480 picture that mouse positions are clamped to, so -7 becomes 0 and 900 becomes
  // 479.
  void SetUp() override { t.SetScreenSize(640, 480); }

  // Sets only symbol, scancode, modifiers and repeat; the value-initialised SDL_Event keeps every
  // other field zero.
  std::vector<Event> Key(bool down, SDL_Keycode key, SDL_Scancode sc, uint16_t mod, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return Run(e);
  }
  std::vector<Event> Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most the buffer size less one byte, so the zeroed last byte keeps the text
    // terminated.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return Run(e);
  }
  // clicks is SDL's click count; a count of 2 should add a double-click event.
  std::vector<Event> Button(bool down, uint8_t button, int x, int y, uint8_t clicks = 1) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = clicks;
    return Run(e);
  }
  std::vector<Event> Window(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return Run(e);
  }
  // Returns only the events this one SDL event produced, while the translator keeps its state for
  // the next call.
  std::vector<Event> Run(const SDL_Event& e) {
    std::vector<Event> out;
    t.Translate(e, out);
    return out;
  }

  SdlEventTranslator t;
};

TEST_F(TranslatorTest, KeysAndTheirCharacters) {
  // Enter has a control character, so its key down and its key press with code 13 come together.
  auto ev = Key(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].type, EventType::kKeyDown);
  EXPECT_EQ(ev[0].code, 13);
  EXPECT_EQ(ev[1].type, EventType::kKeyPress);
  EXPECT_EQ(ev[1].code, 13);

  // Auto-repeat repeats both, as Windows does.
  ev = Key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, true);
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].code, 8);
  EXPECT_EQ(ev[1].code, 8);

  ev = Key(false, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, EventType::kKeyUp);
  EXPECT_EQ(ev[0].code, 13);

  // A letter's character comes as text input, not with the key down.
  ev = Key(true, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
  ASSERT_EQ(ev.size(), 1u);
  // The key down carries virtual key 65 and shift 1 from left Shift, while the character waits for
  // the text event.
  EXPECT_EQ(ev[0].code, 65);
  EXPECT_EQ(ev[0].shift, 1);
  ev = Text("A");
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, EventType::kKeyPress);
  EXPECT_EQ(ev[0].code, 'A');
  // The press made from text carries the shift mask of the last key event, which is still 1 here.
  EXPECT_EQ(ev[0].shift, 1);

  // Ctrl+C: the control character, and no text.
  ev = Key(true, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL);
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].shift, 2);
  EXPECT_EQ(ev[1].type, EventType::kKeyPress);
  EXPECT_EQ(ev[1].code, 3);
  // After Ctrl+C, the following text "c" is dropped, so the character is not sent twice.
  EXPECT_TRUE(Text("c").empty());

  // A key that maps to virtual key 0 produces no events at all.
  EXPECT_TRUE(Key(true, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE).empty());
}

TEST_F(TranslatorTest, TextInputInWindows1252) {
  // Sets the modifier state to none before the text arrives.
  Key(false, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_NONE);
  auto ev = Text("\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5z");  // e acute, euro, a CJK character, z
  // Three presses for four characters: the accented letter keeps its code, the euro becomes 0x80,
  // the CJK character has no Windows-1252 code and is dropped, and z passes through.
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(static_cast<uint16_t>(ev[0].code), 0xE9);
  EXPECT_EQ(static_cast<uint16_t>(ev[1].code), 0x80);
  EXPECT_EQ(ev[2].code, 'z');

  // AltGr (right Alt, or Ctrl with Alt) types text; left Alt alone does not.
  Key(true, SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT);
  EXPECT_EQ(Text("@").size(), 1u);
  Key(true, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT | KMOD_LCTRL);
  EXPECT_EQ(Text("@").size(), 1u);
  Key(true, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
  EXPECT_TRUE(Text("x").empty());
}

TEST_F(TranslatorTest, MouseButtonsPositionsAndDoubleClicks) {
  // Holds left Shift first, so the click that follows carries shift 1.
  Key(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  auto ev = Button(true, SDL_BUTTON_LEFT, 100, 50);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, EventType::kMouseDown);
  EXPECT_EQ(ev[0].button, kLeftButton);
  EXPECT_EQ(ev[0].shift, 1);
  EXPECT_EQ(ev[0].x, 100);
  EXPECT_EQ(ev[0].y, 50);

  ev = Button(true, SDL_BUTTON_LEFT, 101, 51, 2);
  // A count of 2 gives the down plus a double-click at the same position, while a count of 3 gives
  // only the down.
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].type, EventType::kMouseDown);
  EXPECT_EQ(ev[1].type, EventType::kDblClick);
  EXPECT_EQ(ev[1].button, kLeftButton);
  EXPECT_EQ(ev[1].x, 101);
  EXPECT_EQ(Button(true, SDL_BUTTON_LEFT, 101, 51, 3).size(), 1u);

  ev = Button(false, SDL_BUTTON_RIGHT, 5, 6);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, EventType::kMouseUp);
  EXPECT_EQ(ev[0].button, kRightButton);
  EXPECT_EQ(Button(true, SDL_BUTTON_MIDDLE, 5, 6)[0].button, kMiddleButton);
  // X1 has no game button, so it gives no event.
  EXPECT_TRUE(Button(true, SDL_BUTTON_X1, 5, 6).empty());

  // Positions in the letterbox bars are kept on the picture.
  ev = Button(true, SDL_BUTTON_LEFT, -7, 900);
  EXPECT_EQ(ev[0].x, 0);
  EXPECT_EQ(ev[0].y, 479);

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 639;
  move.motion.y = 3;
  // Motion reports every held button as one mask, here left and middle together.
  move.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK;
  ev = Run(move);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, EventType::kMouseMove);
  EXPECT_EQ(ev[0].button, kLeftButton | kMiddleButton);
  EXPECT_EQ(ev[0].x, 639);
}

TEST_F(TranslatorTest, WindowStateAndQuit) {
  // DisplayUsable is false while minimised, and in full-screen also while focus is lost. Turning
  // on full-screen after the focus loss applies it at once.
  EXPECT_TRUE(t.DisplayUsable());
  Window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_FALSE(t.DisplayUsable());
  Window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(t.DisplayUsable());
  // Losing the focus matters only in full-screen.
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(t.DisplayUsable());
  t.SetFullScreen(true);
  EXPECT_FALSE(t.DisplayUsable());
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(t.DisplayUsable());

  // An exposure gives one paint event, and SDL_QUIT gives one quit event.
  auto ev = Window(SDL_WINDOWEVENT_EXPOSED);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, EventType::kPaint);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ev = Run(quit);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, EventType::kQuit);
}

}  // namespace
}  // namespace platform
