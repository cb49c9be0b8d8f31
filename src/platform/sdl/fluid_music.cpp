// Music on FluidSynth. The piece is sequenced here against the samples
// rendered, not the clock, so it moves exactly as far as the audio made of
// it: the position heard is read from the block OpenAL is playing. Each
// event is sent at its own sample (the synthesizer takes it at its next
// 64-sample step, 1.5 ms at most).
//
// Going round. At the piece's end the events continue from its loop point
// in the same render: what still sounds (a note's release, a cymbal, the
// reverb) rings on into the new pass. FluidSynth's own file player was
// not used for this: its seek silences every voice at once, which cuts
// whatever rings at the seam with a click.
//
// The gain. At kGain (FluidSynth's own default) the game's pieces peak at
// -13.5 dBFS (newgim2), -15.4 dBFS (theme) and -19.1 dBFS (town). The game
// plays them at volume 100, 10 dB above that: heard through the output they
// then peak at -3.4, -5.4 and -9.0 dBFS with an average level of -21 to
// -25 dBFS, where the effects average -21 dBFS and peak at up to -7.5 dBFS.
// Music and effects are about as loud; any higher and newgim2 would clip
// under an effect.
#include "platform/sdl/fluid_music.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

fluid_settings_t* Settings(void* p) { return static_cast<fluid_settings_t*>(p); }
fluid_synth_t* Synth(void* p) { return static_cast<fluid_synth_t*>(p); }

}  // namespace

std::vector<std::string> DefaultSoundFonts() {
  return {QVK_DEFAULT_SOUNDFONT, "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
}

FluidMusic::FluidMusic(std::shared_ptr<OpenAlOutput> output, std::vector<std::string> soundfonts,
                       bool feeder_thread)
    : output_(std::move(output)), soundfonts_(std::move(soundfonts)), feeder_wanted_(feeder_thread) {}

FluidMusic::~FluidMusic() {
  if (feeder_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    feeder_.join();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_) {
    StopLocked();
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(free_.size()), free_.data());
  }
  if (synth_) delete_fluid_synth(Synth(synth_));
  if (settings_) delete_fluid_settings(Settings(settings_));
}

bool FluidMusic::Open(std::string* error) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (open_) return true;
  if (!output_->Open(error)) return false;
  std::string soundfont;
  for (const std::string& f : soundfonts_) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) {
      soundfont = f;
      break;
    }
  }
  if (soundfont.empty()) {
    if (error) {
      *error = "no General MIDI soundfont";
      if (!soundfonts_.empty()) *error += " (none of " + soundfonts_.front() + " and the others)";
    }
    return false;
  }
  // FluidSynth's notices would go to the terminal; the game reports its own.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  if (!settings_) {
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) {
      if (error) *error = "FluidSynth cannot start";
      return false;
    }
    settings_ = settings;
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setnum(settings, "synth.gain", kGain);
  }
  if (!synth_) synth_ = new_fluid_synth(Settings(settings_));
  if (!synth_) {
    if (error) *error = "FluidSynth cannot start";
    return false;
  }
  if (fluid_synth_sfload(Synth(synth_), soundfont.c_str(), 1) == FLUID_FAILED) {
    if (error) *error = "the soundfont " + soundfont + " cannot be loaded";
    delete_fluid_synth(Synth(synth_));
    synth_ = nullptr;
    return false;
  }

  alGetError();
  alGenSources(1, &source_);
  std::vector<ALuint> buffers(kBlocks);
  alGenBuffers(kBlocks, buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    if (error) *error = "OpenAL cannot make the music's source";
    return false;
  }
  free_.assign(buffers.begin(), buffers.end());
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  // The synthesizer's left and right go straight to the speakers.
  if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  open_ = true;
  if (feeder_wanted_ && !feeder_.joinable()) feeder_ = std::thread(&FluidMusic::FeederLoop, this);
  return true;
}

bool FluidMusic::Load(std::string_view midi_bytes, std::string* error) {
  MidiSequence piece;
  if (!piece.Parse(midi_bytes, error)) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_) {
    if (error) *error = "no music synthesizer";
    return false;
  }
  StopLocked();
  piece_ = std::move(piece);
  loaded_ = true;
  position_ = 0;
  return true;
}

void FluidMusic::Play(int64_t from_tick) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_ || !loaded_) return;
    StopLocked();
    const int64_t tick = piece_.Fold(std::max<int64_t>(from_tick, 0));
    // Every channel as the piece has it there, then its notes from there on.
    fluid_synth_system_reset(Synth(synth_));
    SendStateUpTo(tick);
    sample_ = SampleAt(tick);
    next_event_ = piece_.FirstEventAt(tick);
    loops_ = 0;
    streaming_ = true;
    next_tick_ = tick;
    position_ = tick;
    kicked_ = true;
  }
  wake_.notify_all();
}

void FluidMusic::Stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  StopLocked();
}

void FluidMusic::StopLocked() {
  if (!open_) return;
  if (streaming_ || !queued_.empty()) position_ = HeardLocked();
  streaming_ = false;
  alSourceStop(source_);
  for (const Block& b : queued_) {
    ALuint buffer = b.buffer;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    free_.push_back(b.buffer);
  }
  queued_.clear();
  fluid_synth_all_sounds_off(Synth(synth_), -1);
}

bool FluidMusic::IsPlaying() {
  std::lock_guard<std::mutex> lock(mutex_);
  return streaming_;
}

int64_t FluidMusic::Position() {
  std::lock_guard<std::mutex> lock(mutex_);
  return piece_.Fold(HeardLocked());
}

