#pragma once

// What a train can do at its wheels, in newtons and metres per second: how hard it pulls for
// a throttle demand at a speed, how hard its brake holds once fully applied, and what it
// loses to rolling and air when it runs. A train pulls with a starting effort until its
// power runs out, then with its power over its speed, so a heavy train gets away at once at
// any throttle but takes its time to reach its top speed; the drive constant of the train
// sets both its starting effort and its power.
class TrainTraction {
 public:
  static constexpr float kFullLever = 3.0f;       // the throttle lever's top
  static constexpr float kStartPullPerUnit = 0.9f;  // N of starting effort per unit of drive constant
  static constexpr float kWattsPerUnit = 7.3f;      // W of power per unit of drive constant
  static constexpr float kLeastShare = 0.15f;       // of the power, at the lever's first notch
  static constexpr float kAdhesion = 0.5f;          // of the driven car's weight the wheels can pull
  static constexpr float kBrakeDeceleration = 1.5f; // m/s² with the brake fully applied
  static constexpr float kRolling = 0.02f;          // m/s² of rolling resistance
  static constexpr float kAir = 0.00008f;           // m/s² per (m/s)² of air resistance
  static constexpr float kGravity = 9.81f;

  // `driveConstant`: the train's drive torque constant; `mass`: the whole train in kg;
  // `drivenMass`: the car whose wheels are driven, with those wheels.
  TrainTraction(float driveConstant, float mass, float drivenMass);

  // Pull for a throttle demand (the lever's value: 0 idle, up to kFullLever) at a speed.
  float Pull(float demand, float speed) const;
  // Brake force once the brake has fully built up.
  float BrakeForce() const { return mass_ * kBrakeDeceleration; }
  // Rolling and air resistance at a speed.
  float Resistance(float speed) const;

  float mass() const { return mass_; }
  float startingPull() const { return startingPull_; }
  float power() const { return power_; }

 private:
  float mass_;
  float startingPull_;
  float power_;
};
