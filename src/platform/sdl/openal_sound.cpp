// Sound effects on OpenAL Soft: one source per buffer, the copies being
// sources that share one OpenAL buffer. A source's pitch is the wanted
// frequency over the file's own rate.
#include "platform/sdl/openal_sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "platform/wav.h"

namespace platform {

namespace {

// Turn the void pointers kept by OpenAlOutput back into OpenAL's device and context types.
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

// Only records the name: nothing is opened until the first Open, so making the output cannot fail.
std::shared_ptr<OpenAlOutput> OpenAlOutput::Device(std::string device_name) {
  std::shared_ptr<OpenAlOutput> out(new OpenAlOutput());
  out->device_name_ = std::move(device_name);
  return out;
}

// The rate is used later, as the ALC_FREQUENCY attribute of the loopback context that Open builds.
std::shared_ptr<OpenAlOutput> OpenAlOutput::Loopback(int32_t rate) {
  std::shared_ptr<OpenAlOutput> out(new OpenAlOutput());
  out->loopback_ = true;
  out->rate_ = rate;
  return out;
}

// The context is made not current before it is destroyed, and the device is closed only after its
// context is gone.
OpenAlOutput::~OpenAlOutput() {
  if (context_) {
    if (alcGetCurrentContext() == Ctx(context_)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
  }
  if (device_) alcCloseDevice(Dev(device_));
}

bool OpenAlOutput::Open(std::string* error) {
  // tried_ makes the opening happen once. A failure is not retried, and its message stays in
  // error_ for every later call.
  if (!tried_) {
    tried_ = true;
    // The output limiter keeps effects and music that peak together from
    // clipping on the device; the loopback renders the plain mix, so that
    // what is measured there is what the game produced.
    std::vector<ALCint> attributes;
    ALCdevice* device = nullptr;
    if (loopback_) {
      if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error_ = "OpenAL has no loopback device";
      } else {
        // Both loopback entry points are looked up at run time; render_ keeps alcRenderSamplesSOFT
        // for Render to call.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        render_ = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        device = open ? open(nullptr) : nullptr;
        if (!device || !render_) error_ = "OpenAL cannot open a loopback device";
        // Stereo float frames at rate_, the layout Render fills. HRTF and the limiter are switched
        // off where the device offers them, so the mix is left as it is.
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                      ALC_FREQUENCY, rate_};
        if (device && alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
          attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
        }
        if (device && alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
          attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
        }
      }
    } else {
      // An empty name passes nullptr, which OpenAL takes as the default device.
      device = alcOpenDevice(device_name_.empty() ? nullptr : device_name_.c_str());
      if (!device) {
        error_ = device_name_.empty() ? "no sound device could be opened"
                                      : "the sound device \"" + device_name_ + "\" could not be opened";
      } else if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
        attributes = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
      }
    }
    if (device) {
      // The attribute list must end with 0. A device with no extra attributes gets just the 0.
      attributes.push_back(0);
      ALCcontext* context = alcCreateContext(device, attributes.data());
      // On either failure both objects are released, and device_ and context_ stay null, so IsOpen
      // stays false.
      if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error_ = "the sound device cannot mix sounds (OpenAL refused a context)";
      } else {
        device_ = device;
        context_ = context;
        // Every sound plays at the listener, as loud as it was recorded.
        alDistanceModel(AL_NONE);
      }
    }
  }
  if (!context_ && error) *error = error_;
  return context_ != nullptr;
}

