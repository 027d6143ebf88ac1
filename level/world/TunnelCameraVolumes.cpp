/*
 * Sets two trigger volumes on a route, one before a tunnel's bore and one after it, marking where
 * the static camera starts and ends.
 */
#include "level/world/TunnelCameraVolumes.h"

#include <engine/Object.h>

#include "track/TrackBuilder.h"
#include "track/TrainStaticCamera.h"
#include "track/TriggerPropertiesForTrain.h"

void TunnelCameraVolumes::Place(engine::Object& track, const std::string& route, double from, double to, int number) {
  constexpr double kBefore = 15.0, kAfter = 30.0;
  const std::string n = std::to_string(number);
  for (const bool entry : {true, false}) {
    TrackPlacementSpec spec;
    spec.kind = "trigger";
    spec.name = (entry ? "TunnelCameraEntry" : "TunnelCameraExit") + n;
    spec.route = route;
    // For a bore from 200 to 500 the entry stands at 185 and the exit at 530.
    spec.at = entry ? from - kBefore : to + kAfter;
    spec.size = engine::Vector3(8.0f, 6.0f, 4.0f);
    engine::Object* volume = TrackBuilder::AddPlacement(track, spec);
    // When one placement yields no object, the other is still tried.
    if (!volume) continue;
    auto& props = volume->AddComponent<TriggerPropertiesForTrain>();
    props.mTriggerState = entry ? eTRIGGER_STATE::StaticCameraEntry : eTRIGGER_STATE::StaticCameraExit;
    props.cammode = e_CAMERA_MODE::DriverView;
    if (entry) volume->AddComponent<TrainStaticCamera>();
  }
}
