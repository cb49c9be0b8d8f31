// The real platform: an SDL window showing the back buffer through a
// streaming texture, SDL input, the system clock, OpenAL sound and
// FluidSynth music.
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/sdl/display_base.h"
#include "platform/sdl/fluid_music.h"
#include "platform/sdl/openal_sound.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_events.h"
#include "platform/text_encoding.h"

namespace platform {

namespace {

// Frames are never shorter than this: without vsync (Xvfb, the dummy
// driver, a driver that ignores it) the present returns at once, and a frame
// of 0 ms would stall the game's timing.
constexpr double kMinFrameMs = 16.0;
// A frame this close to kMinFrameMs came from a real vsync wait: no sleep.
constexpr double kFrameSlackMs = 1.5;

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

class SdlDisplay : public DisplayBase {
 public:
  SdlDisplay(int32_t width, int32_t height, SDL_Window* window, SDL_Renderer* renderer,
             SdlEventTranslator* state)
      : DisplayBase(width, height), window_(window), renderer_(renderer), state_(state) {}
  ~SdlDisplay() override {
    if (texture_) SDL_DestroyTexture(texture_);
  }

  bool CreateTexture(std::string* error) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, back_.Width(),
                                 back_.Height());
    if (texture_) SDL_SetTextureScaleMode(texture_, sharp_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (!texture_ && error) *error = std::string("cannot create the screen texture: ") + SDL_GetError();
    return texture_ != nullptr;
  }

  bool TestCooperativeLevel() override { return state_->DisplayUsable(); }

