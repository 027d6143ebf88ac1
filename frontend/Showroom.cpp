/*
 * Builds the train selection hall in code: floor and walls first, then a bay with a turntable,
 * locomotive, viewpoint, spotlight and number for each usable train file. A bay's place along x
 * and its slot in the screen's list both come from the train's number, not from file order. The
 * list is sized before the bays are made, as they write into it by index. Last, the camera is set
 * before the selected bay.
 */
#include "frontend/Showroom.h"

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/render/Light.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/TextMesh.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core/GlobalVariables.h"
#include "frontend/CenterBaseRotation.h"
#include "frontend/SelectionTrainScript.h"
#include "frontend/ShowTrain.h"
#include "frontend/TrainSelectionHandler.h"
#include "track/TrackLook.h"
#include "train/TrainDescription.h"

namespace {
using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::Object;
using engine::Transform;
using engine::Vector3;

constexpr float kDeck = -0.35f;      // the turntables' deck, under the rails' tops at 0
constexpr float kFloor = -0.75f;     // the hall's floor
constexpr float kTurntable = 12.5f;  // radius
constexpr float kBackWall = 32.0f;   // z of the wall behind the trains
const Vector3 kViewpoint{0.0f, 6.0f, -24.0f};
const Vector3 kLookAt{0.0f, 1.6f, 0.0f};

using engine::math::Translation;

Object& Mesh(const std::string& name, const MeshBuilder& builder, Transform& parent) {
  Object& obj = Object::Create(name, &parent);
  auto& renderer = obj.AddComponent<engine::MeshRenderer>();
  renderer.mesh = builder.Build();
  renderer.sharedMaterial = TrackLook::SharedMaterial();
  return obj;
}

// The floor, the back wall with its lit panels and the pillars between the bays.
void Hall(Transform& parent) {
  const float length = Showroom::kBaySpacing * TrainSelectionHandler::kTrains;
  // Bay centres start at 0, so the middle is half of the last one: five bays run from 0 to 4
  // spacings and centre on 2.
  const float middle = Showroom::kBaySpacing * (TrainSelectionHandler::kTrains - 1) * 0.5f;
  const Color floorA{0.15f, 0.17f, 0.21f, 1}, floorB{0.19f, 0.21f, 0.26f, 1}, wall{0.22f, 0.26f, 0.33f, 1},
      panel{0.3f, 0.36f, 0.46f, 1}, glow{0.95f, 0.82f, 0.5f, 1}, pillar{0.27f, 0.3f, 0.36f, 1};
  MeshBuilder floor;
  constexpr float kTile = 8.0f;
  // The tiles reach one spacing beyond the first and last bay centres. In z they start at -40 in
  // steps of 8, so the last row covers 24 to 32 and meets the back wall.
  for (float x = -Showroom::kBaySpacing; x < length; x += kTile)
    for (float z = -40.0f; z < kBackWall; z += kTile) {
      // Compared with 0 and not 1, because a negative odd sum leaves -1: z = -40 gives -5, and
      // with x in tile 0 the remainder is -1.
      const bool odd = (static_cast<int>(x / kTile) + static_cast<int>(z / kTile)) % 2 != 0;
      floor.Box({kTile, 0.2f, kTile}, Translation({x + kTile * 0.5f, kFloor - 0.1f, z + kTile * 0.5f}), odd ? floorA : floorB);
    }
  Mesh("Floor", floor, parent);
  MeshBuilder walls;
  walls.Box({length + 2.0f * Showroom::kBaySpacing, 24.0f, 1.0f}, Translation({middle, 11.0f, kBackWall + 0.5f}), wall);
  for (int i = 0; i < TrainSelectionHandler::kTrains; ++i) {
    const float x = Showroom::kBaySpacing * static_cast<float>(i);
    // Wall, panel and glow strip have their front faces at z 32, 31.75 and 31.625, so no two lie
    // in the same plane and flicker.
    walls.Box({26.0f, 9.0f, 0.3f}, Translation({x, 7.5f, kBackWall - 0.1f}), panel);
    walls.Box({26.0f, 0.35f, 0.35f}, Translation({x, 12.3f, kBackWall - 0.2f}), glow);
    const float between = x + Showroom::kBaySpacing * 0.5f;
    walls.Box({2.2f, 24.0f, 2.2f}, Translation({between, 11.0f, kBackWall - 2.0f}), pillar);
    walls.Box({0.3f, 20.0f, 0.3f}, Translation({between, 11.0f, kBackWall - 3.2f}), glow);
  }
  Mesh("Walls", walls, parent);
  // A soft light over the whole hall, besides each bay's own spot.
  Object& fill = Object::Create("HallLight", &parent);
  fill.transform().setEulerAngles({55.0f, 20.0f, 0.0f});
  auto& light = fill.AddComponent<engine::Light>();
  light.color = {0.8f, 0.85f, 1.0f, 1};
  light.intensity = 0.55f;
}

// A turntable: the deck with its rim and the rails across it.
void Turntable(Transform& table) {
  const Color deck{0.32f, 0.34f, 0.38f, 1}, rim{1.0f, 0.78f, 0.24f, 1}, pit{0.08f, 0.09f, 0.11f, 1};
  MeshBuilder b;
  b.Cylinder(kTurntable + 0.6f, 0.3f, 40, Translation({0, kFloor + 0.05f, 0}), pit);
  b.Cylinder(kTurntable, 0.4f, 40, Translation({0, kDeck - 0.2f, 0}), deck);
  // The wider rim disc is covered by the slightly higher deck disc below, which leaves a ring from
  // radius 12.15 to 12.75 in view. Both stay under the rails' tops at 0.
  b.Cylinder(kTurntable + 0.25f, 0.12f, 40, Translation({0, kDeck + 0.02f, 0}), rim);
  b.Cylinder(kTurntable - 0.35f, 0.14f, 40, Translation({0, kDeck + 0.04f, 0}), deck);
  Mesh("Deck", b, table);
  std::vector<Vector3> rails;
  // Points run from -12 to 12, which ends the rails half a unit inside the deck's edge.
  for (float z = -kTurntable + 0.5f; z <= kTurntable - 0.5f; z += 1.0f) rails.push_back({0.0f, 0.0f, z});
  TrackLook::Options look;
  look.embankmentHeight = 0.0f;
  look.ballast = false;
  Object& track = Object::Create("Rails", &table);
  TrackLook::Build(track.transform(), rails, look);
}

void Bay(Transform& hall, const TrainDescription& d, int index, TrainSelectionHandler& screen) {
  Object& bay = Object::Create("Bay" + std::to_string(d.number), &hall);
  bay.transform().setPosition({Showroom::kBaySpacing * static_cast<float>(index), 0.0f, 0.0f});
  Object& table = Object::Create("Turntable", &bay.transform());
  Turntable(table.transform());
  // The rails and the train are children of the table and turn with it. Viewpoint, target, spot
  // and number hang on the bay, so they stay still.
  table.AddComponent<CenterBaseRotation>().f_RotationSpeed = 8.0f;
  // The locomotive alone, centred on the turntable.
  TrainDescription loco = d;
  // Set on the copy, so the description passed in keeps its wagons.
  loco.wagons = 0;
  Object& train = ShowTrain::Build(loco, &table.transform(), true);
  // A train's origin is at its front, with the body behind it, so it moves forward by half its
  // length: a length of 16 puts the ends at 8 and -8.
  train.transform().setLocalPosition({0.0f, 0.0f, loco.locomotive.length * 0.5f});
  Object& view = Object::Create("Viewpoint", &bay.transform());
  view.transform().setLocalPosition(kViewpoint);
  Object& target = Object::Create("Target", &bay.transform());
  target.transform().setLocalPosition(kLookAt);
  auto& script = train.AddComponent<SelectionTrainScript>();
  script.mi_TrainId = d.number;
  script.TrainFrontViewCameraPos = &view.transform();
  script.TrainEngineTarget = &target.transform();
  // Train numbers start at 1 and slots at 0, so train 3 is in slot 2.
  screen._selectionTrainScrs[static_cast<size_t>(index)] = &script;

  Object& spot = Object::Create("Spot", &bay.transform());
  spot.transform().setLocalPosition({0.0f, 18.0f, -4.0f});
  spot.transform().setEulerAngles({80.0f, 0.0f, 0.0f});
  auto& light = spot.AddComponent<engine::Light>();
  light.type = engine::Light::Type::Spot;
  light.color = {1.0f, 0.95f, 0.85f, 1};
  light.intensity = 1.6f;
  light.range = 40.0f;
  light.spotAngle = 70.0f;

  Object& number = Object::Create("Number", &bay.transform());
  // Centred on the wall panel and just in front of its face at z 31.75.
  number.transform().setLocalPosition({0.0f, 7.5f, kBackWall - 0.4f});
  auto& text = number.AddComponent<engine::TextMesh>();
  // Pads to two digits: 7 reads 07, while 12 stays as it is.
  text.text = (d.number < 10 ? "0" : "") + std::to_string(d.number);
  text.fontSize = 96;
  text.characterSize = 0.55f;
  text.color = {1.0f, 0.86f, 0.4f, 1};
  text.bold = true;
}
}  // namespace

