#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>

// On the first frame: while btnstatuschk is shown, btn is hidden; otherwise btn is shown but
// cannot be pressed.
class SharebtnIntaractabelStatus : public engine::Component {
  ENGINE_COMPONENT(SharebtnIntaractabelStatus)
 public:
  engine::Ref<engine::Object> btnstatuschk, btn;
  ENGINE_REFLECT(("btnstatuschk", btnstatuschk), ("btn", btn))

  void Start() override;
};