  void SetWindowMode(bool full_screen, bool sharp_pixels) override {
    if (full_screen != state_->FullScreen()) {
      // SDL takes a window it asks to go full screen for as large as the
      // screen at once, before the window manager has answered; one that
      // never does (none at all, as under Xvfb, or one that keeps the window
      // as it is) leaves SDL drawing the picture for the whole screen into
      // the smaller window, cut at its edges, until the window is resized.
      // So the window is first made as large as the screen itself, and
      // given its own size and place back on the way out.
      if (full_screen) KeepWindowAndFillScreen();
      if (SDL_SetWindowFullscreen(window_, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        state_->SetFullScreen(full_screen);
        if (!full_screen) PutWindowBack();
      } else {
        std::fprintf(stderr, "qvk: cannot change the window: %s\n", SDL_GetError());
        if (full_screen) PutWindowBack();
      }
    }
    if (sharp_pixels != sharp_) {
      sharp_ = sharp_pixels;
      if (texture_) SDL_SetTextureScaleMode(texture_, sharp_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      whole_scale_ = false;
      SDL_RenderSetIntegerScale(renderer_, SDL_FALSE);
    }
  }
  void RestoreAllSurfaces() override {}

  void Flip() override {
    if (state_->device_reset) {
      state_->device_reset = false;
      CreateTexture(nullptr);  // the old one lost its content with the device
    }
    if (texture_ && state_->DisplayUsable()) {
      WholeScaleWhereItFits();
      SDL_UpdateTexture(texture_, nullptr, back_.Pixels().data(), back_.Width() * static_cast<int>(sizeof(uint16_t)));
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_RenderPresent(renderer_);
    }
    Pace();
  }

  // Sharp pixels scale by whole numbers only while the window holds the
  // picture at least once; a smaller window gets the smooth fit.
  void WholeScaleWhereItFits() {
    int w = 0, h = 0;
    const bool fits = sharp_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w >= back_.Width() &&
                      h >= back_.Height();
    if (fits == whole_scale_) return;
    whole_scale_ = fits;
    SDL_RenderSetIntegerScale(renderer_, fits ? SDL_TRUE : SDL_FALSE);
  }

  void SetCursorVisible(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

  // The window's place and size before it went full screen; a game started
  // full screen gets the starting window's size, centred.
  void KeepWindowAndFillScreen() {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    kept_window_ = true;
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return;
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
  }
  void PutWindowBack() {
    const SDL_Rect r = kept_window_ ? windowed_
                                    : SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight};
    SDL_SetWindowSize(window_, r.w, r.h);
    SDL_SetWindowPosition(window_, r.x, r.y);
  }

  void ShowMessageBox(const std::string& title, const std::string& text) override {
    DisplayBase::ShowMessageBox(title, text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str(),
                             window_);
  }

 private:
  void Pace() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t now = SDL_GetPerformanceCounter();
    if (last_flip_ != 0) {
      const double elapsed = static_cast<double>(now - last_flip_) * 1000.0 / freq;
      if (elapsed < kMinFrameMs - kFrameSlackMs) {
        SDL_Delay(static_cast<uint32_t>(std::ceil(kMinFrameMs - elapsed)));
        now = SDL_GetPerformanceCounter();
      }
    }
    last_flip_ = now;
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  SdlEventTranslator* state_;
  uint64_t last_flip_ = 0;
  bool sharp_ = false;
  bool whole_scale_ = false;
  SDL_Rect windowed_{};
  bool kept_window_ = false;
};

// Mapping databases that distributions and users install for SDL's
// game-controller interface; SDL's own built-in mappings cover the common pads.
constexpr const char* kPadMappingFiles[] = {
    "/usr/share/sdl2/gamecontrollerdb.txt",
    "/usr/local/share/sdl2/gamecontrollerdb.txt",
    "/usr/share/games/sdl2/gamecontrollerdb.txt",
};

class SdlEvents : public EventSource {
 public:
  explicit SdlEvents(SdlEventTranslator* translator) : translator_(translator) {}
  ~SdlEvents() override {
    if (pad_) SDL_GameControllerClose(pad_);
  }

  void Pump(std::vector<Event>& out) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_CONTROLLERDEVICEADDED && !pad_) OpenPad(e.cdevice.which, out);
      if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad_ && e.cdevice.which == translator_->Pad()) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        translator_->SetPad(-1, out);  // whatever it held is let go
        // Another pad still plugged in takes over.
        for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
          if (SDL_IsGameController(i)) OpenPad(i, out);
        }
      }
      translator_->Translate(e, out);
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        translator_->SetModState(SDL_GetModState());
      }
    }
  }
  void Wait(int ms) override { SDL_WaitEventTimeout(nullptr, ms > 0 ? ms : 0); }

 private:
  void OpenPad(int device_index, std::vector<Event>& out) {
    pad_ = SDL_GameControllerOpen(device_index);
    if (!pad_) return;
    translator_->SetPad(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)), out);
  }

  SdlEventTranslator* translator_;
  SDL_GameController* pad_ = nullptr;
};

// Where windows live on an X11 or Wayland display, that display is named
// by DISPLAY or WAYLAND_DISPLAY, and it is the one a window must open on:
// SDL would otherwise fall back to a driver that shows nothing (or takes the
// console's screen). Other systems need no such name.
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = SDL_getenv(name);
    if (v && *v) return true;
  }
  return false;
}
bool DisplayDriver(const std::string& driver) { return driver == "x11" || driver == "wayland"; }
#else
bool DisplayNamed() { return true; }
bool DisplayDriver(const std::string& driver) { return driver != "offscreen" && driver != "dummy"; }
#endif