void Showroom::Build(TrainSelectionHandler& screen) {
  Object& hall = Object::Create("Showroom");
  Hall(hall.transform());
  // Slots start as empty references, so a train with no file leaves its slot empty without
  // shifting the others.
  screen._selectionTrainScrs.assign(TrainSelectionHandler::kTrains, {});
  int index = 0;
  for (const TrainDescription& d : TrainDescription::LoadAll(engine::Application::contentPath() + "/trains")) {
    // A number outside the range would index past the slots, so that file is skipped.
    if (d.number < 1 || d.number > TrainSelectionHandler::kTrains) continue;
    Bay(hall.transform(), d, d.number - 1, screen);
    // Counts the bays built, for the message below; it is not a position.
    ++index;
  }
  if (index < TrainSelectionHandler::kTrains)
    engine::Log::Error("The showroom has " + std::to_string(index) + " of its " +
                       std::to_string(TrainSelectionHandler::kTrains) + " trains");
  // The camera starts in front of the selected train.
  if (TrainSelectionCamera* camera = screen._cameraScr.get()) {
    // The selection counts from 0, like the bays. Clamping keeps the camera in the hall if the
    // stored value is out of range.
    const int selected = std::clamp(GlobalVariables::i_CurrentTrainSelected, 0, TrainSelectionHandler::kTrains - 1);
    const Vector3 bay{kBaySpacing * static_cast<float>(selected), 0.0f, 0.0f};
    // Starts 3 higher and 6 further back than the bay's own viewpoint, at y 9 and z -30, looking
    // at the same target.
    camera->transform().setPosition(bay + kViewpoint + Vector3(0.0f, 3.0f, -6.0f));
    camera->transform().LookAt(bay + kLookAt);
  }
}
