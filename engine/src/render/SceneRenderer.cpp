#include "SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "Shaders.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneAtmosphere.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine::render {

namespace {
// The six planes of a view-projection matrix, normalised, pointing inwards.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
  const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  std::array<Vector4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vector4& p : planes) p /= glm::length(Vector3(p));
  return planes;
}

bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector4& sphere) {
  for (const Vector4& p : planes)
    if (glm::dot(Vector3(p), Vector3(sphere)) + p.w < -sphere.w) return false;
  return true;
}

Vector3 Rgb(const Color& c, float scale = 1.0f) { return Vector3(c) * scale; }

// The fog's start and end distances; both 0 when it is off.
Vector2 FogDistances(const SceneAtmosphere& air) {
  return air.fog ? Vector2(air.fogStartDistance, air.fogEndDistance) : Vector2(0.0f);
}

// How far from the camera a renderer is drawn: its layer's distance, or its own when nearer.
float CullDistance(const Camera& camera, const Renderer& r) {
  const float layer = camera.CullDistanceOf(r.gameObject().layer());
  return r.cullDistance > 0.0f ? std::min(layer, r.cullDistance) : layer;
}

// Whether a renderer lies wholly past the end of the fog and under the eye, in front of the
// sky's fogged ground: drawn, it would be the fog's colour over the fog's colour.
bool LostInFog(const Camera& camera, const Vector3& eye, const Vector4& bounds, float distance,
               const SceneAtmosphere& air) {
  const Vector2 fog = FogDistances(air);
  return camera.clearFlags == Camera::ClearFlags::Skybox && fog.y > fog.x && distance - bounds.w > fog.y &&
         bounds.y + bounds.w < eye.y;
}

// A view's directions: right and up are scaled to the view's half extents at unit distance.
struct ViewRays {
  Vector3 forward, right, up;
  Vector3 At(float x, float y) const { return glm::normalize(forward + x * right + y * up); }
};

// The flat ground below the sky's horizon, seen through the fog.
struct GroundFog {
  float height;      // of the eye over the ground
  float start, end;  // of the fog; end <= start: none
  bool fogged() const { return end > start; }
  // Whether a direction shows the ground's own colour: below the horizon, clear of fog.
  bool Plain(const Vector3& d) const { return d.y < 0.0f && (!fogged() || -d.y * start >= height); }
};

// The sky's rows, bottom to top in normalised device y: the ground's band from a step under
// where the view first shows plain ground colour (sampled down both side edges, which bound
// the horizon however the view is rolled) to the horizon in the middle of the view, then
// the air's band from there to the top. The ground's rows are where the middle of the view
// meets the ground from where the fog starts to where it ends, at even steps of the
// distance's square root: the fog is linear in distance, which goes with the inverse of
// the height under the horizon, and bends most near the horizon.
// Empty when the whole view shows plain ground.
using SkyRows = std::array<float, shaders::kSkyGroundRows + shaders::kSkyAirRows + 2>;
std::optional<SkyRows> SkyRowsOf(const ViewRays& view, const GroundFog& ground) {
  constexpr int kSteps = 32;
  float bottom = 1.0f;
  for (int i = 0; i <= kSteps; ++i) {
    const float y = -1.0f + 2.0f * static_cast<float>(i) / kSteps;
    if (!ground.Plain(view.At(-1.0f, y)) || !ground.Plain(view.At(1.0f, y))) {
      bottom = std::max(-1.0f, y - 2.0f / kSteps);
      break;
    }
  }
  if (bottom >= 1.0f) return std::nullopt;
  const bool level = view.up.y > 1e-4f;  // else the view looks straight up or down, or is orthographic
  const float horizon = level ? std::clamp(-view.forward.y / view.up.y, bottom, 1.0f)
                              : (view.forward.y < 0.0f ? 1.0f : bottom);
  // The height in the middle of the view where directions dip under the horizon by slope.
  const auto heightOf = [&](float slope) {
    float lo = bottom, hi = horizon;
    for (int i = 0; level && i < 24; ++i) {
      const float mid = (lo + hi) * 0.5f;
      (view.At(0.0f, mid).y < slope ? lo : hi) = mid;
    }
    return lo;
  };
  constexpr int kGround = shaders::kSkyGroundRows, kAir = shaders::kSkyAirRows;
  SkyRows rows{};
  rows[0] = bottom;
  rows[kGround] = horizon;
  const float nearRoot = std::sqrt(std::max(ground.start, 0.0f)), farRoot = std::sqrt(std::max(ground.end, 0.0f));
  for (int i = 1; i < kGround; ++i) {
    const float distance = glm::mix(nearRoot, farRoot, static_cast<float>(i - 1) / static_cast<float>(kGround - 2));
    rows[i] = ground.fogged()
                  ? std::max(rows[i - 1], heightOf(-ground.height / std::max(distance * distance, 1e-3f)))
                  : glm::mix(bottom, horizon, static_cast<float>(i) / kGround);
  }
  for (int i = 0; i <= kAir; ++i)
    rows[kGround + 1 + i] = glm::mix(horizon, 1.0f, static_cast<float>(i) / kAir);
  return rows;
}

