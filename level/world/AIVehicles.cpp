/*
 * Builds the AI traffic out of boxes and cylinders, each vehicle as a single coloured mesh on one
 * object. Car and TrainCar choose a paint by seed and shape the mesh, then Solid turns it into an
 * object with a tag, a kinematic body and a box collider. Measures are in metres from the ground
 * at y = 0, with the front towards +z.
 */
#include "level/world/AIVehicles.h"

#include <engine/physics/BoxCollider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>

#include <iterator>

#include "track/TrackLook.h"

namespace {
using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::Object;
using engine::Vector3;

using engine::math::Translation;
// The quarter turn (1.5708 is half of pi) lays the cylinder's y axis along x, across the vehicle.
// It applies before the translation, so p remains the wheel's centre.
Matrix4 Axle(const Vector3& p) { return glm::rotate(Translation(p), 1.5708f, Vector3(0, 0, 1)); }

const Color kTyre{0.1f, 0.1f, 0.1f, 1};
const Color kGlass{0.55f, 0.7f, 0.8f, 1};
const Color kPaints[] = {{0.8f, 0.15f, 0.12f, 1}, {0.15f, 0.35f, 0.75f, 1}, {0.9f, 0.9f, 0.88f, 1},
                         {0.95f, 0.7f, 0.1f, 1},  {0.2f, 0.5f, 0.3f, 1},    {0.3f, 0.3f, 0.32f, 1}};

// Visible, solid, an obstacle; moved by its path mover, not by the physics.
Object& Solid(engine::Transform& parent, const std::string& name, const MeshBuilder& mesh, const Vector3& box) {
  Object& obj = Object::Create(name, &parent);
  obj.setTag("Obstacle");
  auto& renderer = obj.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh.Build();
  renderer.sharedMaterial = TrackLook::SharedMaterial();
  auto& body = obj.AddComponent<engine::Rigidbody>();
  body.setIsKinematic(true);
  auto& collider = obj.AddComponent<engine::BoxCollider>();
  collider.setSize(box);
  // Raised by half its height so that the box stands on y = 0: a 1.7 m box is centred at 0.85.
  collider.setCenter(Vector3(0, box.y * 0.5f, 0));
  return obj;
}
}  // namespace

Object& AIVehicles::Car(engine::Transform& parent, const std::string& name, int seed) {
  // The remainder keeps any seed within the six paints; seed 8 gives index 2.
  const Color& paint = kPaints[static_cast<size_t>(seed) % std::size(kPaints)];
  MeshBuilder mesh;
  mesh.Box({1.8f, 0.7f, 4.2f}, Translation({0, 0.65f, 0}), paint).Box({1.6f, 0.6f, 2.2f}, Translation({0, 1.3f, -0.2f}), kGlass);
  mesh.Box({1.62f, 0.08f, 2.1f}, Translation({0, 1.62f, -0.2f}), paint);
  for (float x : {-0.85f, 0.85f})
    for (float z : {-1.35f, 1.35f}) mesh.Cylinder(0.33f, 0.25f, 12, Axle({x, 0.33f, z}), kTyre);
  return Solid(parent, name, mesh, {1.9f, 1.7f, 4.3f});
}

Object& AIVehicles::TrainCar(engine::Transform& parent, const std::string& name, bool locomotive, int seed) {
  const Color& paint = kPaints[static_cast<size_t>(seed) % std::size(kPaints)];
  // 12.8 m of body in a 14 m car leaves a 1.2 m gap at the coupling when cars follow one length
  // apart.
  const float body = kTrainCarLength - 1.2f;
  MeshBuilder mesh;
  mesh.Box({2.8f, 0.5f, body}, Translation({0, 1.05f, 0}), Color(0.18f, 0.18f, 0.2f, 1));
  if (locomotive) {
    // The tall part runs from z = -6.4 to 3.4 and the lower nose from there to 6.4. The windscreen
    // sits on the step between them, its upper part showing above the nose.
    mesh.Box({2.8f, 2.6f, body - 3.0f}, Translation({0, 2.6f, -1.5f}), paint)
        .Box({2.8f, 2.0f, 3.0f}, Translation({0, 2.3f, body * 0.5f - 1.5f}), paint)
        .Box({2.5f, 0.7f, 0.1f}, Translation({0, 3.2f, body * 0.5f - 3.0f}), kGlass);
  } else {
    // The glass band is 2 cm wider than the body, so it stands out 1 cm on each side instead of
    // being hidden inside.
    mesh.Box({2.8f, 2.6f, body}, Translation({0, 2.6f, 0}), paint).Box({2.82f, 0.6f, body - 2.0f}, Translation({0, 2.9f, 0}), kGlass);
  }
  // Two pairs of axles, centred 4.48 m either side of the middle: at 3.58 and 5.38 m.
  for (float z : {-body * 0.35f, body * 0.35f})
    for (float dz : {-0.9f, 0.9f}) mesh.Cylinder(0.45f, 2.0f, 12, Axle({0, 0.45f, z + dz}), kTyre);
  return Solid(parent, name, mesh, {2.9f, 4.0f, body});
}
