#pragma once
// Music on FluidSynth, heard through the sound effects' OpenAL output: the
// synthesizer renders the piece in blocks that a streaming OpenAL source
// plays. FluidSynth opens no audio driver of its own, and plays no file of
// its own either: the piece is sequenced here, sample by sample, so that at
// its end it goes on from its loop point in the same stream of sound.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/midi_sequence.h"
#include "platform/sdl/openal_sound.h"
#include "platform/sound.h"

namespace platform {

// The General MIDI soundfonts looked for, in order.
std::vector<std::string> DefaultSoundFonts();

class FluidMusic : public Music {
 public:
  // The synthesizer's rate.
  static constexpr int32_t kRate = 44100;
  // Frames per block and blocks queued: about 0.14 s of music ahead.
  static constexpr int kBlockFrames = 1024;
  static constexpr int kBlocks = 6;
  // The synthesizer's gain at a master volume of 0 dB. The game plays its
  // pieces 10 dB above it; see the .cpp for how it was chosen.
  static constexpr double kGain = 0.2;

  // With a feeder thread the blocks are rendered on a small thread of the
  // music's own, about every 10 ms, so that the game thread never renders
  // and never waits for more than one block. Without one (a loopback output
  // in tests) the owner calls Service between renders.
  FluidMusic(std::shared_ptr<OpenAlOutput> output, std::vector<std::string> soundfonts, bool feeder_thread);
  ~FluidMusic() override;

  bool Open(std::string* error) override;
  bool Load(std::string_view midi_bytes, std::string* error) override;
  void Play(int64_t from_tick) override;
  void Stop() override;
  bool IsPlaying() override;
  int64_t Position() override;
  int64_t Loops() override;
  void SetVolume(int32_t hundredths_db) override;

  // Takes back the blocks the source has played and renders new ones into
  // them; restarts the source after a gap. Returns at once when nothing plays.
  void Service();

 private:
  struct Block {
    uint32_t buffer;     // ALuint
    // The ticks played at the block's first sample and after its last,
    // counted on through every time round (MidiSequence::Fold brings them
    // back into the piece).
    int64_t first_tick;
    int64_t end_tick;
  };
  // Each takes mutex_ held.
  bool RenderOne();
  void StopLocked();
  // The tick heard, counted on through every time round.
  int64_t HeardLocked();
  // The channels as the piece has them at a tick: programs, controllers and
  // bends sent again from its start, no notes.
  void SendStateUpTo(int64_t tick);
  void Send(const MidiEvent& e);
  // The sample of the piece at which a tick sounds.
  int64_t SampleAt(int64_t tick) const;
  // Plays on from the loop point: the events from there come next.
  void GoRound();
  void FeederLoop();

  std::shared_ptr<OpenAlOutput> output_;
  std::vector<std::string> soundfonts_;
  bool feeder_wanted_;

  std::mutex mutex_;
  bool open_ = false;
  void* settings_ = nullptr;  // fluid_settings_t*
  void* synth_ = nullptr;     // fluid_synth_t*
  MidiSequence piece_;        // the current piece
  bool loaded_ = false;
  uint32_t source_ = 0;       // ALuint
  std::vector<uint32_t> free_;
  std::deque<Block> queued_;
  bool streaming_ = false;  // blocks are wanted
  // The sequencing: the sample of the piece rendered next (from its first
  // tick), the next event, the times round so far.
  int64_t sample_ = 0;
  size_t next_event_ = 0;
  int64_t loops_ = 0;
  int64_t next_tick_ = 0;  // first_tick of the next block
  int64_t position_ = 0;   // where it stopped, or where it will start (counted on, as first_tick)
  double volume_ = 1.0;     // factor of the master volume
  std::vector<float> left_, right_;
  std::vector<int16_t> pcm_;

  std::thread feeder_;
  std::condition_variable wake_;
  bool quit_ = false;
  bool kicked_ = false;  // a piece started: fill the queue now
};

}  // namespace platform
