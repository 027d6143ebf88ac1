/*
 * Keeps each source's playback state and mirrors it to a backend when one is set. Play and Stop
 * change the state first and then tell the backend, while Update notices a clip's end and later
 * edits to pitch or volume. Timing comes from the unscaled clock, so the state holds up with no
 * backend at all. The backend pointer and master volume are shared by all sources.
 */
#include "engine/audio/AudioSource.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/platform/AudioBackend.h"
#include "engine/audio/AudioListener.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

namespace {
AudioBackend* gBackend = nullptr;
float gMasterVolume = 1.0f;
}  // namespace

AudioBackend* AudioBackend::Current() { return gBackend; }
void AudioBackend::SetCurrent(AudioBackend* backend) {
  gBackend = backend;
  // A volume set before there was a backend reaches it here.
  if (gBackend) gBackend->SetMasterVolume(gMasterVolume);
}

float AudioListener::volume() { return gMasterVolume; }
void AudioListener::setVolume(float v) {
  gMasterVolume = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  if (gBackend) gBackend->SetMasterVolume(gMasterVolume);
}

AudioSource::~AudioSource() {
  if (playing_ && gBackend) gBackend->Stop(*this);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  if (!clip) return;
  // The backend's Stop also silences this source's one-shots, so a replay cuts them too.
  if (playing_ && gBackend) gBackend->Stop(*this);
  playing_ = true;
  startedAt_ = Time::unscaledTime();
  playedPitch_ = pitch;
  playedVolume_ = volume;
  lastPlayed_ = clip;
  ++playCount_;
  if (gBackend) gBackend->Play(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (gBackend) gBackend->Stop(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  lastPlayed_ = oneShot;
  ++playCount_;
  if (gBackend) gBackend->PlayOneShot(*this, *oneShot, volume * volumeScale);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  // At pitch 1.5, 2 seconds of clock time count as 3 seconds of clip. Zero or negative pitch
  // counts as 1.
  const double played = (Time::unscaledTime() - startedAt_) * (playedPitch_ > 0.0f ? playedPitch_ : 1.0f);
  return played < clip->length();
}

void AudioSource::Update() {
  // The end is checked first, so a finished sound is not refreshed.
  if (playing_ && !isPlaying()) playing_ = false;
  if (playing_ && (pitch != playedPitch_ || volume != playedVolume_)) {
    playedPitch_ = pitch;
    playedVolume_ = volume;
    if (gBackend) gBackend->Refresh(*this);
  }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
