/*
 * Drives the level's camera, first through a timed fly-by over fixed viewpoints, then through the
 * view of the train that the global camera mode names. Start collects the viewpoints and schedules
 * the lookup of the other anchors; SetTargetForCameraToFollow and SetCameraToStatic turn a mode
 * into an anchor and follow values. FixedUpdate reads the same mode on each physics step and snaps
 * to the anchor, eases towards it or chases it. Touches act through rotationOffSet and height,
 * which the chase reads. The mode must be set before a target is chosen, because that choice and
 * the cab's visibility depend on it.
 */
#include "camera/CameraSmoothFollowWithRotation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Time.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "train/TrainMovementScript.h"

ENGINE_REGISTER_COMPONENT(CameraSmoothFollowWithRotation);
RAILRUN_RUN_STATE(Scene, CameraSmoothFollowWithRotation::Instance);

namespace {
// Applied in Start to layers 8 to 11, both ends included; the camera's other layers are set to 0
// there.
constexpr float kFarLayerCullDistance = 200.0f;
constexpr int kFirstFarLayer = 8;
constexpr int kLastFarLayer = 11;
constexpr float kLastViewTimeFactor = 1.5f;
// Summed physics steps fall a hair short of whole seconds; without this a view lasts a step longer.
constexpr float kTimerTolerance = 1e-4f;
// Applied once per physics step, so a flick fades by step count: after 10 steps about 35% of its
// speed is left (0.9 to the 10th).
constexpr float kFreeViewDecay = 0.9f;
constexpr float kFreeViewMinHeight = 3.5f;
constexpr float kFreeViewMaxHeight = 10.0f;
constexpr float kDriftTowardsTopRate = 0.5f;
constexpr float kGlancePixelsPerDegree = 10.0f;
constexpr float kDragThreshold = 0.001f;
// Counted per physics step, not per second: a full circle round the crash takes 1440 steps.
constexpr float kCrashCircleDegreesPerStep = 0.25f;
// The platform's view serves within this reach of the train; further off, the view by the
// line stands this far ahead, aside (inside the clearance the scenery keeps) and below the
// free view's anchor, and moves on once the train is this far past it.
constexpr float kPlatformReach = 150.0f;
// A view placed 70 ahead and given up 25 behind serves for about 95 units of travel before it
// moves on.
constexpr float kTracksideAhead = 70.0f, kTracksideAside = 5.0f, kTracksideBelow = 1.5f, kTracksidePassed = 25.0f;
// Turning the free view round for a change of direction takes this long; half way it comes
// this much closer and rises this much, so it swings over the train, not out into the trees,
// and it turns and climbs this fast so that it keeps up with the swing.
constexpr float kReverseTurnSeconds = 1.0f;
constexpr float kTurnCloser = 0.6f, kTurnRise = 5.0f, kTurnDamping = 12.0f;

// A missing train, or any direction other than -1, counts as going forwards.
bool TrainReversing() {
  const TrainMovementScript* train = TrainMovementScript::Instance.get();
  return train && train->controls.direction == -1;
}

// Returns null without logging, for the rear anchors that a scene may lack: the free view then
// does not turn round and the driver's view stays at the front.
engine::Transform* OptionalAnchor(std::string_view name) {
  engine::Object* obj = engine::Object::Find(name);
  return obj ? &obj->transform() : nullptr;
}

// The anchor named `name`, logged when the scene lacks it.
engine::Transform* FindAnchor(std::string_view name) {
  if (engine::Object* obj = engine::Object::Find(name)) return &obj->transform();
  engine::Log::Warning("Camera view not found: " + std::string(name));
  return nullptr;
}

// A cancelled touch ends a drag just as a lifted finger does; otherwise the drag would stay open.
bool Finished(engine::TouchPhase phase) {
  return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

engine::Vector3 ScreenPoint(const engine::Touch& touch) { return {touch.position.x, touch.position.y, 0.0f}; }
}  // namespace

// One event shared by all instances and created on first use, so code can subscribe before a
// camera exists.
engine::Event<>& CameraSmoothFollowWithRotation::flyInStarted() {
  static engine::Event<> event;
  return event;
}

void CameraSmoothFollowWithRotation::Awake() { Instance = this; }

void CameraSmoothFollowWithRotation::Start() {
  // Subscribers run before the fly-by's state is reset and before the mode becomes InitialView, so
  // a camera mode set by one of them is overwritten below.
  flyInStarted().Invoke();
  mf_TimerForCameraChange = 0.0f;
  _icurrentInitialCamera = 0;
  _arrInitialViewList.clear();
  // With no views the list would be empty, FixedUpdate would skip the fly-by, and the listener
  // would not be told to start the game. One view, even a missing one, keeps that call coming.
  if (totalInitalViews < 1) {
    engine::Log::Error("CameraSmoothFollowWithRotation: totalInitalViews " + std::to_string(totalInitalViews) +
                       " is not a view count; using 1");
    totalInitalViews = 1;
  }
  // A missing viewpoint keeps its slot so that the fly-by timing stays the same.
  for (int n = 1; n <= totalInitalViews; ++n) _arrInitialViewList.emplace_back(FindAnchor("Pos" + std::to_string(n)));

  if (auto* cam = GetComponent<engine::Camera>()) {
    cam->layerCullDistances.fill(0.0f);
    for (int layer = kFirstFarLayer; layer <= kLastFarLayer; ++layer)
      cam->layerCullDistances[static_cast<size_t>(layer)] = kFarLayerCullDistance;
  } else {
    engine::Log::Warning("CameraSmoothFollowWithRotation: no camera on " + gameObject().name());
  }

  // The area in which drags count, measured once from the screen's size at this moment. On a 1280
  // x 720 screen it runs from x 128 to about 1138 and from y 90 to 648.
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  XTouchSwipeLowerLimit = w / 10.0f;
  XTouchSwipeHighrLimit = w - w / 9.0f;
  YTouchSwipeLowerLimit = h * 0.125f;
  YTouchSwipeHigherLimit = h - h / 10.0f;

  GlobalVariables::mCameraMode = e_CAMERA_MODE::InitialView;
  // The train (and the anchors it carries) is placed on the manager's first frame.
  Invoke("FindViewAnchors", 0.1f);
}

// Runs once, 0.1 s after Start. Until then the anchors are null, so a view chosen earlier has
// nothing to follow.
void CameraSmoothFollowWithRotation::FindViewAnchors() {
  _tDriverView = FindAnchor("DriverView");
  _tFreeHandView = FindAnchor("FreeHandDriverView");
  _tBridgeView1 = FindAnchor("BridgeView_1");
  _tTrainFullView = FindAnchor("TrainFullView");
  _tBridgeView2 = FindAnchor("BridgeView_2");
  _tBridgeView3 = FindAnchor("BridgeView_3");
  rearFreeView_ = OptionalAnchor("RearFreeHandView");
  rearDriverView_ = OptionalAnchor("RearDriverView");
  // Chooses the target again now that the anchors are known, in case the mode has already left the
  // fly-by. While it is still InitialView, this just updates the cab and leaves the target alone.
  SetTargetForCameraToFollow();
}

// The follow parameters a view sets; the ones left empty keep their value.
struct CameraSmoothFollowWithRotation::FollowPreset {
  std::optional<float> distance, height;
  std::optional<engine::Vector3> offset;
  std::optional<float> rotationDamping, heightDamping;
};

namespace {
using Preset = CameraSmoothFollowWithRotation::FollowPreset;
// Values in field order: distance, height, offset, rotation damping, height damping. The offset's
// y of 10 keeps the camera 10 degrees off the train's heading, and the height starts at the lowest
// that dragging allows.
const Preset kFreeHandPreset{10.0f, 3.5f, engine::Vector3(0.0f, 10.0f, 0.0f), 3.0f, 2.0f};
// A damping of 100 makes the height follow at once: with a step of 0.02 s the factor is 2, which
// Chase clamps to 1.
const Preset kDriverPreset{1.0f, 0.0f, engine::Vector3(0.0f), 100.0f, 100.0f};
const Preset kStationPreset{10.0f, 5.0f, std::nullopt, std::nullopt, std::nullopt};
const Preset kCrashPreset{5.0f, 5.0f, engine::Vector3(0.0f), 1.0f, 2.0f};
const Preset kTrainFullPreset{std::nullopt, std::nullopt, engine::Vector3(0.0f), std::nullopt, std::nullopt};
const Preset kBridgePreset{std::nullopt, std::nullopt, engine::Vector3(0.0f), 1.0f, 3.0f};
}  // namespace

// Makes `anchor` the target and overwrites the values the preset holds; the others carry over from
// the view before. A null anchor is accepted: FixedUpdate then returns early and the camera stays
// where it is.
void CameraSmoothFollowWithRotation::Follow(engine::Transform* anchor, const FollowPreset& preset) {
  target = anchor;
  distance = preset.distance.value_or(distance);
  height = preset.height.value_or(height);
  rotationOffSet = preset.offset.value_or(rotationOffSet);
  rotationDamping = preset.rotationDamping.value_or(rotationDamping);
  heightDamping = preset.heightDamping.value_or(heightDamping);
}

// The cab's inside is drawn only while the camera is in it: seen from outside it would show
// through the locomotive's body.
void CameraSmoothFollowWithRotation::ShowCabInside() {
  // The inside is looked up as a child of the driver anchor's parent. Before the anchors are
  // found, or in a cab without that child, nothing happens.
  engine::Transform* cab = _tDriverView ? _tDriverView->parent() : nullptr;
  if (engine::Transform* inside = cab ? cab->Find("CabInside") : nullptr)
    inside->gameObject().SetActive(GlobalVariables::mCameraMode == e_CAMERA_MODE::DriverView);
}

// Call it after changing mCameraMode. It resets the follow values of the chosen view, so a glance
// or a height the player had dragged to is lost on entering the free view.
void CameraSmoothFollowWithRotation::SetTargetForCameraToFollow() {
  ShowCabInside();
  switch (GlobalVariables::mCameraMode) {
    case e_CAMERA_MODE::FreeHandView:
      Follow(_tFreeHandView.get(), kFreeHandPreset);
      // Coming back to the free view, it starts out already facing the way the train goes.
      reverseTurn_ = TrainReversing() && rearFreeView_ ? 1.0f : 0.0f;
      break;
    case e_CAMERA_MODE::DriverView:
      FollowDriverView();
      break;
    case e_CAMERA_MODE::StationView:
      FollowStationView();
      break;
    case e_CAMERA_MODE::CrashView: {
      // Looked up when the crash view is chosen, not with the other anchors. If it is absent, the
      // camera circles the free view's anchor instead.
      engine::Object* failed = engine::Object::Find("LevelFailedCameraView");
      if (failed) _tLevelFailedView = &failed->transform();
      Follow(failed ? &failed->transform() : _tFreeHandView.get(), kCrashPreset);
      break;
    }
    case e_CAMERA_MODE::TrainFullView:
      Follow(_tTrainFullView.get(), kTrainFullPreset);
      break;
    // The bridge views and the fly-by keep the current target; the bridge anchors are set through
    // SetCameraToStatic.
    default:
      break;
  }
}

// Sets the mode itself, unlike SetTargetForCameraToFollow, which reads it. Modes not listed in the
// switch change the mode and the cab's visibility but keep the previous target and follow values.
void CameraSmoothFollowWithRotation::SetCameraToStatic(engine::Transform* /*targetTransform*/,
                                                       e_CAMERA_MODE cameraMode) {
  GlobalVariables::mCameraMode = cameraMode;
  ShowCabInside();
  switch (cameraMode) {
    case e_CAMERA_MODE::DriverView:
      FollowDriverView();
      break;
    case e_CAMERA_MODE::BridgeView_1:
      Follow(_tBridgeView1.get(), kBridgePreset);
      break;
    case e_CAMERA_MODE::BridgeView_2:
      Follow(_tBridgeView2.get(), kBridgePreset);
      break;
    case e_CAMERA_MODE::BridgeView_3:
      Follow(_tBridgeView3.get(), kBridgePreset);
      break;
    default:
      break;
  }
}

// Chooses between the platform's view and the view by the line once per call; a train that later
// comes within reach of the platform does not switch it. Without a listener the platform counts as
// being on the left. A missing platform leads to the view by the line, provided the train's anchor
// is known.
void CameraSmoothFollowWithRotation::FollowStationView() {
  const bool left = !listener_ || listener_->StationOnLeft();
  engine::Transform* platform = FindAnchor(left ? "StationViewLeft" : "StationViewRight");
  const engine::Transform* train = _tFreeHandView.get();
  if (!train || (platform && glm::length(platform->position() - train->position()) < kPlatformReach)) {
    // With the object gone, KeepTracksideView returns at once and leaves the platform's anchor
    // unmoved.
    if (trackside_) engine::Object::Destroy(*trackside_);
    trackside_.reset();
    Follow(platform, kStationPreset);
    return;
  }
  if (!trackside_) trackside_ = &engine::Object::Create("TracksideView");
  Follow(&trackside_->transform(), kStationPreset);
  // Placed afresh: the view by the line ahead of where the train is now.
  trackside_->transform().setPosition(train->position() - engine::Vector3(0.0f, 1e6f, 0.0f));
  KeepTracksideView();
}

// Moves the view by the line ahead again once the train has passed it, and turns it to the train
// on each step. Does nothing while the platform's view is in use.
void CameraSmoothFollowWithRotation::KeepTracksideView() {
  const engine::Transform* train = _tFreeHandView.get();
  if (!trackside_ || !train) return;
  engine::Transform& view = trackside_->transform();
  engine::Vector3 ahead = train->forward();
  ahead.y = 0.0f;
  // A heading with no horizontal part cannot be normalised; dividing by its zero length would give
  // an invalid position.
  if (glm::length(ahead) < 1e-4f) return;
  ahead = glm::normalize(ahead);
  // A freshly placed view is about 70 from the train, so more than 140 means that the train was
  // moved elsewhere or that FollowStationView put the view far below to force a new placement.
  const bool far = glm::length(view.position() - train->position()) > 2.0f * kTracksideAhead;
  if (far || glm::dot(train->position() - view.position(), ahead) > kTracksidePassed) {
    // Both vectors are level or upright and of unit length, so the result is level too: for a
    // heading along +z it points along +x.
    const engine::Vector3 aside = glm::normalize(glm::cross(engine::Vector3(0, 1, 0), ahead));
    view.setPosition(train->position() + ahead * kTracksideAhead + aside * kTracksideAside -
                     engine::Vector3(0.0f, kTracksideBelow, 0.0f));
  }
  view.LookAt(train->position());
}

void CameraSmoothFollowWithRotation::FollowDriverView() {
  Follow(TrainReversing() && rearDriverView_ ? rearDriverView_.get() : _tDriverView.get(), kDriverPreset);
  // Cuts straight to the cab; without this the chase would start from the previous view's position
  // and heading.
  SnapToTarget();
}

void CameraSmoothFollowWithRotation::KeepDriverViewFacingTravel() {
  engine::Transform* wanted = TrainReversing() && rearDriverView_ ? rearDriverView_.get() : _tDriverView.get();
  // Moving to the other end of the train is a cut, as when the driver changes cabs.
  if (wanted && wanted != target.get()) FollowDriverView();
}

// Moves reverseTurn_ between 0 (behind the engine) and 1 (behind the tail) and chases the matching
// point. At 0 it chases the front anchor directly; above 0 it chases a pivot of its own.
void CameraSmoothFollowWithRotation::FollowFreeView(float dt) {
  engine::Transform* front = _tFreeHandView.get();
  engine::Transform* rear = rearFreeView_.get();
  const float step = dt / kReverseTurnSeconds;
  // Clamping the goal to one step either side moves towards it without overshooting: from 0.5
  // towards 1 with a step of 0.02 gives 0.52. A change of direction half way turns back from where
  // the view is.
  reverseTurn_ = rear ? std::clamp(TrainReversing() ? 1.0f : 0.0f, reverseTurn_ - step, reverseTurn_ + step) : 0.0f;
  if (reverseTurn_ <= 0.0f || !front) {
    target = front;
    UpdateCameraPositionOnLateUpdateForDriverView(dt);
    return;
  }
  // The pivot slides from the engine's nose to the tail while its heading turns round, always
  // the same way, from the engine's heading to the last car's (which bends on a curve).
  const float e = reverseTurn_ * reverseTurn_ * (3.0f - 2.0f * reverseTurn_);
  if (!turnPivot_) turnPivot_ = &engine::Object::Create("ReverseTurnPivot");
  engine::Transform& pivot = turnPivot_->transform();
  const float frontYaw = front->eulerAngles().y;
  // The rear anchor faces roughly backwards, so the bend is what differs from a half turn. With
  // the front at 30 and the rear at 220 degrees the bend is 10, and the full turn of 190 ends
  // exactly at 220. Easing by the shortest way instead could change sides as the bend changes
  // sign.
  const float bend = engine::math::DeltaAngle(frontYaw + 180.0f, rear->eulerAngles().y);
  pivot.setPosition(engine::math::Lerp(front->position(), rear->position(), e));
  pivot.setRotation(engine::math::AngleAxis(frontYaw + e * (180.0f + bend), {0.0f, 1.0f, 0.0f}));
  target = &pivot;
  // Rises from 0 to 1 at half way and falls back to 0. At its peak the free view's distance of 10
  // shrinks to 4 and the height grows by 5.
  const float swing = std::sin(e * glm::pi<float>());
  const bool turning = reverseTurn_ < 1.0f;
  Chase(dt, distance * (1.0f - kTurnCloser * swing), height + kTurnRise * swing,
        turning ? std::max(rotationDamping, kTurnDamping) : rotationDamping,
        turning ? std::max(heightDamping, kTurnDamping) : heightDamping);
}

void CameraSmoothFollowWithRotation::SnapToTarget() {
  if (target) transform().SetPositionAndRotation(target->position(), target->rotation());
}

// During the fly-by neither touches nor the target are looked at. Afterwards the touch is read
// before the mode's own handler, which relies on the tracked state being current.
void CameraSmoothFollowWithRotation::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  // Past the last viewpoint the fly-by is over even if the state has not moved on yet.
  if (GlobalVariables::mGameState == eGAME_STATE::InitialDelay &&
      _icurrentInitialCamera < static_cast<int>(_arrInitialViewList.size())) {
    StepFlyBy(dt);
    return;
  }
  if (!target) return;
  UpdateFirstTouch();
  switch (GlobalVariables::mCameraMode) {
    case e_CAMERA_MODE::FreeHandView:
      OnFreeHandModeTouch();
      FollowFreeView(dt);
      break;
    case e_CAMERA_MODE::DriverView:
      // Goes before the touch handler, because changing ends resets the glance; a drag still in
      // progress sets it again in this same step.
      KeepDriverViewFacingTravel();
      OnDriverModeTouch();
      UpdateCameraPositionOnLateUpdateForDriverView(dt);
      break;
    case e_CAMERA_MODE::StationView:
      // Goes before the snap so that the camera takes the view's new place in this step, not the
      // next.
      KeepTracksideView();
      SnapToTarget();
      break;
    case e_CAMERA_MODE::TrainFullView:
      SnapToTarget();
      break;
    case e_CAMERA_MODE::CrashView:
      rotationOffSet.y += kCrashCircleDegreesPerStep;
      UpdateCameraPositionOnLateUpdateForDriverView(dt);
      break;
    case e_CAMERA_MODE::BridgeView_1:
    case e_CAMERA_MODE::BridgeView_2:
    case e_CAMERA_MODE::BridgeView_3:
      // The position is taken at once while the rotation eases in, so the camera cuts to the
      // bridge and then swings to its angle.
      transform().setPosition(target->position());
      transform().setRotation(engine::math::Slerp(transform().rotation(), target->rotation(), dt * rotationDamping));
      break;
    default:
      break;
  }
}

