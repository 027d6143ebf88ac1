/*
 * Exposes AudioSource's play records, which Play and PlayOneShot update even when no backend is
 * set.
 */
#include "engine/platform/AudioTesting.h"

#include "engine/audio/AudioSource.h"

namespace engine {

const std::shared_ptr<AudioClip>& AudioTesting::LastPlayed(const AudioSource& source) { return source.lastPlayed_; }
int AudioTesting::PlayCount(const AudioSource& source) { return source.playCount_; }

}  // namespace engine