void OpenAlOutput::Render(std::vector<float>& out, int frames) {
  // out always gets frames * 2 zeroed floats, so a non-loopback output, or a count of zero or
  // less, yields silence. For example, frames 512 gives 1024 zeros.
  out.assign(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
  if (!loopback_ || !context_ || frames <= 0) return;
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(Dev(device_), out.data(), frames);
}

OpenAlSound::OpenAlSound(std::shared_ptr<OpenAlOutput> output) : output_(std::move(output)) {}

OpenAlSound::~OpenAlSound() {
  if (!output_->IsOpen()) return;
  // Handles run from 1 to voices_.size(). Release skips those already released, so each source,
  // and each buffer through its user count, is deleted once.
  for (size_t h = 1; h <= voices_.size(); ++h) Release(static_cast<int>(h));
}

bool OpenAlSound::Open(std::string* error) { return output_->Open(error); }

OpenAlSound::Voice* OpenAlSound::Find(int handle) {
  // Handle h is voices_[h - 1]. A handle out of range, or one whose source is 0 after Release,
  // gives null, so every public call ignores it.
  if (handle <= 0 || static_cast<size_t>(handle) > voices_.size()) return nullptr;
  Voice& v = voices_[static_cast<size_t>(handle) - 1];
  return v.source ? &v : nullptr;
}

int OpenAlSound::AddVoice(int data) {
  // Clears any earlier error, so the check below sees only alGenSources.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) return 0;
  // The new source plays data's buffer at the listener and counts as one more user of it. Slots
  // are never reused: released voices stay in voices_.
  Data& d = data_[static_cast<size_t>(data)];
  alSourcei(source, AL_BUFFER, static_cast<ALint>(d.buffer));
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  ++d.users;
  voices_.push_back(Voice{source, data});
  return static_cast<int>(voices_.size());
}

int OpenAlSound::CreateBuffer(std::string_view wav_bytes, std::string* error) {
  if (!output_->IsOpen()) {
    if (error) *error = "no sound output";
    return 0;
  }
  WavSound wav;
  if (!DecodeWav(wav_bytes, wav, error)) return 0;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    if (error) *error = "OpenAL cannot make another buffer";
    return 0;
  }
  // Two channels pick stereo and any other count picks mono, 16-bit either way, at the file's own
  // rate.
  alBufferData(buffer, wav.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wav.samples.data(),
               static_cast<ALsizei>(wav.samples.size() * sizeof(int16_t)), wav.rate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    if (error) *error = "OpenAL cannot hold the sound";
    return 0;
  }
  data_.push_back(Data{buffer, wav.rate, 0});
  const int handle = AddVoice(static_cast<int>(data_.size()) - 1);
  // The Data entry stays, with buffer 0 and no users, so the indices other voices hold into data_
  // stay valid.
  if (handle == 0) {
    alDeleteBuffers(1, &buffer);
    data_.back().buffer = 0;
    if (error) *error = "OpenAL cannot make another source";
  }
  return handle;
}

int OpenAlSound::Duplicate(int handle) {
  Voice* v = Find(handle);
  if (!v) return 0;
  const int data = v->data;
  // The copy shares the original's Data and so its buffer. The buffer is deleted only when its
  // last voice is released.
  const int copy = AddVoice(data);
  if (copy == 0) return 0;
  // The copy starts at the frequency its original plays at.
  Voice* original = Find(handle);
  ALfloat pitch = 1.0f;
  alGetSourcef(original->source, AL_PITCH, &pitch);
  alSourcef(voices_[static_cast<size_t>(copy) - 1].source, AL_PITCH, pitch);
  return copy;
}

void OpenAlSound::Release(int handle) {
  Voice* v = Find(handle);
  if (!v) return;
  alSourceStop(v->source);
  // The buffer is detached before the source is deleted; the last user then deletes the shared
  // buffer.
  alSourcei(v->source, AL_BUFFER, 0);
  alDeleteSources(1, &v->source);
  v->source = 0;
  Data& d = data_[static_cast<size_t>(v->data)];
  if (--d.users == 0 && d.buffer) {
    alDeleteBuffers(1, &d.buffer);
    d.buffer = 0;
  }
}

void OpenAlSound::Play(int handle, bool loop) {
  Voice* v = Find(handle);
  if (!v) return;
  alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // OpenAL restarts a playing source from the beginning; here it goes on.
  if (!IsPlaying(handle)) alSourcePlay(v->source);
}

void OpenAlSound::Stop(int handle) {
  // Paused, not stopped: the position stays for the next Play.
  if (IsPlaying(handle)) alSourcePause(Find(handle)->source);
}

void OpenAlSound::Rewind(int handle) {
  Voice* v = Find(handle);
  if (!v) return;
  if (IsPlaying(handle)) {
    // A playing voice jumps to its start and keeps playing. A paused or stopped one goes back to
    // its initial state, ready for Play.
    alSourcei(v->source, AL_SAMPLE_OFFSET, 0);
  } else {
    alSourceRewind(v->source);
  }
}

bool OpenAlSound::IsPlaying(int handle) {
  Voice* v = Find(handle);
  if (!v) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  // A paused source counts as not playing, so Play resumes it from where Stop left it.
  return state == AL_PLAYING;
}

void OpenAlSound::SetFrequency(int handle, int32_t hz) {
  Voice* v = Find(handle);
  if (!v) return;
  const int32_t rate = data_[static_cast<size_t>(v->data)].rate;
  if (rate <= 0) return;
  // The pitch is hz over the file's rate. For example, 22050 Hz on an 11025 Hz file gives a pitch
  // of 2. Frequencies below 1 are raised to 1, and a Data with no rate leaves the pitch unchanged.
  alSourcef(v->source, AL_PITCH, static_cast<ALfloat>(std::max<int32_t>(hz, 1)) / static_cast<ALfloat>(rate));
}

}  // namespace platform
