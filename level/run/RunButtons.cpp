/*
 * Routes a button press by name to the action it has in the current run state. Press picks the
 * state's table through TableOf, runs the first row whose name matches and stops there, so a name
 * such as the back key can act differently from state to state. The actions hand the work to the
 * popups, offers, tutorial, scene exits, services or the run itself. Many of them change the
 * state, and with it the table that answers the next press.
 */
#include "level/run/RunButtons.h"

#include <string_view>
#include <vector>

#include "core/GlobalVariables.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelRun.h"
#include "level/run/RunOffers.h"
#include "level/run/RunPopUps.h"
#include "level/run/RunServices.h"
#include "level/run/RunTrain.h"
#include "level/run/RunTutorial.h"
#include "level/run/SceneExits.h"
#include "sound/SoundController.h"

namespace {
using G = eGAME_STATE;
using Hint = e_INSTRUCTION_STATE;

// A row holds a plain function pointer, so a lambda in it must capture nothing; what it needs
// comes through the run or a static.
struct ButtonRow {
  std::string_view name;
  void (*press)(GamePlayManager& run);
};
using ButtonTable = std::vector<ButtonRow>;

constexpr std::string_view kBackKey = "BackKeyButton";

void Click() {
  if (SoundController* sound = SoundController::Instance.get()) sound->OnButtonClick();
}

// While a tutorial hint is up, only the control it teaches works.
bool NoHintOr(Hint allowed) {
  // With no hint up every control passes; with the Horn hint up, Horn passes and CameraButton does
  // not.
  return !GamePlayManager::IsInstructionAvlaiable || GlobalVariables::mInsState == allowed;
}
bool NoHint() { return !GamePlayManager::IsInstructionAvlaiable; }

void MoreGames(GamePlayManager&) {
  Click();
  RunServices::Call(eBUTTON_CALL_STATE::MoreGames);
}
void Retry(GamePlayManager&) {
  Click();
  SceneExits::RetryLevel();
}
void Home(GamePlayManager&) {
  Click();
  SceneExits::GoHome();
}
void ShareIt(GamePlayManager& run) {
  Click();
  RunOffers(run).ShareFromOffer(eBUTTON_CALL_STATE::ShareIt);
}
void CloseOffer(GamePlayManager& run) {
  Click();
  RunOffers(run).CloseOpenOffer();
}
// The result state is a template argument because the row's function pointer cannot carry it; it
// is passed on as the state the exit popup was opened from.
template <G results>
void ExitOverResults(GamePlayManager& run) {
  Click();
  run.OnShowExitPopUp(results);
}
void Pause(GamePlayManager& run) {
  RunPopUps(run).OpenPause();
  Click();
}
void DismissHint(GamePlayManager&) {
  Click();
  RunTutorial::Dismiss(false);
}

const ButtonTable kGamePlay = {
    {"CameraButton",
     [](GamePlayManager& run) {
       if (!NoHintOr(Hint::CameraButton)) return;
       Click();
       RunTutorial(run).CameraStep();
       run.OnChangeCameraButtonClick();
     }},
    {"Horn",
     [](GamePlayManager& run) {
       if (NoHintOr(Hint::Horn)) run.OnHornClick();
     }},
    {"InsOkButton",
     [](GamePlayManager&) {
       Click();
       RunTutorial::NextHint();
     }},
    // Pause works with a hint up too: the hint is there again on resume.
    {"PauseButton", Pause},
    {"Light",
     [](GamePlayManager& run) {
       if (!NoHint()) return;
       // Flipped first, since the train is given the new value and not the old one.
       run.isLightsOn = !run.isLightsOn;
       Click();
       RunTrain::SetLights(run.isLightsOn);
     }},
    {kBackKey,
     [](GamePlayManager& run) {
       if (!NoHint()) return;
       Click();
       run.OnShowExitPopUp(G::GamePlay);
     }},
};

const ButtonTable kLevelComplete = {
    {"Retry", Retry},
    {"Home", Home},
    {kBackKey, ExitOverResults<G::LevelComplete>},
    {"MoreGames", MoreGames},
    {"NextLevel",
     [](GamePlayManager&) {
       Click();
       SceneExits::GoToNextLevel();
     }},
    {"Share", ShareIt},
};

const ButtonTable kLevelFailed = {
    {"Retry", Retry},
    {"Home", Home},
    {kBackKey, ExitOverResults<G::LevelFailed>},
    {"MoreGames", MoreGames},
};

const ButtonTable kPause = {
    {"Resume",
     [](GamePlayManager& run) {
       Click();
       RunPopUps(run).ClosePause();
     }},
    {"Retry", Retry},
    {"Sound",
     [](GamePlayManager& run) {
       Click();
       RunPopUps(run).ToggleSound();
     }},
    {"Home", Home},
    {"MoreGames", MoreGames},
};

const ButtonTable kInstruction = {
    {"InsOkButton", DismissHint},
    {"PauseButton", Pause},
    {"Halt",
     [](GamePlayManager&) {
       Click();
       RunTutorial::Dismiss(true);
     }},
};

// Opened while driving, the exit popup goes back to driving or fails the run; opened over a
// result popup, it goes back to that popup or quits.
const ButtonTable kExitPopUp = {
    {kBackKey,
     [](GamePlayManager& run) {
       Click();
       // RunPopUps::OpenExit sets InPlayArea to true when the popup opens while driving and to
       // false over a result popup, so the flag tells here which of the two cases applies.
       if (GamePlayManager::InPlayArea)
         RunServices::Call(eBUTTON_CALL_STATE::Exit);
       else
         run.OnPlayOnClick();
     }},
    {"Exit",
     [](GamePlayManager& run) {
       if (GamePlayManager::InPlayArea)
         run.ShowFailRef();
       else
         RunServices::Call(eBUTTON_CALL_STATE::Exit);
     }},
    {"PlayOn",
     [](GamePlayManager& run) {
       // The flag has to be read before the popup closes, because RunPopUps::CloseExit clears it.
       if (GamePlayManager::InPlayArea)
         run.CloseExit();
       else
         run.OnPlayOnClick();
       Click();
     }},
};

const ButtonTable kShare = {
    {"Share", ShareIt},
    {"Cancel", CloseOffer},
    {kBackKey, CloseOffer},
};

const ButtonTable kShareTrain = {
    {"Share", ShareIt},
    {"Cancelshare", CloseOffer},
    {kBackKey, CloseOffer},
};

// Later and the back key store no answer, so the rating can be offered again; Rate and Cancel each
// store a setting that stops RunOffers::ShowRate.
const ButtonTable kRate = {
    {"Rate",
     [](GamePlayManager& run) {
       Click();
       RunOffers(run).RateGame();
     }},
    {"Cancel",
     [](GamePlayManager& run) {
       Click();
       RunOffers(run).DeclineRating();
     }},
    {"Later", CloseOffer},
    {kBackKey, CloseOffer},
};

const ButtonTable* TableOf(G state) {
  switch (state) {
    case G::GamePlay: return &kGamePlay;
    case G::LevelComplete: return &kLevelComplete;
    case G::LevelFailed: return &kLevelFailed;
    case G::Pause: return &kPause;
    case G::Instruction: return &kInstruction;
    case G::ExitPopUp: return &kExitPopUp;
    case G::Share: return &kShare;
    case G::ShareTrain: return &kShareTrain;
    case G::Rate: return &kRate;
    // A null table makes Press ignore the name. While OpenPause holds the run in Station for its
    // 0.8 s, a second pause press ends here.
    default: return nullptr;
  }
}
}  // namespace

void RunButtons::Press(GamePlayManager& run, const std::string& name) {
  // Read once, before the action runs, so a press that changes the state is not matched again in
  // the new state's table.
  const ButtonTable* table = TableOf(LevelRun::State());
  if (!table) return;
  for (const ButtonRow& row : *table)
    if (row.name == name) {
      row.press(run);
      return;
    }
}
