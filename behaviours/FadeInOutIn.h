#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/ui/Graphic.h>

// Eases its screen graphic's alpha (an image's or a vignette's) towards a target (1 after FadeIn,
// 0 after FadeOut); the last one to start is the scene's screen fade, myscript.
class FadeInOutIn : public engine::Component {
  ENGINE_COMPONENT(FadeInOutIn)
 public:
  static inline engine::Ref<FadeInOutIn> myscript;
  // Closer than this the alpha is left alone: it never lands exactly on the target.
  static constexpr float kCloseEnough = 0.0001f;

  float FadeRate = 1.0f;
  engine::Ref<engine::Graphic> graphic;
  float targetAlpha = 1.0f;
  ENGINE_REFLECT(("FadeRate", FadeRate))

  void Start() override;
  void Update() override;
  bool CallMethod(std::string_view method) override {
    return Dispatch<FadeInOutIn>(method, {{"FadeIn", &FadeInOutIn::FadeIn}, {"FadeOut", &FadeInOutIn::FadeOut}});
  }
  void FadeIn() { targetAlpha = 1.0f; }
  void FadeOut() { targetAlpha = 0.0f; }
};
