#pragma once
#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Ref.h>
#include <engine/Transform.h>

// An orbit camera the player works with one finger (turn) and two (zoom), within the middle
// half of the screen's width; or one that sits on a fixed view.
class CameraTouchMovementControl : public engine::Component {
  ENGINE_COMPONENT(CameraTouchMovementControl)
 public:
  enum class CAMERA_MODE { FreeHand, DriverView, StationView };
  // The last one started.
  static inline engine::Ref<CameraTouchMovementControl> Instance;

  bool isSingleTouchEnabled = false, isMultiTouchEnabled = false;
  engine::Vector3 initialPos{0.0f};
  float xDiff = 0.0f, yDiff = 0.0f, xOffset = 0.0f, yOffset = 0.0f;
  engine::Vector3 eulerAngle{0.0f};
  float response = 0.1f;
  float yMinLimit = 10.0f, yMaxLimit = 80.0f;
  float fieldOfView = 60.0f;
  float zoomMinimum = 25.0f, zoomMaximum = 75.0f;
  float zoomResponse = 0.1f;
  float diffInMag = 0.0f;
  float distance = 10.0f;
  engine::Ref<engine::Transform> _tFreeHandPos, _tDriverView, _tStationView;
  engine::Ref<engine::Transform> target;
  float touchLeftLimit = 0.0f, touchRightLimit = 0.0f;
  CAMERA_MODE eCAMERAMODE = CAMERA_MODE::FreeHand;
  ENGINE_REFLECT(("response", response), ("yMinLimit", yMinLimit), ("yMaxLimit", yMaxLimit),
                 ("zoomMinimum", zoomMinimum), ("zoomMaximum", zoomMaximum), ("zoomResponse", zoomResponse),
                 ("distance", distance), ("_tFreeHandPos", _tFreeHandPos), ("_tDriverView", _tDriverView),
                 ("_tStationView", _tStationView))

  // Re-targets by the mode: the station or driver's view, or back to orbiting.
  void OnChangeCameraButtonClick();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReadTouches();
  void Turn();
  void Zoom();
  bool InBand(float x) const { return x > touchLeftLimit && x < touchRightLimit; }
};
