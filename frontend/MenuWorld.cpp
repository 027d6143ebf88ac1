#include "frontend/MenuWorld.h"

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/physics/BoxCollider.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "core/GlobalVariables.h"
#include "core/SavedProgress.h"
#include "frontend/FrontEndScenes.h"
#include "frontend/MenuPageCamera.h"
#include "frontend/ShowTrain.h"
#include "level/world/LevelDescription.h"
#include "level/world/SceneryBuilder.h"
#include "level/world/ThemeScenery.h"
#include "track/TrackBuilder.h"
#include "track/TrackLayout.h"
#include "track/TrackLook.h"
#include "train/MenuTrainMovement.h"
#include "train/TrainBuilder.h"
#include "train/TrainDescription.h"
#include "train/TrainMovementScript.h"
#include "train/stopmenutrain.h"

namespace {
using engine::Object;
using engine::Transform;
using engine::Vector3;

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

// The station the train stands at: a platform on the left of the line, dressed with the
// rest of the country by the scenery of the scene's style (in a window; headless, nothing is
// drawn).
LevelDescription MenuLine(engine::Transform& track, const TrackLayout& layout) {
  LevelDescription line;
  line.scene = std::string(FrontEndScenes::kMenu);
  line.start = MenuWorld::kTrainFront;
  LevelDescription::Station station;
  station.at = MenuWorld::kTrainFront - 35.0;
  station.length = 110.0;
  station.leftSide = true;
  line.stations.push_back(station);
  const TrackLayout::Route* main = layout.FindRoute("main");
  if (main)
    TrackLook::Platform(
        track, main->path->Sample(station.at - station.length * 0.5, station.at + station.length * 0.5, 4.0), -1.0f);
  return line;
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
  const LevelDescription line = MenuLine(track->transform(), *layout);
  if (!engine::Application::isHeadless())
    if (const auto* scenery = Object::FindObjectOfType<ThemeScenery>()) SceneryBuilder::Build(line, *track, *scenery);
  const float trainLength = Train(world.transform(), *layout, camera);
  StopVolume(world.transform(), *layout);
  Viewpoints(world.transform(), *layout, camera, trainLength);
}
