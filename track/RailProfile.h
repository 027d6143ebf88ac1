#pragma once
#include <cmath>

// The cross-section the wheels run in. Each rail is a V-shaped groove whose two faces lean
// kFaceAngle from the horizontal; a wheel is a sphere resting on both faces, so it is held
// from either side without flanges, rolls on circles of radius r·cos(kFaceAngle) about its
// axle, and rides smoothly over the joints between rail pieces. Heights are from the track
// line, which is where the visible rail top is drawn.
struct RailProfile {
  static constexpr float kRailSpacing = 1.8f;      // between the grooves' centre lines
  static constexpr float kFaceAngleDegrees = 40.0f;
  static constexpr float kApexDepth = 0.464f;      // groove bottom below the track line
  static constexpr float kFaceHalfWidth = 0.8f;    // each face reaches this far from the groove centre
  // A branch must be this far (centre line to centre line) from the through route before the
  // through route's rails may be solid again: the wheels of one must clear the faces of the other.
  static constexpr float kSwitchClearance = 3.8f;

  static float FaceAngle() { return kFaceAngleDegrees * 3.14159265358979f / 180.0f; }
  // Height of a wheel sphere's centre above the track line when it sits in a groove.
  static float WheelCentreHeight(float wheelRadius) { return wheelRadius / std::cos(FaceAngle()) - kApexDepth; }
  // Radius of the circle on which the wheel touches the groove faces: speed = spin × this.
  static float RollingRadius(float wheelRadius) { return wheelRadius * std::cos(FaceAngle()); }
  // Sideways distance from the groove centre at which the wheel touches a face.
  static float ContactOffset(float wheelRadius) { return wheelRadius * std::sin(FaceAngle()); }
};
