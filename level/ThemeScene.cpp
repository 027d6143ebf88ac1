/*
 * Registers a scene for each theme and assembles it when the scene is built: the shared GamePlay
 * file, then the theme's own file, then the train templates and the level root made in code. The
 * root is handed to LevelEnabler through levels_all, and its stop volume to GamePlayManager.
 */
#include "level/ThemeScene.h"

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/SceneFile.h>
#include <engine/SceneManager.h>
#include <engine/physics/BoxCollider.h>

#include "level/GamePlayManager.h"
#include "level/LevelData.h"
#include "level/LevelEnabler.h"
#include "level/TrainTemplates.h"
#include "train/TriggerPropertiesForTrain.h"

namespace {
using engine::Object;
using engine::Transform;
using engine::Vector3;

std::string ScenePath(std::string_view file) {
  return engine::Application::contentPath() + "/scenes/" + std::string(file) + ".json";
}

// Both points are in the parent's space. LookAt gets a world point, hence the conversion, and the
// position must be set first because the direction depends on it.
Object& Anchor(const char* name, Transform& parent, const Vector3& position, const Vector3& lookAt) {
  Object& obj = Object::Create(name, &parent);
  obj.transform().setLocalPosition(position);
  obj.transform().LookAt(parent.TransformPoint(lookAt));
  return obj;
}

// A trigger volume across the track at distance z from the start.
Object& Volume(const char* name, Transform& parent, float z, float length, eTRIGGER_STATE kind) {
  // The volume is 8 wide and 6 high, with its object 2 above the track line. `length` runs along
  // z.
  Object& obj = Object::Create(name, &parent);
  obj.transform().setLocalPosition(Vector3(0.0f, 2.0f, z));
  auto& box = obj.AddComponent<engine::BoxCollider>();
  box.setSize(Vector3(8.0f, 6.0f, length));
  box.setIsTrigger(true);
  obj.AddComponent<TriggerPropertiesForTrain>().mTriggerState = kind;
  return obj;
}
}  // namespace

void ThemeScene::RegisterAll() {
  // The builder keeps a string_view, so the characters behind kThemes must last as long as the
  // registration. Names already registered are skipped, so a repeated call adds nothing.
  for (std::string_view theme : kThemes)
    if (!engine::SceneManager::Exists(theme))
      engine::SceneManager::Register(std::string(theme), [theme] { Build(theme); });
}

void ThemeScene::Build(std::string_view theme) {
  if (!engine::SceneFile::Load(ScenePath("GamePlay"))) return;
  engine::SceneFile::Load(ScenePath(theme));
  // Looked up only after both files are loaded, since these objects come from them.
  Object* setUp = Object::Find("LevelSetUp");
  Object* managerObj = Object::Find("GamePlayManager");
  LevelEnabler* enabler = setUp ? setUp->GetComponent<LevelEnabler>() : nullptr;
  GamePlayManager* manager = managerObj ? managerObj->GetComponent<GamePlayManager>() : nullptr;
  if (!enabler || !manager) {
    engine::Log::Error("Theme scene " + std::string(theme) + " has no level set-up or gameplay manager");
    return;
  }
  TrainTemplates::Build(*manager);
  // The root has to be in the list by the time LevelEnabler::Awake walks it.
  enabler->levels_all.emplace_back(&BuildLevel1(*manager));
}

// Level 1: a straight run to one platform on the left, a speed limit and a horn zone.
Object& ThemeScene::BuildLevel1(GamePlayManager& manager) {
  Object& root = Object::Create("Level1");
  Transform& t = root.transform();

  auto& data = Object::Create("LevelData", &t).AddComponent<LevelData>();
  data.mi_Level = 1;
  data.mi_NoOfStops = 1;
  data.mf_TimeInSec = {150};
  data._iMaximumRewards = 1000;
  data._iMaximumXPToGainForRewards = 300;

  Object::Create("TrainPos", &t);
  Anchor("Pos1", t, Vector3(-16.0f, 6.0f, -22.0f), Vector3(0.0f, 1.0f, 10.0f));
  Anchor("Pos2", t, Vector3(11.0f, 2.5f, 28.0f), Vector3(0.0f, 1.5f, 0.0f));
  Anchor("Pos3", t, Vector3(0.0f, 7.0f, -28.0f), Vector3(0.0f, 1.0f, 20.0f));
  Anchor("BridgeView_1", t, Vector3(14.0f, 9.0f, 210.0f), Vector3(0.0f, 0.0f, 180.0f));
  Anchor("BridgeView_2", t, Vector3(-14.0f, 11.0f, 330.0f), Vector3(0.0f, 0.0f, 300.0f));
  Anchor("BridgeView_3", t, Vector3(10.0f, 14.0f, 520.0f), Vector3(0.0f, 0.0f, 470.0f));

  Object& ground = Object::Create("TrackBed", &t);
  // With the centre at -0.5 and a height of 1, the top lies at 0. Along z the bed runs from 330 -
  // 380 = -50 to 330 + 380 = 710, past all the volumes below.
  ground.transform().setLocalPosition(Vector3(0.0f, -0.5f, 330.0f));
  ground.AddComponent<engine::BoxCollider>().setSize(Vector3(12.0f, 1.0f, 760.0f));

  Volume("SpeedLimit", t, 15.0f, 4.0f, eTRIGGER_STATE::SpeedLimiter).GetComponent<TriggerPropertiesForTrain>()->SpeedLimit =
      50;
  // A length of 60 around 150 covers 120 to 180.
  Volume("HornZone", t, 150.0f, 60.0f, eTRIGGER_STATE::Horn);
  Volume("PlatformSide", t, 300.0f, 4.0f, eTRIGGER_STATE::LeftTrainStationTrigger);

  // The station object is not moved, so the z values of its children still read as distances from
  // the start. The stop zone covers 410 to 450, well after the platform side trigger at 300.
  Object& station = Object::Create("Station1", &t);
  Object& stop = Volume("StationStop", station.transform(), 430.0f, 40.0f, eTRIGGER_STATE::StationStop);
  Anchor("StationViewLeft", station.transform(), Vector3(-14.0f, 4.0f, 440.0f), Vector3(0.0f, 1.5f, 425.0f));
  Anchor("StationViewRight", station.transform(), Vector3(14.0f, 4.0f, 440.0f), Vector3(0.0f, 1.5f, 425.0f));
  manager._StationTrigger = {stop.GetComponent<engine::BoxCollider>()};
  return root;
}
