#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "FontAtlas.h"
#include "FrameScene.h"
#include "GpuCache.h"
#include "MeshBatch.h"
#include "QuadBatch.h"
#include "ShaderProgram.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
class SceneAtmosphere;
class Transform;
}  // namespace engine

namespace engine::render {

// Draws the 3D view of one camera: opaque meshes sorted by material, the sky behind them,
// then transparent meshes, sprites and 3D text from back to front.
class SceneRenderer {
 public:
  SceneRenderer(GpuCache& gpu, FontAtlas& font, QuadBatch& batch);
  // Empty when every program compiled and linked.
  std::string error() const;

  struct Counts {
    int drawCalls = 0;
    int triangles = 0;
    int drawn = 0;
    int culled = 0;
  };
  // Into the viewport the caller has set.
  void Draw(const Camera& camera, const FrameScene& scene, Counts& counts);

 private:
  struct Item {
    const MeshRenderer* renderer;
    const Material* material;
    GLuint texture;
    float distance;
    Vector4 bounds;
  };
  void Cull(const Camera& camera, const FrameScene& scene, const Matrix4& viewProj, Counts& counts);
  void SetFrameUniforms(const Camera& camera, const FrameScene& scene, const SceneAtmosphere& air,
                        const Matrix4& viewProj);
  // The lights reaching an item, into reach_.
  void FindLights(const Item& item, const FrameScene& scene);
  // Program, material, model and the lights in reach_.
  void Bind(const Material* material, GLuint texture, const Matrix4& model);
  // Counts a draw call, flushing once enough triangles wait.
  void Submitted(int triangles, Counts& counts);
  void Flush();
  void DrawItem(const Item& item, const FrameScene& scene, Counts& counts);
  void DrawOpaque(const FrameScene& scene, Counts& counts);
  void DrawSky(const Camera& camera, const FrameScene& scene, const SceneAtmosphere& air, Counts& counts);
  void DrawQuads(const Camera& camera, const FrameScene& scene, const Matrix4& viewProj, Counts& counts);

  GpuCache& gpu_;
  FontAtlas& font_;
  QuadBatch& batch_;
  // The lit program's variants, by (textured ? 1 : 0) + (lights ? 2 : 0).
  struct LitUniforms {
    GLint model, viewProj, normalMatrix, color, uvTransform, cameraPos, sunDirection, sunColor, ambientSky,
        ambientGround, lightCount, lightPosRange, lightColor, lightSpot, fog, lit, texture, fogColor;
  };
  struct LitVariant {
    std::unique_ptr<ShaderProgram> program;
    LitUniforms u{};
    std::vector<const Light*> boundLights;  // the set uploaded last, to skip uploading it again
  };
  std::array<LitVariant, 4> lit_;
  int current_ = -1;  // variant in use
  ShaderProgram sky_;
  std::shared_ptr<Mesh> skyGrid_;
  std::vector<Item> opaque_, transparent_;

  static constexpr int kFlushTriangles = 3000;
  int unflushed_ = 0;  // triangles drawn since the last flush

  std::vector<const Light*> reach_;
  // What a merged group is drawn with, and the parent it is merged in.
  using BatchKey = std::tuple<const Material*, GLuint, const Transform*>;
  std::map<BatchKey, MeshBatch> batches_;
  // Each small mesh's place in its parent when last drawn, to tell still ones from moving ones.
  std::unordered_map<const MeshRenderer*, Matrix4> poses_, seenPoses_;
};

}  // namespace engine::render
