#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Text.h>

#include <string>

// A frame-rate read-out in the top left corner, "16.7 ms (60 fps)" from a smoothed frame time,
// shown and hidden with F3. The label is its own: a canvas above every other with one text,
// sized from the screen each frame.
class FPSDisplay : public engine::Component {
  ENGINE_COMPONENT(FPSDisplay)
 public:
  // Whether the read-out shows; F3 turns it on and off for the rest of the run.
  static inline bool shown = false;

  float deltaTime = 0.0f;
  ENGINE_REFLECT(("deltaTime", deltaTime))

  void Awake() override;
  void Update() override;

  // The read-out for a frame time in seconds.
  static std::string Format(float deltaTime);

 private:
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Text> label_;
  int laidOutWidth_ = 0, laidOutHeight_ = 0;  // the screen the label was sized for
};
