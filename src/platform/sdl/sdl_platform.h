#pragma once
// The real platform.
#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {

// The real platform: an SDL window (full-screen desktop unless windowed),
// OpenAL sound and FluidSynth music where a device exists (silent otherwise).
// Fails with "no display: ..." where no display is named (neither DISPLAY
// nor WAYLAND_DISPLAY) or SDL could start only a driver that shows nothing,
// unless SDL_VIDEODRIVER chose the driver.
std::unique_ptr<PlatformHost> CreateSdlPlatform(const Options& options, std::string* error);
// A message box of its own, for a failure before the display exists; shows
// nothing where the machine cannot show one.
void ShowStartupMessageBox(const std::string& title, const std::string& text);

}  // namespace platform
