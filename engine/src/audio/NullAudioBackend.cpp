/*
 * Imitates a sound device by bookkeeping: a sound becomes a voice with an end time on the unscaled
 * clock, and nothing is heard. Ended voices stay listed until the next Add sweeps them, so
 * PlayingClips checks the end times itself. Voices hold bare pointers and do not keep a source or
 * clip alive.
 */
#include "engine/platform/NullAudioBackend.h"

#include <algorithm>
#include <limits>

#include "engine/Time.h"
#include "engine/audio/AudioSource.h"

namespace engine {

namespace {
double Now() { return Time::unscaledTime(); }
// A 3-second clip at pitch 1.5 lasts 2 seconds; zero or negative pitch counts as 1, which also
// avoids dividing by zero.
double Duration(const AudioClip& clip, float pitch) { return clip.length() / (pitch > 0.0f ? pitch : 1.0f); }
}  // namespace

void NullAudioBackend::Forget(const AudioSource& source, bool oneShotsToo) {
  std::erase_if(voices_, [&](const Voice& v) { return v.source == &source && (oneShotsToo || !v.oneShot); });
}

void NullAudioBackend::Add(const Voice& voice) {
  const double now = Now();
  std::erase_if(voices_, [now](const Voice& v) { return v.endsAt <= now; });
  voices_.push_back(voice);
}

void NullAudioBackend::Play(AudioSource& source) {
  if (!source.clip) return;
  // Only the source's main voice is replaced; its one-shots play on.
  Forget(source, false);
  // An infinite end is never swept by Add, so a loop lasts until it is stopped or replaced.
  const double end = source.loop ? std::numeric_limits<double>::infinity() : Now() + Duration(*source.clip, source.pitch);
  Add({&source, source.clip.get(), false, end});
}

// Like a device, stopping a source also silences its one-shots.
void NullAudioBackend::Stop(AudioSource& source) { Forget(source, true); }

void NullAudioBackend::PlayOneShot(AudioSource& source, AudioClip& clip, float /*volume*/) {
  Add({&source, &clip, true, Now() + Duration(clip, source.pitch)});
}

void NullAudioBackend::Refresh(AudioSource& /*source*/) {}

void NullAudioBackend::SetMasterVolume(float volume) { masterVolume_ = volume; }

std::vector<const AudioClip*> NullAudioBackend::PlayingClips() const {
  std::vector<const AudioClip*> out;
  const double now = Now();
  for (const Voice& v : voices_)
    if (v.endsAt > now) out.push_back(v.clip);
  return out;
}

bool NullAudioBackend::IsPlaying(const AudioClip& clip) const {
  const auto playing = PlayingClips();
  return std::find(playing.begin(), playing.end(), &clip) != playing.end();
}

}  // namespace engine
