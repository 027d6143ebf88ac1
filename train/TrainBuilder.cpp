/*
 * Assembles trains as trees of objects with rigid bodies, joined by hinges at the wheels and ball
 * joints between cars. BuildCars lays the cars out from front to back and hands each one to a
 * callback, where Build and BuildAI attach what differs between a player's train and an AI train.
 * Build wires everything into the drive during those callbacks, whereas BuildAI first gathers all
 * bodies, because its drag depends on the mass of the whole train.
 */
#include "train/TrainBuilder.h"

#include <algorithm>
#include <functional>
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
#include "train/Train_ai.h"

namespace {

using engine::Object;
using engine::Transform;
using engine::Vector3;

// The position is local to the parent. Containers such as "Wheels" keep the default of zero, so
// their children are placed directly in the car's own space.
Object& Child(const std::string& name, Transform& parent, const Vector3& at = Vector3(0.0f)) {
  Object& o = Object::Create(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

// Plain pointers to the objects and components just created; copying a Car copies the pointers,
// not the car.
struct Car {
  Object* object = nullptr;
  engine::Rigidbody* body = nullptr;
  std::vector<engine::Rigidbody*> wheels;
};

// Whose wheels: the player's train's wheels take their drag from the run and the brake;
// an AI train's keep what it is built with.
enum class Wheels { Player, AI };

// A car body on its wheels, its front end `front` units behind the train's front.
Car BuildCar(const std::string& name, const CarSpec& spec, Transform& root, float frontAt, Wheels kind) {
  Car car;
  // The car's origin lies `front` units behind its front end, so that end is at local z = front.
  // With frontAt 20.6 and front 7 the origin goes to z = -27.6, and the front end to -20.6.
  Object& obj = Child(name, root, Vector3(0, 0, -(frontAt + spec.front)));
  car.object = &obj;
  auto& box = obj.AddComponent<engine::BoxCollider>();
  // The box reaches from kBodyFloor up to the car's height, not down to the track. For a height of
  // 3.05 the centre is at 2.05 and the size 2.0, which covers 1.05 to 3.05.
  box.setCenter({0, (TrainBuilder::kBodyFloor + spec.height) * 0.5f, spec.front - spec.length * 0.5f});
  box.setSize({spec.width, spec.height - TrainBuilder::kBodyFloor, spec.length});
  car.body = &obj.AddComponent<engine::Rigidbody>();
  car.body->setMass(spec.mass);
  car.body->setAngularDrag(0.0f);
  // Set explicitly so that the weight sits midway along the car at a fixed height, whatever the
  // height of the collider box.
  car.body->setCenterOfMass({0, TrainBuilder::kCentreOfMass, spec.front - spec.length * 0.5f});

  Transform& wheels = Child("Wheels", obj.transform()).transform();
  Transform& visuals = Child("WheelVisuals", obj.transform()).transform();
  auto& spin = obj.AddComponent<TrainWheels>();
  const float height = RailProfile::WheelCentreHeight(spec.wheelRadius);
  // Each axle yields its left wheel, then its right, so axle i owns wheels 2i and 2i + 1. Wheel 0
  // is the front left one only if the description lists the front axle first.
  for (float z : spec.axles)
    for (float side : {-1.0f, 1.0f}) {
      // Taken before the wheel is added to the list, so the number in the name equals the wheel's
      // index there.
      const std::string wheelName = "Wheel_" + std::to_string(car.wheels.size());
      const Vector3 at(side * RailProfile::kRailSpacing * 0.5f, height, z);
      Object& wheel = Child(wheelName, wheels, at);
      auto& sphere = wheel.AddComponent<engine::SphereCollider>();
      sphere.setRadius(spec.wheelRadius);
      sphere.setFriction(TrainBuilder::kWheelFriction);
      sphere.setAxisFriction(0, TrainBuilder::kWheelSideFriction);
      auto& rb = wheel.AddComponent<engine::Rigidbody>();
      rb.setMass(spec.wheelMass);
      rb.setAngularDrag(0.0f);
      auto& axle = wheel.AddComponent<engine::HingeJoint>();
      axle.setAxis({1, 0, 0});
      // The hinge needs the car's rigid body, which is why that is added before the wheels.
      axle.connectedBody = car.body;
      // AI wheels carry no TrainWheelsScript, so the spin limit is set on their bodies here, using
      // that script's own constant.
      if (kind == Wheels::Player)
        wheel.AddComponent<TrainWheelsScript>().IsLeftWheel = side < 0.0f;
      else
        rb.setMaxAngularVelocity(TrainWheelsScript::kMaxSpin);
      car.wheels.push_back(&rb);
      // Both lists grow together: entry i of each is the same wheel, once as the physical body and
      // once as the drawn one, starting from the same local position.
      spin._WheelColliders.emplace_back(&wheel.transform());
      spin._Wheels.emplace_back(&Child(wheelName, visuals, at).transform());
    }
  return car;
}

void AddDoors(const CarSpec& spec, Object& car, TrainMovementScript& drive) {
  // A car without doors gets no empty containers and adds nothing to the drive's lists.
  if (spec.doors.empty()) return;
  Transform& leaves = Child("Doors", car.transform()).transform();
  Transform& points = Child("DoorPoints", car.transform()).transform();
  const float side = spec.width * 0.5f;
  for (size_t i = 0; i < spec.doors.size(); ++i) {
    const float z = spec.doors[i];
    const std::string n = "_" + std::to_string(i);
    Doors d;
    // Leaf centres lie kLeafHalf either side of the door's centre: a door at z = 3 has its front
    // leaf at 3.5 and its back leaf at 2.5.
    d._DoorLF = &Child("DoorLF" + n, leaves, {-side, TrainBuilder::kDoorHeight, z + TrainBuilder::kLeafHalf});
    d._DoorLB = &Child("DoorLB" + n, leaves, {-side, TrainBuilder::kDoorHeight, z - TrainBuilder::kLeafHalf});
    d._DoorRF = &Child("DoorRF" + n, leaves, {side, TrainBuilder::kDoorHeight, z + TrainBuilder::kLeafHalf});
    d._DoorRB = &Child("DoorRB" + n, leaves, {side, TrainBuilder::kDoorHeight, z - TrainBuilder::kLeafHalf});
    // The door and the two boarding points are added in step, so one index finds all three. That
    // index runs on through the whole train, while the number in the object names starts again at
    // 0 in each car.
    drive._CompartmentDoors.push_back(d);
    drive._LeftSideDoorPoints.emplace_back(&Child("Left" + n, points, {-side - TrainBuilder::kPointOut, 0.0f, z}));
    drive._RightSideDoorPoints.emplace_back(&Child("Right" + n, points, {side + TrainBuilder::kPointOut, 0.0f, z}));
  }
}

// The locomotive and `wagons` wagons behind it, each coupled to the car ahead; `made` sees
// each car as soon as it stands (the locomotive first, with `locomotive` set).
void BuildCars(const TrainDescription& d, int wagons, Transform& root, Wheels kind,
               const std::function<void(Car&, bool locomotive)>& made) {
  Car ahead = BuildCar("Engine", d.locomotive, root, 0.0f, kind);
  made(ahead, true);
  float aheadBack = d.locomotive.length;
  for (int k = 1; k <= wagons; ++k) {
    // Running distance from the train's front. A locomotive 20 long puts the first wagon's front
    // at 20.6; if that wagon is 15 long its back is at 35.6 and the next front at 36.2.
    const float frontAt = aheadBack + TrainBuilder::kCarGap;
    Car wagon = BuildCar("Wagon_" + std::to_string(k), d.wagon, root, frontAt, kind);
    // The coupling sits halfway between the two cars' ends.
    auto& coupling = wagon.object->AddComponent<engine::BallJoint>();
    // In the wagon's own space, where its front end is at z = front; half the gap further on is
    // the midpoint, 0.3 ahead of that end.
    coupling.anchor = Vector3(0, TrainBuilder::kCouplerHeight, d.wagon.front + TrainBuilder::kCarGap * 0.5f);
    coupling.connectedBody = ahead.body;
    made(wagon, false);
    // Must follow the coupling above, which still needs the previous car's body.
    ahead = wagon;
    aheadBack = frontAt + d.wagon.length;
  }
}

// Lamp positions and rotations are relative to the engine car, so the lamps move with it. The
// drive receives them in the order of the description.
void AddLights(const TrainDescription& d, Object& engineCar, TrainMovementScript& drive) {
  Transform& lights = Child("Lights", engineCar.transform()).transform();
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
}

}  // namespace

engine::Object& TrainBuilder::Build(const TrainDescription& d, engine::Transform* parent) {
  Object& root = Object::Create("Train" + std::to_string(d.number), parent);
  auto& drive = root.AddComponent<TrainMovementScript>();
  drive._iConstantForMoveVelocity = d.constantForMoveVelocity;
  drive._fMaxSpeedOfTrain = d.maxSpeedOfTrain;
  drive._fDoorOpenXVal = d.doorOpenX;
  drive._fDoorOpenZVal = d.doorOpenZ;

  // The callback runs inside this call, once per car from front to back, which fixes the order of
  // the drive's door and body lists.
  BuildCars(d, d.wagons, root.transform(), Wheels::Player, [&](Car& car, bool locomotive) {
    if (locomotive) {
      auto& handler = car.object->AddComponent<TrainCollisionHandler>();
      handler.IsEngine = true;
      drive._scrEngineColliderScript = &handler;
      drive._EngineRigidBody = car.body;
      // Only the locomotive's wheels are handed to the drive; those of the wagons are not in this
      // list.
      for (engine::Rigidbody* w : car.wheels) drive._WheelRigidBodys.emplace_back(w);
      AddLights(d, *car.object, drive);
    }
    AddDoors(locomotive ? d.locomotive : d.wagon, *car.object, drive);
    drive._rigidBodiesToRemoveConsrtrain.emplace_back(car.body);
  });
  return root;
}

engine::Object& TrainBuilder::BuildAI(const TrainDescription& d, int torque, float topSpeed,
                                      engine::Transform* parent) {
  Object& root = Object::Create("AIDrivenTrain", parent);
  auto& ai = root.AddComponent<Train_ai>();
  ai.setEnabled(false);
  ai._iConstantForMoveVelocity = torque;
  std::vector<engine::Rigidbody*> bodies;
  float mass = 0.0f;
  // Wagon wheels are left out of the driven list but do go into `bodies`, since their mass and
  // drag count too.
  BuildCars(d, d.wagons, root.transform(), Wheels::AI, [&](Car& car, bool locomotive) {
    if (locomotive)
      for (engine::Rigidbody* w : car.wheels) ai._WheelRigidBodys.emplace_back(w);
    bodies.push_back(car.body);
    bodies.insert(bodies.end(), car.wheels.begin(), car.wheels.end());
  });
  for (const engine::Rigidbody* b : bodies) mass += b->mass();
  // With no brake and no cap, what holds the train to its pace is its own resistance: as much
  // as its wheels pull once it runs at its top speed.
  const float pull = static_cast<float>(ai._WheelRigidBodys.size()) * static_cast<float>(torque) /
                     RailProfile::RollingRadius(d.locomotive.wheelRadius);
  // Example: 4 wheels with torque 1000 at rolling radius 0.5 pull with 8000; for a mass of 40000
  // and a top speed of 10 the drag is 8000 / 400000 = 0.02. A top speed of zero or less gives no
  // drag and avoids the division, and a negative pull counts as 0.
  const float drag = topSpeed > 0.0f ? std::max(pull, 0.0f) / (mass * topSpeed) : 0.0f;
  // Every body gets the same coefficient, because it was worked out from the total mass and so
  // acts per unit of mass.
  for (engine::Rigidbody* b : bodies) {
    b->setDrag(drag);
    b->setIsKinematic(true);  // parked until its drive comes alive
  }
  return root;
}
