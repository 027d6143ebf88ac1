#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/audio/AudioSource.h>
#include <engine/ui/Image.h>

#include <vector>

// Fills a row of stars one by one, each with a pop and a chime: how a results popup shows
// the stars earned. `stars` are the earned-star images (each over its empty slot); Reveal(n)
// hides them all, then brings in the first n, `interval` seconds apart after `delay`, on real
// time (a popup may have stopped the game's).
class StarsReveal : public engine::Component {
  ENGINE_COMPONENT(StarsReveal)
 public:
  std::vector<engine::Ref<engine::Image>> stars;
  float delay = 0.3f;
  float interval = 0.4f;
  engine::Ref<engine::AudioSource> sound;  // played as each star lands; optional
  ENGINE_REFLECT(("stars", stars), ("delay", delay), ("interval", interval), ("sound", sound))

  void Reveal(int count);
  // Stars shown so far.
  int shown() const { return shown_; }

  void Update() override;

 private:
  int wanted_ = 0;
  int shown_ = 0;
  float clock_ = 0.0f;
};
