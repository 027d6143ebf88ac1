// Loads AudioClips from WAV files, converted to 16-bit samples at the file's rate.
#include <SDL2/SDL.h>

#include <cstring>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Only the sample format is converted: channels and rate are the same on both sides. Failures are
// logged and return null.
std::shared_ptr<Resource> LoadWav(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(Application::contentFile(path).c_str(), &spec, &data, &length)) {
    Log::Error("Audio clip '" + path + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
    Log::Error("Audio clip '" + path + "': " + SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
  // sound become 2000.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(buffer.data(), data, length);
  // The samples are copied by now, so the later failure path has nothing of SDL's to free.
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Log::Error("Audio clip '" + path + "': " + SDL_GetError());
    return nullptr;
  }
  // The converted length is only meaningful after a conversion; otherwise the loaded length
  // stands.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = spec.freq;
  clip->channels = spec.channels;
  // Whole division drops an odd last byte: 2001 bytes give 1000 samples.
  clip->samples.resize(bytes / sizeof(int16_t));
  std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(int16_t));
  return clip;
}

// Initializing this constant registers the loader; its value is not used.
const bool gRegistered = [] {
  Resources::RegisterLoader(typeid(AudioClip), LoadWav);
  return true;
}();
}  // namespace

}  // namespace engine
