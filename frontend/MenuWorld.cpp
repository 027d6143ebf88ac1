#include "frontend/MenuWorld.h"

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/physics/BoxCollider.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <random>

#include "core/GlobalVariables.h"
#include "core/SavedProgress.h"
#include "frontend/MenuPageCamera.h"
#include "frontend/ShowTrain.h"
#include "track/TrackBuilder.h"
#include "track/TrackLayout.h"
#include "track/TrackLook.h"
#include "train/MenuTrainMovement.h"
#include "train/TrainBuilder.h"
#include "train/TrainDescription.h"
#include "train/TrainMovementScript.h"
#include "train/stopmenutrain.h"

namespace {
using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::Object;
using engine::Transform;
using engine::Vector3;

constexpr float kGround = -1.3f;  // the flat ground of the atmosphere, below the embankment
constexpr int kSceneryLayer = 9;  // culled beyond 200 m by the menu camera

Matrix4 At(const Vector3& p, float yawDegrees = 0.0f, float scale = 1.0f) {
  Matrix4 m = glm::translate(Matrix4(1.0f), p);
  m = glm::rotate(m, glm::radians(yawDegrees), Vector3(0, 1, 0));
  return glm::scale(m, Vector3(scale));
}

Object& Mesh(const std::string& name, const MeshBuilder& builder, Transform& parent, int layer = 0) {
  Object& obj = Object::Create(name, &parent);
  auto& renderer = obj.AddComponent<engine::MeshRenderer>();
  renderer.mesh = builder.Build();
  renderer.sharedMaterial = TrackLook::SharedMaterial();
  obj.setLayer(layer);
  return obj;
}

// A place on the line: the point and its frame.
struct Frame {
  Vector3 position, forward, right;
  Vector3 Out(float right_, float up, float along) const {
    return position + right * right_ + Vector3(0, up, 0) + forward * along;
  }
};

Frame FrameAt(const TrackLayout& layout, double distance) {
  const Vector3 p = layout.WorldPosition("main", distance);
  const engine::Quaternion q = layout.WorldRotation("main", distance);
  const Vector3 f = q * Vector3(0, 0, 1);
  return {p, f, Vector3(f.z, 0.0f, -f.x)};
}

// The station: a platform on the left of the line with its building, a canopy and lamps.
void Station(Transform& parent, const TrackLayout& layout) {
  const double from = MenuWorld::kTrainFront - 85.0, to = MenuWorld::kTrainFront + 20.0;
  std::vector<Vector3> line;
  for (double d = from; d <= to; d += 5.0) line.push_back(layout.WorldPosition("main", d));
  TrackLook::Platform(parent, line, -1.0f);
  const Frame mid = FrameAt(layout, (from + to) * 0.5);
  const float yaw = glm::degrees(std::atan2(mid.forward.x, mid.forward.z));
  const Color walls{0.86f, 0.78f, 0.62f, 1}, roof{0.55f, 0.2f, 0.16f, 1}, trim{0.95f, 0.95f, 0.92f, 1},
      steel{0.32f, 0.36f, 0.4f, 1}, glass{0.25f, 0.36f, 0.45f, 1};
  MeshBuilder b;
  const Vector3 house = mid.Out(-11.5f, 0.0f, -8.0f);
  b.Box({9.0f, 5.0f, 22.0f}, At(house + Vector3(0, 2.5f + kGround + 1.3f, 0), yaw), walls);
  b.Box({10.4f, 0.5f, 23.4f}, At(house + Vector3(0, 5.3f + kGround + 1.3f, 0), yaw), trim);
  b.Box({7.6f, 2.2f, 21.0f}, At(house + Vector3(0, 6.6f + kGround + 1.3f, 0), yaw), roof);
  for (int w = -3; w <= 3; ++w)
    b.Box({0.2f, 1.6f, 1.4f},
          At(house + mid.right * 4.55f + mid.forward * (3.0f * static_cast<float>(w)) +
                 Vector3(0, 2.6f + kGround + 1.3f, 0),
             yaw),
          glass);
  // The canopy over the platform on slim posts.
  for (int i = 0; i < 6; ++i) {
    const Vector3 post = mid.Out(-4.8f, 0.9f, -30.0f + 12.0f * static_cast<float>(i));
    b.Cylinder(0.12f, 3.4f, 6, At(post + Vector3(0, 1.7f, 0)), steel);
    b.Box({0.16f, 0.16f, 3.2f}, At(post + Vector3(0, 3.4f, 0) + mid.right * 1.2f, yaw + 90.0f), steel);
  }
  b.Box({3.4f, 0.18f, 64.0f}, At(mid.Out(-3.8f, 4.45f, 0.0f), yaw), roof);
  for (int i = 0; i < 4; ++i) {
    const Vector3 lamp = mid.Out(-2.2f, 0.9f, -36.0f + 24.0f * static_cast<float>(i));
    b.Cylinder(0.07f, 3.0f, 6, At(lamp + Vector3(0, 1.5f, 0)), steel);
    b.Sphere(0.22f, 8, 5, At(lamp + Vector3(0, 3.1f, 0)), Color{1.0f, 0.93f, 0.7f, 1});
  }
  Mesh("Station", b, parent);
}

float DistanceToLine(const std::vector<Vector3>& line, const Vector3& p) {
  float best = 1e9f;
  for (const Vector3& q : line) best = std::min(best, glm::distance(glm::vec2(p.x, p.z), glm::vec2(q.x, q.z)));
  return best;
}

// Trees, bushes and farm fields around the station; hills on the horizon. Merged into one
// mesh per square so that squares out of view cull away.
void Countryside(Transform& parent, const TrackLayout& layout) {
  const std::vector<Vector3> line = layout.Centreline("main", 10.0);
  const Frame centre = FrameAt(layout, MenuWorld::kTrainFront);
  std::mt19937 random(20240617u);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  constexpr float kSquare = 120.0f, kReach = 420.0f;
  std::map<std::pair<int, int>, MeshBuilder> squares;
  const Color trunk{0.36f, 0.25f, 0.16f, 1};
  const Color leaves[] = {{0.22f, 0.45f, 0.2f, 1}, {0.3f, 0.52f, 0.22f, 1}, {0.18f, 0.38f, 0.22f, 1}};
  for (int i = 0; i < 420; ++i) {
    const Vector3 p = centre.position +
                      Vector3((unit(random) - 0.5f) * 2.0f * kReach, kGround, (unit(random) - 0.5f) * 2.0f * kReach);
    if (DistanceToLine(line, p) < 14.0f) continue;
    // Keep the station's forecourt and the view across the line clear.
    if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(centre.position.x, centre.position.z)) < 45.0f) continue;
    MeshBuilder& b =
        squares[{static_cast<int>(std::floor(p.x / kSquare)), static_cast<int>(std::floor(p.z / kSquare))}];
    const float size = 0.7f + unit(random) * 0.8f;
    const Color& crown = leaves[i % 3];
    if (unit(random) < 0.6f) {  // a fir
      b.Cylinder(0.25f * size, 2.0f * size, 5, At(p + Vector3(0, size, 0)), trunk);
      b.Cone(2.2f * size, 7.0f * size, 7, At(p + Vector3(0, 1.6f * size, 0)), crown);
    } else {  // a round tree
      b.Cylinder(0.3f * size, 3.0f * size, 5, At(p + Vector3(0, 1.5f * size, 0)), trunk);
      b.Sphere(2.6f * size, 7, 5, At(p + Vector3(0, 4.6f * size, 0)), crown);
    }
  }
  for (const auto& [square, builder] : squares) Mesh("Trees", builder, parent, kSceneryLayer);

  MeshBuilder hills;
  const Color hill[] = {{0.34f, 0.5f, 0.3f, 1}, {0.4f, 0.55f, 0.33f, 1}, {0.3f, 0.44f, 0.32f, 1}};
  for (int i = 0; i < 28; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / 28.0f + unit(random) * 0.2f;
    const float far = 650.0f + unit(random) * 250.0f;
    const Vector3 p = centre.position + Vector3(std::sin(angle) * far, kGround, std::cos(angle) * far);
    const float radius = 120.0f + unit(random) * 140.0f;
    hills.Dome(radius, 14, 5, glm::scale(At(p), Vector3(1.0f, 0.28f + unit(random) * 0.25f, 1.0f)), hill[i % 3]);
  }
  Mesh("Hills", hills, parent);
}

