#include "level/world/RiverWater.h"

#include <engine/Object.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Texture.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "behaviours/UVMapping.h"
#include "behaviours/pingPongMove.h"
#include "track/TrackLook.h"

namespace {
using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::Vector3;

// How fast the ripples drift, in texture repeats a second, and how long one repeat is (m).
constexpr float kFlow = 0.06f;
constexpr float kRippleLength = 8.0f;

// Pale streaks on white, tinted by the material: light catching the ripples.
std::shared_ptr<engine::Texture> Ripples() {
  static const std::shared_ptr<engine::Texture> texture = [] {
    constexpr int kSize = 64;
    auto t = std::make_shared<engine::Texture>();
    t->width = t->height = kSize;
    t->pixels.resize(kSize * kSize * 4);
    const float k = 2.0f * 3.14159265f / kSize;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Crests across the flow, wavering and broken up, so no two repeats line up plainly.
        const float crest = std::sin(k * (2.0f * x + 3.0f * std::sin(k * 2.0f * y))) * std::sin(k * (y + 0.5f * x));
        const float light = 0.78f + 0.22f * std::clamp(crest * 1.6f - 0.4f, 0.0f, 1.0f);
        uint8_t* p = &t->pixels[static_cast<size_t>((y * kSize + x) * 4)];
        p[0] = p[1] = p[2] = static_cast<uint8_t>(light * 255.0f);
        p[3] = 255;
      }
    return t;
  }();
  return texture;
}

// A rowing boat with a little cabin, bow to +x.
void Boat(engine::Transform& parent, const Matrix4& at, float length) {
  engine::Object& boat = engine::Object::Create("Boat", &parent);
  // Off the middle of the river, clear of a pier under the bridge's middle.
  boat.transform().setPosition(Vector3(at * glm::vec4(0.0f, 0.15f, 3.5f, 1.0f)));
  boat.transform().setRotation(glm::quat_cast(Matrix4(glm::mat3(at))));
  MeshBuilder mesh;
  mesh.Box({4.2f, 0.7f, 1.7f}, Matrix4(1.0f), {0.45f, 0.24f, 0.14f, 1})
      .Box({0.9f, 0.5f, 1.2f}, glm::translate(Matrix4(1.0f), {2.3f, 0.05f, 0}), {0.45f, 0.24f, 0.14f, 1})
      .Box({1.4f, 0.9f, 1.3f}, glm::translate(Matrix4(1.0f), {-0.6f, 0.8f, 0}), {0.92f, 0.90f, 0.84f, 1})
      .Box({1.6f, 0.12f, 1.5f}, glm::translate(Matrix4(1.0f), {-0.6f, 1.3f, 0}), {0.65f, 0.12f, 0.10f, 1});
  auto& renderer = boat.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh.Build();
  renderer.sharedMaterial = TrackLook::SharedMaterial();
  // Up and down the river, resting a little at either end before it comes back.
  auto& move = boat.AddComponent<pingPongMove>();
  const Vector3 along = glm::normalize(Vector3(at[0]));
  const float reach = std::min(length * 0.3f, 45.0f);
  move.startPos = -along * reach;
  move.endPos = along * reach;
  move.speed = 0.09f;
  move.factor = 1.15f;
}
}  // namespace

void RiverWater::Build(engine::Transform& parent, const Matrix4& at, float length, float width, const Color& water,
                       bool frozen) {
  engine::Object& river = engine::Object::Create("River", &parent);
  river.transform().setPosition(Vector3(at[3]));
  river.transform().setRotation(glm::quat_cast(Matrix4(glm::mat3(at))));
  auto material = std::make_shared<engine::Material>();
  material->color = water;
  auto& renderer = river.AddComponent<engine::MeshRenderer>();
  renderer.sharedMaterial = material;
  if (frozen) {
    renderer.mesh = MeshBuilder().Plane({length, width}).Build();
    return;
  }
  renderer.mesh = MeshBuilder().Plane({length, width}, 1, Matrix4(1.0f), {1, 1, 1, 1},
                                      {length / kRippleLength, width / kRippleLength}).Build();
  material->mainTexture = Ripples();
  auto& flow = river.AddComponent<UVMapping>();
  flow._Material = material;
  flow.mb_IsXMovement = true;
  flow.mf_XSpeed = -kFlow;  // the picture moves towards +x as its offset falls
  Boat(parent, at, length);
}
