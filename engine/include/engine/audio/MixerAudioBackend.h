#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through SDL2_mixer: each source plays on its own mixer channel, one-shots on any free one.
class MixerAudioBackend : public AudioBackend {
 public:
  // Null (with the reason in error) when no audio device can be opened.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;

  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void PlayOneShot(AudioSource& source, AudioClip& clip, float volume) override;
  void Refresh(AudioSource& source) override;
  void SetMasterVolume(float volume) override;

 private:
  MixerAudioBackend() = default;
};

}  // namespace engine
