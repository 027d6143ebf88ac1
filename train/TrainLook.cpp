#include "train/TrainLook.h"

#include <glm/gtc/matrix_transform.hpp>

#include <map>
#include <tuple>

#include <engine/Application.h>
#include <engine/Object.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Model.h>

#include "track/RailProfile.h"
#include "train/TrainBuilder.h"

namespace {
using engine::Color;
using engine::Matrix4;
using engine::Vector3;

const char* ModelPath(TrainLook::Kind kind) {
  switch (kind) {
    case TrainLook::Kind::Electric: return "models/ElectricLocomotive.json";
    case TrainLook::Kind::Solar: return "models/SolarLocomotive.json";
    default: return "models/SteamLocomotive.json";
  }
}

const TrainDescription& DescriptionOf(int trainNumber) {
  static const auto byNumber = [] {
    std::map<int, TrainDescription> out;
    for (TrainDescription& d : TrainDescription::LoadAll(engine::Application::contentPath() + "/trains"))
      out.emplace(d.number, std::move(d));
    return out;
  }();
  static const TrainDescription fallback;
  if (auto it = byNumber.find(trainNumber); it != byNumber.end()) return it->second;
  if (auto it = byNumber.find(1); it != byNumber.end()) return it->second;
  return fallback;
}

void Paint(engine::Transform& body, const char* part, const Color& color) {
  if (engine::Transform* t = body.Find(part))
    if (auto* r = t->gameObject().GetComponent<engine::MeshRenderer>()) r->material().color = color;
}

// The model on a "Body" child, stretched so that its box fills the car's: across to the
// car's width, up to its roof (the track line stays at y = 0), along from its front end.
void Body(engine::Transform& car, const char* path, const CarSpec& spec, const TrainDescription::Look& look) {
  auto model = engine::Resources::Load<engine::Model>(path);
  if (!model) return;  // logged by the loader; the car drives unseen
  const auto [lo, hi] = model->Bounds();
  const Vector3 extent = glm::max(hi - lo, Vector3(1e-3f));
  const Vector3 scale(spec.width / extent.x, spec.height / std::max(hi.y, 1e-3f), spec.length / extent.z);
  engine::Object& body = engine::Object::Create("Body", &car);
  body.transform().setLocalScale(scale);
  body.transform().setLocalPosition({-(lo.x + hi.x) * 0.5f * scale.x, 0.0f, spec.front - hi.z * scale.z});
  model->Build(body.transform());
  Paint(body.transform(), "Paint", look.livery);
  Paint(body.transform(), "Trim", look.trim);
  Paint(body.transform(), "Roof", look.roof);
}

// A wheel: an eight-sided tyre and a crank pin off centre, so that its turning shows. Its
// visible radius reaches from the axle down to the rail top, where the drawn rail is. A
// train has dozens, each drawn on its own as it turns: they are kept to a few faces.
std::shared_ptr<engine::Mesh> WheelMesh(float centreHeight, bool steam) {
  static std::map<std::pair<int, bool>, std::shared_ptr<engine::Mesh>> made;
  auto& mesh = made[{static_cast<int>(centreHeight * 1000.0f), steam}];
  if (mesh) return mesh;
  const Matrix4 across = glm::rotate(Matrix4(1.0f), engine::math::kPi * 0.5f, Vector3(0, 0, 1));
  const float r = centreHeight;
  const Color tyre = steam ? Color(0.6f, 0.1f, 0.08f, 1) : Color(0.3f, 0.3f, 0.32f, 1);
  // The pin is a square on each face, standing just proud of it.
  const Color pin(0.8f, 0.8f, 0.8f, 1);
  const auto face = [&](float side) {
    return glm::rotate(glm::translate(Matrix4(1.0f), {side * 0.075f, r * 0.6f, 0}), -side * engine::math::kPi * 0.5f,
                       Vector3(0, 0, 1));
  };
  mesh = engine::MeshBuilder()
             .Cylinder(r, 0.14f, 8, across, tyre)
             .Plane({r * 0.18f, r * 0.18f}, 1, face(1.0f), pin)
             .Plane({r * 0.18f, r * 0.18f}, 1, face(-1.0f), pin)
             .Build();
  return mesh;
}

// One material per colour, shared by every car painted in it.
std::shared_ptr<engine::Material> MaterialOf(const Color& colour) {
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> made;
  auto& m = made[{colour.r, colour.g, colour.b, colour.a}];
  if (!m) {
    m = std::make_shared<engine::Material>();
    m->color = colour;
  }
  return m;
}

void Wheels(engine::Transform& car, const CarSpec& spec, bool steam) {
  engine::Transform* visuals = car.Find("WheelVisuals");
  if (!visuals) return;
  const auto mesh = WheelMesh(RailProfile::WheelCentreHeight(spec.wheelRadius), steam);
  for (engine::Transform* wheel : visuals->children()) {
    auto& r = wheel->gameObject().AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.sharedMaterial = MaterialOf({1, 1, 1, 1});
  }
}

// A door leaf is its outer face: it slides along the car's side, which hides its back and
// leaves its edges a pixel wide.
std::shared_ptr<engine::Mesh> LeafMesh(bool left) {
  static std::shared_ptr<engine::Mesh> made[2];
  auto& mesh = made[left ? 1 : 0];
  if (mesh) return mesh;
  const float out = left ? -1.0f : 1.0f;
  const Matrix4 face = glm::rotate(glm::translate(Matrix4(1.0f), {0.03f * out, 0.6f, 0}), -out * engine::math::kPi * 0.5f,
                                   Vector3(0, 0, 1));
  mesh = engine::MeshBuilder().Plane({1.9f, TrainBuilder::kLeafHalf * 2.0f - 0.04f}, 1, face).Build();
  return mesh;
}

void DoorPanels(engine::Transform& car, const Color& colour) {
  engine::Transform* doors = car.Find("Doors");
  if (!doors) return;
  for (engine::Transform* door : doors->children()) {
    auto& r = door->gameObject().AddComponent<engine::MeshRenderer>();
    r.mesh = LeafMesh(door->localPosition().x < 0.0f);
    r.sharedMaterial = MaterialOf(colour);
  }
}

void Dress(engine::Transform& car, const CarSpec& spec, const char* model, const TrainDescription& d) {
  Body(car, model, spec, d.look);
  Wheels(car, spec, TrainLook::KindOf(d) == TrainLook::Kind::Steam);
  DoorPanels(car, Color(glm::vec3(d.look.livery) * 0.6f, 1.0f));  // a shade darker than the sides
}
}  // namespace

