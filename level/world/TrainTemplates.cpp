#include "level/world/TrainTemplates.h"

#include <string>

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>

#include "level/run/GamePlayManager.h"
#include "train/TrainBuilder.h"
#include "train/TrainCollisionHandler.h"
#include "train/TrainDescription.h"
#include "train/TrainLook.h"

namespace {
using engine::Object;
using engine::Transform;
using engine::Vector3;

// Where the driver's eye is in each kind of cab, in the space of the look's model: a steam
// driver leans out of the cab's front corner to look along the boiler, the others look out
// over the top of the front window.
constexpr Vector3 kSteamEye{-1.15f, 3.5f, -1.5f};
constexpr Vector3 kFrontCabEye{-0.6f, 4.0f, 6.8f};
// The free view's anchor: this far ahead of the locomotive's front, at this fraction of its height.
constexpr float kFreeViewLead = 0.0f;
constexpr float kFreeViewHeight = 1.2f;
// The driver's view looks at its anchor from this far behind it.
constexpr float kDriverLookAhead = 1.0f;
// The rear-facing seat: this far behind the last car's tail, at this fraction of its height.
constexpr float kRearSeatBehind = 0.6f;
constexpr float kRearSeatHeight = 0.85f;
// The whole-train view sits off to the side, far and high enough to see the train whole
// with the camera's 60 degree field of view, and looks down on it steeply enough that the
// trees beside the line do not stand in the way.
constexpr float kFullViewSideMargin = 6.0f;
constexpr float kFullViewSidePerLength = 0.38f;
constexpr float kFullViewHeightBase = 8.0f;
constexpr float kFullViewHeightPerLength = 0.32f;
constexpr float kFullViewLookHeight = 2.0f;

Object& Anchor(const char* name, Transform& parent, const Vector3& position, const Vector3& lookAt) {
  Object& obj = Object::Create(name, &parent);
  obj.transform().setLocalPosition(position);
  obj.transform().LookAt(parent.TransformPoint(lookAt));
  return obj;
}

// The eye in the engine's space. The look fits its model to the car on a "Body" child, so
// the eye goes through that fit and stays in the cab; without one, model and car agree.
Vector3 DriverEye(const Transform& engineCar, const TrainDescription& d) {
  const Vector3 eye = TrainLook::KindOf(d.number) == TrainLook::Kind::Steam ? kSteamEye : kFrontCabEye;
  const Transform* body = engineCar.Find("Body");
  return body ? engineCar.InverseTransformPoint(body->TransformPoint(eye)) : eye;
}
}  // namespace

float TrainTemplates::Length(const TrainDescription& d) {
  return d.locomotive.length + static_cast<float>(d.wagons) * (TrainBuilder::kCarGap + d.wagon.length);
}

void TrainTemplates::Build(GamePlayManager& manager) {
  Object& holder = Object::Create("_DiffTrains");
  holder.SetActive(false);
  manager._DiffTrains.assign(kTrains, {});
  Object& crash = BuildCrashEffect(holder.transform());
  for (const TrainDescription& d : TrainDescription::LoadAll(engine::Application::contentPath() + "/trains")) {
    if (d.number < 1 || d.number > kTrains) {
      engine::Log::Error("Train " + std::to_string(d.number) + " has no place among the " +
                         std::to_string(kTrains) + " trains; skipped");
      continue;
    }
    auto& slot = manager._DiffTrains[static_cast<size_t>(d.number - 1)];
    if (slot) {
      engine::Log::Error("Train " + std::to_string(d.number) + " is described twice; the first one is kept");
      continue;
    }
    Object& train = TrainBuilder::Build(d, &holder.transform());
    Dress(train, d);
    AddCameraAnchors(train, d);
    for (TrainCollisionHandler* handler : train.GetComponentsInChildren<TrainCollisionHandler>(true))
      handler->_Particle = &crash;
    slot = &train;
  }
}

