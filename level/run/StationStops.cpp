/*
 * Takes the train through its platforms in timed steps. Stop scores the arrival and holds the
 * train; a second later CheckForLevelComplete either ends the level or opens the way on, and a
 * second after that the platform left behind is hidden. _iStationNo ties the steps together: it
 * indexes the triggers, blockers, passengers and leg times, and it moves on only in
 * CheckForLevelComplete. Code that runs before that step sees the platform just reached, and code
 * after it sees the next one.
 */
#include "level/run/StationStops.h"

#include <engine/Coroutine.h>
#include <engine/Math.h>
#include <engine/physics/Collider.h>
#include <engine/tween/Tween.h>

#include "core/Saturating.h"
#include "level/run/GamePlayManager.h"
#include "level/run/GameTimerHandler.h"
#include "level/run/LevelData.h"
#include "level/run/LevelRun.h"
#include "level/run/RunTrain.h"
#include "sound/SoundController.h"
#include "train/CharacterAnimSelector.h"
#include "train/TrainMovementScript.h"

namespace {
const engine::Color kStationGreen{0, 1, 0, 1};
const engine::Color kGoAheadWhite{1, 1, 1, 1};

// Null for an index outside the list as well as for an empty slot, so a station without a trigger
// or blocker is simply passed over.
template <class T>
T* ElementAt(std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}
}  // namespace

void StationStops::Stop() {
  // Remembered before the switch to camera 2, so that CheckForLevelComplete can give the player's
  // view back.
  run_.cameraOldTag = run_.iCameraCurrentView;
  run_.SetWarningText("Station Reached", kStationGreen, 0.0f);
  RewardStop();
  run_.SetCameraBasedOnTag(2);
  LevelRun::HoldTrain();
  run_.OnStationReacheStartAniamtion();
  run_.Invoke("CheckForLevelComplete", 1.0f);
}

// The metres from the board and the time to spare, read as the train comes to rest.
void StationStops::RewardStop() {
  const GameTimerHandler* timer = GameTimerHandler::Instance.get();
  // Read while _iStationNo still names this platform. Without a train or board the distance
  // becomes kNone, which earns nothing but still counts as a stop.
  const double metres = RunTrain::MetresToBoard(run_._iStationNo).value_or(StopBonus::kNone);
  const int points = run_.stopBonus.Arrive(metres, timer ? timer->mf_LevelCompleteTimer : 0.0f);
  if (points == 0) return;
  run_.mi_XPPoint = SaturatingAdd(run_.mi_XPPoint, points);
  run_.calculateStarsCountInUpdate();
}

void StationStops::CheckForLevelComplete() {
  LevelData* data = run_._scrLevelData.get();
  if (!data) return;
  // Counts down the stops left: with three, the first two checks leave 2 and 1 and send the train
  // on, and the third reaches 0 and completes the level.
  data->mi_NoOfStops -= 1;
  if (data->mi_NoOfStops <= 0) {
    if (auto* sound = SoundController::Instance.get()) sound->PlayLevelComplete();
    run_.OnLevelCompleted();
    return;
  }
  RunTrain::CloseDoors();
  // The trigger and blocker belong to the platform being left, so both are dealt with before the
  // index moves on.
  if (auto* trigger = ElementAt(run_._StationTrigger, run_._iStationNo)) trigger->setEnabled(false);
  if (auto* blocker = ElementAt(run_._StationRoadBlocker, run_._iStationNo)) blocker->SetActive(false);
  ++run_._iStationNo;
  run_.SetCameraBasedOnTag(run_.cameraOldTag);
  // Must follow the increment, because the leg's time is looked up by the new index.
  StartLegTimer();
  LevelRun::Drive();
  run_.Invoke("GoAheadForNextStation", 1.0f);
}