// Shows the current viewpoint until its time is up, then moves on. With three views of 2 s, the
// third is announced after 4 s and lasts 3 s, so driving starts after 7 s. With a single view the
// last-view call is skipped and driving starts directly. The caller guarantees that the index is
// inside the list.
void CameraSmoothFollowWithRotation::StepFlyBy(float dt) {
  mf_TimerForCameraChange += dt;
  // An empty slot leaves the camera at the previous viewpoint while its time runs.
  if (const auto& view = _arrInitialViewList[static_cast<size_t>(_icurrentInitialCamera)])
    transform().SetPositionAndRotation(view->position(), view->rotation());
  if (mf_TimerForCameraChange + kTimerTolerance < mf_TargetTimerForCameraChange) return;

  mf_TimerForCameraChange = 0.0f;
  ++_icurrentInitialCamera;
  const int last = static_cast<int>(_arrInitialViewList.size()) - 1;
  if (_icurrentInitialCamera == last) {
    mf_TargetTimerForCameraChange *= kLastViewTimeFactor;
    if (listener_) listener_->OnFlyByLastView();
  } else if (_icurrentInitialCamera > last) {
    // The listener is called before the mode is set, so the free view follows whatever mode the
    // listener chose.
    if (listener_) listener_->StartGamePlayAfterInitialCameraPos();
    GlobalVariables::mCameraMode = e_CAMERA_MODE::FreeHandView;
    SetTargetForCameraToFollow();
  }
}

