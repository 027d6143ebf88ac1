#pragma once

namespace engine {

class Object;
class Component;

// An engine subsystem (input, physics, tweens, rendering, audio) hooked into the frame loop.
class System {
 public:
  virtual ~System() = default;
  // Start of a frame, before components start (input is read here).
  virtual void BeginFrame() {}
  // Once per physics step, after the components' FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  // After Update, the delayed calls and the sequences; before LateUpdate (tweens run here).
  virtual void AfterUpdate() {}
  // After LateUpdate (drawing and sound).
  virtual void EndFrame() {}
  // A component is leaving the world (its object or itself is being destroyed).
  virtual void OnComponentDestroyed(Component& /*component*/) {}
  virtual void OnObjectDestroyed(Object& /*obj*/) {}
};

}  // namespace engine