TrainLook::Kind TrainLook::KindOf(const TrainDescription& train) {
  if (train.look.shape == "electric") return Kind::Electric;
  if (train.look.shape == "solar") return Kind::Solar;
  return Kind::Steam;
}

TrainLook::Kind TrainLook::KindOf(int trainNumber) { return KindOf(DescriptionOf(trainNumber)); }

void TrainLook::DressLocomotive(engine::Transform& car, const TrainDescription& train) {
  Dress(car, train.locomotive, ModelPath(KindOf(train)), train);
}

void TrainLook::DressCoach(engine::Transform& car, const TrainDescription& train) {
  Dress(car, train.wagon, "models/Coach.json", train);
}

void TrainLook::DressLocomotive(engine::Transform& car, int trainNumber) {
  DressLocomotive(car, DescriptionOf(trainNumber));
}

void TrainLook::DressCoach(engine::Transform& car, int trainNumber) { DressCoach(car, DescriptionOf(trainNumber)); }

void TrainLook::BuildCabInside(engine::Transform& cab, const TrainDescription& train) {
  // Metres from the eye; the window is a little wider than the view's middle, so its frame
  // rims the picture as a cab's does. Nothing nearer than the camera's near plane.
  constexpr float kPlate = 0.9f, kLeft = -1.3f, kRight = 1.5f, kFloor = -1.0f, kRoof = 0.62f;
  constexpr float kWindowLeft = -0.95f, kWindowRight = 1.05f, kSill = -0.36f, kLintel = 0.5f;
  const Color paint(glm::vec3(train.look.livery) * 0.45f, 1.0f), roof(glm::vec3(train.look.roof) * 0.8f, 1.0f);
  const Color brass(0.72f, 0.58f, 0.25f, 1), face(0.92f, 0.9f, 0.84f, 1), ink(0.08f, 0.08f, 0.08f, 1);
  const auto box = [](engine::MeshBuilder& m, Vector3 lo, Vector3 hi, const Color& c) {
    m.Box(hi - lo, glm::translate(Matrix4(1.0f), (lo + hi) * 0.5f), c);
  };
  engine::MeshBuilder m;
  box(m, {kLeft, kFloor, kPlate}, {kWindowLeft, kRoof, kPlate + 0.05f}, paint);        // left pillar
  box(m, {kWindowRight, kFloor, kPlate}, {kRight, kRoof, kPlate + 0.05f}, paint);      // right pillar
  box(m, {kWindowLeft, kFloor, kPlate}, {kWindowRight, kSill, kPlate + 0.05f}, paint);  // below the window
  box(m, {kWindowLeft, kLintel, kPlate}, {kWindowRight, kRoof, kPlate + 0.05f}, paint);
  box(m, {kLeft, kRoof, -1.2f}, {kRight, kRoof + 0.05f, kPlate + 0.05f}, roof);
  box(m, {kLeft - 0.03f, kFloor, -1.2f}, {kLeft, kRoof, kPlate}, paint);                // side wall
  box(m, {kWindowLeft, kSill - 0.04f, kPlate - 0.2f}, {kWindowRight, kSill, kPlate}, brass);  // the sill's ledge
  // Two gauges on the plate under the window, their needles at work.
  const Matrix4 facing = glm::rotate(Matrix4(1.0f), engine::math::kPi * 0.5f, Vector3(1, 0, 0));
  for (const float x : {-0.3f, 0.4f}) {
    const Matrix4 at = glm::translate(Matrix4(1.0f), {x, kSill - 0.14f, kPlate - 0.01f});
    m.Cylinder(0.06f, 0.02f, 16, at * facing, brass);
    m.Cylinder(0.05f, 0.03f, 16, at * facing, face);
    m.Box({0.007f, 0.04f, 0.01f},
          glm::rotate(glm::translate(at, {0, 0.0f, -0.02f}), x * 3.0f, Vector3(0, 0, 1)) *
              glm::translate(Matrix4(1.0f), {0, 0.018f, 0}),
          ink);
  }
  engine::Object& inside = engine::Object::Create("CabInside", &cab);
  auto& r = inside.AddComponent<engine::MeshRenderer>();
  r.mesh = m.Build();
  r.sharedMaterial = MaterialOf({1, 1, 1, 1});
  inside.SetActive(false);
}
