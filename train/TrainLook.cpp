#include "train/TrainLook.h"

#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Model.h>

namespace {
const char* ModelPath(TrainLook::Kind kind) {
  switch (kind) {
    case TrainLook::Kind::Electric: return "models/ElectricLocomotive.json";
    case TrainLook::Kind::Solar: return "models/SolarLocomotive.json";
    default: return "models/SteamLocomotive.json";
  }
}

// Builds a model on body and paints its "Paint" parts in the livery.
void Dress(engine::Transform& body, const char* path, const engine::Color& livery) {
  auto model = engine::Resources::Load<engine::Model>(path);
  if (!model) return;  // logged by the loader; the car stays invisible but drives
  model->Build(body);
  if (engine::Transform* paint = body.Find("Paint"))
    if (auto* r = paint->gameObject().GetComponent<engine::MeshRenderer>()) r->material().color = livery;
}

int Index(int trainNumber) { return trainNumber >= 1 && trainNumber <= 10 ? trainNumber - 1 : 0; }
}  // namespace

TrainLook::Kind TrainLook::KindOf(int trainNumber) {
  // By the trains' power types: coal and steam, electric, solar.
  static const Kind kinds[10] = {Kind::Steam,    Kind::Steam, Kind::Steam,    Kind::Steam, Kind::Electric,
                                 Kind::Solar,    Kind::Electric, Kind::Solar, Kind::Electric, Kind::Steam};
  return kinds[Index(trainNumber)];
}

engine::Color TrainLook::LiveryOf(int trainNumber) {
  static const engine::Color liveries[10] = {
      {0.10f, 0.34f, 0.20f, 1}, {0.55f, 0.08f, 0.10f, 1}, {0.12f, 0.20f, 0.45f, 1}, {0.45f, 0.30f, 0.12f, 1},
      {0.80f, 0.45f, 0.08f, 1}, {0.85f, 0.85f, 0.88f, 1}, {0.35f, 0.10f, 0.40f, 1}, {0.10f, 0.55f, 0.60f, 1},
      {0.70f, 0.12f, 0.12f, 1}, {0.08f, 0.08f, 0.10f, 1}};
  return liveries[Index(trainNumber)];
}

float TrainLook::LocomotiveLength(int trainNumber) { return KindOf(trainNumber) == Kind::Steam ? 19.0f : 15.2f; }

void TrainLook::DressLocomotive(engine::Transform& body, int trainNumber) {
  const Kind kind = KindOf(trainNumber);
  const engine::Color livery = LiveryOf(trainNumber);
  Dress(body, ModelPath(kind), livery);
  const float front = kind == Kind::Steam ? 5.9f : 7.3f;
  if (kind == Kind::Steam) {
    engine::Object& tender = engine::Object::Create("Tender", &body);
    tender.transform().setLocalPosition({0, 0, -8.6f});
    Dress(tender.transform(), "models/Tender.json", livery);
  }
  engine::Object& lamp = engine::Object::Create("HeadLight", &body);
  lamp.transform().setLocalPosition({0, kind == Kind::Steam ? 3.0f : 1.9f, front});
  lamp.transform().setLocalEulerAngles({8, 0, 0});
  auto& light = lamp.AddComponent<engine::Light>();
  light.type = engine::Light::Type::Spot;
  light.color = {1.0f, 0.92f, 0.7f, 1};
  light.intensity = 1.6f;
  light.range = 60.0f;
  light.spotAngle = 40.0f;
}

void TrainLook::DressCoach(engine::Transform& body, int trainNumber) {
  Dress(body, "models/Coach.json", LiveryOf(trainNumber));
}
