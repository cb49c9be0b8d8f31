// The sound synthesiser: recipe reader, renderer and WAV writer.
//
// Layers are rendered at four times the stored rate (band-limited square and
// saw waves, resonant state-variable filters), mixed, brought down to
// 11025 Hz through a windowed-sinc low-pass, then the whole sound gets its
// echo, its fades (or its loop crossfade) and is normalised to its peak.
#include "sound_synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "base/text.h"
#include "content.h"

namespace content::sound {
namespace {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- reading --

struct Reader {
  // File name put in every error message; held by reference, so the string given to ParseRecipe
  // must outlive the Reader.
  const std::string& file;
  // Current line number, counted from 1; ParseRecipe bumps it before each line and later sets it
  // to 1 or to a layer's line for the checks run after reading.
  int line = 0;
  [[noreturn]] void Fail(const std::string& why) const {
    throw Error(file + " line " + std::to_string(line) + ": " + why);
  }
};

// Splits a line into words; a word starting with '#' starts a comment (a '#'
// inside a word is a sharp, as in "c#5").
std::vector<std::string> Words(const std::string& line) {
  // Words are split on blanks, and reading stops at the first word that begins with '#', so "pitch
  // c#5 # low" gives "pitch" and "c#5".
  std::vector<std::string> out;
  for (std::string_view w : base::Words(line, " \t\r\n\v\f")) {
    if (w[0] == '#') break;
    out.emplace_back(w);
  }
  return out;
}

bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars must use up the whole text and the value must be finite, so "1.5x", "inf" and "nan"
  // are rejected; it also takes no leading '+' or blanks.
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// Parses s and checks lo <= v <= hi, both ends included; any failure throws through rd naming
// what, e.g. "length 20 is out of range 0.01 .. 10".
double Number(const Reader& rd, const std::string& s, double lo, double hi, const char* what) {
  double v = 0;
  if (!ParseNumber(s, v)) rd.Fail(std::string("'") + s + "' is not a number (" + what + ")");
  if (v < lo || v > hi) {
    std::ostringstream m;
    m << what << " " << s << " is out of range " << lo << " .. " << hi;
    rd.Fail(m.str());
  }
  return v;
}

enum class Value { kPlain, kFrequency };

double EnvValue(const Reader& rd, const std::string& s, Value kind, double lo, double hi, const char* what) {
  double hz = 0;
  // For frequencies a note name is tried first, so "a4" gives 440 and is checked against the same
  // lo..hi; text that is not a note falls back to a plain number.
  if (kind == Value::kFrequency && NoteFrequency(s, hz)) {
    if (hz < lo || hz > hi) rd.Fail(std::string("note ") + s + " is out of range for " + what);
    return hz;
  }
  return Number(rd, s, lo, hi, what);
}

// "V" alone, or breakpoints "T:V" (ramp to V at T) and "T=V" (jump at T).
Env ParseEnv(const Reader& rd, const std::vector<std::string>& w, size_t from, size_t to, Value kind, double lo,
             double hi, const char* what) {
  Env env;
  // Frequency envelopes glide geometrically between breakpoints (see Env::At); plain ones ramp
  // linearly.
  env.geometric = kind == Value::kFrequency;
  if (from >= to) rd.Fail(std::string("missing ") + what);
  // One word with no ':' or '=' is a constant: a single point at time 0.
  if (to - from == 1 && w[from].find_first_of(":=") == std::string::npos) {
    env.points.push_back({0, EnvValue(rd, w[from], kind, lo, hi, what), false});
    return env;
  }
  for (size_t i = from; i < to; ++i) {
    const size_t sep = w[i].find_first_of(":=");
    if (sep == std::string::npos) rd.Fail("'" + w[i] + "' is not a breakpoint TIME:VALUE or TIME=VALUE");
    Env::Point p;
    p.t = Number(rd, w[i].substr(0, sep), 0, 60, "breakpoint time");
    p.v = EnvValue(rd, w[i].substr(sep + 1), kind, lo, hi, what);
    p.step = w[i][sep] == '=';
    // Equal times are allowed and later ones win, so "0.1:200 0.1=400" jumps at 0.1 s; only a
    // decrease fails.
    if (!env.points.empty() && p.t < env.points.back().t) rd.Fail("breakpoint times must not go backwards");
    env.points.push_back(p);
  }
  return env;
}

// The wave names of a 'layer' line, built once on first use.
const std::map<std::string, Wave>& Waves() {
  static const std::map<std::string, Wave> m = {{"sine", Wave::kSine},
                                                {"square", Wave::kSquare},
                                                {"saw", Wave::kSaw},
                                                {"triangle", Wave::kTriangle},
                                                {"noise", Wave::kNoise}};
  return m;
}

void Count(const Reader& rd, const std::vector<std::string>& w, size_t n) {
  // A line must hold exactly n values after its keyword w[0]; "fade 0.1" fails with "'fade' takes
  // 2 values".
  if (w.size() != n + 1) rd.Fail("'" + w[0] + "' takes " + std::to_string(n) + (n == 1 ? " value" : " values"));
}

// Handles the lines before the first 'layer'; ParseRecipe has already rejected a keyword given
// twice.
void ParseMasterLine(const Reader& rd, const std::vector<std::string>& w, Recipe& r) {
  const std::string& k = w[0];
  if (k == "length") {
    Count(rd, w, 1);
    r.length = Number(rd, w[1], 0.01, 10, "length");
  } else if (k == "peak") {
    Count(rd, w, 1);
    r.peak_db = Number(rd, w[1], -40, 0, "peak");
  } else if (k == "fade") {
    Count(rd, w, 2);
    r.fade_in = Number(rd, w[1], 0, 1, "fade-in");
    r.fade_out = Number(rd, w[2], 0, 1, "fade-out");
  } else if (k == "loop") {
    Count(rd, w, 1);
    r.loop_crossfade = Number(rd, w[1], 0.01, 5, "loop crossfade");
  } else if (k == "echo") {
    Count(rd, w, 3);
    r.echo_delay = Number(rd, w[1], 0.01, 1, "echo delay");
    r.echo_feedback = Number(rd, w[2], 0, 0.9, "echo feedback");
    r.echo_mix = Number(rd, w[3], 0, 1, "echo mix");
  } else if (k == "seed") {
    Count(rd, w, 1);
    // The range covers all of uint32_t, and the cast drops any fraction, so "3.7" gives seed 3.
    r.seed = static_cast<uint32_t>(Number(rd, w[1], 0, 4294967295.0, "seed"));
  } else {
    rd.Fail("unknown word '" + k + "' (before the first layer: length, peak, fade, loop, echo, seed, layer)");
  }
}

// seen holds the keywords already used in this layer; ParseRecipe clears it at each 'layer' line.
void ParseLayerLine(const Reader& rd, const std::vector<std::string>& w, Layer& l, std::vector<std::string>& seen) {
  const std::string& k = w[0];
  // Filters and drive may repeat, each adding one step to the chain in written order; every other
  // keyword may appear once per layer.
  const bool repeatable = k == "lowpass" || k == "highpass" || k == "bandpass" || k == "drive";
  if (!repeatable) {
    if (std::find(seen.begin(), seen.end(), k) != seen.end()) rd.Fail("'" + k + "' given twice in one layer");
    seen.push_back(k);
  }
  if (k == "at") {
    if (w.size() < 2) rd.Fail("'at' needs at least one time");
    // 'at' replaces the default single start at 0 with the times listed.
    l.starts.clear();
    for (size_t i = 1; i < w.size(); ++i) l.starts.push_back(Number(rd, w[i], 0, 10, "start time"));
  } else if (k == "length") {
    Count(rd, w, 1);
    l.length = Number(rd, w[1], 0.001, 10, "layer length");
  } else if (k == "gain") {
    Count(rd, w, 1);
    l.gain = Number(rd, w[1], 0, 10, "gain");
  } else if (k == "pitch") {
    l.pitch = ParseEnv(rd, w, 1, w.size(), Value::kFrequency, 1, 20000, "pitch");
  } else if (k == "duty") {
    l.duty = ParseEnv(rd, w, 1, w.size(), Value::kPlain, 0.01, 0.99, "duty");
  } else if (k == "vibrato") {
    Count(rd, w, 2);
    l.vibrato_rate = Number(rd, w[1], 0, 100, "vibrato rate");
    l.vibrato_depth = Number(rd, w[2], 0, 24, "vibrato depth");
  } else if (k == "fm") {
    if (w.size() < 3) rd.Fail("'fm' takes a ratio and an index");
    // The wave comes from the 'layer' line, so this check sees the layer's final wave.
    if (l.wave != Wave::kSine) rd.Fail("'fm' works on sine layers only");
    l.fm_ratio = Number(rd, w[1], 0.01, 32, "fm ratio");
    l.fm_index = ParseEnv(rd, w, 2, w.size(), Value::kPlain, 0, 50, "fm index");
  } else if (k == "ring") {
    Count(rd, w, 1);
    l.ring = Number(rd, w[1], 0.1, 20000, "ring frequency");
  } else if (k == "tremolo") {
    Count(rd, w, 2);
    l.tremolo_rate = Number(rd, w[1], 0, 100, "tremolo rate");
    l.tremolo_depth = Number(rd, w[2], 0, 1, "tremolo depth");
  } else if (k == "lowpass" || k == "highpass" || k == "bandpass") {
    Step s;
    s.kind = k == "lowpass" ? StepKind::kLowpass : k == "highpass" ? StepKind::kHighpass : StepKind::kBandpass;
    size_t end = w.size();
    // A trailing "q VALUE" is taken off before the cutoff is read: "lowpass 0:2000 0.5:300 q 4"
    // gives q 4 and a cutoff envelope from words 1 and 2; "lowpass q 4" leaves no cutoff and
    // fails.
    if (end >= 3 && w[end - 2] == "q") {
      s.q = Number(rd, w[end - 1], 0.1, 50, "filter q");
      end -= 2;
    }
    s.cutoff = ParseEnv(rd, w, 1, end, Value::kFrequency, 10, 20000, "cutoff");
    l.chain.push_back(s);
  } else if (k == "drive") {
    Count(rd, w, 1);
    Step s;
    s.kind = StepKind::kDrive;
    s.drive = Number(rd, w[1], 0.01, 100, "drive");
    l.chain.push_back(s);
  } else if (k == "adsr") {
    Count(rd, w, 4);
    l.has_adsr = true;
    l.attack = Number(rd, w[1], 0, 10, "attack");
    l.decay = Number(rd, w[2], 0, 10, "decay");
    l.sustain = Number(rd, w[3], 0, 1, "sustain");
    l.release = Number(rd, w[4], 0, 10, "release");
  } else if (k == "amp") {
    l.amp = ParseEnv(rd, w, 1, w.size(), Value::kPlain, 0, 10, "amp");
  } else {
    rd.Fail("unknown word '" + k +
            "' in a layer (at, length, gain, pitch, duty, vibrato, fm, ring, tremolo, lowpass, highpass, bandpass, "
            "drive, adsr, amp)");
  }
}

// ---------------------------------------------------------------- rendering --

// xorshift32: a fixed, portable noise source.
struct Noise {
  uint32_t s;
  // xorshift stays at zero forever from a zero state, so a zero seed is swapped for a fixed
  // nonzero one.
  explicit Noise(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
  double Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the 32-bit state to [-1, 1): state 0 would give -1, 2^31 gives 0.
    return static_cast<double>(s) / 2147483648.0 - 1.0;
  }
};

// The correction that removes the step of a wave at phase 0 (polyBLEP).
double Blep(double t, double dt) {
  // t is the phase in [0, 1) and dt the phase step per sample. Within one step after the wrap the
  // residual runs from -1 at t = 0 up to 0, and within one step before it from 0 up to near 1;
  // elsewhere, and always when dt is 0, it is 0, so no division by zero happens.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Topology-preserving state-variable filter (stable under fast sweeps).
struct Svf {
  // Integrator states, kept between Run calls; RenderLayer makes fresh filters for every start.
  double ic1 = 0, ic2 = 0;
  double k = 1, a1 = 0, a2 = 0, a3 = 0;
  void Tune(double hz, double q) {
    // The cutoff is held to 10 Hz .. 0.45 of the inner rate (19845 Hz), below a quarter turn of
    // tan, so g stays finite and positive.
    hz = std::clamp(hz, 10.0, 0.45 * kInnerRate);
    const double g = std::tan(kPi * hz / kInnerRate);
    // The parser keeps q at 0.1 or more, so k is at most 10; the Step default 0.707 gives k of
    // about 1.41.
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double Run(StepKind kind, double x) {
    // One sample through both integrators; the states are updated before the output is picked, and
    // all three outputs come from the same v1 and v2.
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (kind) {
      case StepKind::kLowpass: return v2;
      // High-pass is what is left of the input after the band and low parts are taken out.
      case StepKind::kHighpass: return x - k * v1 - v2;
      default: return k * v1;  // band-pass with unit gain at its centre
    }
  }
};

// Level at t seconds into a note of dur seconds. Attack 0.1, decay 0.2, sustain 0.5, release 0.3,
// dur 1: at t = 0.2 the decay gives 1 - 0.5 * 0.1 / 0.2 = 0.75; the release begins at 0.7 from
// 0.5, so t = 0.85 gives 0.25.
double Adsr(const Layer& l, double t, double dur) {
  auto level = [&](double u) {
    // A zero attack or decay is never divided by, since u is then never below it.
    if (u < l.attack) return u / l.attack;
    u -= l.attack;
    if (u < l.decay) return 1.0 - (1.0 - l.sustain) * u / l.decay;
    return l.sustain;
  };
  const double rel = dur - l.release;
  if (t < rel || l.release <= 0) return level(t);
  // A release longer than the note starts at the note's start from level(0).
  const double from = level(std::max(rel, 0.0));
  return std::max(0.0, from * (1.0 - (t - rel) / l.release));
}

// Adds the layer, once per start time, into mix at the inner rate; the layer's notes overlap
// freely with each other and with other layers.
void RenderLayer(const Layer& l, size_t index, const Recipe& r, std::vector<double>& mix) {
  // One noise stream per layer, seeded from the recipe seed and the layer index, so layers differ
  // yet every render is repeatable; the stream runs on from one start to the next.
  Noise noise(r.seed * 2654435761u + static_cast<uint32_t>(index) * 40503u + 1u);
  const double dt = 1.0 / kInnerRate;
  // 44100 / 1000 gives 44 samples.
  const int declick = kInnerRate / 1000;  // 1 ms ramps at both ends of every start
  for (double start : l.starts) {
    const size_t n0 = static_cast<size_t>(std::llround(start * kInnerRate));
    // A start that rounds to the end of the buffer or past it adds nothing.
    if (n0 >= mix.size()) continue;
    // Without its own length a note runs to the end of the rendered sound, which Render has
    // stretched to include any loop tail.
    const double dur = l.length > 0 ? l.length : r.length - start;
    // Clipped to what is left of the buffer; a negative duration gives no samples.
    const size_t n = std::min(mix.size() - n0, static_cast<size_t>(std::llround(std::max(dur, 0.0) * kInnerRate)));
    // The triangle starts at phase 0.25, where 1 - 4|phase - 0.5| is 0, so it begins without a
    // jump.
    double phase = l.wave == Wave::kTriangle ? 0.25 : 0.0;
    double mod_phase = 0;
    // The level a pitched noise layer holds until its phase next wraps.
    double held = noise.Next();
    std::vector<Svf> filters(l.chain.size());
    // Envelopes, pitch and filter tuning are worked out at a control rate
    // (every kBlock inner samples); the amplitude is ramped between them.
    constexpr size_t kBlock = 8;
    // Gain times ADSR times the amp envelope times tremolo; tremolo swings the level between 1 and
    // 1 - depth, e.g. depth 0.3 dips to 0.7.
    auto amp_at = [&](double t) {
      double a = l.gain;
      if (l.has_adsr) a *= Adsr(l, t, dur);
      if (!l.amp.Empty()) a *= l.amp.At(t);
      if (l.tremolo_depth > 0) a *= 1.0 - l.tremolo_depth * 0.5 * (1.0 - std::cos(2 * kPi * l.tremolo_rate * t));
      return a;
    };
    // a1 starts at the level for time 0, so the first block ramps from amp_at(0) to amp_at(8
    // samples).
    double f = 0, inc = 0, duty = 0.5, fm_index = 0, a0 = 0, a1 = amp_at(0);
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) * dt;
      if (i % kBlock == 0) {
        // An empty pitch gives f = 0, which only a noise layer can have; it then makes white
        // noise.
        f = l.pitch.Empty() ? 0.0 : l.pitch.At(t);
        // Depth is in semitones: depth 12 doubles the pitch at the sine's top and halves it at the
        // bottom.
        if (l.vibrato_depth > 0) f *= std::exp2(l.vibrato_depth / 12.0 * std::sin(2 * kPi * l.vibrato_rate * t));
        // At most half a cycle per sample, i.e. half the inner rate.
        inc = std::min(f * dt, 0.5);
        if (!l.duty.Empty()) duty = l.duty.At(t);
        if (l.fm_ratio > 0) fm_index = l.fm_index.At(t);
        for (size_t s = 0; s < l.chain.size(); ++s)
          if (l.chain[s].kind != StepKind::kDrive) filters[s].Tune(l.chain[s].cutoff.At(t), l.chain[s].q);
        a0 = a1;
        // Target for the end of this block; the samples in between are ramped linearly below.
        a1 = amp_at(t + kBlock * dt);
      }
      double x = 0;
      switch (l.wave) {
        case Wave::kSine: {
          double pm = 0;
          if (l.fm_ratio > 0) {
            // Phase modulation by a partner sine at f times the ratio; the index is in radians.
            pm = fm_index * std::sin(2 * kPi * mod_phase);
            mod_phase += f * l.fm_ratio * dt;
            mod_phase -= std::floor(mod_phase);
          }
          x = std::sin(2 * kPi * phase + pm);
          break;
        }
        case Wave::kSquare: {
          // +1 while the phase is below duty, else -1; one Blep smooths the rise at phase 0 and a
          // second, shifted by duty, the fall.
          x = (phase < duty ? 1.0 : -1.0) + Blep(phase, inc) - Blep(std::fmod(phase + 1.0 - duty, 1.0), inc);
          // The pulse averages 2 * duty - 1, e.g. -0.5 for duty 0.25, so that is subtracted.
          x -= 2 * duty - 1;  // no DC for narrow pulses
          break;
        }
        // Rises from -1 to 1 over a cycle; the Blep smooths its drop at the wrap.
        case Wave::kSaw: x = 2 * phase - 1 - Blep(phase, inc); break;
        // No Blep: the triangle has corners but no jumps.
        case Wave::kTriangle: x = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
        case Wave::kNoise:
          // Without pitch, a new random value every sample; with pitch, a held level that changes
          // each time the phase wraps, f times a second.
          if (l.pitch.Empty()) {
            x = noise.Next();
          } else {
            x = held;
            if (phase + inc >= 1.0) held = noise.Next();
          }
          break;
      }
      phase += inc;
      phase -= std::floor(phase);
      // Ring modulation uses time since this start, so each start begins at the sine's zero.
      if (l.ring > 0) x *= std::sin(2 * kPi * l.ring * t);
      for (size_t s = 0; s < l.chain.size(); ++s) {
        const Step& st = l.chain[s];
        // Dividing by tanh(drive) keeps an input of 1 at 1 whatever the drive.
        x = st.kind == StepKind::kDrive ? std::tanh(st.drive * x) / std::tanh(st.drive) : filters[s].Run(st.kind, x);
      }
      double a = a0 + (a1 - a0) * static_cast<double>(i % kBlock) / kBlock;
      const size_t from_end = n - 1 - i;
      // The 44-sample fades at both ends both apply when a note is shorter than 88 samples.
      if (static_cast<int>(i) < declick) a *= static_cast<double>(i) / declick;
      if (static_cast<int>(from_end) < declick) a *= static_cast<double>(from_end) / declick;
      // Added, not stored: layers and starts sum into mix.
      mix[n0 + i] += a * x;
    }
  }
}

// Windowed-sinc (Blackman) low-pass at 4600 Hz, then every fourth sample.
std::vector<double> Decimate(const std::vector<double>& in, size_t out_len) {
  // 127 symmetric taps, 63 either side of the centre.
  constexpr int kTaps = 127;
  constexpr int kHalf = kTaps / 2;
  static const std::vector<double> h = [] {
    std::vector<double> c(kTaps);
    // Cutoff in cycles per inner sample: 4600 / 44100; the stored rate's Nyquist is 5512.5 Hz.
    const double fc = 4600.0 / kInnerRate;
    double sum = 0;
    for (int i = 0; i < kTaps; ++i) {
      const int m = i - kHalf;
      // At m = 0 the sinc takes its limit, 2 * fc.
      const double sinc = m == 0 ? 2 * fc : std::sin(2 * kPi * fc * m) / (kPi * m);
      const double w = 0.42 - 0.5 * std::cos(2 * kPi * i / (kTaps - 1)) + 0.08 * std::cos(4 * kPi * i / (kTaps - 1));
      c[i] = sinc * w;
      sum += c[i];
    }
    // Dividing by the sum gives the taps a total of 1, so a steady level passes unchanged.
    for (double& v : c) v /= sum;
    return c;
  }();
  std::vector<double> out(out_len);
  const long n_in = static_cast<long>(in.size());
  for (size_t j = 0; j < out_len; ++j) {
    // Output j is centred on input 4 * j.
    const long centre = static_cast<long>(j) * kOversample;
    double acc = 0;
    // Taps that fall outside the input are skipped, as if the input were zero there; tap starts at
    // the offset that matches lo.
    const long lo = std::max(0L, centre - kHalf);
    const long hi = std::min(n_in - 1, centre + kHalf);
    const double* tap = h.data() + (lo - centre + kHalf);
    const double* src = in.data() + lo;
    for (long k = lo; k <= hi; ++k) acc += *tap++ * *src++;
    out[j] = acc;
  }
  return out;
}

}  // namespace

// Walks to the first point later than t; a step point holds the one before, otherwise the value
// ramps between them. Geometric with 0:100 and 1:400 gives 200 at t = 0.5, where linear would give
// 250. Geometric is used only when both values are positive.
double Env::At(double t) const {
  if (points.empty()) return 0;
  if (t <= points.front().t) return points.front().v;
  for (size_t i = 1; i < points.size(); ++i) {
    const Point& b = points[i];
    // At exactly a breakpoint's time the walk moves past it, so that point's value applies.
    if (t >= b.t) continue;
    const Point& a = points[i - 1];
    if (b.step) return a.v;
    const double u = (t - a.t) / (b.t - a.t);
    if (geometric && a.v > 0 && b.v > 0) return a.v * std::pow(b.v / a.v, u);
    return a.v + (b.v - a.v) * u;
  }
  return points.back().v;
}

bool NoteFrequency(const std::string& name, double& hz) {
  // Semitones above C of the letters a to g.
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') return false;
  int semi = kSemitone[name[0] - 'a'];
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) semi += name[i++] == '#' ? 1 : -1;
  // Exactly one octave digit must end the name, so octaves run 0..9.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
  // "a4": 12 * 5 + 9 = 69, which gives 440 Hz; "c#5": 73, about 554.4 Hz.
  const int midi = 12 * (name[i] - '0' + 1) + semi;
  hz = 440.0 * std::exp2((midi - 69) / 12.0);
  return true;
}

