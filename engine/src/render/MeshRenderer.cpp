/*
 * Gives a renderer its own material on demand and a world bounding sphere for its mesh. The first
 * call to material() swaps a private copy into sharedMaterial, so later edits leave other
 * renderers alone.
 */
#include "engine/render/MeshRenderer.h"

#include "MeshBounds.h"
#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer);

Material& MeshRenderer::material() {
  // Someone may have put a different shared material in since the copy was made.
  if (!ownMaterial_ || sharedMaterial != ownMaterial_) {
    ownMaterial_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    ownMaterial_->setName((sharedMaterial ? sharedMaterial->name() : std::string("Default")) + " (Instance)");
    sharedMaterial = ownMaterial_;
  }
  return *ownMaterial_;
}

Vector4 MeshRenderer::worldBounds() const {
  if (!mesh) return {0, 0, 0, -1};
  // The local sphere is measured again only when address, version or vertex count differs; the
  // transform is applied on every call. A radius of -1 means no mesh.
  if (boundsOf_ != mesh.get() || boundsVersion_ != mesh->version || boundsVertices_ != mesh->positions.size()) {
    boundsOf_ = mesh.get();
    boundsVersion_ = mesh->version;
    boundsVertices_ = mesh->positions.size();
    localBounds_ = render::LocalBounds(*mesh);
  }
  return render::TransformBounds(localBounds_, transform().localToWorldMatrix());
}

}  // namespace engine
