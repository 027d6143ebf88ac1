#pragma once
#include <engine/Component.h>
#include <engine/Math.h>

// Shows on its text how far the train's front (at a platform reached in reverse, its back) is
// from the next platform's STOP board, "STOP HERE" once it is at the board, how far it has run past, and,
// standing at the platform, how close the stop came and what it earned. On the way to a
// platform reached in reverse, until the train is put in reverse, it counts to the REV board.
class StopDistanceText : public engine::Component {
  ENGINE_COMPONENT(StopDistanceText)
 public:
  // Within this many metres of the board, either way, the train is at it.
  static constexpr double kAtBoard = 10.0;
  engine::Color _cAtBoard{0.35f, 1.0f, 0.45f, 1};
  engine::Color _cPast{1.0f, 0.55f, 0.2f, 1};
  ENGINE_REFLECT(("_cAtBoard", _cAtBoard), ("_cPast", _cPast))

  void Start() override;
  void Update() override;
  // The read-out for a front `metres` short of the board (below 0: past it); the keys name
  // the texts at the board and short of it (the REV board has its own).
  static std::string ForMetres(double metres, const char* atKey = "stopHere", const char* shortKey = "metresToStop");

 private:
  engine::Color normal_{1, 1, 1, 1};
};
