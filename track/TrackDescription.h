#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <engine/ContentValue.h>
#include <engine/Math.h>

// One step of a route in a track file.
struct TrackSegment {
  enum class Type { Straight, Curve, Gradient, Switch };
  Type type = Type::Straight;
  double length = 0.0;   // straight, gradient
  double radius = 0.0;   // curve; switch: the branch's turn-out curve
  double angle = 0.0;    // degrees; curve, switch
  bool right = false;    // curve, switch: which way it turns; a trailing branch: the side it lies on
  // switch: the branch leaves backwards from the switch's far end, so a train reaches it by
  // passing the switch and reversing (a siding)
  bool trailing = false;
  double grade = 0.0;    // gradient: the grade reached at its end
  std::string name;      // switch: its object's name and the branch's route name
  std::vector<TrackSegment> branch;  // switch: what follows the turn-out on the branch
};

// Something placed beside or on the track for the level: a trigger volume, a platform,
// a signal, a board or an obstacle, by distance along a route.
struct TrackPlacementSpec {
  std::string kind;  // "trigger", "platform", "signal", "board", "obstacle"
  std::string name;
  std::string route = "main";
  std::string parent;  // a switch's name: the object goes under that switch
  double at = 0.0;
  std::optional<engine::Vector3> offset;  // right, up, along the track
  std::optional<engine::Vector3> size;
  float length = 60.0f;  // platform
  bool rightSide = true;
  std::string tag;
  int layer = 0;
  std::string properties;  // JSON text for the component that later gives it a meaning
};

// A track as described in a file under content/tracks. Routes are lists of segments;
// each switch starts a branch route of its own name.
struct TrackDescription {
  static constexpr double kLongest = 100000.0;  // metres: no route, nor anything along one, is further
  std::string name = "Track";
  glm::dvec3 start{0.0};
  double heading = 0.0;
  double grade = 0.0;
  std::vector<TrackSegment> route;
  std::vector<TrackPlacementSpec> placements;

  // Reads a track file (`source` names it in the log); nothing, with every mistake logged,
  // when it has any: an unknown key or segment type, a number out of range, a route or
  // switch the track does not have.
  static std::optional<TrackDescription> Parse(const std::string& text, const std::string& source);
  static std::optional<TrackDescription> Load(const std::string& path);
  // Reads a track written inside another document; its mistakes are that document's.
  static TrackDescription Read(const engine::ContentValue& doc);

  // Names for content that refers to its switches (branches included), and to its routes: the
  // switches' and "main". They point into this description.
  engine::ContentValue::Choices<std::string_view> Switches() const;
  engine::ContentValue::Choices<std::string_view> Routes() const;
  // The length in metres of route `name` ("main" or a switch's), from its start; 0 for a route
  // the track does not have.
  double LengthOfRoute(std::string_view name) const;
  // The angle a switch's branch turns out by: its own, or more when that would not clear the
  // through route's rails by the switch's end.
  static double TurnOutAngle(const TrackSegment& s);
};