void StationStops::GoAheadForNextStation() {
  run_.SetWarningText("Go Ahead for Next Station", kGoAheadWhite, 3.0f);
  // The index has already moved on, so the platform left behind is one back. Its trigger's parent
  // is switched off, and everything under that parent goes with it.
  if (auto* trigger = ElementAt(run_._StationTrigger, run_._iStationNo - 1))
    if (engine::Transform* parent = trigger->transform().parent()) parent->gameObject().SetActive(false);
}

void StationStops::StartLegTimer() {
  auto* timer = GameTimerHandler::Instance.get();
  if (!timer || !run_._scrLevelData) return;
  timer->UpdateTime(run_._scrLevelData->LegTime(run_._iStationNo));
  timer->isStartUpdate = true;
}

// Points into the run's own list for the current platform and side, or is null when the index has
// no station. It is not to be kept once the index or the side may have changed.
std::vector<engine::Ref<engine::Object>>* StationStops::WaitingPassengers() {
  auto& stations = run_._StationCharacters;
  if (run_._iStationNo < 0 || run_._iStationNo >= static_cast<int>(stations.size())) return nullptr;
  StationCharacters& station = stations[static_cast<size_t>(run_._iStationNo)];
  return run_.mb_IsStationLeftSide ? &station._characterInStationLeftSide : &station._characterInStationRightSide;
}

// Sends each passenger to the nearest door by a straight tween that ignores obstacles. Without a
// train, passengers' list or doors on this side, nobody moves and no hiding is scheduled.
void StationStops::BoardPassengers() {
  const std::vector<engine::Ref<engine::Object>>* passengers = WaitingPassengers();
  const TrainMovementScript* drive = TrainMovementScript::Instance.get();
  if (!passengers || !drive) return;
  const auto& doors = run_.mb_IsStationLeftSide ? drive->_LeftSideDoorPoints : drive->_RightSideDoorPoints;
  if (doors.empty()) return;
  for (const auto& passenger : *passengers) {
    if (!passenger) continue;
    const engine::Vector3 from = passenger->transform().position();
    // Also the farthest a door may be: with none nearer than 1000 units the passenger stays put,
    // though still hidden with the rest later.
    float best = 1000.0f;
    const engine::Object* door = nullptr;
    for (const auto& point : doors)
      if (point)
        if (const float d = glm::distance(from, point->transform().position()); d < best) {
          best = d;
          door = point.get();
        }
    if (!door) continue;
    if (auto* selector = passenger->GetComponent<CharacterAnimSelector>()) {
      selector->SetAllStateFalse();
      selector->walk = selector->NormalWalk = true;
      selector->_changeState = true;
    }
    const engine::Vector3 to = door->transform().position();
    // Aims at the door's position but at the passenger's own height, so that they turn without
    // tilting up or down. The walk itself ends at the door's real height.
    passenger->transform().LookAt(engine::Vector3(to.x, from.y, to.z));
    engine::TweenOptions walk;
    walk.time = 6.0f;
    walk.delay = 0.1f;
    walk.ease = engine::Ease::Linear;
    engine::Tween::MoveTo(*passenger, to, walk);
  }
  // Gone 12 s after the walk starts, whether they reached the train or not. A lambda: clang 14
  // cannot assemble a free coroutine function built with the fuzzers' coverage.
  run_.StartCoroutine([](std::vector<engine::Ref<engine::Object>> walking) -> engine::Coroutine {
    // The list was passed by value, so this wait keeps its own copy while the run moves on to
    // another platform. The walk ends at about 6.1 s, and each passenger is checked again
    // afterwards because it may have gone in the meantime.
    co_await engine::WaitForSeconds(12.0);
    for (const auto& passenger : walking)
      if (passenger) passenger->SetActive(false);
  }(*passengers));
}

void StationStops::HidePassengers() {
  if (std::vector<engine::Ref<engine::Object>>* passengers = WaitingPassengers())
    for (const auto& passenger : *passengers)
      if (passenger) passenger->SetActive(false);
}
