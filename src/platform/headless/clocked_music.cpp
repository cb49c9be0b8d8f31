// The headless music: the sequence's ticks by the clock.
#include "platform/headless/clocked_music.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Parses into a local first, so bad MIDI bytes leave the loaded piece and any playing state
// untouched. Only a successful parse stops play, replaces the piece and resets the stopped
// position to tick 0.
bool ClockedMusic::Load(std::string_view midi_bytes, std::string* error) {
  MidiSequence piece;
  if (!piece.Parse(midi_bytes, error)) return false;
  Stop();
  piece_ = std::move(piece);
  loaded_ = true;
  stopped_at_ = 0;
  return true;
}

void ClockedMusic::Play(int64_t from_tick) {
  if (!loaded_) return;
  Stop();
  started_ms_ = clock_.NowMs();
  // Negative ticks count as 0. The start is kept as a time in the piece, so Heard can add the
  // elapsed clock seconds to it.
  started_seconds_ = piece_.SecondsAt(piece_.Fold(std::max<int64_t>(from_tick, 0)));
  playing_ = true;
}

void ClockedMusic::Stop() {
  // Records the heard tick before clearing playing_, because Heard reads the clock only while
  // playing.
  if (playing_) stopped_at_ = Heard();
  playing_ = false;
}

int64_t ClockedMusic::Heard() {
  if (!playing_) return stopped_at_;
  double seconds = started_seconds_ + static_cast<double>(clock_.NowMs() - started_ms_) / 1000.0;
  const double end = piece_.SecondsAt(piece_.EndTick());
  // A piece that does not loop stays on EndTick once it has run out.
  if (seconds < end || !piece_.Loops()) return std::llround(std::min(piece_.TickAt(seconds), double(piece_.EndTick())));
  // Past the end: whole times round, then where it is in the loop.
  const double loop = piece_.SecondsAt(piece_.LoopTick());
  const double round = end - loop;
  // Example: loop at 2 s, end at 10 s, heard at 27 s: round is 8, times is floor(25/8) = 3, and 27
  // - 24 = 3 s inside the loop, plus 3 spans of ticks.
  const double times = std::floor((seconds - loop) / round);
  const int64_t span = piece_.EndTick() - piece_.LoopTick();
  return std::llround(piece_.TickAt(seconds - times * round)) + static_cast<int64_t>(times) * span;
}

int64_t ClockedMusic::Loops() {
  const int64_t heard = Heard();
  if (!piece_.Loops() || heard < piece_.EndTick()) return 0;
  // Example: loop tick 100, end tick 500, heard 1300: 1 + 800/400 = 3 times round.
  return 1 + (heard - piece_.EndTick()) / (piece_.EndTick() - piece_.LoopTick());
}

}  // namespace platform
