/*
 * Builds a jointed passenger out of boxes, with clothes, skin, hair, height, pace and behaviour
 * all derived from one seed, so the same seed gives the same person again. Mix turns the seed and
 * a per-trait salt into a number, and Pick uses that to choose from the colour tables. Limb then
 * places each body part at its joint under a scaled figure, which carries the animator, while the
 * outer object carries the selector that sets waving or waiting.
 */
#include "level/world/PassengerFigure.h"

#include <engine/motion/CharacterAnimator.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>

#include <iterator>
#include <string>

#include "track/TrackLook.h"
#include "train/CharacterAnimSelector.h"

namespace {
using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::Object;
using engine::Vector3;

using engine::math::Translation;

// A small, fixed mix of the seed, so that neighbours on a platform differ.
unsigned Mix(int seed, unsigned salt) {
  // Unsigned arithmetic wraps by definition, so large or negative seeds are fine. The salt keeps
  // traits apart: without it, shirt, skin and hair would all follow from the same number.
  unsigned h = static_cast<unsigned>(seed) * 2654435761u + salt * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

template <class T, size_t N>
const T& Pick(const T (&table)[N], int seed, unsigned salt) {
  // The table's size is part of the remainder, so adding or removing a colour changes which one
  // existing seeds get.
  return table[Mix(seed, salt) % N];
}

const Color kShirts[] = {{0.20f, 0.35f, 0.70f, 1}, {0.75f, 0.30f, 0.20f, 1}, {0.30f, 0.60f, 0.30f, 1},
                         {0.85f, 0.75f, 0.30f, 1}, {0.50f, 0.30f, 0.55f, 1}, {0.90f, 0.90f, 0.88f, 1},
                         {0.15f, 0.55f, 0.60f, 1}};
const Color kTrousers[] = {
    {0.15f, 0.18f, 0.28f, 1}, {0.30f, 0.25f, 0.20f, 1}, {0.22f, 0.22f, 0.24f, 1}, {0.45f, 0.40f, 0.32f, 1}};
const Color kSkins[] = {
    {0.96f, 0.80f, 0.66f, 1}, {0.85f, 0.65f, 0.50f, 1}, {0.62f, 0.44f, 0.32f, 1}, {0.40f, 0.28f, 0.20f, 1}};
const Color kHair[] = {
    {0.12f, 0.09f, 0.07f, 1}, {0.35f, 0.22f, 0.12f, 1}, {0.75f, 0.60f, 0.35f, 1}, {0.55f, 0.55f, 0.55f, 1}};

// The object's origin is the joint and the mesh is drawn relative to it, so rotating the limb
// swings it from the hip or shoulder.
Object& Limb(const std::string& name, engine::Transform& parent, const Vector3& joint, const MeshBuilder& mesh) {
  Object& limb = Object::Create(name, &parent);
  limb.transform().setLocalPosition(joint);
  auto& renderer = limb.AddComponent<engine::MeshRenderer>();
  renderer.mesh = mesh.Build();
  renderer.sharedMaterial = TrackLook::SharedMaterial();
  return limb;
}
}  // namespace

Object& PassengerFigure::Build(engine::Transform& parent, int seed) {
  const Color& shirt = Pick(kShirts, seed, 1);
  const Color& trousers = Pick(kTrousers, seed, 2);
  const Color& skin = Pick(kSkins, seed, 3);
  const Color& hair = Pick(kHair, seed, 4);
  const float height = 0.9f + 0.05f * static_cast<float>(Mix(seed, 5) % 5);  // 0.9 to 1.1
  const bool coat = Mix(seed, 6) % 3 == 0;

  Object& person = Object::Create("Passenger" + std::to_string(seed), &parent);
  engine::Transform& figure = Object::Create("Figure", &person.transform()).transform();
  // The scale sits on the inner figure, leaving the outer object unscaled. The shoes' soles are at
  // y = 0, so shorter and taller people alike stand on the ground.
  figure.setLocalScale(Vector3(height));

  const float hip = 0.85f, shoulder = 1.42f;
  MeshBuilder body;
  body.Box({0.46f, 0.62f, 0.26f}, Translation({0, 0.31f, 0}), shirt);
  // The coat's skirt is wider than the torso and hangs to 0.19 below the hip, hiding the trouser
  // block there.
  if (coat) body.Box({0.50f, 0.34f, 0.30f}, Translation({0, -0.02f, 0}), shirt);
  body.Box({0.44f, 0.14f, 0.24f}, Translation({0, -0.05f, 0}), trousers);
  Limb("Body", figure, {0, hip, 0}, body);
  Limb("Head", figure, {0, shoulder + 0.02f, 0},
       MeshBuilder()
           .Box({0.08f, 0.08f, 0.08f}, Translation({0, 0.03f, 0}), skin)
           .Box({0.24f, 0.26f, 0.24f}, Translation({0, 0.18f, 0}), skin)
           .Box({0.26f, 0.08f, 0.26f}, Translation({0, 0.32f, -0.01f}), hair));
  for (float side : {-1.0f, 1.0f}) {
    const std::string suffix = side < 0 ? "L" : "R";
    Limb("Arm" + suffix, figure, {side * 0.30f, shoulder - 0.04f, 0},
         MeshBuilder()
             .Box({0.12f, 0.56f, 0.13f}, Translation({0, -0.26f, 0}), shirt)
             .Box({0.10f, 0.1f, 0.1f}, Translation({0, -0.58f, 0}), skin));
    Limb("Leg" + suffix, figure, {side * 0.12f, hip, 0},
         MeshBuilder()
             .Box({0.17f, 0.78f, 0.18f}, Translation({0, -0.42f, 0}), trousers)
             .Box({0.18f, 0.08f, 0.28f}, Translation({0, -0.81f, 0.04f}), Color(0.1f, 0.1f, 0.1f, 1)));
  }

  auto& animator = figure.gameObject().AddComponent<engine::CharacterAnimator>();
  animator.rules = {{"Walk", "Walk"},    {"NormalWalk", "Walk"}, {"Run", "Walk"},
                    {"SlowRun", "Walk"}, {"Yelling", "Wave"},    {"Dancing", "Wave"}};
  // Six paces from 0.85 to 1.10 keep neighbours from moving in step.
  animator.speed = 0.85f + 0.05f * static_cast<float>(Mix(seed, 7) % 6);
  auto& selector = person.AddComponent<CharacterAnimSelector>();
  // Some wave at the arriving train; the rest stand and wait.
  selector.yelling = Mix(seed, 8) % 4 == 0;
  // Exactly one of the two flags is set; the change flag is raised after both have their values.
  selector.idle = !selector.yelling;
  selector._changeState = true;
  return person;
}
