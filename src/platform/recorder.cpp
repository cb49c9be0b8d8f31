#include "platform/recorder.h"

#include <cmath>
#include <iterator>

namespace platform {

namespace {

// The longest clock step one line records (a machine that slept for days
// plays on as if it had slept this long; the game caps a frame far lower).
constexpr int64_t kMaxStepMs = 1000000000;

// The pad's controls as a script names them, in PadControl order.
constexpr const char* kPadNames[] = {"left", "right", "up", "down", "jump", "hold", "attack", "start"};
static_assert(std::size(kPadNames) == kPadControls);

int64_t Whole(float v) { return static_cast<int64_t>(std::lround(v)); }

}  // namespace

std::string FrameScriptLines(const std::vector<Event>& events, int64_t step_ms) {
  std::string s;
  auto line = [&s](const char* word, std::initializer_list<int64_t> numbers) {
    s += word;
    for (int64_t n : numbers) s += ' ' + std::to_string(n);
    s += '\n';
  };
  for (const Event& e : events) {
    switch (e.type) {
      case EventType::kKeyDown: line("keydown", {e.code, e.shift}); break;
      case EventType::kKeyUp: line("keyup", {e.code, e.shift}); break;
      case EventType::kKeyPress: line("char", {e.code}); break;
      case EventType::kMouseDown: line("mousedown", {Whole(e.x), Whole(e.y), e.button, e.shift}); break;
      case EventType::kMouseMove: line("mousemove", {Whole(e.x), Whole(e.y), e.button, e.shift}); break;
      case EventType::kMouseUp: line("mouseup", {Whole(e.x), Whole(e.y), e.button, e.shift}); break;
      case EventType::kDblClick: line("dblclick", {}); break;
      case EventType::kQuit: line("quit", {}); break;
      case EventType::kPadDown:
      case EventType::kPadUp:
        if (e.code >= 0 && e.code < kPadControls) {
          s += std::string("pad ") + kPadNames[e.code] + (e.type == EventType::kPadDown ? " down\n" : " up\n");
        }
        break;
      case EventType::kPaint: break;  // the game draws every frame anyway
    }
  }
  line("frame", {step_ms});
  return s;
}

// The game's clock: stands still during a frame, so that every reading in
// it is the one the recording gives the replay.
class Recorder::FrameClock : public Clock {
 public:
  explicit FrameClock(Clock* real) : real_(real), real_start_(real->NowMs()) {}
  int64_t NowMs() override { return now_; }
  // A wait the game asks for is a real wait, and the same step on the
  // script's clock (whose Sleep moves it by as much).
  void Sleep(int ms) override {
    real_->Sleep(ms);
    if (ms > 0) now_ += ms;
  }
  // Moves the clock up to the real time; returns the step.
  int64_t Catch() {
    const int64_t target = kScriptStartMs + (real_->NowMs() - real_start_);
    int64_t step = target - now_;
    if (step < 0) step = 0;
    if (step > kMaxStepMs) step = kMaxStepMs;
    now_ += step;
    return step;
  }

 private:
  Clock* real_;
  int64_t real_start_;
  int64_t now_ = kScriptStartMs;
};

// The game's events: the real ones, written down at the start of each frame.
class Recorder::FrameEvents : public EventSource {
 public:
  FrameEvents(Recorder* r, EventSource* real, FrameClock* clock) : r_(r), real_(real), clock_(clock) {}
  void Pump(std::vector<Event>& out) override {
    // The display as the frame found it, before this pump's window events.
    std::string text;
    if (r_->platform_->display) {
      const bool usable = r_->platform_->display->TestCooperativeLevel();
      if (usable != usable_) text += usable ? "display back\n" : "display lost\n";
      usable_ = usable;
    }
    const size_t first = out.size();
    real_->Pump(out);
    const int64_t step = clock_->Catch();
    text += FrameScriptLines(std::vector<Event>(out.begin() + static_cast<std::ptrdiff_t>(first), out.end()), step);
    r_->file_.Write(text);
  }
  void Wait(int ms) override { real_->Wait(ms); }

 private:
  Recorder* r_;
  EventSource* real_;
  FrameClock* clock_;
  bool usable_ = true;
};

Recorder::~Recorder() {
  if (platform_) {
    platform_->events = real_events_;
    platform_->clock = real_clock_;
  }
}

std::unique_ptr<Recorder> Recorder::Start(Platform& platform, const std::string& path, uint64_t seed,
                                          std::string* error) {
  std::unique_ptr<Recorder> r(new Recorder());
  if (!platform.events || !platform.clock) {
    if (error) *error = "nothing to record";
    return nullptr;
  }
  if (!r->file_.Open(path, error)) return nullptr;
  // The seed as --seed reads it (a whole number that may be negative).
  if (!r->file_.Write("# qvk recording: replay with qvk --headless --script FILE\nseed " +
                      std::to_string(static_cast<int64_t>(seed)) + "\n")) {
    if (error) *error = "cannot write '" + path + "'";
    return nullptr;
  }
  r->platform_ = &platform;
  r->real_events_ = platform.events;
  r->real_clock_ = platform.clock;
  r->clock_ = std::make_unique<FrameClock>(platform.clock);
  r->events_ = std::make_unique<FrameEvents>(r.get(), platform.events, r->clock_.get());
  platform.events = r->events_.get();
  platform.clock = r->clock_.get();
  return r;
}

bool Recorder::Writing() const { return !file_.Failed(); }

}  // namespace platform
