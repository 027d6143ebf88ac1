/*
 * Gathers its object and all descendants first, then changes their colliders and renderers in a
 * second pass.
 */
#include "behaviours/Myscriptulk.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/MeshCollider.h>
#include <engine/render/MeshRenderer.h>

#include <functional>
#include <vector>

ENGINE_REGISTER_COMPONENT(Myscriptulk);

void Myscriptulk::Start() {
  std::vector<engine::Object*> subtree;
  // A std::function, because the lambda has to call itself by name; parents are listed before
  // their children.
  const std::function<void(engine::Transform&)> collect = [&](engine::Transform& t) {
    subtree.push_back(&t.gameObject());
    for (int i = 0; i < t.childCount(); ++i) collect(*t.GetChild(i));
  };
  collect(transform());
  engine::Log::Info(std::to_string(subtree.size()));
  for (engine::Object* obj : subtree) {
    // The mesh collider is looked for only when there is no box, so at most one collider per
    // object is destroyed here.
    engine::Collider* collider = obj->GetComponent<engine::BoxCollider>();
    if (!collider) collider = obj->GetComponent<engine::MeshCollider>();
    if (collider) {
      engine::Object::Destroy(*collider);
      if (auto* renderer = obj->GetComponent<engine::MeshRenderer>()) renderer->setEnabled(true);
    }
    const std::string& name = obj->name();
    // Tested whether or not a collider was found, so a cube whose renderer was just enabled still
    // loses it.
    if (name.starts_with("Cube") || name.starts_with("cube"))
      if (auto* renderer = obj->GetComponent<engine::MeshRenderer>()) engine::Object::Destroy(*renderer);
  }
}
