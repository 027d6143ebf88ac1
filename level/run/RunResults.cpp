/*
 * Ends a run in one of two sequences, each carried on by delayed calls that the run makes by name.
 * A completed level has its coins worked out and saved first, then the popup goes up and is filled
 * half a second later. A failed one is held, gets its popup after half a second, and 0.2 s after
 * that asks for an ad and settles the run's state. The delayed steps take no arguments and read
 * the run's fields when they fire, so those fields must keep their values until then.
 */
#include "level/run/RunResults.h"

#include <engine/Object.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include "behaviours/CountUpText.h"
#include "behaviours/StarsReveal.h"
#include "core/SavedProgress.h"
#include "languages/LanguageFormat.h"
#include "level/hud/Levelcomplete_Action.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelRun.h"
#include "level/run/RunHud.h"
#include "level/run/RunScoring.h"
#include "level/run/RunServices.h"
#include "level/run/RunTutorial.h"
#include "sound/SoundController.h"

namespace {
// Seconds from the level-complete popup to an offer over it: time to read the result first.
constexpr float kOfferDelay = 2.5f;
// The coins count up a little after the XP, while the stars are still coming in.
constexpr float kCoinsCountDelay = 0.4f;

// A results number: counted up when the text counts, else written at once.
void ShowResult(engine::Text* text, int value, float delay) {
  if (!text) return;
  if (auto* count = text->gameObject().GetComponent<CountUpText>())
    count->CountTo(value, delay);
  else
    text->text = std::to_string(value);
}
}  // namespace

void RunResults::Complete() {
  // Ending the tutorial also cancels a track hint's pending time stop, which could otherwise land
  // while the results are coming up.
  RunTutorial::End();
  run_.DeleteCharactersAfterDelay();
  // Must come before the save and before the popup is filled, since both read coinsColledted. Two
  // stars, for example, pay the level's mi_CoinReward2.
  run_.coinsColledted = RunScoring(run_).CoinsForStars();
  SavedProgress::SaveLevelCompleted(run_.unlockedStars, run_.coinsColledted);
  run_.Invoke("FillLevelCompletePopUp", 0.5f);

  RunHud::ShowPopUp(run_._LevelComplete.get());
  GamePlayManager::SetInviisbleLayer(run_._GamePlayUI.get());
  LevelRun::Complete();
  RunServices::Call(eBUTTON_CALL_STATE::ShowFullScreenAds, eADS_STATE::LevelComplete);
  RunServices::Call(eBUTTON_CALL_STATE::SubmitScore);
  if (Levelcomplete_Action* panel = Levelcomplete_Action::Instance.get()) panel->LevelPopupShow();
  // Counted from here, so it comes 2 s after the popup is filled at 0.5 s and about 1.6 s after
  // the coins begin to count.
  run_.Invoke("CheckForRateOrSharePopUp", kOfferDelay);
}

void RunResults::FillLevelCompletePopUp() {
  GamePlayManager& r = run_;
  for (engine::Text* t : {r._LC_XP1.get(), r._LC_XP2.get(), r._LC_XP3.get()}) RunHud::SetText(t, "");
  ShowResult(r._LC_XP.get(), r.mi_XPPoint, 0.0f);
  ShowResult(r._LC_Rewards.get(), r.coinsColledted, kCoinsCountDelay);
  RunHud::SetText(RunHud::Find<engine::Text>("LC_StopPrecision").get(), r.stopBonus.PrecisionLine());
  RunHud::SetText(RunHud::Find<engine::Text>("LC_Punctuality").get(), r.stopBonus.PunctualityLine());
  RunHud::SetStarImages(r.unlockedStars, r._LC_S1.get(), r._LC_S2.get(), r._LC_S3.get());
  // With a StarsReveal the stars are left to it. Without one, each star image present springs from
  // one and a half times its size within 0.1 s.
  if (StarsReveal* reveal = r._LC_StarsReveal.get()) {
    reveal->Reveal(r.unlockedStars);
    return;
  }
  engine::TweenOptions pop;
  pop.time = 0.1f;
  pop.ease = engine::Ease::Spring;
  for (engine::Image* star : {r._LC_S1.get(), r._LC_S2.get(), r._LC_S3.get()})
    if (star) engine::Tween::ScaleFrom(star->gameObject(), engine::Vector3(1.5f, 1.5f, 0.5f), pop);
}

void RunResults::Fail() {
  if (LevelRun::State() != eGAME_STATE::LevelFailed) return;
  run_.SetCameraBasedOnTag(10);
  if (auto* sound = SoundController::Instance.get()) sound->PlayLevelFailed();
  LevelRun::Fail();
  // A hint raised in the last 0.2 s still has its time stop waiting; it is cancelled here, before
  // the popup's own half second runs.
  RunTutorial::End();
  run_.mb_IsBreak(true);
  run_.Invoke("ShowLevelFailedPopUp", 0.5f);
}

void RunResults::ShowLevelFailedPopUp() {
  // A crash wins over the other reasons. Without one, InPlayArea decides: false reads as time out,
  // true as "Try Again !", which shares the crash badge.
  const bool timedOut = !run_.mb_isCrashed && !GamePlayManager::InPlayArea;
  RunHud::SetText(run_._LF_Title.get(), run_.mb_isCrashed ? LanguageFormat::TextOr("failCrashed", "Crashed !")
                                        : timedOut ? LanguageFormat::TextOr("failTimeOut", "Time Out !")
                                                   : LanguageFormat::TextOr("failTryAgain", "Try Again !"));
  // The badge shows a stopwatch only when the time ran out.
  for (const auto& [icon, shown] : {std::pair{"LF_TimeIcon", timedOut}, std::pair{"LF_CrashIcon", !timedOut}})
    if (engine::Object* badge = engine::Object::Find(icon))
      if (auto* image = badge->GetComponent<engine::Image>()) image->setEnabled(shown);
  // Cleared only after timedOut has been read from it; cleared any earlier, every failure without
  // a crash would be titled as a time out.
  GamePlayManager::InPlayArea = false;
  GamePlayManager::SetInviisbleLayer(run_._GamePlayUI.get());
  LevelRun::Fail();
  // AfterLevelFailedPopUp settles the run in this state. Track hints write the same field, so it
  // is set afresh here.
  run_._ExitState = eGAME_STATE::LevelFailed;
  RunHud::ShowPopUp(run_._LevelFailed.get());
  run_.Invoke("AfterLevelFailedPopUp", 0.2f);
}

void RunResults::AfterLevelFailedPopUp() {
  RunServices::Call(eBUTTON_CALL_STATE::ShowFullScreenAds, eADS_STATE::LevelFailed);
  LevelRun::Settle(run_._ExitState);
}
