// The platform without a window: the game runs on an in-memory back buffer
// with a clock that moves only when the runner says so.
#include <cstdio>

#include "platform/sdl/display_base.h"
#include "platform/headless/clocked_music.h"
#include "platform/headless/headless.h"

namespace platform {

namespace {

// The seed of a run that names none: a script plays the same way every time.
constexpr uint64_t kHeadlessSeed = 1;

// A display with no screen. Flip only counts frames, and TestCooperativeLevel reports whatever
// lost state the host last set.
class HeadlessDisplay : public DisplayBase {
 public:
  using DisplayBase::DisplayBase;
  bool TestCooperativeLevel() override { return !lost_; }
  void RestoreAllSurfaces() override {}
  void Flip() override { ++flips_; }
  void SetCursorVisible(bool) override {}
  void SetLost(bool lost) { lost_ = lost; }
  int64_t flips() const { return flips_; }

 private:
  bool lost_ = false;
  int64_t flips_ = 0;
};

}  // namespace

// The static_cast relies on display_ holding a HeadlessDisplay, which CreateHeadlessPlatform sets
// up.
void HeadlessHost::SetDisplayLost(bool lost) { static_cast<HeadlessDisplay*>(display_.get())->SetLost(lost); }

int64_t HeadlessHost::Flips() const { return static_cast<const HeadlessDisplay*>(display_.get())->flips(); }

// Builds the host and points the Platform at the parts the host owns. An out-of-range screen size
// returns nullptr, with a message when error is given.
std::unique_ptr<HeadlessHost> CreateHeadlessPlatform(const Options& options, std::string* error) {
  if (!ValidScreenSize(options.width, options.height)) {
    if (error) {
      *error = "screen size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               " is out of range";
    }
    return nullptr;
  }
  auto host = std::make_unique<HeadlessHost>();
  host->frame_ms_ = options.frame_ms;
  // The clock is made before the music, because ClockedMusic keeps a reference to it.
  host->clock_ = std::make_unique<ManualClock>(kScriptStartMs);
  host->events_ = std::make_unique<QueuedEvents>();
  auto display = std::make_unique<HeadlessDisplay>(options.width, options.height);
  // A font that fails to load is only reported on stderr; the platform is still made.
  if (!display->Text().Ready()) std::fprintf(stderr, "qvk: %s\n", display->Text().Error().c_str());
  host->display_ = std::move(display);
  // An empty root falls back to DefaultGameFolder.
  host->files_ = std::make_unique<Files>(options.root.empty() ? DefaultGameFolder() : options.root);
  // Without a seed from the options, every run uses kHeadlessSeed and so repeats itself.
  host->random_ = std::make_unique<Random>(options.seed_given ? options.seed : kHeadlessSeed);
  host->sound_ = std::make_unique<NullSound>();
  host->music_ = std::make_unique<ClockedMusic>(*host->clock_);

  // The Platform gets raw pointers only; they stay valid as long as the host that owns them.
  Platform& p = host->Get();
  p.display = host->display_.get();
  p.events = host->events_.get();
  p.files = host->files_.get();
  p.clock = host->clock_.get();
  p.random = host->random_.get();
  p.sound = host->sound_.get();
  p.music = host->music_.get();
  p.headless = true;
  p.config_folder = options.config_folder;
  p.state_folder = options.state_folder;
  p.data_folder = options.data_folder;
  return host;
}

}  // namespace platform
