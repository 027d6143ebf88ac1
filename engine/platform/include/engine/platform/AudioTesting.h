#pragma once
#include <memory>

namespace engine {

class AudioClip;
class AudioSource;

// What tests may ask a sound source that the game never needs: what it was told to play.
class AudioTesting {
 public:
  // The clip of the source's last Play() or PlayOneShot(), or null.
  static const std::shared_ptr<AudioClip>& LastPlayed(const AudioSource& source);
  // How many times it was told to play, one-shots included.
  static int PlayCount(const AudioSource& source);
};

}  // namespace engine
