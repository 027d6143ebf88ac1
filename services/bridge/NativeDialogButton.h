#pragma once
#include <engine/Object.h>
#include <engine/ui/PointerHandler.h>

#include <string>

// A button of the native dialog: a press released over it answers the dialog above it.
class NativeDialogButton : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(NativeDialogButton)
 public:
  std::string answer;
  ENGINE_REFLECT(("answer", answer))

  void OnPointerUp(const engine::PointerEventData& event) override;
};
