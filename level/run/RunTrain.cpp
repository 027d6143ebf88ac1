#include "level/run/RunTrain.h"

#include <string>

#include <engine/Log.h>
#include <engine/Math.h>

#include "core/GlobalVariables.h"
#include "level/run/GamePlayManager.h"
#include "train/TrainMovementScript.h"

namespace {
TrainMovementScript* LiveTrain() { return TrainMovementScript::Instance.get(); }
}  // namespace

void RunTrain::Place(GamePlayManager& run) {
  auto& templates = run._DiffTrains;
  int train = GlobalVariables::i_CurrentTrainSelected;
  if (train < 0 || train >= static_cast<int>(templates.size()) || !templates[static_cast<size_t>(train)]) {
    engine::Log::Error("GamePlayManager: no train template " + std::to_string(train) + "; placing the first one");
    train = 0;
  }
  if (train < static_cast<int>(templates.size()))
    if (engine::Object* tmpl = templates[static_cast<size_t>(train)].get()) {
      const engine::Vector3 pos = run._trainPos ? run._trainPos->position() : engine::Vector3(0.0f);
      const engine::Quaternion rot = run._trainPos ? run._trainPos->rotation() : engine::math::Identity();
      run._CurrentTrainObject = &engine::Object::Instantiate(*tmpl, pos, rot);
    }
  if (TrainMovementScript* drive = LiveTrain()) drive->SetDriver(&run);
}

float RunTrain::Speed() { return LiveTrain() ? LiveTrain()->m_fTrainSpeed : 0.0f; }
int RunTrain::SpeedLimit() { return LiveTrain() ? LiveTrain()->m_iSpeedLimiterValue : 0; }

void RunTrain::SetLights(bool on) {
  if (LiveTrain()) LiveTrain()->SetLights(on);
}

void RunTrain::CloseDoors() {
  if (LiveTrain()) LiveTrain()->CloseDoor();
}
