#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Resource.h"

namespace engine {

class MixerAudioBackend;

// A sound: 16-bit interleaved samples at a sample rate. Loaded from WAV files in the content folder.
class AudioClip : public Resource {
 public:
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;

  float length() const {
    return sampleRate > 0 && channels > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels)
                                          : 0.0f;
  }

 private:
  friend class MixerAudioBackend;
  std::shared_ptr<void> backendData_;  // the decoded chunk, made on first play
};

}  // namespace engine
