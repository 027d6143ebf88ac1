/*
 * Switches a train's route by enabling and disabling colliders. Start leaves the through pieces
 * solid and the whole branch off; OnChangeTrackClick reverses both. Neither does anything unless
 * both route parents are set.
 */
#include "track/TrackChangeHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Object.h>
#include <engine/physics/Collider.h>

ENGINE_REGISTER_COMPONENT(TrackChangeHandler);

namespace {
// The pieces of the through route where the branch leaves it.
constexpr int kSwitchPieces = 3;

void SetPieceSolid(const engine::Transform& route, int child, bool solid) {
  if (const engine::Transform* piece = route.GetChild(child))
    for (engine::Collider* collider : piece->gameObject().GetComponents<engine::Collider>()) collider->setEnabled(solid);
}

void SetRouteSolid(const engine::Transform& route, bool solid) {
  for (int i = 0; i < route.childCount(); ++i) SetPieceSolid(route, i, solid);
}
}  // namespace

void TrackChangeHandler::Start() {
  if (!_CurrentTrack || !_NewTrack) return;
  for (int i = 0; i < kSwitchPieces; ++i) {
    SetPieceSolid(*_NewTrack, i, false);
    SetPieceSolid(*_CurrentTrack, i, true);
  }
  // The branch runs on past the switch pieces, so every child is turned off here, not just the
  // first three.
  SetRouteSolid(*_NewTrack, false);
}

void TrackChangeHandler::OnChangeTrackClick() {
  if (!_CurrentTrack || !_NewTrack) return;
  for (int i = 0; i < kSwitchPieces; ++i) SetPieceSolid(*_CurrentTrack, i, false);
  SetRouteSolid(*_NewTrack, true);
}
