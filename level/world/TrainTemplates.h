#pragma once
#include <engine/Math.h>

namespace engine {
class Object;
class Transform;
}  // namespace engine
class GamePlayManager;
struct TrainDescription;

// The ten trains a theme scene can place, built from content/trains in train order, dressed
// in their looks and carrying the camera rig's anchors. They sit under an inactive holder,
// so the templates themselves never wake, drive or collide; the manager places a copy.
//
//   Train<n>/Engine/Cab/DriverView    the driver's eye looks at it from 1 unit behind
//   Train<n>/Engine/FreeHandDriverView  what the free view orbits
//   Train<n>/Engine/TrainFullView     a seat beside the train that sees it whole
//   Train<n>/<last car>/RearFreeHandView, RearDriverView  the same two views for reversing
//
// The driver's view sits two levels below the engine, the body that moves, so the long
// follow views that climb from it to its grandparent follow the moving train.
class TrainTemplates {
 public:
  static constexpr int kTrains = 10;

  // Fills the manager's _DiffTrains (index = train number - 1; a train whose file is
  // missing or unreadable leaves its slot empty).
  static void Build(GamePlayManager& manager);

  // The length of a train from its front to the back of its last car.
  static float Length(const TrainDescription& train);
  // Every car of a train made by TrainBuilder in the train's look.
  static void Dress(engine::Object& train, const TrainDescription& description);

 private:
  static void AddCameraAnchors(engine::Object& train, const TrainDescription& description);
  static void AddRearAnchors(engine::Object& train, const TrainDescription& description);
  static engine::Object& BuildCrashEffect(engine::Transform& holder);
};
