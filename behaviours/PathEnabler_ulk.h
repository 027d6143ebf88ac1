#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>

#include <vector>

// On a trigger volume: when the train's engine enters, switches track sections on and off.
class PathEnabler_ulk : public engine::Component {
  ENGINE_COMPONENT(PathEnabler_ulk)
 public:
  std::vector<engine::Ref<engine::Object>> EnablePaths, DisablePaths;
  ENGINE_REFLECT(("EnablePaths", EnablePaths), ("DisablePaths", DisablePaths))

  void OnTriggerEnter(engine::Collider& other) override;
};
