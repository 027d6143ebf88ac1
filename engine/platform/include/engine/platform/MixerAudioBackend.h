#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AudioBackend.h"

struct Mix_Chunk;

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
  using Voice = std::pair<int, Mix_Chunk*>;  // mixer channel and what was started on it
  // The channel still sounds what was started on it.
  static bool Sounding(const Voice& voice);

  std::map<const AudioSource*, Voice> playing_;  // keys are compared only, never followed
  std::map<const AudioSource*, std::vector<Voice>> oneShots_;
};

}  // namespace engine
