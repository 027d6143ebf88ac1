#pragma once

// The level run as its gameplay camera rig sees it: the rig asks which side the platform is
// on and tells when its fly-by has reached the last view and when it is over. The level hands
// itself to the rig when it starts.
class CameraRigListener {
 public:
  virtual ~CameraRigListener() = default;
  virtual bool StationOnLeft() const = 0;
  // The last view of the fly-by shows: time to close the train's doors.
  virtual void OnFlyByLastView() = 0;
  // The fly-by is over: driving starts.
  virtual void StartGamePlayAfterInitialCameraPos() = 0;
};
