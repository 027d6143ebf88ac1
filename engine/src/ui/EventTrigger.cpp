/*
 * Turns pointer presses and releases into method calls on components, as listed in the trigger's
 * entries. Both handlers go through Fire, which picks the entries for the event and calls them in
 * list order.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventTrigger);

void EventTrigger::OnPointerDown(const PointerEventData&) { Fire(EventType::PointerDown); }
void EventTrigger::OnPointerUp(const PointerEventData&) { Fire(EventType::PointerUp); }

void EventTrigger::Fire(EventType type) {
  // Copied first: a called operation may change this trigger's list.
  const std::vector<Entry> entries = triggers;
  for (const Entry& entry : entries) {
    if (entry.eventID != type) continue;
    // An entry without a target, or whose target is gone, acts on the trigger's own object.
    Object* target = entry.target ? entry.target.get() : &gameObject();
    bool called = false;
    // Refs let the loop skip components that an earlier call destroyed.
    std::vector<Ref<Component>> components;
    for (const auto& c : target->components()) components.emplace_back(c.get());
    for (const Ref<Component>& c : components) {
      if (!c || (!entry.component.empty() && c->typeName() != entry.component)) continue;
      // The call stands before the "or", so each matching component is called even after one has
      // succeeded.
      called = c->CallMethod(entry.method) || called;
    }
    if (!called)
      Log::Warning("EventTrigger on " + gameObject().name() + ": " + target->name() + " has no " +
                   (entry.component.empty() ? std::string("component") : entry.component) + " with the operation '" +
                   entry.method + "'");
  }
}

}  // namespace engine
