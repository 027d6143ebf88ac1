#pragma once
#include <engine/Component.h>

#include <string>

// Counts its text up to a number, easing out over `duration` seconds of real time: the XP
// and coins of a results popup. The text reads prefix + the number + suffix.
class CountUpText : public engine::Component {
  ENGINE_COMPONENT(CountUpText)
 public:
  float duration = 0.8f;
  std::string prefix, suffix;
  ENGINE_REFLECT(("duration", duration), ("prefix", prefix), ("suffix", suffix))

  // From 0 to value, starting after delay seconds.
  void CountTo(int value, float delay = 0.0f);
  // The number on show.
  int shown() const { return shown_; }

  void Update() override;

 private:
  void Show(int value);
  int target_ = 0;
  int shown_ = 0;
  float clock_ = 0.0f;
  float delay_ = 0.0f;
  bool counting_ = false;
};