void TrainTemplates::Dress(Object& train, const TrainDescription& d) {
  for (int i = 0; i < train.transform().childCount(); ++i) {
    Transform& car = *train.transform().GetChild(i);
    if (car.gameObject().name() == "Engine")
      TrainLook::DressLocomotive(car, d.number);
    else
      TrainLook::DressCoach(car, d.number);
  }
}

void TrainTemplates::AddCameraAnchors(Object& train, const TrainDescription& d) {
  Transform* engineCar = train.transform().Find("Engine");
  if (!engineCar) return;
  const float front = d.locomotive.front;
  const Vector3 eye = DriverEye(*engineCar, d);
  Transform& cab = Object::Create("Cab", engineCar).transform();
  cab.setLocalPosition(eye);
  TrainLook::BuildCabInside(cab, d);
  Anchor("DriverView", cab, Vector3(0.0f, 0.0f, kDriverLookAhead), Vector3(0.0f, 0.0f, 2.0f * kDriverLookAhead));

  // The free view orbits a point just ahead of the locomotive's nose, a little under its roof:
  // from behind, the camera then rides over the locomotive and looks down the line ahead
  // with the locomotive in the lower part of the view, not at the coaches' roofs.
  const CarSpec& loco = d.locomotive;
  Object& freeView = Object::Create("FreeHandDriverView", engineCar);
  freeView.transform().setLocalPosition(Vector3(0.0f, loco.height * kFreeViewHeight, front + kFreeViewLead));

  AddRearAnchors(train, d);

  const float length = Length(d);
  const float middle = front - length * 0.5f;
  Anchor("TrainFullView", *engineCar,
         Vector3(kFullViewSideMargin + kFullViewSidePerLength * length,
                 kFullViewHeightBase + kFullViewHeightPerLength * length, middle),
         Vector3(0.0f, kFullViewLookHeight, middle));
}

// A reversing train is watched from its other end: the chase view orbits a point just behind
// the last car facing back along the line, and the cab view looks back from a seat just off
// the last car's tail, outside its body so that the end wall does not fill the view.
void TrainTemplates::AddRearAnchors(Object& train, const TrainDescription& d) {
  const int cars = train.transform().childCount();
  if (cars == 0) return;
  Transform& last = *train.transform().GetChild(cars - 1);
  const CarSpec& spec = d.wagons > 0 ? d.wagon : d.locomotive;
  const float tail = spec.front - spec.length;
  Object& chase = Object::Create("RearFreeHandView", &last);
  chase.transform().setLocalPosition(Vector3(0.0f, spec.height * kFreeViewHeight, tail - kFreeViewLead));
  chase.transform().setLocalRotation(engine::math::AngleAxis(180.0f, Vector3(0.0f, 1.0f, 0.0f)));
  const Vector3 seat(0.0f, spec.height * kRearSeatHeight, tail - kRearSeatBehind);
  Anchor("RearDriverView", last, seat - Vector3(0.0f, 0.0f, kDriverLookAhead),
         seat - Vector3(0.0f, 0.0f, 2.0f * kDriverLookAhead));
}

// A puff of smoke with a flash of fire, left where the train hit something.
Object& TrainTemplates::BuildCrashEffect(Transform& holder) {
  Object& effect = Object::Create("CrashEffect", &holder);
  const engine::Color smoke{0.25f, 0.24f, 0.23f, 1}, fire{1.0f, 0.55f, 0.1f, 1};
  engine::MeshBuilder puff;
  puff.Sphere(0.9f, 10, 6, glm::translate(engine::Matrix4(1.0f), Vector3(0.0f, 0.6f, 0.0f)), smoke)
      .Sphere(0.6f, 10, 6, glm::translate(engine::Matrix4(1.0f), Vector3(0.7f, 1.2f, 0.3f)), smoke)
      .Sphere(0.5f, 10, 6, glm::translate(engine::Matrix4(1.0f), Vector3(-0.4f, 0.3f, 0.5f)), fire);
  auto& renderer = effect.AddComponent<engine::MeshRenderer>();
  renderer.mesh = puff.Build();
  return effect;
}