// Tracks the first touch from its start to its end for the driver's view. A touch that began
// during the fly-by is ignored until a new one begins, since its start was not seen here.
void CameraSmoothFollowWithRotation::UpdateFirstTouch() {
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began && !_bIsTouch) {
    _bIsTouch = true;
    _touchPhaseInScreen = engine::TouchPhase::Began;
  } else if (Finished(touch.phase) && _bIsTouch) {
    _bIsTouch = false;
    _touchPhaseInScreen = engine::TouchPhase::Ended;
  } else if ((touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) &&
             _bIsTouch) {
    _touchPhaseInScreen = engine::TouchPhase::Moved;
  } else {
    return;
  }
  _touchPosInScreen = ScreenPoint(touch);
}

// Turns one-finger drags into turning and height. A second finger ends the drag, and it takes a
// new touch starting inside the drag area to begin another.
void CameraSmoothFollowWithRotation::OnFreeHandModeTouch() {
  if (engine::Input::touchCount() == 1) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vector3 pointer = ScreenPoint(touch);
    if (touch.phase == engine::TouchPhase::Began && pointer.x > XTouchSwipeLowerLimit &&
        pointer.x < XTouchSwipeHighrLimit && pointer.y > YTouchSwipeLowerLimit && pointer.y < YTouchSwipeHigherLimit) {
      isSingleTouch = true;
      mv_InitialPos = pointer;
    }
    if (Finished(touch.phase)) isSingleTouch = false;
    if (isSingleTouch) {
      xDiff = pointer.x - mv_InitialPos.x;
      yDiff = pointer.y - mv_InitialPos.y;
      // Moving the reference point on makes each difference the movement since the last step, not
      // since the touch began.
      mv_InitialPos = pointer;
      // A new movement replaces the remaining speed instead of adding to it; a finger held still
      // lets it die out. A movement giving an offset of 10 turns the view by 9, then 8.1, and
      // about 90 degrees in all.
      if (std::abs(xDiff) > kDragThreshold) xOffset = xDiff * mf_FreeHandResponse;
      if (std::abs(yDiff) > kDragThreshold) yOffset = yDiff * mf_FreeHandResponse;
    }
  } else {
    isSingleTouch = false;
  }

  // The last flick keeps turning the view and dies out.
  xOffset *= kFreeViewDecay;
  yOffset *= kFreeViewDecay;
  rotationOffSet.y -= xOffset;
  rotationOffSet.x = 0.0f;
  height = std::clamp(height - yOffset, kFreeViewMinHeight, kFreeViewMaxHeight);
}

