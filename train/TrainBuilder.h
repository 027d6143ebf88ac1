#pragma once
#include "train/TrainDescription.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

// Makes a train from its description, standing on a straight track with its front at the
// root's origin, facing +z, the track line at y = 0:
//
//   Train<n>            TrainMovementScript
//     Engine            rigid body, body collider, TrainCollisionHandler (the engine's), TrainWheels
//       Wheels/Wheel_i  rigid body, sphere collider, hinge on the car, TrainWheelsScript
//       WheelVisuals/Wheel_i   the turning wheels to draw
//       Lights/<name>   Light
//     Wagon_k           rigid body, body collider, ball joint on the car ahead, TrainWheels
//       Wheels, WheelVisuals, Doors/Door{LF,LB,RF,RB}_d, DoorPoints/{Left,Right}_d
//
// Wheel body 0 (the engine's front left wheel) is three levels below the root, and every
// car (every direct child of the root) carries a rigid body. A wagon's front rests on its
// coupling, so a wagon may ride on a single axle at its rear.
class TrainBuilder {
 public:
  static constexpr float kCarGap = 0.6f;         // between the ends of neighbouring cars
  static constexpr float kBodyFloor = 1.05f;     // underside of the car bodies above the track line
  static constexpr float kCentreOfMass = 1.3f;   // height of the cars' centre of mass
  static constexpr float kCouplerHeight = 1.0f;
  // Wheels grip along their rolling direction and slip along their axles, so a rigid
  // wheelbase can follow a curve without its wheels climbing the groove faces.
  static constexpr float kWheelFriction = 0.5f;
  static constexpr float kWheelSideFriction = 0.1f;
  static constexpr float kDoorHeight = 1.1f;     // door leaves' centres above the track line
  static constexpr float kLeafHalf = 0.5f;       // half a closed door's width: each leaf's centre
  static constexpr float kPointOut = 0.8f;       // boarding points stand this far out from the side

  static engine::Object& Build(const TrainDescription& description, engine::Transform* parent = nullptr);

  // A train that is not the player's, on the same bodies: no drive, crash handler, doors or
  // lights, but a Train_ai (switched off) that pushes the locomotive's wheels with `torque`
  // each, and a resistance on every body that balances that push at `topSpeed` (m/s), the
  // pace it settles at. Its root is "AIDrivenTrain"; its cars are named as above.
  static engine::Object& BuildAI(const TrainDescription& description, int torque, float topSpeed,
                                 engine::Transform* parent = nullptr);
};
