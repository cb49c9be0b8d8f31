#pragma once
// A Standard MIDI File read for playing: its channel messages in one list in
// time order, its tempo map, and where it ends and goes round. The music
// players sequence the piece themselves from this (the synthesizer's own
// timing, the headless twin's clock), so that a piece that ends goes on
// from its loop point with nothing cut.
//
// The loop: a marker "loopStart" names where the piece goes on from, a
// marker "loopEnd" where it ends; without them it goes round from its first
// tick, and ends at its last event (the ends of its tracks).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MidiEvent {
  int64_t tick = 0;
  uint8_t status = 0;  // a channel message, 0x80..0xEF
  uint8_t data1 = 0;
  uint8_t data2 = 0;
  // A note on or off (not the state a channel keeps).
  bool IsNote() const { return (status & 0xF0) == 0x80 || (status & 0xF0) == 0x90; }
};

class MidiSequence {
 public:
  // Reads a format 0 or 1 file timed in ticks a quarter note. False (the
  // sequence left empty, with the reason) for anything else or a file cut
  // short.
  bool Parse(std::string_view bytes, std::string* error);

  const std::vector<MidiEvent>& Events() const { return events_; }
  int TicksPerQuarter() const { return ticks_per_quarter_; }
  // Where the piece ends, and where it goes on from then (LoopTick <
  // EndTick, or the piece has nothing to go round: LoopTick == EndTick).
  int64_t EndTick() const { return end_tick_; }
  int64_t LoopTick() const { return loop_tick_; }
  bool Loops() const { return end_tick_ > loop_tick_; }

  // Seconds from the first tick to a tick, through the tempo changes.
  double SecondsAt(int64_t tick) const;
  // The tick (fractional) heard at a number of seconds from the first tick.
  double TickAt(double seconds) const;
  // The index of the first event at or after a tick.
  size_t FirstEventAt(int64_t tick) const;

  // A tick reached by playing on past the end (ticks counted on through
  // every time round) folded back into the piece.
  int64_t Fold(int64_t tick) const;

 private:
  struct Tempo {
    int64_t tick;
    double seconds;           // at that tick
    double seconds_per_tick;  // from that tick on
  };
  std::vector<MidiEvent> events_;
  std::vector<Tempo> tempi_;
  int ticks_per_quarter_ = 480;
  int64_t end_tick_ = 0;
  int64_t loop_tick_ = 0;
};

}  // namespace platform
