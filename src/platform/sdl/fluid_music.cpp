// Music on FluidSynth. The synthesizer's MIDI player is timed by the samples
// rendered, not by the clock, so the piece moves exactly as far as the audio
// made of it: the position heard is read from the block OpenAL is playing.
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
fluid_player_t* Player(void* p) { return static_cast<fluid_player_t*>(p); }

// How long the last notes may ring out after a piece's end, in blocks (~2 s).
constexpr int kMaxTailBlocks = 2 * FluidMusic::kRate / FluidMusic::kBlockFrames;

uint32_t Be32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// A standard MIDI file: a header chunk, then at least one track chunk.
bool LooksLikeMidi(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 14 || std::memcmp(p, "MThd", 4) != 0) return false;
  const uint32_t header = Be32(p + 4);
  if (header < 6) return false;
  uint64_t pos = 8 + static_cast<uint64_t>(header);
  while (pos + 8 <= bytes.size()) {
    if (std::memcmp(p + pos, "MTrk", 4) == 0) return true;
    pos += 8 + static_cast<uint64_t>(Be32(p + pos + 4));
  }
  return false;
}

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
  if (player_) delete_fluid_player(Player(player_));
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
    fluid_settings_setstr(settings, "player.timing-source", "sample");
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
  if (!LooksLikeMidi(midi_bytes)) {
    if (error) *error = "not a MIDI file";
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_) {
    if (error) *error = "no music synthesizer";
    return false;
  }
  StopLocked();
  if (player_) delete_fluid_player(Player(player_));
  player_ = nullptr;
  midi_.assign(midi_bytes);
  position_ = 0;
  return true;
}

void FluidMusic::Play(int64_t from_tick) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_ || midi_.empty()) return;
    StopLocked();
    // A new player each time: FluidSynth reads the piece when it starts, and
    // a fresh player seeks anywhere, whether the last one ended, stopped
    // before it began, or never was.
    if (player_) delete_fluid_player(Player(player_));
    player_ = new_fluid_player(Synth(synth_));
    if (!player_) return;
    const int tick = static_cast<int>(std::clamp<int64_t>(from_tick, 0, INT32_MAX));
    if (fluid_player_add_mem(Player(player_), midi_.data(), midi_.size()) != FLUID_OK ||
        fluid_player_seek(Player(player_), tick) != FLUID_OK || fluid_player_play(Player(player_)) != FLUID_OK) {
      return;
    }
    streaming_ = true;
    tail_blocks_ = 0;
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
  if (streaming_ || !queued_.empty()) position_ = PositionLocked();
  streaming_ = false;
  alSourceStop(source_);
  for (const Block& b : queued_) {
    ALuint buffer = b.buffer;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    free_.push_back(b.buffer);
  }
  queued_.clear();
  if (player_) fluid_player_stop(Player(player_));
  fluid_synth_all_sounds_off(Synth(synth_), -1);
}

bool FluidMusic::IsPlaying() {
  std::lock_guard<std::mutex> lock(mutex_);
  return player_ && fluid_player_get_status(Player(player_)) == FLUID_PLAYER_PLAYING;
}

int64_t FluidMusic::Position() {
  std::lock_guard<std::mutex> lock(mutex_);
  return PositionLocked();
}

int64_t FluidMusic::PositionLocked() {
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

bool FluidMusic::RenderOne() {
  if (!player_ || free_.empty()) return false;
  const bool playing = fluid_player_get_status(Player(player_)) == FLUID_PLAYER_PLAYING;
  if (!playing) {
    // The piece is over: its last notes ring out, then the stream ends.
    if (fluid_synth_get_active_voice_count(Synth(synth_)) == 0 || tail_blocks_ >= kMaxTailBlocks) {
      streaming_ = false;
      position_ = next_tick_;
      return false;
    }
    ++tail_blocks_;
  }
  left_.resize(kBlockFrames);
  right_.resize(kBlockFrames);
  fluid_synth_write_float(Synth(synth_), kBlockFrames, left_.data(), 0, 1, right_.data(), 0, 1);
  const int64_t end = playing ? std::max<int64_t>(next_tick_, fluid_player_get_current_tick(Player(player_)))
                              : next_tick_;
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
