#pragma once
#include <optional>
#include <string>
#include <vector>

#include <engine/Math.h>
#include <engine/render/Light.h>

// One car of a train: its body box, where its axles are and what its wheels weigh.
// Distances are along the car from its origin (which sits on the track line), +z forward.
// A locomotive stands on two axles or more; a wagon may have just one at its rear, its
// front resting on the coupling to the car ahead.
struct CarSpec {
  float length = 16.0f;
  float front = 8.0f;    // the car's front end; it reaches back to front - length
  float width = 2.9f;
  float height = 4.2f;   // roof above the track line
  float mass = 3500.0f;
  std::vector<float> axles{5.6f, -5.6f};
  float wheelRadius = 0.86f;
  float wheelMass = 500.0f;
  std::vector<float> doors;  // compartment door positions (coaches)
};

struct LightSpec {
  std::string name = "Light";
  engine::Light::Type type = engine::Light::Type::Spot;
  engine::Vector3 position{0.0f};
  engine::Vector3 rotation{0.0f};  // Euler degrees
  engine::Color color{1, 1, 1, 1};
  float intensity = 1.0f;
  float range = 30.0f;
  float spotAngle = 40.0f;
};

// A locomotive with its coaches, as described in content/trains: the showroom values, the
// drive's values, the cars and a look for the renderer.
struct TrainDescription {
  int number = 1;
  std::string nameKey, powerType, gauge, output;
  int constantForMoveVelocity = 100000;  // the drive torque at full throttle
  float maxSpeedOfTrain = 80.0f;         // in speed-value units
  float doorOpenX = 0.1f, doorOpenZ = 0.5f;
  CarSpec locomotive;
  CarSpec wagon;
  int wagons = 2;
  std::vector<LightSpec> lights;
  struct Look {
    std::string shape = "steam";  // "steam", "electric" or "solar"
    engine::Color livery{0.5f, 0.5f, 0.5f, 1}, trim{0.2f, 0.2f, 0.2f, 1}, roof{0.3f, 0.3f, 0.3f, 1};
  } look;

  float totalMass() const;

  // Values missing from the text keep their defaults. Nothing, with every mistake logged
  // (`source` names the file), when the text has any: an unknown key, a value of the wrong
  // kind or out of its range, too few axles.
  static std::optional<TrainDescription> Parse(const std::string& text, const std::string& source);
  static std::optional<TrainDescription> Load(const std::string& path);
  // Every good train file of a folder, by train number; refused ones are left out.
  static std::vector<TrainDescription> LoadAll(const std::string& folder);
};
