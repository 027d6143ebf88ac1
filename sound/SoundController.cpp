/*
 * Plays the scene's sounds through sources and clips set from outside, and applies the stored mute
 * setting. Awake publishes the instance, sets the volume and starts the music. The other calls
 * either start a source's own clip, fire a one-shot that can overlap, or swap the clip on the
 * shared train source. A source that is not set simply stays silent.
 */
#include "sound/SoundController.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/audio/AudioListener.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"

ENGINE_REGISTER_COMPONENT(SoundController);
RAILRUN_RUN_STATE(Scene, SoundController::Instance);

namespace {
constexpr int kMuted = 1;

void Play(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->Play();
}
void Stop(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->Stop();
}
void PlayOnce(const engine::Ref<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip) {
  if (source) source->PlayOneShot(clip);
}
}  // namespace

void SoundController::Awake() {
  Instance = this;
  // Before the music starts, so a muted player hears none of it.
  CheckForSoundEnable();
  Play(_BGSource);
}

void SoundController::OnButtonClick() {
  engine::Log::Info("button sound");
  PlayOnce(_ButtonSource, _ButtonClick);
}

void SoundController::OnButtonClick2() { PlayOnce(_ButtonSource2, _ButtonClick2); }

void SoundController::CheckForSoundEnable() {
  // A setting that was never stored reads as 0, which means sound on.
  const bool muted = engine::Settings::GetInt(GlobalVariables::sSoundsString, 0) == kMuted;
  engine::AudioListener::setVolume(muted ? 0.0f : 1.0f);
}

void SoundController::ChangeSoundState() {
  const bool muted = engine::Settings::GetInt(GlobalVariables::sSoundsString, 0) == kMuted;
  engine::Settings::SetInt(GlobalVariables::sSoundsString, muted ? 0 : kMuted);
  CheckForSoundEnable();
}

void SoundController::PlayBG() { Play(_BGSource); }
void SoundController::StartHorn() { Play(_HornSource); }
void SoundController::StopHorn() { Stop(_HornSource); }

void SoundController::PlayBreakSound() {
  Play(_BreakSource);
  // Raised even when there is no brake source, since listeners depend on the event and not on the
  // sound.
  brakeSoundStarted().Invoke();
}
void SoundController::StopBreakSound() { Stop(_BreakSource); }

void SoundController::PlayOnTrainSource(const std::shared_ptr<engine::AudioClip>& clip, float pitch) {
  if (!_TrainSource) return;
  _TrainSource->clip = clip;
  // Set on every start, or the 0.2 of the idle sound would stay for the next clip.
  _TrainSource->pitch = pitch;
  _TrainSource->Play();
}

void SoundController::playTrainidle() { PlayOnTrainSource(Trainidle, 0.2f); }
void SoundController::playTrainCrowd() { PlayOnTrainSource(TrainCrowd, 1.0f); }
void SoundController::TrainSlowSound() { PlayOnTrainSource(TrainSlow, 1.0f); }
void SoundController::TrainFastSound() { PlayOnTrainSource(TrainSpeed, 1.0f); }

void SoundController::PlayLevelFailed() { PlayOnce(_LevelFailed, _LFClip); }
void SoundController::PlayLevelComplete() { PlayOnce(_LevelCompleted, _LCClip); }

engine::Event<>& SoundController::brakeSoundStarted() {
  // One event for the whole process, built on the first call and not tied to any scene's
  // controller.
  static engine::Event<> event;
  return event;
}

