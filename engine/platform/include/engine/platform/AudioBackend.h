#pragma once
#include <memory>

namespace engine {

class AudioClip;
class AudioSource;

// Where sound goes: a device (SDL_mixer) or nowhere (headless). Sources call it.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;
  virtual void PlayOneShot(AudioSource& source, AudioClip& clip, float volume) = 0;
  // Volume or pitch of a playing source changed.
  virtual void Refresh(AudioSource& source) = 0;
  virtual void SetMasterVolume(float volume) = 0;

  static AudioBackend* Current();
  // Installs a backend (null: sound off). The caller keeps ownership.
  static void SetCurrent(AudioBackend* backend);
};

}  // namespace engine
