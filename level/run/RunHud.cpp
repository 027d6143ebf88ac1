/*
 * Fills the run's references to the scene's texts, images, sliders and popups, then writes to them
 * as the run goes on. RunHud itself holds just a reference to the GamePlayManager, where the
 * pointers, colours and sound flags live, so one can be made for a single call. FindAll comes
 * first; a reference it could not fill is null, and the writers skip it. ShowSpeed also picks the
 * engine sound, and Warn leaves its clean-up to a delayed call on the run.
 */
#include "level/run/RunHud.h"

#include <charconv>

#include <engine/SettingsStore.h>
#include <engine/Transform.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Slider.h>
#include <engine/ui/Text.h>

#include "behaviours/StarsReveal.h"
#include "core/ButtonAnims.h"
#include "core/GlobalVariables.h"
#include "languages/LanguageFormat.h"
#include "languages/LanguageHandler.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelEnabler.h"
#include "level/run/RunServices.h"
#include "level/run/RunTrain.h"
#include "services/config/BaseData.h"
#include "sound/SoundController.h"

namespace {
// Gives the shortest text that reads back as the same float: 42 becomes "42" and 42.5 becomes
// "42.5", where std::to_string would write "42.000000".
std::string Shortest(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

void ShowImage(engine::Image* image, bool shown) {
  if (image) image->setEnabled(shown);
}
}  // namespace

void RunHud::FindAll() {
  using engine::Image;
  using engine::Text;
  GamePlayManager& r = run_;
  r._gAccelSlider = Find<engine::Slider>("Accelerometer");
  r._gDirectionChangeSlider = Find<engine::Slider>("DirectionChangeSlider");
  r._WarningText = Find<Text>("WarningText");
  r._gSpeed = Find<Text>("SpeedText");
  r._SpeedLimitText = Find<Text>("MaxSpeedText");
  r._XPText = Find<Text>("XPGained");
  r._SoundBtn = Find<Image>("Sound");
  r._rateText = Find<Text>("RateText");
  r._GamePlayUI = Find<engine::Transform>("GamePlayUICanvas");
  r._LevelComplete = Find<ButtonAnims>("LevelComplete");
  r._LevelFailed = Find<ButtonAnims>("LevelFailed");
  r._Pause = Find<ButtonAnims>("PausePopUp");
  r._ExitPopUp = Find<ButtonAnims>("ExitCanvas");
  r._RatePopUp = Find<ButtonAnims>("RateCanvas");
  r._SharePopUp = Find<ButtonAnims>("ShareCanvas");
  r._ShareTrainPopUp = Find<ButtonAnims>("oneTimeShareCanvas");
  r._star1 = Find<Image>("Star1");
  r._star2 = Find<Image>("Star2");
  r._star3 = Find<Image>("Star3");
  r._LC_S1 = Find<Image>("LC_Star1");
  r._LC_S2 = Find<Image>("LC_Star2");
  r._LC_S3 = Find<Image>("LC_Star3");
  r._LC_XP1 = Find<Text>("LC_XP1");
  r._LC_XP2 = Find<Text>("LC_XP2");
  r._LC_XP3 = Find<Text>("LC_XP3");
  r._LC_XP = Find<Text>("LC_XPEarned");
  r._LC_Rewards = Find<Text>("LC_RewardEarned");
  r._LC_LevelNo = Find<Text>("LC_LevleNo");
  // Looked up under the level-complete popup and not by name, so it depends on that popup having
  // been found just above.
  if (r._LevelComplete) r._LC_StarsReveal = r._LevelComplete->gameObject().GetComponentInChildren<StarsReveal>(true);
  r._LF_LevelNo = Find<Text>("LF_LevelNo");
  r._LF_Title = Find<Text>("LF_Title");
  r._PauseLevelNo = Find<Text>("CurrentLevel");
  // The result popup starts blank, with no star shown and no text left over from the scene.
  SetStarImages(0, r._LC_S1.get(), r._LC_S2.get(), r._LC_S3.get());
  for (Text* t : {r._LC_XP1.get(), r._LC_XP2.get(), r._LC_XP3.get(), r._LC_XP.get(), r._LC_Rewards.get()})
    SetText(t, "");
}

void RunHud::ShowLevelNumber() {
  const std::string level = std::to_string(GlobalVariables::iCurrentLevel);
  SetText(run_._PauseLevelNo.get(), LanguageFormat::Numbered("level", GlobalVariables::iCurrentLevel));
  SetText(run_._LF_LevelNo.get(), LanguageFormat::Numbered("level", GlobalVariables::iCurrentLevel));
  SetText(run_._LC_LevelNo.get(), level);
}

void RunHud::ShowRateMessage() {
  // Without a configuration, or with an empty message in it, the text already there stays.
  if (const BaseData* config = RunServices::Configuration(); config && !config->RatePopUp.message.empty())
    SetText(run_._rateText.get(), config->RatePopUp.message);
}

void RunHud::ShowSpeed() {
  const float v = RunTrain::Speed();
  SoundController* sound = SoundController::Instance.get();
  // The flags remember the current band, so a sound is asked for when the speed enters a band and
  // not on every call: 50 and up is fast, 1 to 49 slow. A speed such as 49.5 or 0.5 falls in
  // neither and keeps the last sound.
  if (v >= 50 && !GamePlayManager::goingSpeed) {
    if (sound) sound->TrainFastSound();
    GamePlayManager::goingSlow = false;
    GamePlayManager::goingSpeed = true;
  } else if (v >= 1 && v <= 49 && !GamePlayManager::goingSlow) {
    if (sound) sound->TrainSlowSound();
    GamePlayManager::goingSlow = true;
    GamePlayManager::goingSpeed = false;
    GamePlayManager::crowdSnd = true;
  } else if (v <= 0 && GamePlayManager::crowdSnd) {
    // Slow running arms this flag and the stop clears it, so the idle sound is asked for once per
    // stop.
    GamePlayManager::crowdSnd = false;
    if (sound) sound->playTrainidle();
    GamePlayManager::goingSlow = GamePlayManager::goingSpeed = false;
  }
  engine::Text* speed = run_._gSpeed.get();
  if (!speed) return;
  if (!run_._CurrentTrainObject) {
    speed->text = "0";
    return;
  }
  if (LevelEnabler::TrainDirection() == -1) {
    speed->text = "R" + Shortest(v);
    // Zero speed in reverse is what marks the reverse stop as done; a forward stop leaves the flag
    // alone.
    if (v == 0) LevelEnabler::ReverseDone(true);
  } else {
    speed->text = Shortest(v);
  }
  // The limit itself still counts as allowed: with a limit of 60, a speed of 60 keeps the normal
  // colour and 60.5 takes the warning one.
  speed->color = v > static_cast<float>(RunTrain::SpeedLimit()) ? run_._cColorForWaringText : run_._cColorForNormalText;
}

void RunHud::ShowSpeedLimit(int limit) {
  // Looked up again on each call, so the limit can be shown even before FindAll has run.
  run_._SpeedLimitText = Find<engine::Text>("MaxSpeedText");
  SetText(run_._SpeedLimitText.get(), std::to_string(limit));
}

void RunHud::Warn(const std::string& text, const engine::Color& color, float delay) {
  engine::Text* warning = run_._WarningText.get();
  if (!warning) return;
  engine::Object& obj = warning->gameObject();
  // A warning is asked for by its language-table key; a key the table lacks shows as written.
  const std::string translated = LanguageHandler::GetCurrentLanguageText(text);
  warning->text = translated.empty() ? text : translated;
  // An earlier warning may have left the text part-way up, so it goes back to its origin before
  // the height is read; otherwise the next rise would start higher.
  if (auto* rect = obj.GetComponent<engine::RectTransform>()) rect->setAnchoredPosition3D(engine::Vector3(0.0f));
  run_.OnWarningTextYPosition = obj.transform().position().y;
  engine::TweenOptions rise;
  rise.time = 1.5f;
  rise.delay = delay;
  rise.ease = engine::Ease::Linear;
  rise.axes = engine::Axes::Y;
  engine::Vector3 target = obj.transform().position();
  target.y = run_.OnWarningTextYPosition + 400.0f;
  engine::Tween::MoveTo(obj, target, rise);
  warning->color = color;
  run_.Invoke("ClearWarningText", 1.5f);
}

void RunHud::ClearWarning() {
  engine::Text* warning = run_._WarningText.get();
  if (!warning) return;
  warning->text.clear();
  if (auto* rect = warning->gameObject().GetComponent<engine::RectTransform>())
    rect->setAnchoredPosition3D(engine::Vector3(0.0f));
}

void RunHud::RefreshSoundButton() {
  if (!run_._SoundBtn) return;
  // A stored 1 picks sprite 1 and any other value sprite 0; a list too short for the index leaves
  // the sprite as it is.
  const size_t index = engine::Settings::GetInt(GlobalVariables::sSoundsString) == 1 ? 1 : 0;
  if (index < run_._SoundImgs.size()) run_._SoundBtn->sprite = run_._SoundImgs[index];
}

void RunHud::SetText(engine::Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

// Sets each image on or off, so a lower count also clears stars shown before: 2 shows a and b and
// hides c.
void RunHud::SetStarImages(int stars, engine::Image* a, engine::Image* b, engine::Image* c) {
  ShowImage(a, stars >= 1);
  ShowImage(b, stars >= 2);
  ShowImage(c, stars >= 3);
}

void RunHud::ShowPopUp(ButtonAnims* popup) {
  if (!popup) return;
  GamePlayManager::SetVisibleLayer(&popup->transform());
  popup->CallAllAnims();
}

void RunHud::HidePopUp(ButtonAnims* popup) {
  if (!popup) return;
  GamePlayManager::SetInviisbleLayer(&popup->transform());
  popup->ReverseAll();
}
