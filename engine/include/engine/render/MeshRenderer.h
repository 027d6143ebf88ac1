#pragma once
#include <cstdint>
#include <memory>

#include "engine/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with a material. Renderers share `sharedMaterial` until one asks for
// material(), which gives this renderer its own copy from then on.
class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> sharedMaterial;
  ENGINE_REFLECT(("mesh", mesh), ("sharedMaterial", sharedMaterial), ("cullDistance", cullDistance))

  // This renderer's own material: a copy of sharedMaterial made on the first call
  // (a white material when there is none) and used as sharedMaterial afterwards.
  Material& material();
  bool hasOwnMaterial() const { return ownMaterial_ != nullptr; }

  Vector4 worldBounds() const override;

 private:
  std::shared_ptr<Material> ownMaterial_;
  // Local bounds of the mesh they were computed for.
  mutable const Mesh* boundsOf_ = nullptr;
  mutable uint64_t boundsVersion_ = 0;
  mutable size_t boundsVertices_ = 0;
  mutable Vector4 localBounds_{0, 0, 0, -1};
};

}  // namespace engine
