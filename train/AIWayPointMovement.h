#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

#include <vector>

// A scripted vehicle: once started it runs straight from waypoint to waypoint at its speed
// while the level is being driven, and comes to rest on the last one.
class AIWayPointMovement : public engine::Component {
  ENGINE_COMPONENT(AIWayPointMovement)
 public:
  bool mb_IsStart = false;
  bool mb_IsOrientToPath = true;
  std::vector<engine::Ref<engine::Transform>> _WayPoints;
  float mf_Speed = 2.0f;
  float _fWayPointRadius = 1.0f;
  ENGINE_REFLECT(("mb_IsStart", mb_IsStart), ("mb_IsOrientToPath", mb_IsOrientToPath), ("_WayPoints", _WayPoints),
                 ("mf_Speed", mf_Speed), ("_fWayPointRadius", _fWayPointRadius))

  int waypointID = 0;
  engine::Ref<engine::Transform> _transform;

  void Start() override;
  void Update() override;

 private:
  bool warned_ = false;
};