// Lines before the first 'layer' set recipe-wide values; each 'layer WAVE' line starts a new layer
// that takes every later line until the next.
Recipe ParseRecipe(const std::string& text, const std::string& file) {
  Recipe r;
  Reader rd{file};
  std::istringstream in(text);
  std::string raw;
  std::vector<std::string> seen;
  // Recipe-wide keywords may each appear once.
  std::vector<std::string> master_seen;
  while (std::getline(in, raw)) {
    ++rd.line;
    const auto w = Words(raw);
    if (w.empty()) continue;
    if (w[0] == "layer") {
      Count(rd, w, 1);
      auto it = Waves().find(w[1]);
      if (it == Waves().end()) rd.Fail("unknown wave '" + w[1] + "' (sine, square, saw, triangle, noise)");
      r.layers.emplace_back();
      r.layers.back().wave = it->second;
      r.layers.back().line = rd.line;
      seen.clear();
    } else if (r.layers.empty()) {
      if (std::find(master_seen.begin(), master_seen.end(), w[0]) != master_seen.end())
        rd.Fail("'" + w[0] + "' given twice");
      master_seen.push_back(w[0]);
      ParseMasterLine(rd, w, r);
    } else {
      ParseLayerLine(rd, w, r.layers.back(), seen);
    }
  }
  rd.line = 1;
  if (r.length <= 0) rd.Fail("the sound has no 'length'");
  if (r.layers.empty()) rd.Fail("the sound has no layer");
  if (r.loop_crossfade > r.length / 2) rd.Fail("the loop crossfade is longer than half the sound");
  for (const Layer& l : r.layers) {
    rd.line = l.line;
    // A noise layer may go without pitch and then gives white noise.
    if (l.wave != Wave::kNoise && l.pitch.Empty()) rd.Fail("a tone layer needs a 'pitch'");
    for (double s : l.starts)
      if (s >= r.length) rd.Fail("a layer starts after the end of the sound");
  }
  return r;
}

