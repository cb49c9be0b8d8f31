#pragma once
// The headless twin of the music: no sound, but a piece that moves with the
// clock as the real one moves with its samples, through the same sequence
// and loop (a piece that ends goes on from its loop point). Scripts see
// where the music is, and the game's music rules act on it as on the real
// one.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/midi_sequence.h"
#include "platform/sound.h"

namespace platform {

class ClockedMusic : public Music {
 public:
  explicit ClockedMusic(Clock& clock) : clock_(clock) {}
  bool Open(std::string*) override { return true; }
  bool Load(std::string_view midi_bytes, std::string* error) override;
  void Play(int64_t from_tick) override;
  void Stop() override;
  bool IsPlaying() override { return playing_; }
  int64_t Position() override { return piece_.Fold(Heard()); }
  int64_t Loops() override;
  void SetVolume(int32_t) override {}

 private:
  // The tick heard, counted on through every time round.
  int64_t Heard();

  Clock& clock_;
  MidiSequence piece_;
  bool loaded_ = false;
  bool playing_ = false;
  int64_t started_ms_ = 0;      // when it was played
  double started_seconds_ = 0;  // from where in the piece
  int64_t stopped_at_ = 0;      // the tick heard when it stopped
};

}  // namespace platform
