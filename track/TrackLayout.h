#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Ref.h>

#include "track/TrackPath.h"

// On the root of a built track: its routes (the main line and one branch per switch) and
// switches, with their centre lines in the root's space.
class TrackLayout : public engine::Component {
  ENGINE_COMPONENT(TrackLayout)
 public:
  struct Route {
    std::string name;
    std::shared_ptr<const TrackPath> path;
    std::string fromSwitch;  // branches: the switch they leave by
  };
  struct Switch {
    std::string name;
    std::string route;       // the route it stands on
    double at = 0.0;         // where on that route the branch leaves (its distance 0)
    double zoneLength = 0.0; // length of the through pieces that the branch replaces
    bool right = false;      // side the branch leaves to
    // The branch leaves backwards: its pieces replace [at - zoneLength, at], and a train
    // reaches it by passing the switch and reversing.
    bool trailing = false;
    // The stretch of the through route that the branch replaces.
    double ZoneStart() const { return trailing ? at - zoneLength : at; }
    engine::Ref<engine::Object> object;
    engine::Ref<engine::Transform> currentTrack, newTrack;
  };
  // A point related to the nearest route.
  struct Location {
    const Route* route = nullptr;
    TrackPath::Projection at;
  };

  std::vector<Route> routes;
  std::vector<Switch> switches;

  const Route* FindRoute(std::string_view name) const;
  const Switch* FindSwitch(std::string_view name) const;
  // Pose on a route in world space; the start of the main line for an unknown route.
  engine::Vector3 WorldPosition(std::string_view route, double distance) const;
  engine::Quaternion WorldRotation(std::string_view route, double distance) const;
  // The route whose centre line passes nearest to a world point, and where.
  Location Locate(const engine::Vector3& worldPoint) const;
  // Centre line points in the root's space, for drawing the route.
  std::vector<engine::Vector3> Centreline(std::string_view route, double step) const;
};
