// Arbitrary bytes as a MIDI file: the reader refuses with a reason and keeps
// nothing, or reads channel messages in time order, with a loop inside the
// piece, never reading out of range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/midi_sequence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::MidiSequence s;
  std::string error;
  if (!s.Parse(bytes, &error)) {
    if (error.empty() || !s.Events().empty() || s.EndTick() != 0) abort();
    return 0;
  }
  int64_t last = 0;
  for (const platform::MidiEvent& e : s.Events()) {
    if (e.status < 0x80 || e.status > 0xEF || e.data1 > 127 || e.data2 > 127 || e.tick < last) abort();
    last = e.tick;
  }
  if (s.LoopTick() < 0 || s.LoopTick() > s.EndTick()) abort();
  for (int64_t t : {int64_t{0}, s.EndTick(), s.EndTick() * 3 + 7}) {
    const int64_t f = s.Fold(t);
    if (f < 0 || f > s.EndTick()) abort();
  }
  if (s.SecondsAt(s.EndTick()) < 0) abort();
  return 0;
}