// The selected train (when unlocked; else the first) at the platform, ready to roll out.
// Returns the train's length, front to back.
float Train(Transform& parent, const TrackLayout& layout, MenuPageCamera& camera) {
  const std::vector<TrainDescription> trains =
      TrainDescription::LoadAll(engine::Application::contentPath() + "/trains");
  if (trains.empty()) {
    engine::Log::Error("The menu has no train to show: no train file could be read");
    return 0.0f;
  }
  const int wanted = GlobalVariables::i_CurrentTrainSelected + 1;
  const int number = SavedProgress::IsTrainUnlocked(wanted) ? wanted : 1;
  const auto found = std::find_if(trains.begin(), trains.end(), [&](const auto& d) { return d.number == number; });
  const TrainDescription& d = found != trains.end() ? *found : trains.front();
  Object& train = ShowTrain::Build(d, &parent, false);
  train.setName("MenuTrain");
  const Frame at = FrameAt(layout, MenuWorld::kTrainFront);
  train.transform().SetPositionAndRotation(at.position, layout.WorldRotation("main", MenuWorld::kTrainFront));
  auto& drive = train.AddComponent<MenuTrainMovement>();
  if (const auto* script = train.GetComponent<TrainMovementScript>()) drive._WheelRigidBodys = script->_WheelRigidBodys;
  // Half the train's full-throttle torque: it pulls out of the station at an easy pace.
  drive._iConstantForMoveVelocity = d.constantForMoveVelocity / 2;
  drive.currentMaxSpeed = MenuWorld::kTrainSpeedCap;
  drive.setEnabled(false);  // the camera's opening move sets it off
  camera._scr = &drive;
  return d.locomotive.length + static_cast<float>(d.wagons) * (TrainBuilder::kCarGap + d.wagon.length);
}