bool CameraSmoothFollowWithRotation::InsideDragRect(const engine::Vector3& p) const {
  return p.x >= XTouchSwipeLowerLimit && p.x <= XTouchSwipeHighrLimit && p.y >= YTouchSwipeLowerLimit &&
         p.y <= YTouchSwipeHigherLimit;
}

// Turns the view by the distance from where the touch began, so returning the finger to that point
// looks straight ahead again. Outside the drag area the last glance is held.
void CameraSmoothFollowWithRotation::OnDriverModeTouch() {
  // Without a tracked touch (none yet, or it just ended) the view looks straight ahead.
  if (!_bIsTouch) {
    rotationOffSet = engine::Vector3(0.0f);
    _startTouchPoint = engine::Vector3(0.0f);
    _currentTouchPoint = engine::Vector3(0.0f);
  } else if (_touchPhaseInScreen == engine::TouchPhase::Began) {
    _startTouchPoint = _touchPosInScreen;
    rotationOffSet = engine::Vector3(0.0f);
  } else if (InsideDragRect(_touchPosInScreen)) {
    // A drag of 100 pixels gives 10 degrees, before the limit is applied to the y part, which is
    // the part the chase uses.
    const float d = (_touchPosInScreen.x - _startTouchPoint.x) / kGlancePixelsPerDegree;
    rotationOffSet.x = d;
    rotationOffSet.y = std::clamp(d, -limitOnDirection, limitOnDirection);
    _currentTouchPoint = _touchPosInScreen;
  }
}