// The sky's grid: the ground's band of rows, then the air's; a vertex holds its x, the index
// of its row and 1 in the ground's band.
std::shared_ptr<Mesh> SkyGrid() {
  struct Band {
    int rows;
    float ground;
  };
  auto grid = std::make_shared<Mesh>();
  int row = 0;
  for (const Band band : {Band{shaders::kSkyGroundRows, 1.0f}, Band{shaders::kSkyAirRows, 0.0f}}) {
    const auto base = static_cast<uint32_t>(grid->positions.size());
    for (int r = 0; r <= band.rows; ++r, ++row)
      for (int c = 0; c <= shaders::kSkyColumns; ++c)
        grid->positions.emplace_back(-1.0f + 2.0f * static_cast<float>(c) / shaders::kSkyColumns,
                                     static_cast<float>(row), band.ground);
    constexpr auto stride = static_cast<uint32_t>(shaders::kSkyColumns + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(band.rows); ++r)
      for (uint32_t c = 0; c < static_cast<uint32_t>(shaders::kSkyColumns); ++c) {
        const uint32_t a = base + r * stride + c;
        grid->indices.insert(grid->indices.end(), {a, a + 1, a + stride + 1, a, a + stride + 1, a + stride});
      }
  }
  grid->version = 1;
  return grid;
}

// A sprite's or text's local rectangle (x0, y0, x1, y1) drawn as a world-space quad.
void WorldQuad(QuadBatch& batch, GLuint texture, const Matrix4& m, const Vector4& local, const Vector4& uv,
               const Color& color) {
  const auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
  const QuadBatch::Corner corners[4] = {{at(local.x, local.y), {uv.x, uv.y}},
                                        {at(local.z, local.y), {uv.z, uv.y}},
                                        {at(local.z, local.w), {uv.z, uv.w}},
                                        {at(local.x, local.w), {uv.x, uv.w}}};
  batch.Quad(texture, corners, color);
}
}  // namespace

SceneRenderer::SceneRenderer(GpuCache& gpu, FontAtlas& font, QuadBatch& batch)
    : gpu_(gpu),
      font_(font),
      batch_(batch),
      sky_(("#version 300 es\n#define ROWS " + std::to_string(std::tuple_size_v<SkyRows>) + "\n" + shaders::kSkyVertex).c_str(),
           shaders::kSkyFragment),
      skyGrid_(SkyGrid()) {
  for (size_t i = 0; i < lit_.size(); ++i) {
    const std::string prefix = shaders::kLitVariants[i];
    lit_[i].program = std::make_unique<ShaderProgram>((prefix + shaders::kLitVertex).c_str(),
                                                      (prefix + shaders::kLitFragment).c_str());
    const ShaderProgram& p = *lit_[i].program;
    lit_[i].u = {p.Uniform("uModel"),         p.Uniform("uViewProj"),    p.Uniform("uNormalMatrix"),
                 p.Uniform("uColor"),         p.Uniform("uUvTransform"), p.Uniform("uCameraPos"),
                 p.Uniform("uSunDirection"),  p.Uniform("uSunColor"),    p.Uniform("uAmbientSky"),
                 p.Uniform("uAmbientGround"), p.Uniform("uLightCount"),  p.Uniform("uLightPosRange"),
                 p.Uniform("uLightColor"),    p.Uniform("uLightSpot"),   p.Uniform("uFog"),
                 p.Uniform("uLit"),           p.Uniform("uTexture"),     p.Uniform("uFogColor")};
  }
}

