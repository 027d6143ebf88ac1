#pragma once
#include <engine/Component.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

// A track switch: the route is whichever rail pieces have their colliders enabled.
class TrackChangeHandler : public engine::Component {
  ENGINE_COMPONENT(TrackChangeHandler)
 public:
  // Parents of the rail pieces of the through route and of the branch.
  engine::Ref<engine::Transform> _CurrentTrack, _NewTrack;
  ENGINE_REFLECT(("_CurrentTrack", _CurrentTrack), ("_NewTrack", _NewTrack))

  void Start() override;
  // Routes the train onto the branch; there is no way back.
  void OnChangeTrackClick();
};
