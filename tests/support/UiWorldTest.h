#pragma once
#include <string>

#include <engine/Object.h>
#include <engine/input/InputSystem.h>
#include <engine/tween/TweenSystem.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UISystem.h>

#include "support/WorldFixture.h"

namespace testing_support {

// A world with the input, UI and tween systems, on a 1280x720 screen (restored after).
class UiWorldTest : public WorldTest {
 protected:
  UiWorldTest();
  ~UiWorldTest() override;

  engine::InputSystem& input() { return *input_; }
  engine::TweenSystem& tweens() { return *tweens_; }

  // A UI object with a RectTransform of size w x h (reference pixels) whose pivot (its
  // centre) sits at screen pixel (x, y), depth z; with an Image unless withImage is false.
  engine::Object& MakeElement(const std::string& name, float x, float y, float w, float h, float z = 0.0f,
                              engine::Transform* parent = nullptr, bool withImage = true);
  // Finger down this frame, up the next (two frames run).
  void Tap(engine::Vector2 at, int finger = 0);

 private:
  engine::InputSystem* input_;
  engine::TweenSystem* tweens_;
  int savedWidth_;
  int savedHeight_;
};

}  // namespace testing_support