std::string SceneRenderer::error() const {
  for (const LitVariant& v : lit_)
    if (!v.program->id()) return v.program->error();
  return sky_.id() ? std::string() : sky_.error();
}

void SceneRenderer::Cull(const Camera& camera, const FrameScene& scene, const Matrix4& viewProj, Counts& counts) {
  const SceneAtmosphere& air = SceneAtmosphere::Current();
  opaque_.clear();
  transparent_.clear();
  const auto planes = FrustumPlanes(viewProj);
  const Vector3 eye = camera.transform().position();
  for (const MeshRenderer* r : scene.meshes) {
    const Vector4 bounds = r->worldBounds();
    const float distance = glm::distance(eye, Vector3(bounds));
    if (bounds.w < 0.0f || distance - bounds.w > CullDistance(camera, *r) ||
        LostInFog(camera, eye, bounds, distance, air) ||
        !SphereVisible(planes, bounds)) {
      ++counts.culled;
      continue;
    }
    const Material* material = r->sharedMaterial.get();
    const GLuint texture = gpu_.Texture(material ? material->mainTexture.get() : nullptr);
    const bool transparent = material && (material->transparent || material->color.a < 1.0f);
    (transparent ? transparent_ : opaque_).push_back({r, material, texture, distance, bounds});
  }
  // Opaque: untextured, then textured, as a software rasteriser pays dearly for each switch
  // of pixel program; within each, front to back by each renderer's far edge, so that the
  // depth test rejects what is hidden before it is shaded and large backdrops (ground,
  // hills) come last.
  const GLuint white = gpu_.WhiteTexture();
  const auto order = [white](const Item& i) { return std::pair(i.texture != white, i.distance + i.bounds.w); };
  std::sort(opaque_.begin(), opaque_.end(), [&](const Item& a, const Item& b) { return order(a) < order(b); });
  std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void SceneRenderer::SetFrameUniforms(const Camera& camera, const FrameScene& scene, const SceneAtmosphere& air,
                                     const Matrix4& viewProj) {
  const Vector3 eye = camera.transform().position();
  Vector3 sunDirection(0, 1, 0), sunColor(0.0f);
  if (scene.sun) {
    sunDirection = -scene.sun->direction();
    sunColor = Rgb(scene.sun->color, scene.sun->intensity);
  }
  // Hemisphere ambient: full from the sky above, dimmer and tinted by the ground from below.
  const Vector3 ambient = Rgb(air.ambientLight);
  const Vector3 ground = ambient * glm::mix(Vector3(0.55f), Rgb(air.groundColor), 0.3f);
  const Vector2 fog = FogDistances(air);
  const Vector3 fogColor = Rgb(air.fogColor);
  for (LitVariant& v : lit_) {
    const LitUniforms& u = v.u;
    glUseProgram(v.program->id());
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(u.cameraPos, 1, &eye[0]);
    glUniform3fv(u.sunDirection, 1, &sunDirection[0]);
    glUniform3fv(u.sunColor, 1, &sunColor[0]);
    glUniform3fv(u.ambientSky, 1, &ambient[0]);
    glUniform3fv(u.ambientGround, 1, &ground[0]);
    glUniform2fv(u.fog, 1, &fog[0]);
    glUniform3fv(u.fogColor, 1, &fogColor[0]);
    glUniform1i(u.texture, 0);
    glUniform1i(u.lightCount, 0);
    v.boundLights.clear();
  }
  current_ = -1;
}

void SceneRenderer::FindLights(const Item& item, const FrameScene& scene) {
  // The nearest lights that reach a lit renderer, at most four.
  reach_.clear();
  if (item.material && item.material->unlit) return;
  for (const Light* l : scene.lights) {
    const float d = glm::distance(l->transform().position(), Vector3(item.bounds));
    if (d < l->range + item.bounds.w) reach_.push_back(l);
  }
  if (reach_.size() > static_cast<size_t>(shaders::kMaxLights)) {
    std::partial_sort(reach_.begin(), reach_.begin() + shaders::kMaxLights, reach_.end(),
                      [&](const Light* a, const Light* b) {
                        return glm::distance(a->transform().position(), Vector3(item.bounds)) <
                               glm::distance(b->transform().position(), Vector3(item.bounds));
                      });
    reach_.resize(static_cast<size_t>(shaders::kMaxLights));
  }
}

void SceneRenderer::Bind(const Material* material, GLuint texture, const Matrix4& model) {
  static const Material kPlain;
  const Material& m = material ? *material : kPlain;
  const int variant = (texture != gpu_.WhiteTexture() ? 1 : 0) + (reach_.empty() ? 0 : 2);
  LitVariant& v = lit_[static_cast<size_t>(variant)];
  if (variant != current_) {
    glUseProgram(v.program->id());
    current_ = variant;
  }
  const LitUniforms& u = v.u;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  glUniform4fv(u.color, 1, &m.color[0]);
  const Vector4 uv(m.mainTextureScale, m.mainTextureOffset);
  glUniform4fv(u.uvTransform, 1, &uv[0]);
  glUniform1f(u.lit, m.unlit ? 0.0f : 1.0f);
  if (reach_ != v.boundLights) {
    Vector4 posRange[shaders::kMaxLights], color[shaders::kMaxLights], spot[shaders::kMaxLights];
    for (size_t i = 0; i < reach_.size(); ++i) {
      const Light& l = *reach_[i];
      posRange[i] = Vector4(l.transform().position(), std::max(l.range, 0.001f));
      color[i] = Vector4(Rgb(l.color, l.intensity), 1.0f);
      spot[i] = l.type == Light::Type::Spot ? Vector4(l.direction(), std::cos(l.spotAngle * 0.5f * math::kDeg2Rad))
                                            : Vector4(0, 0, 1, -2.0f);
    }
    const auto n = static_cast<GLsizei>(reach_.size());
    glUniform1i(u.lightCount, n);
    if (n > 0) {
      glUniform4fv(u.lightPosRange, n, &posRange[0][0]);
      glUniform4fv(u.lightColor, n, &color[0][0]);
      glUniform4fv(u.lightSpot, n, &spot[0][0]);
    }
    v.boundLights = reach_;
  }
  glBindTexture(GL_TEXTURE_2D, texture);
}

void SceneRenderer::Submitted(int triangles, Counts& counts) {
  ++counts.drawCalls;
  counts.triangles += triangles;
  // A software renderer fills pixels on worker threads only once draws are flushed, while
  // this thread shades vertices and sorts triangles into tiles: flushing every few thousand
  // triangles keeps both busy at once.
  unflushed_ += triangles;
  if (unflushed_ >= kFlushTriangles) Flush();
}

void SceneRenderer::Flush() {
  glFlush();
  unflushed_ = 0;
}

void SceneRenderer::DrawItem(const Item& item, const FrameScene& scene, Counts& counts) {
  FindLights(item, scene);
  Bind(item.material, item.texture, item.renderer->transform().localToWorldMatrix());
  const GpuCache::MeshBuffers buffers = gpu_.Mesh(*item.renderer->mesh);
  glBindVertexArray(buffers.vao);
  glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
  ++counts.drawn;
  Submitted(buffers.indexCount / 3, counts);
}

void SceneRenderer::DrawOpaque(const FrameScene& scene, Counts& counts) {
  // Small meshes with no light of their own, grouped by what they are drawn with: those that
  // stood still in their parent since the last frame merge in the parent's space (scenery,
  // the parts that ride on a car), while those that move (a figure's swinging limbs, a
  // car's wheels) merge in world space, again each frame, as one draw costs the software
  // renderer far more than transforming a few dozen vertices.
  struct Member {
    const Item* item;
    Matrix4 toBatchSpace;
  };
  std::map<BatchKey, std::vector<Member>> groups;
  for (const Item& item : opaque_) {
    const Mesh& mesh = *item.renderer->mesh;
    if (!MeshBatch::Accepts(mesh)) continue;
    FindLights(item, scene);
    if (!reach_.empty()) continue;
    const Transform& t = item.renderer->transform();
    const Matrix4 local = t.localToParentMatrix();
    seenPoses_[item.renderer] = local;
    const auto last = poses_.find(item.renderer);
    if (last != poses_.end() && last->second == local && MeshBatch::AcceptsStill(mesh))
      groups[{item.material, item.texture, t.parent()}].push_back({&item, local});
    else
      groups[{item.material, item.texture, nullptr}].push_back({&item, t.localToWorldMatrix()});
  }
  poses_.swap(seenPoses_);
  seenPoses_.clear();
  std::erase_if(groups, [](const auto& g) { return g.second.size() < 2; });
  std::erase_if(batches_, [&](const auto& b) { return !groups.count(b.first); });

  std::set<const Item*> batched;
  reach_.clear();
  for (auto& [key, members] : groups) {
    // In a steady order, not by distance, so that a still group stays merged as the camera moves.
    std::sort(members.begin(), members.end(),
              [](const Member& a, const Member& b) { return a.item->renderer < b.item->renderer; });
    MeshBatch& batch = batches_.try_emplace(key).first->second;
    for (const Member& member : members) {
      batch.Add(member.item->renderer->mesh, member.toBatchSpace);
      batched.insert(member.item);
    }
    const auto& [material, texture, parent] = key;
    Bind(material, texture, parent ? parent->localToWorldMatrix() : Matrix4(1.0f));
    counts.drawn += static_cast<int>(members.size());
    Submitted(batch.Draw(), counts);
  }
  for (const Item& item : opaque_)
    if (!batched.count(&item)) DrawItem(item, scene, counts);
}

void SceneRenderer::DrawSky(const Camera& camera, const FrameScene& scene, const SceneAtmosphere& air,
                            Counts& counts) {
  // Orthographic views look along one direction: the sky shows that direction's colour.
  const float halfHeight = camera.orthographic ? 0.0f : std::tan(camera.fieldOfView * 0.5f * math::kDeg2Rad);
  const Transform& t = camera.transform();
  const ViewRays view{t.forward(), t.right() * halfHeight * camera.aspect(), t.up() * halfHeight};
  const Vector2 fog = FogDistances(air);
  const GroundFog ground{std::max(t.position().y - air.groundHeight, 0.0f), fog.x, fog.y};
  // A software rasteriser pays for each pixel drawn: where the view looks down at plain
  // ground, the clear's colour stands in for the sky.
  const std::optional<SkyRows> rows = SkyRowsOf(view, ground);
  if (!rows) return;
  glUseProgram(sky_.id());
  glUniform1fv(sky_.Uniform("uRowY"), static_cast<GLsizei>(rows->size()), rows->data());
  glUniform3fv(sky_.Uniform("uForward"), 1, &view.forward[0]);
  glUniform3fv(sky_.Uniform("uRight"), 1, &view.right[0]);
  glUniform3fv(sky_.Uniform("uUp"), 1, &view.up[0]);
  const Vector3 top = Rgb(air.skyTopColor), horizon = Rgb(air.skyHorizonColor), groundColor = Rgb(air.groundColor),
                fogColor = Rgb(air.fogColor);
  glUniform3fv(sky_.Uniform("uTop"), 1, &top[0]);
  glUniform3fv(sky_.Uniform("uHorizon"), 1, &horizon[0]);
  glUniform3fv(sky_.Uniform("uGround"), 1, &groundColor[0]);
  glUniform3fv(sky_.Uniform("uFogColor"), 1, &fogColor[0]);
  glUniform3f(sky_.Uniform("uGroundFog"), ground.height, ground.start, ground.end);
  const Vector3 sunDirection = scene.sun ? -scene.sun->direction() : Vector3(0, -1, 0);
  const Vector3 sunColor = scene.sun ? Rgb(scene.sun->color, scene.sun->intensity) : Vector3(0.0f);
  glUniform3fv(sky_.Uniform("uSunDirection"), 1, &sunDirection[0]);
  glUniform3fv(sky_.Uniform("uSunColor"), 1, &sunColor[0]);
  const auto& [tight, wide] = shaders::kSunHalos;
  glUniform4f(sky_.Uniform("uHalos"), tight.power, tight.weight, wide.power, wide.weight);
  // Drawn first, without depth: a software rasteriser pays nearly as much for a pixel the
  // depth test rejects as for one it shades.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const GpuCache::MeshBuffers grid = gpu_.Mesh(*skyGrid_);
  glBindVertexArray(grid.vao);
  glDrawElements(GL_TRIANGLES, grid.indexCount, GL_UNSIGNED_INT, nullptr);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  ++counts.drawCalls;
}

void SceneRenderer::DrawQuads(const Camera& camera, const FrameScene& scene, const Matrix4& viewProj,
                              Counts& counts) {
  if (scene.sprites.empty() && scene.texts.empty()) return;
  const SceneAtmosphere& air = SceneAtmosphere::Current();
  const auto planes = FrustumPlanes(viewProj);
  const Vector3 eye = camera.transform().position();
  struct Flat {
    const Renderer* renderer;
    float distance;
  };
  std::vector<Flat> flats;
  auto consider = [&](const Renderer* r) {
    const Vector4 b = r->worldBounds();
    const float d = glm::distance(eye, Vector3(b));
    if (b.w < 0.0f || d - b.w > CullDistance(camera, *r) || LostInFog(camera, eye, b, d, air) || !SphereVisible(planes, b)) {
      ++counts.culled;
      return;
    }
    flats.push_back({r, d});
  };
  for (const SpriteRenderer* s : scene.sprites) consider(s);
  for (const TextMesh* t : scene.texts) consider(t);
  std::sort(flats.begin(), flats.end(), [](const Flat& a, const Flat& b) { return a.distance > b.distance; });

  for (const Flat& f : flats) {
    const Matrix4& m = f.renderer->transform().localToWorldMatrix();
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(f.renderer)) {
      const Sprite& sprite = *s->sprite;
      const Vector2 size = s->size();
      const Texture* tex = sprite.texture.get();
      const float tw = tex ? static_cast<float>(tex->width) : 1.0f, th = tex ? static_cast<float>(tex->height) : 1.0f;
      Vector4 uv = sprite.rect.z > 0.0f ? Vector4(sprite.rect.x / tw, sprite.rect.y / th,
                                                  (sprite.rect.x + sprite.rect.z) / tw, (sprite.rect.y + sprite.rect.w) / th)
                                        : Vector4(0, 0, 1, 1);
      if (s->flipX) std::swap(uv.x, uv.z);
      if (s->flipY) std::swap(uv.y, uv.w);
      WorldQuad(batch_, gpu_.Texture(sprite.texture.get()), m, {-size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f},
                uv, s->color);
    } else if (const auto* t = dynamic_cast<const TextMesh*>(f.renderer)) {
      const int anchor = static_cast<int>(t->anchor);
      const float ax = static_cast<float>(anchor % 3) * 0.5f, ay = static_cast<float>(anchor / 3) * 0.5f;
      const FontAtlas::Block block = font_.Layout(t->text, t->fontSize, t->bold, 0.0f, ax);
      const float unit = t->characterSize / 10.0f;
      const float left = -ax * block.size.x, top = ay * block.size.y;
      for (const FontAtlas::Placed& g : block.glyphs) {
        const Vector4 local((left + g.min.x) * unit, (top - g.max.y) * unit, (left + g.max.x) * unit,
                            (top - g.min.y) * unit);
        WorldQuad(batch_, font_.texture(), m, local, {g.uvMin.x, g.uvMax.y, g.uvMax.x, g.uvMin.y}, t->color);
      }
    }
    ++counts.drawn;
  }
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  counts.drawCalls += batch_.Flush(viewProj);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::Draw(const Camera& camera, const FrameScene& scene, Counts& counts) {
  const SceneAtmosphere& air = SceneAtmosphere::Current();
  const Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  switch (camera.clearFlags) {
    case Camera::ClearFlags::Skybox:
      // In the ground's colour: the sky is drawn down to where the view shows only that.
      glClearColor(air.groundColor.r, air.groundColor.g, air.groundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      DrawSky(camera, scene, air, counts);
      Flush();  // the whole view's pixels: worth starting on at once
      break;
    case Camera::ClearFlags::SolidColor:
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::Nothing:
      break;
  }
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // left-handed axes: front faces wind clockwise

  Cull(camera, scene, viewProj, counts);
  SetFrameUniforms(camera, scene, air, viewProj);
  // No flush here: the transparent meshes and the UI are few, and each flush costs a software
  // rasteriser's workers a start and a wait of their own.
  DrawOpaque(scene, counts);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (!transparent_.empty()) {
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent_) DrawItem(item, scene, counts);
    glDepthMask(GL_TRUE);
  }
  DrawQuads(camera, scene, viewProj, counts);
  glBindVertexArray(0);
}

}  // namespace engine::render
