#include "engine/platform/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

// The device is open while this is true; chunks freed later must not touch the mixer.
std::shared_ptr<bool> gDeviceOpen;

// A clip converted to the device's format, once per pitch it is played at.
struct ClipChunks {
  struct Chunk {
    std::vector<Uint8> data;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<int, Chunk> byPitch;  // pitch in hundredths
  std::shared_ptr<bool> device = gDeviceOpen;
  ~ClipChunks() {
    if (!device || !*device) return;
    for (auto& [pitch, c] : byPitch) Mix_FreeChunk(c.chunk);
  }
};

// slot is the clip's backend data, where its chunks are kept.
Mix_Chunk* ChunkOf(const AudioClip& clip, std::shared_ptr<void>& slot, float pitch) {
  auto data = std::static_pointer_cast<ClipChunks>(slot);
  if (!data || data->device != gDeviceOpen) {
    data = std::make_shared<ClipChunks>();
    slot = data;
  }
  const int key = std::max(1, static_cast<int>(std::lround(pitch * 100.0f)));
  if (auto it = data->byPitch.find(key); it != data->byPitch.end()) return it->second.chunk;

  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  // Playing a clip faster is converting it from a correspondingly higher rate.
  const int sourceRate = std::max(1000, static_cast<int>(static_cast<float>(clip.sampleRate) * key / 100.0f));
  SDL_AudioCVT cvt;
  if (clip.samples.empty() ||
      SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), sourceRate, format,
                        static_cast<Uint8>(channels), freq) < 0) {
    return nullptr;
  }
  ClipChunks::Chunk c;
  const size_t bytes = clip.samples.size() * sizeof(int16_t);
  c.data.resize(bytes * static_cast<size_t>(cvt.len_mult));
  std::memcpy(c.data.data(), clip.samples.data(), bytes);
  cvt.buf = c.data.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
  c.data.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
  // The conversion needs room for its worst case; a long clip would keep it all.
  c.data.shrink_to_fit();
  c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
  if (!c.chunk) return nullptr;
  return data->byPitch.emplace(key, std::move(c)).first->second.chunk;
}

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

bool MixerAudioBackend::Sounding(const Voice& voice) {
  return voice.first >= 0 && Mix_Playing(voice.first) && Mix_GetChunk(voice.first) == voice.second;
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  gDeviceOpen = std::make_shared<bool>(true);
  auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
  backend->SetMasterVolume(AudioListener::volume());
  return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  *gDeviceOpen = false;
  gDeviceOpen.reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::Play(AudioSource& source) {
  if (!source.clip) return;
  Stop(source);
  Mix_Chunk* chunk = ChunkOf(*source.clip, source.clip->backendData_, source.pitch);
  if (!chunk) return;
  source.channel_ = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
  if (source.channel_ < 0) return;  // every channel busy
  Mix_Volume(source.channel_, MixVolume(source.volume));
  playing_[&source] = {source.channel_, chunk};
}

// Stopping a source also silences its one-shots.
void MixerAudioBackend::Stop(AudioSource& source) {
  if (auto it = playing_.find(&source); it != playing_.end()) {
    if (Sounding(it->second)) Mix_HaltChannel(it->second.first);
    playing_.erase(it);
  }
  source.channel_ = -1;
  if (auto it = oneShots_.find(&source); it != oneShots_.end()) {
    for (const Voice& v : it->second)
      if (Sounding(v)) Mix_HaltChannel(v.first);
    oneShots_.erase(it);
  }
}

void MixerAudioBackend::PlayOneShot(AudioSource& source, AudioClip& clip, float volume) {
  Mix_Chunk* chunk = ChunkOf(clip, clip.backendData_, source.pitch);
  if (!chunk) return;
  const int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch < 0) return;  // every channel busy: this one is dropped
  Mix_Volume(ch, MixVolume(volume));
  auto& list = oneShots_[&source];
  std::erase_if(list, [](const Voice& v) { return !Sounding(v); });
  list.emplace_back(ch, chunk);
}

void MixerAudioBackend::Refresh(AudioSource& source) {
  auto it = playing_.find(&source);
  if (it == playing_.end() || !Sounding(it->second)) return;
  Mix_Chunk* wanted = source.clip ? ChunkOf(*source.clip, source.clip->backendData_, source.pitch) : nullptr;
  if (wanted && wanted != it->second.second) {
    // A new pitch is a different chunk: restart the sound with it.
    Play(source);
    return;
  }
  Mix_Volume(source.channel_, MixVolume(source.volume));
}

void MixerAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

}  // namespace engine
