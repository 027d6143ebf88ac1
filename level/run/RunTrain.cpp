/*
 * Places the chosen train and measures where the live one stands. The train is looked up again on
 * each call, so no pointer is kept to one that has gone. Its ends are taken from box colliders,
 * and the distance to a board is measured along the way out of an end, which gives it a sign.
 */
#include "level/run/RunTrain.h"

#include <string>

#include <engine/Log.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Rigidbody.h>

#include "core/GlobalVariables.h"
#include "level/run/GamePlayManager.h"
#include "train/TrainMovementScript.h"

namespace {
TrainMovementScript* LiveTrain() { return TrainMovementScript::Instance.get(); }
}  // namespace

void RunTrain::Place(GamePlayManager& run) {
  auto& templates = run._DiffTrains;
  int train = GlobalVariables::i_CurrentTrainSelected;
  // An index out of range or an empty slot falls back to the first template. If that is missing
  // too, no train is placed and _CurrentTrainObject stays as it was.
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
  // Comes after the placing, so that a train which became the live one on being created is given
  // this run.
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

std::optional<engine::Vector3> RunTrain::Front() {
  const engine::Rigidbody* body = LiveTrain() ? LiveTrain()->_EngineRigidBody.get() : nullptr;
  if (!body) return std::nullopt;
  const engine::Object& engineCar = body->gameObject();
  float front = 0.0f;
  // Half the box's length on from its centre, in the engine's own space: a centre at 1 and a
  // length of 20 put the front at 11. Without a box the engine's origin stands in.
  if (const auto* box = engineCar.GetComponent<engine::BoxCollider>()) front = box->center().z + box->size().z * 0.5f;
  return engineCar.transform().TransformPoint({0.0f, 0.0f, front});
}

std::optional<RunTrain::End> RunTrain::FrontEnd() {
  const std::optional<engine::Vector3> front = Front();
  if (!front) return std::nullopt;
  return End{*front, LiveTrain()->_EngineRigidBody->transform().forward()};
}

std::optional<RunTrain::End> RunTrain::BackEnd() {
  const engine::Rigidbody* body = LiveTrain() ? LiveTrain()->_EngineRigidBody.get() : nullptr;
  if (!body) return std::nullopt;
  // The cars hang under the train's root in order, the last one at the back.
  const engine::Transform& engineCar = body->transform();
  const engine::Transform* root = engineCar.parent();
  // Starts at the last child and takes the first one with a box, passing over children that have
  // none. If there is no root or no such child, the engine's own position serves, still facing
  // back.
  for (int i = root ? root->childCount() - 1 : -1; i >= 0; --i) {
    const engine::Transform& car = *root->GetChild(i);
    if (const auto* box = car.gameObject().GetComponent<engine::BoxCollider>())
      return End{car.TransformPoint({0.0f, 0.0f, box->center().z - box->size().z * 0.5f}), -car.forward()};
  }
  return End{engineCar.position(), -engineCar.forward()};
}

std::optional<RunTrain::End> RunTrain::Leading() {
  return LiveTrain() && LiveTrain()->controls.direction == -1 ? BackEnd() : FrontEnd();
}

namespace {
std::optional<double> MetresTo(const std::string& boardName, const std::optional<RunTrain::End>& end) {
  const engine::Object* board = engine::Object::Find(boardName);
  if (!end || !board) return std::nullopt;
  // The projection on the way ahead drops any sideways offset: a board 30 m on and 2 m to the side
  // reads 30, and one passed by 4 m reads -4. This relies on `ahead` having length 1.
  return glm::dot(board->transform().position() - end->at, end->ahead);
}
}  // namespace

std::optional<double> RunTrain::MetresToBoard(int index) {
  // The mere presence of a reverse board picks the end: for index 0, a "ReverseBoard1" in the
  // scene means "StopBoard1" is measured from the back.
  const bool reversed = engine::Object::Find(ReverseBoardName(index)) != nullptr;
  return MetresTo(BoardName(index), reversed ? BackEnd() : FrontEnd());
}

std::optional<double> RunTrain::MetresToReverseBoard(int index) { return MetresTo(ReverseBoardName(index), FrontEnd()); }