void StopVolume(Transform& parent, const TrackLayout& layout) {
  Object& stop = Object::Create("TrainStop", &parent);
  stop.transform().SetPositionAndRotation(layout.WorldPosition("main", MenuWorld::kStopVolume),
                                          layout.WorldRotation("main", MenuWorld::kStopVolume));
  auto& box = stop.AddComponent<engine::BoxCollider>();
  box.setSize({8.0f, 6.0f, 4.0f});
  box.setIsTrigger(true);
  stop.AddComponent<stopmenutrain>();
}

// The camera starts high over the fields ahead of the train and glides down to the platform
// behind the last coach, from where it watches the train pull out and round the bend.
void Viewpoints(Transform& parent, const TrackLayout& layout, MenuPageCamera& camera, float trainLength) {
  const Frame train = FrameAt(layout, MenuWorld::kTrainFront);
  Object& views = Object::Create("MenuViews", &parent);
  const auto view = [&](const char* name, const Vector3& from, const Vector3& look) {
    Object& v = Object::Create(name, &views.transform());
    v.transform().setPosition(from);
    v.transform().LookAt(look);
    return &v.transform();
  };
  const Vector3 ahead = train.Out(-2.0f, 3.0f, 70.0f);
  camera._MenuposTransform = view("MenuPos", train.Out(-5.5f, 4.2f, -trainLength - 14.0f), ahead);
  camera._SettingsTransform = view("SettingsPos", train.Out(9.0f, 7.0f, -trainLength - 30.0f), ahead);
  camera.transform().setPosition(train.Out(60.0f, 45.0f, 140.0f));
  camera.transform().LookAt(train.Out(0.0f, 0.0f, -trainLength * 0.5f));
}
}  // namespace

void MenuWorld::Build(MenuPageCamera& camera) {
  Object& world = Object::Create("MenuWorld");
  Object* track =
      TrackBuilder::BuildFile(engine::Application::contentPath() + "/tracks/MenuLine.json", &world.transform());
  const TrackLayout* layout = track ? track->GetComponent<TrackLayout>() : nullptr;
  if (!layout) {
    engine::Log::Error("The menu's line could not be built; the menu shows no train");
    return;
  }
  Object& look = Object::Create("TrackLook", &track->transform());
  TrackLook::Build(look.transform(), layout->Centreline("main", 4.0));
  Station(world.transform(), *layout);
  Countryside(world.transform(), *layout);
  const float trainLength = Train(world.transform(), *layout, camera);
  StopVolume(world.transform(), *layout);
  Viewpoints(world.transform(), *layout, camera, trainLength);
}