// The plain chase with the current view's values, used by the free and crash views as well as the
// driver's, and called from FixedUpdate.
void CameraSmoothFollowWithRotation::UpdateCameraPositionOnLateUpdateForDriverView(float dt) {
  Chase(dt, distance, height, rotationDamping, heightDamping);
}

// Places the camera behind the target and looks at it. Heading and height are eased from the
// camera's own transform, which is the only memory between steps, so moving the camera elsewhere
// changes where the easing starts. Needs a target.
void CameraSmoothFollowWithRotation::Chase(float dt, float chaseDistance, float chaseHeight, float yawDamping,
                                           float heightRate) {
  engine::Transform& cam = transform();
  const engine::Vector3 targetPos = target->position();

  const float wantedYaw = target->eulerAngles().y - rotationOffSet.y;
  const float yaw = engine::math::LerpAngle(cam.eulerAngles().y, wantedYaw, yawDamping * dt);
  const float y0 = cam.position().y;

  engine::Vector3 pos =
      targetPos + engine::math::AngleAxis(yaw, {0.0f, 1.0f, 0.0f}) * engine::Vector3(0.0f, 0.0f, -chaseDistance);
  // Pulls the point slightly towards one straight above the target. The height is overwritten
  // next, so what remains is a shorter horizontal distance: at 0.02 s a distance of 10 becomes
  // 9.9. It does not build up, as the point is worked out afresh each step.
  const engine::Vector3 above(targetPos.x, targetPos.y + chaseDistance, targetPos.z);
  pos += (above - pos) * engine::math::Clamp01(dt * kDriftTowardsTopRate);
  // Covers a share of the height gap: a rate of 2 at 0.02 s closes 4% of it per step. The clamp
  // prevents overshooting with large rates or long steps.
  pos.y = y0 + (targetPos.y + chaseHeight - y0) * engine::math::Clamp01(heightRate * dt);

  cam.setPosition(pos);
  cam.LookAt(targetPos);
}
