#pragma once
#include <engine/Object.h>

#include <string_view>

// A screen of the services drawn over every scene: the scene document content/scenes/<name>.json
// whose root object is named <name>, loaded on first use and kept through scene loads. Nothing
// (logged once) when the document is refused.
class OverlayScene {
 public:
  explicit OverlayScene(std::string_view name) : name_(name) {}
  engine::Object* Get();
  engine::Object* loaded() const { return overlay_.get(); }

 private:
  std::string name_;
  engine::Ref<engine::Object> overlay_;
  bool refused_ = false;
};
