#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflect.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Scene-authored press bindings: on pointer down or up, call the named operation
// (CallMethod) of the components of the target object whose type name matches.
class EventTrigger : public Component, public PointerHandler {
  ENGINE_COMPONENT(EventTrigger)
 public:
  enum class EventType { PointerDown, PointerUp };
  struct Entry {
    EventType eventID = EventType::PointerDown;
    Ref<Object> target;       // empty: this object
    std::string component;    // type name, e.g. "GamePlayManager"; empty: any component
    std::string method;       // e.g. "OnAccelSliderClick"
    ENGINE_RECORD(("eventID", eventID), ("target", target), ("component", component), ("method", method))
  };
  std::vector<Entry> triggers;
  ENGINE_REFLECT(("triggers", triggers))

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 private:
  void Fire(EventType type);
};

}  // namespace engine
