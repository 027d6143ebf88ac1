/*
 * Gathers what a frame draws by walking the active objects once and sorting their enabled
 * components into lists by type. The lists borrow raw pointers from the world, so they hold only
 * while those components live, and Collect must run again after objects change.
 */
#include "FrameScene.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine::render {

void FrameScene::Collect() {
  // Emptied before the world is looked up, so without a world the scene is empty rather than
  // stale.
  cameras.clear();
  meshes.clear();
  sprites.clear();
  texts.clear();
  lights.clear();
  sun = nullptr;
  World* world = World::CurrentOrNull();
  if (!world) return;
  for (const auto& obj : world->objects()) {
    if (!obj->activeInHierarchy() || obj->destroyed()) continue;
    for (const auto& c : obj->components()) {
      if (!c->enabled() || c->destroyed()) continue;
      // Exact type names: much cheaper than a chain of dynamic casts over every component.
      const std::string_view type = c->typeName();
      Component* comp = c.get();
      if (type == MeshRenderer::kTypeName) {
        auto* m = static_cast<MeshRenderer*>(comp);
        if (m->mesh && !m->mesh->indices.empty()) meshes.push_back(m);
      } else if (type == SpriteRenderer::kTypeName) {
        auto* s = static_cast<SpriteRenderer*>(comp);
        if (s->sprite) sprites.push_back(s);
      } else if (type == TextMesh::kTypeName) {
        auto* t = static_cast<TextMesh*>(comp);
        if (!t->text.empty()) texts.push_back(t);
      } else if (type == Camera::kTypeName) {
        cameras.push_back(static_cast<Camera*>(comp));
      } else if (type == Light::kTypeName) {
        auto* l = static_cast<Light*>(comp);
        if (l->type == Light::Type::Directional) {
          // The first directional light found is the sun; further ones are ignored.
          if (!sun) sun = l;
        } else {
          lights.push_back(l);
        }
      }
    }
  }
  // A stable sort keeps cameras of equal depth in world order, so their drawing order does not
  // flicker.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

}  // namespace engine::render
