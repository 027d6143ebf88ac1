#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// Plays a clip; several one-shot plays may overlap. Headless, nothing is heard but the
// source still reports what it plays and for how long.
class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  ENGINE_REFLECT(("clip", clip), ("volume", volume), ("pitch", pitch), ("loop", loop), ("playOnAwake", playOnAwake))

  AudioSource() = default;
  ~AudioSource() override;

  void Play();
  void Stop();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  friend class MixerAudioBackend;
  friend class AudioTesting;  // what was played, for tests
  int channel_ = -1;  // the mixer channel it plays on
  bool playing_ = false;
  double startedAt_ = 0.0;
  float playedPitch_ = 1.0f;
  float playedVolume_ = 1.0f;
  std::shared_ptr<AudioClip> lastPlayed_;
  int playCount_ = 0;
};

}  // namespace engine
