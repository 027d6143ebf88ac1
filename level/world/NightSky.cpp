#include "level/world/NightSky.h"

#include <cmath>

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <glm/gtc/matrix_transform.hpp>

#include "level/world/SeededRandom.h"

ENGINE_REGISTER_COMPONENT(NightSky);

using engine::Color;
using engine::Vector3;

namespace {

// A point of the dome at a compass bearing and a height over the horizon, in degrees.
Vector3 OnDome(float bearing, float elevation, float radius) {
  const float b = glm::radians(bearing), e = glm::radians(elevation);
  return Vector3(std::sin(b) * std::cos(e), std::sin(e), std::cos(b) * std::cos(e)) * radius;
}

// A flat patch at `p` turned to face the dome's centre.
glm::mat4 Facing(const Vector3& p, float size) {
  return glm::inverse(glm::lookAt(p, Vector3(0.0f), Vector3(0, 1, 0))) *
         glm::scale(glm::mat4(1.0f), Vector3(size, size, size));
}

}  // namespace

void NightSky::Start() {
  SeededRandom random(static_cast<uint64_t>(seed) * 6151u + 17u);
  engine::MeshBuilder sky;
  for (int i = 0; i < kStars; ++i) {
    // From just over the far hills up; the view ahead shows the low sky most.
    const float elevation = 5.0f + 80.0f * random.Range(0.0f, 1.0f) * random.Range(0.0f, 1.0f);
    const float glow = random.Range(0.55f, 1.0f);
    sky.Box({1.0f, 1.0f, 0.05f}, Facing(OnDome(random.Range(0.0f, 360.0f), elevation, kRadius), random.Range(0.6f, 1.4f)),
            Color(glow, glow, glow * 1.05f > 1.0f ? 1.0f : glow * 1.05f, 1));
  }
  sky.Sphere(9.0f, 16, 10, glm::translate(glm::mat4(1.0f), OnDome(15.0f, 7.0f, kRadius)), Color(0.95f, 0.93f, 0.82f, 1));
  engine::Object& dome = engine::Object::Create("Stars", &transform());
  auto& r = dome.AddComponent<engine::MeshRenderer>();
  r.mesh = sky.Build();
  auto material = std::make_shared<engine::Material>();
  material->setName("NightSky");
  material->unlit = true;
  r.sharedMaterial = material;
}

void NightSky::LateUpdate() {
  if (const engine::Camera* camera = engine::Camera::main()) transform().setPosition(camera->transform().position());
}
