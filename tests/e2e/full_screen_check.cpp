// qvk-full-screen-check: the game's SDL display in a window smaller than the
// screen, taken full screen and back (what Alt+Enter does), and each time
// the screen as the X server shows it: the whole picture must be there, its
// four marked corners included (the HUD sits in the top corners). Run under
// Xvfb by full_screen.sh: with no window manager to answer the full-screen
// request, SDL alone once drew the picture for the whole screen into the
// smaller window, cut at its right and top.
//
//   qvk-full-screen-check OUT_FOLDER
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bmp.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/host_io.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/surface.h"

namespace {

// The corners' colours (5-6-5) and the body's.
constexpr uint16_t kBody = 0x2B5C;
constexpr uint16_t kCorners[4] = {0xF800, 0x07E0, 0xFFE0, 0xF81F};  // top left, top right, bottom left, bottom right
constexpr int kCorner = 80;

// The screen as the X server shows it, or an empty surface.
platform::Surface Screen(const std::string& file) {
  platform::Surface s;
  const std::string command = "import -window root bmp3:" + file;
  std::string bytes, why;
  if (std::system(command.c_str()) != 0 || !platform::ReadHostFile(file, bytes, &why) ||
      !platform::DecodeBmp(bytes, s, &why)) {
    std::fprintf(stderr, "cannot take the screen: %s\n", why.c_str());
  }
  return s;
}

// How many pixels of the screen have (nearly) a colour.
int Count(const platform::Surface& s, uint16_t colour) {
  const int r = colour >> 11, g = (colour >> 5) & 63, b = colour & 31;
  int n = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const uint16_t p = s.Pixel(x, y);
      if (std::abs((p >> 11) - r) <= 1 && std::abs(((p >> 5) & 63) - g) <= 2 && std::abs((p & 31) - b) <= 1) ++n;
    }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qvk-full-screen-check OUT_FOLDER\n");
    return 2;
  }
  platform::Options options;
  options.windowed = true;
  options.root = argv[1];
  std::string error;
  auto host = platform::CreateSdlPlatform(options, &error);
  if (!host) {
    std::fprintf(stderr, "no display: %s\n", error.c_str());
    return 1;
  }
  platform::Platform& p = host->Get();
  platform::Surface& back = p.display->Back();
  const int w = back.Width(), h = back.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool left = x < kCorner, right = x >= w - kCorner, top = y < kCorner, bottom = y >= h - kCorner;
      const bool corner = (left || right) && (top || bottom);
      back.SetPixel(x, y, corner ? kCorners[(right ? 1 : 0) + (bottom ? 2 : 0)] : kBody);
    }
  std::vector<platform::Event> events;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      events.clear();
      p.events->Pump(events);
      p.display->Flip();
    }
  };
  frames(20);
  int failures = 0;
  struct Step {
    bool full_screen;
    const char* name;
  } const steps[] = {{true, "full-screen"}, {false, "window"}, {true, "full-screen-again"}};
  for (const Step& step : steps) {
    p.display->SetWindowMode(step.full_screen, false);
    frames(60);
    const platform::Surface screen = Screen(std::string(argv[1]) + "/" + step.name + ".bmp");
    if (screen.Width() == 0) return 1;
    // Scaled to the screen the corners are larger than in the window; in
    // either they are whole squares of at least kCorner x kCorner.
    for (int c = 0; c < 4; ++c) {
      const int seen = Count(screen, kCorners[c]);
      std::printf("%s: corner %d: %d pixels\n", step.name, c, seen);
      if (seen < kCorner * kCorner * 9 / 10) {
        std::printf("FAIL %s: corner %d of the picture is not on the screen\n", step.name, c);
        ++failures;
      }
    }
  }
  return failures ? 1 : 0;
}
