#pragma once
#include <engine/Object.h>
#include <engine/ui/Text.h>

#include <string>

// The native side's toast on the desktop: a short message near the bottom of the screen that
// fades in, stays and fades out, whatever the game's time scale.
class NativeToast : public engine::Component {
  ENGINE_COMPONENT(NativeToast)
 public:
  static constexpr float kShownSeconds = 2.5f;
  engine::Ref<engine::Text> label;
  ENGINE_REFLECT(("label", label))

  void Show(const std::string& text);
  const std::string& text() const;

 private:
  engine::Coroutine Run();
};
