#pragma once
#include <string_view>
#include <vector>

#include <engine/Event.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/Transform.h>
#include <engine/input/Input.h>

#include "camera/CameraRigListener.h"
#include "core/GameEnums.h"

// The gameplay camera: opens the level with a fly-by of fixed viewpoints, then follows
// the train in the view chosen through GlobalVariables::mCameraMode.
class CameraSmoothFollowWithRotation : public engine::Component {
  ENGINE_COMPONENT(CameraSmoothFollowWithRotation)
 public:
  static inline engine::Ref<CameraSmoothFollowWithRotation> Instance;
  // Raised on the rig's first frame, as its fly-in opens the level: the level run takes its
  // opening state from it.
  static engine::Event<>& flyInStarted();

  std::vector<engine::Ref<engine::Transform>> _arrInitialViewList;
  engine::Ref<engine::Transform> _tDriverView, _tFreeHandView, _tLevelFailedView, _tBridgeView1, _tBridgeView2,
      _tBridgeView3, _tTrainFullView;
  engine::Ref<engine::Transform> target;
  float distance = 0.0f;
  float height = 0.0f;
  engine::Vector3 rotationOffSet{0.0f};
  float rotationDamping = 0.0f;
  float heightDamping = 0.0f;
  float XTouchSwipeLowerLimit = 0.0f, XTouchSwipeHighrLimit = 0.0f;
  float YTouchSwipeLowerLimit = 0.0f, YTouchSwipeHigherLimit = 0.0f;
  int totalInitalViews = 3;
  engine::TouchPhase _touchPhaseInScreen = engine::TouchPhase::Ended;
  bool _bIsTouch = false;
  engine::Vector3 _touchPosInScreen{0.0f};
  float mf_TimerForCameraChange = 0.0f;
  float mf_TargetTimerForCameraChange = 1.0f;
  int _icurrentInitialCamera = 0;
  bool isSingleTouch = false;
  engine::Vector3 mv_InitialPos{0.0f};
  float xDiff = 0.0f, yDiff = 0.0f, xOffset = 0.0f, yOffset = 0.0f;
  float mf_FreeHandResponse = 0.1f;
  engine::Vector3 _startTouchPoint{0.0f}, _currentTouchPoint{0.0f};
  float limitOnDirection = 20.0f;
  ENGINE_REFLECT(("totalInitalViews", totalInitalViews),
                 ("mf_TargetTimerForCameraChange", mf_TargetTimerForCameraChange),
                 ("mf_FreeHandResponse", mf_FreeHandResponse), ("limitOnDirection", limitOnDirection))

  CameraSmoothFollowWithRotation() = default;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  bool CallMethod(std::string_view m) override {
    return Dispatch<CameraSmoothFollowWithRotation>(m, {{"FindViewAnchors", &CameraSmoothFollowWithRotation::FindViewAnchors}});
  }

  // The level run it opens and follows the train for (null: none); the level takes itself back before it goes.
  void SetListener(CameraRigListener* listener) { listener_ = listener; }

  // Applies the preset of the current camera mode.
  void SetTargetForCameraToFollow();
  // Switches to a trackside mode; the transform is not used, the mode's own anchor is.
  void SetCameraToStatic(engine::Transform* targetTransform, e_CAMERA_MODE cameraMode);

  struct FollowPreset;

  // How far the free view has turned towards looking back past the last car (0 to 1).
  float ReverseTurn() const { return reverseTurn_; }

 private:
  void FindViewAnchors();
  void Follow(engine::Transform* anchor, const FollowPreset& preset);
  void FollowDriverView();
  void ShowCabInside();
  // The platform's view when the train stands near it; on the way, a view by the line ahead
  // that watches the train come and pass, then moves on ahead of it again.
  void FollowStationView();
  void KeepTracksideView();
  void StepFlyBy(float dt);
  void UpdateFirstTouch();
  void OnFreeHandModeTouch();
  void OnDriverModeTouch();
  void UpdateCameraPositionOnLateUpdateForDriverView(float dt);
  void Chase(float dt, float chaseDistance, float chaseHeight, float yawDamping, float heightRate);
  // The free view while the train may reverse: it follows from the end the train goes
  // towards, turning round over the train when the direction changes.
  void FollowFreeView(float dt);
  // The cab view looks back from the last car while the train is set to reverse.
  void KeepDriverViewFacingTravel();
  void SnapToTarget();
  bool InsideDragRect(const engine::Vector3& p) const;

  CameraRigListener* listener_ = nullptr;
  engine::Ref<engine::Object> trackside_;  // the view by the line, while it is in use
  // The train's tail anchors for reversing (null where the train has none).
  engine::Ref<engine::Transform> rearFreeView_, rearDriverView_;
  float reverseTurn_ = 0.0f;               // 0 looking ahead of the engine, 1 back past the last car
  engine::Ref<engine::Object> turnPivot_;  // what the free view orbits while it turns round
};
