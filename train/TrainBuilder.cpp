/*
 * Builds a train's object tree from front to back: the locomotive first, then the wagons, placed
 * by their distance from the train's front and joined to the car ahead. BuildCar makes the body,
 * wheels and drawn wheels of both kinds of car, and AddDoors adds door leaves and boarding points
 * where the description has doors. Both the engine's parts and the wagons' are entered in the
 * root's TrainMovementScript as they are made, so the building order is also the order of its
 * lists.
 */
#include "train/TrainBuilder.h"

#include <string>

#include <engine/Object.h>
#include <engine/physics/BallJoint.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/HingeJoint.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/SphereCollider.h>
#include <engine/render/Light.h>

#include "track/RailProfile.h"
#include "train/TrainCollisionHandler.h"
#include "train/TrainMovementScript.h"
#include "train/TrainWheels.h"
#include "train/TrainWheelsScript.h"

namespace {

using engine::Object;
using engine::Transform;
using engine::Vector3;

Object& Child(const std::string& name, Transform& parent, const Vector3& at = Vector3(0.0f)) {
  Object& o = Object::Create(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

// Plain pointers to components that were just added. Build copies this from wagon to wagon to
// remember the car ahead.
struct Car {
  Object* object = nullptr;
  engine::Rigidbody* body = nullptr;
  std::vector<engine::Rigidbody*> wheels;
};

// A car body on its wheels, its front end `front` units behind the train's front.
Car BuildCar(const std::string& name, const CarSpec& spec, Transform& root, float frontAt) {
  Car car;
  // The origin lies spec.front behind the car's front end. With frontAt 16.6 and front 8 it is at
  // z = -24.6, which puts the front end at -16.6.
  Object& obj = Child(name, root, Vector3(0, 0, -(frontAt + spec.front)));
  car.object = &obj;
  auto& box = obj.AddComponent<engine::BoxCollider>();
  // The box runs from the body floor to the roof and from front back to front - length. For the
  // default car that is a centre at y = (1.05 + 4.2) / 2 = 2.625 and z = 8 - 8 = 0, with a height
  // of 3.15.
  box.setCenter({0, (TrainBuilder::kBodyFloor + spec.height) * 0.5f, spec.front - spec.length * 0.5f});
  box.setSize({spec.width, spec.height - TrainBuilder::kBodyFloor, spec.length});
  car.body = &obj.AddComponent<engine::Rigidbody>();
  car.body->setMass(spec.mass);
  car.body->setAngularDrag(0.0f);
  // Midway along the car but at height 1.3, well below the default box's middle at 2.625, so the
  // body is harder to tip over.
  car.body->setCenterOfMass({0, TrainBuilder::kCentreOfMass, spec.front - spec.length * 0.5f});

  Transform& wheels = Child("Wheels", obj.transform()).transform();
  Transform& visuals = Child("WheelVisuals", obj.transform()).transform();
  auto& spin = obj.AddComponent<TrainWheels>();
  const float height = RailProfile::WheelCentreHeight(spec.wheelRadius);
  // Axles in the order listed, left wheel before right: axle a gets wheels 2a and 2a + 1. The
  // first axle must therefore be the front one for Wheel_0 to be the front left wheel.
  for (float z : spec.axles)
    for (float side : {-1.0f, 1.0f}) {
      // The count before this wheel is added, so numbering starts at 0 in every car. The drawn
      // wheel takes the same name and position.
      const std::string wheelName = "Wheel_" + std::to_string(car.wheels.size());
      const Vector3 at(side * RailProfile::kRailSpacing * 0.5f, height, z);
      Object& wheel = Child(wheelName, wheels, at);
      auto& sphere = wheel.AddComponent<engine::SphereCollider>();
      sphere.setRadius(spec.wheelRadius);
      sphere.setFriction(TrainBuilder::kWheelFriction);
      // Axis 0 is the wheel's local x, which is also the hinge axis, so it keeps pointing sideways
      // while the wheel turns.
      sphere.setAxisFriction(0, TrainBuilder::kWheelSideFriction);
      auto& rb = wheel.AddComponent<engine::Rigidbody>();
      rb.setMass(spec.wheelMass);
      rb.setAngularDrag(0.0f);
      auto& axle = wheel.AddComponent<engine::HingeJoint>();
      axle.setAxis({1, 0, 0});
      axle.connectedBody = car.body;
      wheel.AddComponent<TrainWheelsScript>().IsLeftWheel = side < 0.0f;
      car.wheels.push_back(&rb);
      // Both lists grow together, so one index gives a physics wheel and the drawn wheel that
      // belongs to it.
      spin._WheelColliders.emplace_back(&wheel.transform());
      spin._Wheels.emplace_back(&Child(wheelName, visuals, at).transform());
    }
  return car;
}

// A car without doors gets no door groups at all. Names restart at 0 in each car, while the
// drive's lists run on through the whole train, so an index there is not an index within a car.
void AddDoors(const CarSpec& spec, Object& car, TrainMovementScript& drive) {
  if (spec.doors.empty()) return;
  Transform& leaves = Child("Doors", car.transform()).transform();
  Transform& points = Child("DoorPoints", car.transform()).transform();
  const float side = spec.width * 0.5f;
  for (size_t i = 0; i < spec.doors.size(); ++i) {
    const float z = spec.doors[i];
    const std::string n = "_" + std::to_string(i);
    Doors d;
    // For a door at z = 2 on a car 2.9 wide, the leaves sit at x = -1.45 and 1.45, z = 2.5 and
    // 1.5. The boarding points stand at x = -2.25 and 2.25, level with the track line.
    d._DoorLF = &Child("DoorLF" + n, leaves, {-side, TrainBuilder::kDoorHeight, z + TrainBuilder::kLeafHalf});
    d._DoorLB = &Child("DoorLB" + n, leaves, {-side, TrainBuilder::kDoorHeight, z - TrainBuilder::kLeafHalf});
    d._DoorRF = &Child("DoorRF" + n, leaves, {side, TrainBuilder::kDoorHeight, z + TrainBuilder::kLeafHalf});
    d._DoorRB = &Child("DoorRB" + n, leaves, {side, TrainBuilder::kDoorHeight, z - TrainBuilder::kLeafHalf});
    drive._CompartmentDoors.push_back(d);
    drive._LeftSideDoorPoints.emplace_back(&Child("Left" + n, points, {-side - TrainBuilder::kPointOut, 0.0f, z}));
    drive._RightSideDoorPoints.emplace_back(&Child("Right" + n, points, {side + TrainBuilder::kPointOut, 0.0f, z}));
  }
}

}  // namespace

engine::Object& TrainBuilder::Build(const TrainDescription& d, engine::Transform* parent) {
  Object& root = Object::Create("Train" + std::to_string(d.number), parent);
  auto& drive = root.AddComponent<TrainMovementScript>();
  drive._iConstantForMoveVelocity = d.constantForMoveVelocity;
  drive._fMaxSpeedOfTrain = d.maxSpeedOfTrain;
  drive._fDoorOpenXVal = d.doorOpenX;
  drive._fDoorOpenZVal = d.doorOpenZ;

  float frontAt = 0.0f;
  Car engineCar = BuildCar("Engine", d.locomotive, root.transform(), frontAt);
  Object& engineObj = *engineCar.object;
  auto& handler = engineObj.AddComponent<TrainCollisionHandler>();
  handler.IsEngine = true;
  drive._scrEngineColliderScript = &handler;
  drive._EngineRigidBody = engineCar.body;
  // The wagons' wheel bodies stay out of this list, whereas the list of car bodies below takes the
  // engine first and then every wagon.
  for (engine::Rigidbody* w : engineCar.wheels) drive._WheelRigidBodys.emplace_back(w);
  drive._rigidBodiesToRemoveConsrtrain.emplace_back(engineCar.body);
  Transform& lights = Child("Lights", engineObj.transform()).transform();
  for (const LightSpec& l : d.lights) {
    Object& lamp = Child(l.name, lights, l.position);
    lamp.transform().setLocalEulerAngles(l.rotation);
    auto& light = lamp.AddComponent<engine::Light>();
    light.type = l.type;
    light.color = l.color;
    light.intensity = l.intensity;
    light.range = l.range;
    light.spotAngle = l.spotAngle;
    drive._TrainLights.emplace_back(&light);
  }
  AddDoors(d.locomotive, engineObj, drive);

  Car ahead = engineCar;
  // Distance from the train's front to the rear end of the car ahead.
  float aheadBack = d.locomotive.length;
  for (int k = 1; k <= d.wagons; ++k) {
    // With 16-unit cars the first wagon spans 16.6 to 32.6 and the second starts at 33.2.
    frontAt = aheadBack + kCarGap;
    Car wagon = BuildCar("Wagon_" + std::to_string(k), d.wagon, root.transform(), frontAt);
    // The coupling sits halfway between the two cars' ends.
    auto& coupling = wagon.object->AddComponent<engine::BallJoint>();
    // In the wagon's own space, where its front end is at z = front: 8 + 0.3 = 8.3 for the default
    // wagon.
    coupling.anchor = Vector3(0, kCouplerHeight, d.wagon.front + kCarGap * 0.5f);
    coupling.connectedBody = ahead.body;
    AddDoors(d.wagon, *wagon.object, drive);
    drive._rigidBodiesToRemoveConsrtrain.emplace_back(wagon.body);
    ahead = wagon;
    aheadBack = frontAt + d.wagon.length;
  }
  return root;
}
