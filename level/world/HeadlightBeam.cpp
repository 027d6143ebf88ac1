/*
 * Keeps a translucent cone attached to the first spot light of the current train. Each LateUpdate
 * looks the lamp up again, rebuilds the cone only when the lamp has changed, and then matches its
 * visibility to the lamp.
 */
#include "level/world/HeadlightBeam.h"

#include <engine/ComponentRegistry.h>
#include <engine/render/Light.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <glm/gtc/matrix_transform.hpp>

#include "train/TrainMovementScript.h"

ENGINE_REGISTER_COMPONENT(HeadlightBeam);

void HeadlightBeam::LateUpdate() {
  const TrainMovementScript* train = TrainMovementScript::Instance.get();
  engine::Light* lamp = nullptr;
  if (train)
    for (const auto& light : train->_TrainLights)
      if (light && light->type == engine::Light::Type::Spot) {
        lamp = light.get();
        break;
      }
  // Without a train or a spot light nothing is touched; the search simply runs again at the next
  // call.
  if (!lamp) return;
  if (lamp_.get() != lamp) {
    // A new train (a retry places another): the beam goes with its lamp, apex at the lamp,
    // opening along the lamp's +z.
    if (beam_) engine::Object::Destroy(*beam_);
    engine::Object& beam = engine::Object::Create("HeadlightBeam", &lamp->transform());
    // The turn comes first and sends the cone's +y to -z; the shift of half the length (13 of 26)
    // then brings the apex back to the lamp. The length and radius are read here, so a later
    // change shows only on the next beam built.
    const glm::mat4 where = glm::translate(glm::mat4(1.0f), {0, 0, length * 0.5f}) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {1, 0, 0});
    auto& r = beam.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::MeshBuilder().Cone(radius, length, 18, where, engine::Color(1.0f, 0.93f, 0.70f, 0.4f)).Build();
    auto material = std::make_shared<engine::Material>();
    material->color = {1.0f, 1.0f, 1.0f, 0.4f};
    material->setName("HeadlightBeam");
    material->unlit = true;
    material->transparent = true;
    r.sharedMaterial = material;
    beam_ = &beam;
    lamp_ = lamp;
  }
  // Done on each call, not just after a rebuild, so that switching the lights shows on an existing
  // beam.
  beam_->SetActive(lamp->enabled());
}
