#pragma once
#include "core/GameEnums.h"

class GamePlayManager;
namespace engine {
class Transform;
}

// The run's camera views: the view tags (0 free, 1 driver, 2 station, 3 whole train, 10
// crash) turned into the rig's modes, and the trackside views that take over for a while.
class RunCameras {
 public:
  explicit RunCameras(GamePlayManager& run) : run_(run) {}

  // The camera button: the next of views 0 to 3, ignored during a trackside view.
  void Next();
  void SetByTag(int tag);
  void EnterStatic(engine::Transform* view, e_CAMERA_MODE mode);
  // Leaving a long view eases back for a second under view 4 before the rig alone remains.
  void ExitStatic();

 private:
  GamePlayManager& run_;
};
