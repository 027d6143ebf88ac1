#pragma once

namespace engine {

// The listener's master volume, 0..1, applied to every sound.
class AudioListener {
 public:
  static float volume();
  static void setVolume(float volume);
};

}  // namespace engine
