// Reading a Standard MIDI File into one timed list of channel messages.
#include "platform/midi_sequence.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// More than any piece of music holds; a file claiming more is refused
// rather than filling the memory.
constexpr size_t kMaxEvents = 4'000'000;
// The tempo of a file that names none: 120 quarter notes a minute.
constexpr double kDefaultMicrosecondsPerQuarter = 500000;

// Reads four bytes most significant first: 00 00 00 06 gives 6. The caller must have checked that
// four bytes exist.
uint32_t Be32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
// Two bytes most significant first: 01 E0 gives 480.
uint16_t Be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Equal length and equal letters ignoring ASCII case, so a marker "LOOPSTART" matches "loopStart".
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Reads one track's bytes. Channel messages go to events (with the track's
// number, to keep the order of tracks at a tick), tempo changes to tempi,
// loop markers to the ticks given. False when the track is cut short.
struct TrackReader {
  // Start of the track's data, which is inside the file's bytes.
  const unsigned char* p;
  size_t size;
  size_t pos = 0;

  // At the end it fails without moving pos, so every read is bounded by size.
  bool Byte(uint8_t& out) {
    if (pos >= size) return false;
    out = p[pos++];
    return true;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  bool VarLen(uint32_t& out) {
    // Seven bits per byte, high bit meaning more follows: 81 00 gives (1 << 7) | 0 = 128. A fourth
    // byte that still has the high bit set is refused.
    out = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      out = (out << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
};

// An event with the index of the track it came from, so that the sort can keep track order at
// equal ticks.
struct Marked {
  MidiEvent event;
  size_t track;
  size_t order;
};

}  // namespace

// Everything is cleared up front and again by fail, which also stores the reason when error is not
// null, so a refused file leaves the sequence empty.
bool MidiSequence::Parse(std::string_view bytes, std::string* error) {
  events_.clear();
  tempi_.clear();
  end_tick_ = loop_tick_ = 0;
  auto fail = [&](const char* why) {
    events_.clear();
    tempi_.clear();
    end_tick_ = loop_tick_ = 0;
    if (error) *error = why;
    return false;
  };
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // 14 bytes is the smallest header: 8 for the chunk id and length, 6 for format, track count and
  // division.
  if (bytes.size() < 14 || std::memcmp(p, "MThd", 4) != 0) return fail("not a MIDI file");
  const uint32_t header = Be32(p + 4);
  // The sum is taken in 64 bits so that a huge length cannot wrap around and pass the check.
  if (header < 6 || 8 + static_cast<uint64_t>(header) > bytes.size()) return fail("not a MIDI file");
  const uint16_t format = Be16(p + 8);
  const uint16_t division = Be16(p + 12);
  if (format > 1) return fail("a MIDI file of independent songs (format 2)");
  // A set top bit means the file is timed in frames; zero would leave no ticks per quarter to
  // divide by later.
  if (division & 0x8000 || division == 0) return fail("a MIDI file timed in frames, not beats");
  ticks_per_quarter_ = division;

  std::vector<Marked> marked;
  std::vector<std::pair<int64_t, double>> tempo_changes;  // tick, microseconds a quarter
  int64_t last_tick = 0;
  int64_t loop_start = -1, loop_end = -1;
  size_t tracks = 0;
  // Chunks start after the declared header length, so a header longer than 6 bytes is skipped
  // whole.
  uint64_t pos = 8 + static_cast<uint64_t>(header);
  // A tail too short for a chunk header is ignored.
  while (pos + 8 <= bytes.size()) {
    const uint32_t length = Be32(p + pos + 4);
    const bool track = std::memcmp(p + pos, "MTrk", 4) == 0;
    pos += 8;
    if (pos + length > bytes.size()) return fail("a MIDI file cut short");
    if (!track) {  // a chunk of another kind: skipped
      pos += length;
      continue;
    }
    TrackReader r{p + pos, length};
    int64_t tick = 0;
    // Ticks and running status start afresh in each track, so running status never carries over
    // from the previous track.
    uint8_t running = 0;
    while (r.pos < r.size) {
      uint32_t delta = 0;
      uint8_t status = 0;
      if (!r.VarLen(delta) || !r.Byte(status)) return fail("a MIDI file cut short");
      tick += delta;
      if (status == 0xFF) {
        uint8_t type = 0;
        uint32_t n = 0;
        // Compared as n against the bytes left rather than pos + n, so a large n cannot overflow
        // the check.
        if (!r.Byte(type) || !r.VarLen(n) || n > r.size - r.pos) return fail("a MIDI file cut short");
        const std::string_view data(reinterpret_cast<const char*>(r.p + r.pos), n);
        r.pos += n;
        if (type == 0x51 && n == 3) {
          const auto* d = reinterpret_cast<const unsigned char*>(data.data());
          // Three bytes of microseconds per quarter: 07 A1 20 gives 500000. A tempo of 0 is
          // ignored.
          const double us = (d[0] << 16) | (d[1] << 8) | d[2];
          if (us > 0) tempo_changes.emplace_back(tick, us);
        } else if (type == 0x06 && SameText(data, "loopStart")) {
          loop_start = tick;
        } else if (type == 0x06 && SameText(data, "loopEnd")) {
          loop_end = tick;
        } else if (type == 0x2F) {
          // Whatever follows end-of-track in the chunk is skipped, since pos moves on by the
          // chunk's length.
          break;  // the end of the track
        }
        continue;
      }
      if (status == 0xF0 || status == 0xF7) {  // system exclusive: skipped
        uint32_t n = 0;
        if (!r.VarLen(n) || n > r.size - r.pos) return fail("a MIDI file cut short");
        r.pos += n;
        continue;
      }
      MidiEvent e;
      e.tick = tick;
      // Meta and system exclusive events leave running status unchanged; it is set only by a
      // status byte at 415.
      if (status < 0x80) {  // running status: the byte read is the first data byte
        if (!running) return fail("a MIDI file with a data byte where a message should start");
        e.status = running;
        e.data1 = status;
      } else if (status >= 0xF0) {
        return fail("a MIDI file with a system message in a track");
      } else {
        e.status = running = status;
        if (!r.Byte(e.data1)) return fail("a MIDI file cut short");
      }
      const uint8_t kind = e.status & 0xF0;
      // Program change (C0) and channel pressure (D0) carry one data byte, so their data2 stays 0.
      if (kind != 0xC0 && kind != 0xD0 && !r.Byte(e.data2)) return fail("a MIDI file cut short");
      // Masking keeps both data bytes within 0..127 whatever the file holds.
      e.data1 &= 0x7F;
      e.data2 &= 0x7F;
      if (marked.size() >= kMaxEvents) return fail("a MIDI file with more events than a piece of music has");
      marked.push_back(Marked{e, tracks, marked.size()});
    }
    // The longest track, counted to its end-of-track tick, sets where the piece ends when no
    // loopEnd is given.
    last_tick = std::max(last_tick, tick);
    ++tracks;
    pos += length;
  }
  if (tracks == 0) return fail("a MIDI file without a track");

  // One list in time order; at the same tick the tracks keep their order,
  // and each track its own.
  std::stable_sort(marked.begin(), marked.end(), [](const Marked& a, const Marked& b) {
    if (a.event.tick != b.event.tick) return a.event.tick < b.event.tick;
    return a.track < b.track;
  });
  events_.reserve(marked.size());
  for (const Marked& m : marked) events_.push_back(m.event);

  // Stable, so that of two changes at one tick the later one in the file wins at 448.
  std::stable_sort(tempo_changes.begin(), tempo_changes.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The first segment runs at the default tempo: at 480 ticks a quarter, 0.5 s / 480 is 1/960 s
  // per tick.
  tempi_.push_back(Tempo{0, 0.0, kDefaultMicrosecondsPerQuarter / 1e6 / ticks_per_quarter_});
  for (const auto& [tick, us] : tempo_changes) {
    Tempo& last = tempi_.back();
    // Time at the change, carried from the previous segment: a change at tick 960 after the
    // default at 480 ticks a quarter gives 960 / 960 = 1.0 s.
    const double seconds = last.seconds + static_cast<double>(tick - last.tick) * last.seconds_per_tick;
    const double spt = us / 1e6 / ticks_per_quarter_;
    // A change at the same tick as the last segment, including tick 0, replaces its rate instead
    // of adding a segment of no length.
    if (tick == last.tick) {
      last.seconds_per_tick = spt;
    } else {
      tempi_.push_back(Tempo{tick, seconds, spt});
    }
  }

  // A loopEnd marker at tick 0 or missing (-1) leaves the end at the last track end.
  end_tick_ = loop_end > 0 ? loop_end : last_tick;
  // A loopStart at or past the end is ignored and the piece goes round from tick 0.
  loop_tick_ = loop_start >= 0 && loop_start < end_tick_ ? loop_start : 0;
  // A piece with nothing in it neither ends later than 0 nor loops: Loops() is false.
  if (end_tick_ <= 0) loop_tick_ = end_tick_ = 0;
  return true;
}

// upper_bound finds the first segment starting after the tick; the one before it holds the tick. A
// negative tick uses the first segment, counted back from 0.
double MidiSequence::SecondsAt(int64_t tick) const {
  if (tempi_.empty()) return 0;
  auto it = std::upper_bound(tempi_.begin(), tempi_.end(), tick, [](int64_t t, const Tempo& x) { return t < x.tick; });
  const Tempo& t = it == tempi_.begin() ? tempi_.front() : *std::prev(it);
  return t.seconds + static_cast<double>(tick - t.tick) * t.seconds_per_tick;
}

// Segment start times rise with tick since every rate is positive, so the same search works on
// seconds: at 1/960 s per tick, 1.5 s gives tick 1440.
double MidiSequence::TickAt(double seconds) const {
  if (tempi_.empty()) return 0;
  auto it = std::upper_bound(tempi_.begin(), tempi_.end(), seconds,
                             [](double s, const Tempo& x) { return s < x.seconds; });
  const Tempo& t = it == tempi_.begin() ? tempi_.front() : *std::prev(it);
  return static_cast<double>(t.tick) + (seconds - t.seconds) / t.seconds_per_tick;
}

// Events are in tick order, so lower_bound applies; a tick past the last event gives
// Events().size().
size_t MidiSequence::FirstEventAt(int64_t tick) const {
  return static_cast<size_t>(
      std::lower_bound(events_.begin(), events_.end(), tick, [](const MidiEvent& e, int64_t t) { return e.tick < t; }) -
      events_.begin());
}

// With end 1920 and loop 480, tick 2000 folds to 480 + 80 % 1440 = 560, and tick 3400 to 480 +
// 1480 % 1440 = 520. A negative tick gives 0; a piece that does not loop stays at its end.
int64_t MidiSequence::Fold(int64_t tick) const {
  if (tick < end_tick_) return std::max<int64_t>(tick, 0);
  if (!Loops()) return end_tick_;
  return loop_tick_ + (tick - end_tick_) % (end_tick_ - loop_tick_);
}

}  // namespace platform