int64_t FluidMusic::Loops() {
  std::lock_guard<std::mutex> lock(mutex_);
  const int64_t heard = HeardLocked();
  if (!piece_.Loops() || heard < piece_.EndTick()) return 0;
  return 1 + (heard - piece_.EndTick()) / (piece_.EndTick() - piece_.LoopTick());
}

int64_t FluidMusic::HeardLocked() {
  if (queued_.empty()) return streaming_ ? next_tick_ : position_;
  ALint state = AL_INITIAL, offset = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // A source that ran out has played every block it had.
  if (state == AL_STOPPED) return queued_.back().end_tick;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  for (const Block& b : queued_) {
    if (offset < kBlockFrames) return b.first_tick + (b.end_tick - b.first_tick) * offset / kBlockFrames;
    offset -= kBlockFrames;
  }
  return queued_.back().end_tick;
}

void FluidMusic::SetVolume(int32_t hundredths_db) {
  std::lock_guard<std::mutex> lock(mutex_);
  volume_ = std::pow(10.0, std::clamp(hundredths_db, -10000, 2000) / 2000.0);
}

int64_t FluidMusic::SampleAt(int64_t tick) const { return std::llround(piece_.SecondsAt(tick) * kRate); }

void FluidMusic::Send(const MidiEvent& e) {
  fluid_synth_t* synth = Synth(synth_);
  const int channel = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, e.data1); break;
    case 0x90:
      if (e.data2 == 0) {
        fluid_synth_noteoff(synth, channel, e.data1);
      } else {
        fluid_synth_noteon(synth, channel, e.data1, e.data2);
      }
      break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, e.data1, e.data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, e.data1, e.data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, e.data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, e.data1); break;
    case 0xE0: fluid_synth_pitch_bend(synth, channel, (e.data2 << 7) | e.data1); break;
    default: break;
  }
}

void FluidMusic::SendStateUpTo(int64_t tick) {
  const std::vector<MidiEvent>& events = piece_.Events();
  for (size_t i = 0; i < events.size() && events[i].tick < tick; ++i) {
    if (!events[i].IsNote()) Send(events[i]);
  }
}

void FluidMusic::GoRound() {
  // The channels as they were at the loop point the first time through
  // (the same values sent again change nothing that sounds); the notes
  // still ringing ring on.
  SendStateUpTo(piece_.LoopTick());
  sample_ = SampleAt(piece_.LoopTick());
  next_event_ = piece_.FirstEventAt(piece_.LoopTick());
  ++loops_;
}

bool FluidMusic::RenderOne() {
  if (!streaming_ || free_.empty()) return false;
  left_.resize(kBlockFrames);
  right_.resize(kBlockFrames);
  const std::vector<MidiEvent>& events = piece_.Events();
  const int64_t end_sample = SampleAt(piece_.EndTick());
  const int64_t span = piece_.EndTick() - piece_.LoopTick();
  // A piece that goes round (by at least a sample: a shorter loop would
  // never move on); any other plays silence after its end.
  const bool goes_round = piece_.Loops() && end_sample > SampleAt(piece_.LoopTick());
  int done = 0;
  while (done < kBlockFrames) {
    // The events due now (those at the end tick too: the last notes' ends).
    while (next_event_ < events.size() && events[next_event_].tick <= piece_.EndTick() &&
           SampleAt(events[next_event_].tick) <= sample_) {
      Send(events[next_event_++]);
    }
    if (sample_ >= end_sample && goes_round) {
      GoRound();
      continue;
    }
    // Up to the next event, the end, or the block's end.
    int64_t until = sample_ + (kBlockFrames - done);
    if (next_event_ < events.size() && events[next_event_].tick <= piece_.EndTick()) {
      until = std::min(until, SampleAt(events[next_event_].tick));
    }
    if (goes_round) until = std::min(until, end_sample);
    const int n = static_cast<int>(std::max<int64_t>(until - sample_, 1));
    fluid_synth_write_float(Synth(synth_), n, left_.data(), done, 1, right_.data(), done, 1);
    done += n;
    sample_ += n;
  }
  // The tick after the block's last sample, counted on through the times round.
  const int64_t end = std::max<int64_t>(
      next_tick_, std::llround(piece_.TickAt(static_cast<double>(sample_) / kRate)) + loops_ * span);
  pcm_.resize(2 * kBlockFrames);
  const double scale = volume_ * 32767.0;
  for (int i = 0; i < kBlockFrames; ++i) {
    pcm_[2 * i] = static_cast<int16_t>(std::clamp(std::lrint(left_[i] * scale), -32768L, 32767L));
    pcm_[2 * i + 1] = static_cast<int16_t>(std::clamp(std::lrint(right_[i] * scale), -32768L, 32767L));
  }
  ALuint buffer = free_.back();
  free_.pop_back();
  alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)), kRate);
  alSourceQueueBuffers(source_, 1, &buffer);
  queued_.push_back(Block{buffer, next_tick_, end});
  next_tick_ = end;
  return true;
}

void FluidMusic::Service() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!open_) return;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !queued_.empty(); --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    free_.push_back(buffer);
    queued_.pop_front();
  }
  // One block at a time, letting a waiting game thread in between.
  while (streaming_ && !free_.empty()) {
    if (!RenderOne()) break;
    lock.unlock();
    lock.lock();
  }
  if (!queued_.empty()) {
    ALint state = AL_PLAYING;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);
  }
}

void FluidMusic::FeederLoop() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return quit_ || kicked_; });
      if (quit_) return;
      kicked_ = false;
    }
    Service();
  }
}

}  // namespace platform
