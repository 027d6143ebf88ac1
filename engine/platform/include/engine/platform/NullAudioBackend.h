#pragma once
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace engine {

// Headless sound: nothing is heard, but what would play is tracked so tests can ask.
class NullAudioBackend : public AudioBackend {
 public:
  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void PlayOneShot(AudioSource& source, AudioClip& clip, float volume) override;
  void Refresh(AudioSource& source) override;
  void SetMasterVolume(float volume) override;

  float masterVolume() const { return masterVolume_; }
  // Clips sounding now: looping and unfinished plays of sources, and unfinished one-shots.
  std::vector<const AudioClip*> PlayingClips() const;
  bool IsPlaying(const AudioClip& clip) const;

 private:
  struct Voice {
    const AudioSource* source;  // compared only, never followed
    const AudioClip* clip;
    bool oneShot;
    double endsAt;  // unscaled time; infinity when looping
  };
  void Forget(const AudioSource& source, bool oneShotsToo);
  void Add(const Voice& voice);
  std::vector<Voice> voices_;
  float masterVolume_ = 1.0f;
};

}  // namespace engine