std::vector<int16_t> Render(const Recipe& r) {
  // Rounded half away from zero: 0.5 s gives 5513 samples.
  const size_t out_len = static_cast<size_t>(std::llround(r.length * kRate));
  // A loop renders cross extra samples past its end, which are folded into its head below.
  const size_t cross = r.loop_crossfade > 0 ? static_cast<size_t>(std::llround(r.loop_crossfade * kRate)) : 0;
  const size_t render_len = out_len + cross;
  // The layers run a little past the end so that the last outputs see a full filter.
  std::vector<double> mix(render_len * kOversample + kOversample);
  Recipe timed = r;
  // The copy's length covers the tail, so layers without their own length play into it; r is left
  // as given.
  timed.length = static_cast<double>(render_len) / kRate;
  for (size_t i = 0; i < r.layers.size(); ++i) RenderLayer(r.layers[i], i, timed, mix);
  std::vector<double> x = Decimate(mix, render_len);

  // Remove any DC the layers leave (a 15 Hz high-pass).
  {
    // One-pole DC blocker, y = x - previous x + k * previous y, with k about 0.99145.
    const double k = 1.0 - 2 * kPi * 15.0 / kRate;
    double px = 0, py = 0;
    for (double& v : x) {
      const double y = v - px + k * py;
      px = v;
      py = y;
      v = y;
    }
  }
  if (r.echo_mix > 0) {
    // The delay is at least 0.01 s, i.e. 110 samples, so d is never 0; 0.25 s gives 2756.
    const size_t d = static_cast<size_t>(std::llround(r.echo_delay * kRate));
    std::vector<double> line(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
      const double back = i >= d ? line[i - d] : 0.0;
      // The line holds the signal plus its own delayed copy times the feedback, which is at most
      // 0.9, so repeats die away; only the delayed part is mixed into the output.
      line[i] = x[i] + r.echo_feedback * back;
      x[i] += r.echo_mix * back;
    }
  }
  std::vector<double> y(out_len);
  if (cross > 0) {
    // Seamless loop: the tail past the loop's end is crossfaded (equal
    // power) into its head, so sample out_len-1 runs on into sample 0.
    for (size_t i = 0; i < out_len; ++i) y[i] = x[i];
    for (size_t i = 0; i < cross; ++i) {
      const double u = static_cast<double>(i) / cross;
      // At i = 0 the head has weight 0 and the tail weight 1, so y[0] is x[out_len], the sample
      // that follows x[out_len - 1]; the sine and cosine weights keep the power even.
      y[i] = x[i] * std::sin(0.5 * kPi * u) + x[out_len + i] * std::cos(0.5 * kPi * u);
    }
  } else {
    for (size_t i = 0; i < out_len; ++i) y[i] = x[i];
    // At least one sample each, so the divisions are defined; the defaults give 22 and 110
    // samples. The first and last samples are always scaled to 0.
    const size_t fin = std::max<size_t>(1, static_cast<size_t>(std::llround(r.fade_in * kRate)));
    const size_t fout = std::max<size_t>(1, static_cast<size_t>(std::llround(r.fade_out * kRate)));
    for (size_t i = 0; i < std::min(fin, out_len); ++i) y[i] *= 0.5 - 0.5 * std::cos(kPi * i / fin);
    for (size_t k = 0; k < std::min(fout, out_len); ++k) y[out_len - 1 - k] *= 0.5 - 0.5 * std::cos(kPi * k / fout);
  }
  double peak = 0;
  for (double v : y) peak = std::max(peak, std::fabs(v));
  // A sound that stays below 1e-6 cannot be normalised.
  if (peak < 1e-6) throw Error("the sound is silent");
  // peak -3 dB gives about 0.708 of full scale at the loudest sample.
  const double scale = std::pow(10.0, r.peak_db / 20.0) / peak;
  std::vector<int16_t> out(out_len);
  for (size_t i = 0; i < out_len; ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(y[i] * scale * 32767.0), -32767L, 32767L));
  return out;
}

std::string EncodeWav(const std::vector<int16_t>& samples, int rate) {
  std::string b;
  // Both helpers append little-endian, low byte first.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint32_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  b += "RIFF";
  // RIFF size is the file size minus 8: the 36 header bytes after this field plus the data.
  u32(36 + data);
  b += "WAVE";
  b += "fmt ";
  u32(16);        // size of the format chunk
  u16(1);         // PCM
  u16(1);         // mono
  u32(static_cast<uint32_t>(rate));
  // Mono 16-bit: two bytes per sample.
  u32(static_cast<uint32_t>(rate) * 2);  // bytes per second
  u16(2);         // bytes per sample frame
  u16(16);        // bits per sample
  b += "data";
  u32(data);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return b;
}

}  // namespace content::sound
