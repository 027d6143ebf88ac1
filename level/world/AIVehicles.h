#pragma once
#include <engine/Object.h>
#include <engine/Transform.h>

#include <algorithm>
#include <string>

// The looks and bodies of the AI traffic: road cars and the cars of an AI train. Each is solid
// and tagged as an obstacle, so running into one is a crash like any other; it faces +z with
// its wheels on y = 0, and is moved by the path mover set on it.
class AIVehicles {
 public:
  static engine::Object& Car(engine::Transform& parent, const std::string& name, int seed);
  // An AI train's locomotive (first) or one of its wagons.
  static engine::Object& TrainCar(engine::Transform& parent, const std::string& name, bool locomotive, int seed);
  // Length of one car of an AI train, coupling to coupling.
  static constexpr float kTrainCarLength = 14.0f;
  // Where the line beside the route begins for an AI train of `cars` wagons setting off at
  // `from`: a little way behind its last wagon.
  static double LineFrom(double from, int cars) { return std::max(0.0, from - (cars + 1) * kTrainCarLength - 20.0); }
};
