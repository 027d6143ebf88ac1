#pragma once
#include <memory>

#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>

// The one sound player of a scene, and the player's sound on/off setting (the
// listener's master volume, so muting silences music and clicks alike).
class SoundController : public engine::Component {
  ENGINE_COMPONENT(SoundController)
 public:
  static inline engine::Ref<SoundController> Instance;

  std::shared_ptr<engine::AudioClip> _ButtonClick, _ButtonClick2, _HornClip, _LFClip, _LCClip;
  std::shared_ptr<engine::AudioClip> TrainCrowd, TrainSlow, TrainSpeed, Trainidle;
  engine::Ref<engine::AudioSource> _ButtonSource, _ButtonSource2, _HornSource, _BreakSource, _BGSource;
  engine::Ref<engine::AudioSource> _TrainSource, _LevelFailed, _LevelCompleted;
  ENGINE_REFLECT(("_ButtonClick", _ButtonClick), ("_ButtonClick2", _ButtonClick2), ("_HornClip", _HornClip),
                 ("_LFClip", _LFClip), ("_LCClip", _LCClip), ("TrainCrowd", TrainCrowd), ("TrainSlow", TrainSlow),
                 ("TrainSpeed", TrainSpeed), ("Trainidle", Trainidle), ("_ButtonSource", _ButtonSource),
                 ("_ButtonSource2", _ButtonSource2), ("_HornSource", _HornSource), ("_BreakSource", _BreakSource),
                 ("_BGSource", _BGSource), ("_TrainSource", _TrainSource), ("_LevelFailed", _LevelFailed),
                 ("_LevelCompleted", _LevelCompleted))

  void Awake() override;

  void OnButtonClick();
  void OnButtonClick2();
  // Listener volume 0 when "CheckForSounds" is 1, else 1.
  void CheckForSoundEnable();
  // Flips the stored sound setting and applies it.
  void ChangeSoundState();
  void PlayBG();
  void StartHorn();
  void StopHorn();
  // Also raises brakeSoundStarted.
  void PlayBreakSound();
  void StopBreakSound();
  // The running sounds share _TrainSource: starting one replaces the other.
  void playTrainidle();
  void playTrainCrowd();
  void TrainSlowSound();
  void TrainFastSound();
  void PlayLevelFailed();
  void PlayLevelComplete();

  // Raised as the brake sound starts: the level run then counts the train as running fast, so
  // that slowing down picks the slow or standstill sound anew.
  static engine::Event<>& brakeSoundStarted();

 private:
  void PlayOnTrainSource(const std::shared_ptr<engine::AudioClip>& clip, float pitch);
};
