#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/ui/RectTransform.h>

// The head-up display's speed gauge: turns its needle to the train's speed and its limit
// mark to the speed limit in force. The dial sweeps clockwise from the lower left (0) to the
// lower right (full scale); the full scale is the train's top speed rounded up to a step of
// 20, and at least minimumScale.
class SpeedGauge : public engine::Component {
  ENGINE_COMPONENT(SpeedGauge)
 public:
  engine::Ref<engine::RectTransform> needle, limitMark;
  float sweep = 270.0f;  // degrees from 0 to full scale
  float minimumScale = 100.0f;
  ENGINE_REFLECT(("needle", needle), ("limitMark", limitMark), ("sweep", sweep), ("minimumScale", minimumScale))

  void Update() override;

  // Degrees counter-clockwise from straight up at which a speed points.
  static float AngleFor(float speed, float fullScale, float sweep);
  float FullScale() const;

 private:
  float shown_ = 0.0f;  // the needle's speed, easing after the train's
};
