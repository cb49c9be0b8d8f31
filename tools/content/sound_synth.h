#pragma once
// The sound synthesiser of the content builder: a recipe text (the language
// of content/sounds/README.md) is read into a Recipe, rendered to 16-bit
// samples at 11025 Hz and written as a mono PCM WAV file. Everything here
// is pure (no files), so the tests can drive it directly.
#include <cstdint>
#include <string>
#include <vector>

namespace content::sound {

constexpr int kRate = 11025;         // the rate every sound file is stored at
constexpr int kOversample = 4;       // layers are rendered at 4 x kRate
constexpr int kInnerRate = kRate * kOversample;

// A value that changes over a layer's time: breakpoints (seconds from the
// layer's start, value). Between two breakpoints the value ramps (linearly,
// or geometrically for frequencies), or holds and jumps when the later
// point is a step. Before the first and after the last point it holds.
struct Env {
  struct Point {
    double t = 0;
    double v = 0;
    bool step = false;  // "T=V": hold the previous value until T, then jump
  };
  std::vector<Point> points;
  bool geometric = false;  // frequencies glide evenly in pitch
  bool Empty() const { return points.empty(); }
  double At(double t) const;
};

enum class Wave { kSine, kSquare, kSaw, kTriangle, kNoise };

// One step of a layer's processing chain: a resonant filter or soft clipping.
enum class StepKind { kLowpass, kHighpass, kBandpass, kDrive };

struct Step {
  StepKind kind = StepKind::kLowpass;
  Env cutoff;         // Hz (filters)
  double q = 0.707;   // resonance (filters)
  double drive = 0;   // input gain into tanh (drive)
};

struct Layer {
  Wave wave = Wave::kSine;
  int line = 0;                       // where the layer starts in its recipe
  std::vector<double> starts{0.0};    // it plays once from each of these times
  double length = -1;                 // seconds; -1: to the end of the sound
  double gain = 1;
  Env pitch;                          // Hz; noise: a new random level this often
  Env duty;                           // square pulse width 0..1 (0.5 by default)
  double vibrato_rate = 0, vibrato_depth = 0;  // Hz, semitones
  double fm_ratio = 0;                // sine phase modulation: partner's frequency ratio
  Env fm_index;                       // and depth (radians)
  double ring = 0;                    // ring modulation by a sine of this frequency
  double tremolo_rate = 0, tremolo_depth = 0;
  std::vector<Step> chain;            // filters and drive, in the order written
  bool has_adsr = false;
  double attack = 0, decay = 0, sustain = 1, release = 0;
  Env amp;                            // multiplies the ADSR
};

struct Recipe {
  double length = 0;          // seconds (the loop length for a loop)
  double peak_db = -3;        // the loudest sample after normalising
  double fade_in = 0.002, fade_out = 0.01;
  double loop_crossfade = 0;  // > 0: a seamless loop
  double echo_delay = 0, echo_feedback = 0, echo_mix = 0;
  uint32_t seed = 1;
  std::vector<Layer> layers;
};

// Reads a recipe; a mistake throws content::Error naming `file` and the line.
Recipe ParseRecipe(const std::string& text, const std::string& file);

// Frequency of a note name such as "a4" (440 Hz), "c#5" or "eb3"; false when
// the text is not a note name.
bool NoteFrequency(const std::string& name, double& hz);

// Renders a recipe to round(length x kRate) samples. Deterministic: the same
// recipe always gives the same samples.
std::vector<int16_t> Render(const Recipe& recipe);

// A canonical 44-byte-header RIFF/WAVE file: PCM, mono, 16 bits, `rate` Hz.
std::string EncodeWav(const std::vector<int16_t>& samples, int rate);

}  // namespace content::sound
