/*
 * Plays sound clips through SDL_mixer. open() starts the audio device, load() converts samples to
 * the device's format and returns an index into the clip list, and the play calls turn that index
 * back into a chunk. A music source's number is also its channel number, while effects look for an
 * idle channel above those. Impl owns the clips and shuts the audio down when it is destroyed.
 */
#include "engine/sdl/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 16;     // two reserved for music, the rest for effects
constexpr int kMusicChannels = 2;

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 90 rather than 89.
int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

struct MixerDevice::Impl {
  // A converted clip; the chunk points into data, which never moves after loading.
  struct Loaded {
    std::unique_ptr<Uint8[]> data;
    Mix_Chunk* chunk = nullptr;
  };

  Log& log;
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // A ClipHandle is an index into this list, so entries must not be removed or reordered. Growth
  // moves the owning pointers but not the sample buffers.
  std::vector<Loaded> clips;

  explicit Impl(Log& l) : log(l) {}
  ~Impl() {
    // The order matters: playback stops before the chunks it reads are freed, and the mixer closes
    // before the SDL subsystem under it. The sample buffers go last, with the clips member, since
    // the chunks don't own them.
    Mix_HaltChannel(-1);
    for (Loaded& clip : clips) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Mix_Chunk* chunk(ClipHandle handle) const {
    if (handle < 0 || handle >= static_cast<int>(clips.size())) return nullptr;
    return clips[handle].chunk;
  }
};

std::unique_ptr<MixerDevice> MixerDevice::open(Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.warning(std::string("no sound: cannot start SDL audio: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log.warning(std::string("no sound: cannot open the audio device: ") + Mix_GetError());
    // No Impl exists yet to undo the start above; once it is made, its destructor does that.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(log);
  // The device may open with another rate or channel count than requested, so load() converts to
  // the values read here.
  Mix_QuerySpec(&impl->rate, &impl->format, &impl->channels);
  Mix_AllocateChannels(kChannels);
  // Reserved channels are never picked for "any free channel", so effects cannot cut music.
  Mix_ReserveChannels(kMusicChannels);
  log.info("sound device open: " + std::to_string(impl->rate) + " Hz, " + std::to_string(impl->channels) +
           " channels");
  return std::unique_ptr<MixerDevice>(new MixerDevice(std::move(impl)));
}

MixerDevice::MixerDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because deleting the unique_ptr's target needs the complete Impl.
MixerDevice::~MixerDevice() = default;

AudioDevice::ClipHandle MixerDevice::load(const AudioClip& clip) {
  if (clip.samples.empty() || clip.rate <= 0 || clip.channels <= 0 || clip.channels > 8) return kNoClip;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.rate, impl_->format,
                        static_cast<Uint8>(impl_->channels), impl_->rate) < 0) {
    impl_->log.warning(std::string("sound clip cannot be converted: ") + SDL_GetError());
    return kNoClip;
  }
  const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
  // Conversion runs in place and may grow the data len_mult times: 1000 bytes with a factor of 2
  // need a 2000-byte buffer. Clips whose grown size would not fit SDL's int lengths are refused.
  if (bytes > 0x7fffffff / static_cast<std::size_t>(std::max(cvt.len_mult, 1))) return kNoClip;
  Impl::Loaded loaded;
  loaded.data.reset(new Uint8[bytes * std::max(cvt.len_mult, 1)]);
  SDL_memcpy(loaded.data.get(), clip.samples.data(), bytes);
  Uint32 length = static_cast<Uint32>(bytes);
  if (cvt.needed) {
    cvt.buf = loaded.data.get();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      impl_->log.warning(std::string("sound clip cannot be converted: ") + SDL_GetError());
      return kNoClip;
    }
    length = static_cast<Uint32>(cvt.len_cvt);
  }
  // The chunk refers to the buffer without copying it, so both are stored together.
  loaded.chunk = Mix_QuickLoad_RAW(loaded.data.get(), length);
  if (!loaded.chunk) return kNoClip;
  impl_->clips.push_back(std::move(loaded));
  return static_cast<ClipHandle>(impl_->clips.size() - 1);
}

void MixerDevice::playMusic(int source, ClipHandle clip, bool loop, float volume) {
  Mix_Chunk* chunk = impl_->chunk(clip);
  if (!chunk || source < 0 || source >= kMusicChannels) return;
  Mix_Volume(source, mixVolume(volume));
  // A loop count of -1 repeats without end, 0 plays once. Whatever the channel was playing is
  // replaced.
  Mix_PlayChannel(source, chunk, loop ? -1 : 0);
}

void MixerDevice::pauseMusic(int source) {
  if (source >= 0 && source < kMusicChannels) Mix_Pause(source);
}

void MixerDevice::resumeMusic(int source) {
  if (source >= 0 && source < kMusicChannels) Mix_Resume(source);
}

void MixerDevice::stopMusic(int source) {
  if (source >= 0 && source < kMusicChannels) Mix_HaltChannel(source);
}

void MixerDevice::setMusicVolume(int source, float volume) {
  if (source >= 0 && source < kMusicChannels) Mix_Volume(source, mixVolume(volume));
}

bool MixerDevice::musicActive(int source) const {
  // A paused channel still counts as playing, so paused music stays active.
  return source >= 0 && source < kMusicChannels && Mix_Playing(source) != 0;
}

void MixerDevice::playEffect(ClipHandle clip, float volume) {
  Mix_Chunk* chunk = impl_->chunk(clip);
  if (!chunk) return;
  // The volume is set on a free channel before it starts, so no first samples play too loud.
  for (int channel = kMusicChannels; channel < kChannels; ++channel) {
    // When all 14 effect channels are busy the loop runs out and the effect is dropped.
    if (Mix_Playing(channel)) continue;
    Mix_Volume(channel, mixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
    return;
  }
}

}  // namespace engine
