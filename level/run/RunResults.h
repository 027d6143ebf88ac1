#pragma once

class GamePlayManager;

// The end of a run: a completed level's results saved and shown, or a failed one held and
// its popup shown with the reason.
class RunResults {
 public:
  explicit RunResults(GamePlayManager& run) : run_(run) {}

  void Complete();
  void FillLevelCompletePopUp();
  // Only when the caller has failed the run; a second failure is ignored.
  void Fail();
  void ShowLevelFailedPopUp();
  void AfterLevelFailedPopUp();

 private:
  GamePlayManager& run_;
};