class SdlHost : public PlatformHost {
 public:
  ~SdlHost() override {
    // The display's texture belongs to the renderer: it goes first.
    display_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    events_.reset();  // closes the pad
    if (pads_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Start(const Options& options, std::string* error) {
    auto fail = [&](const std::string& what) {
      if (error) *error = what + ": " + SDL_GetError();
      return false;
    };
    if (!ValidScreenSize(options.width, options.height)) {
      if (error) {
        *error = "screen size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                 " is out of range";
      }
      return false;
    }
    // Without a display SDL falls back to a driver that shows nothing, and
    // the game would run with no window at all: only a driver named in
    // SDL_VIDEODRIVER may be one that needs no display (the tests' dummy).
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool driver_chosen = chosen && *chosen;
    if (!driver_chosen && !DisplayNamed()) {
      if (error) {
        *error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; SDL_VIDEODRIVER may name another video "
                 "driver";
      }
      return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the display");
    video_started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver_chosen && !DisplayDriver(driver ? driver : "")) {
      if (error) {
        *error = std::string("no display: the one DISPLAY or WAYLAND_DISPLAY names could not be opened; SDL fell "
                             "back to its '") +
                 (driver ? driver : "") + "' video driver";
      }
      return false;
    }

    // Resizable either way: full screen can be left for a window at any time.
    const uint32_t flags = SDL_WINDOW_RESIZABLE | (options.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    window_ = SDL_CreateWindow("QVK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                               flags);
    if (!window_) return fail("cannot open the window");

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return fail("cannot draw in the window");
    // Letterboxing keeps the picture's shape in any window; SDL then also
    // reports mouse positions in back-buffer pixels.
    SDL_RenderSetLogicalSize(renderer_, options.width, options.height);

    translator_.SetScreenSize(options.width, options.height);
    translator_.SetFullScreen(!options.windowed);
    translator_.SetModState(SDL_GetModState());

    auto display = std::make_unique<SdlDisplay>(options.width, options.height, window_, renderer_, &translator_);
    if (!display->CreateTexture(error)) return false;
    if (!display->Text().Ready()) std::fprintf(stderr, "qvk: %s\n", display->Text().Error().c_str());
    display_ = std::move(display);
    SDL_StartTextInput();

    // Game pads: a missing subsystem only means playing on the keyboard.
    // Pads plugged in already are announced as added with the first events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      pads_started_ = true;
      for (const char* file : kPadMappingFiles) {
        if (SDL_GameControllerAddMappingsFromFile(file) >= 0) break;
      }
    } else {
      std::fprintf(stderr, "qvk: no game pads: %s\n", SDL_GetError());
    }
    events_ = std::make_unique<SdlEvents>(&translator_);
    files_ = std::make_unique<Files>(options.root.empty() ? DefaultGameFolder() : options.root);
    clock_ = std::make_unique<SystemClock>();
    random_ = std::make_unique<Random>(options.seed_given ? options.seed : Random::TimeSeed());
    // Effects and music share one OpenAL output, opened when the game sets
    // up its sound.
    auto output = OpenAlOutput::Device();
    sound_ = std::make_unique<OpenAlSound>(output);
    music_ = std::make_unique<FluidMusic>(output, DefaultSoundFonts(), true);

    platform_.display = display_.get();
    platform_.events = events_.get();
    platform_.files = files_.get();
    platform_.clock = clock_.get();
    platform_.random = random_.get();
    platform_.sound = sound_.get();
    platform_.music = music_.get();
    platform_.headless = false;
    platform_.config_folder = options.config_folder;
    platform_.state_folder = options.state_folder;
    platform_.data_folder = options.data_folder;
    platform_.window_forced = options.windowed;
    return true;
  }

 private:
  bool video_started_ = false;
  bool pads_started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlEventTranslator translator_;
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<SdlEvents> events_;
  std::unique_ptr<Files> files_;
  std::unique_ptr<SystemClock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<Music> music_;
};

}  // namespace

std::unique_ptr<PlatformHost> CreateSdlPlatform(const Options& options, std::string* error) {
  auto host = std::make_unique<SdlHost>();
  if (!host->Start(options, error)) return nullptr;
  return host;
}

void ShowStartupMessageBox(const std::string& title, const std::string& text) {
  // Fails quietly (SDL returns an error) where no message box can be shown.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Cp1252ToUtf8(title).c_str(), Cp1252ToUtf8(text).c_str(),
                           nullptr);
}

}  // namespace platform
