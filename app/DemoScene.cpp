/*
 * Registers a scene named "Demo" whose builder creates one object with a component that turns it
 * about its y axis, scaled by frame time so that its speed does not depend on the frame rate.
 */
#include "DemoScene.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/Time.h>

namespace {
class DemoSpinner : public engine::Component {
  ENGINE_COMPONENT(DemoSpinner)
 public:
  float degreesPerSecond = 45.0f;
  ENGINE_REFLECT(degreesPerSecond)
  void Update() override { transform().Rotate({0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f}); }
};
ENGINE_REGISTER_COMPONENT(DemoSpinner);
}  // namespace

void RegisterDemoScene() {
  engine::SceneManager::Register("Demo", [] {
    engine::Object& spinner = engine::Object::Create("Spinner");
    spinner.AddComponent<DemoSpinner>();
  });
}
