/*
 * Offers one promoted game as a floating icon and opens the carousel panel behind it. Each scene
 * load closes an open panel and then shows or hides the icon. Showing goes through ShownSet, which
 * decides whether the kept set may be used, then BuildPkgs, which gathers the games not installed,
 * then LoadIcon, which draws one at random. The drawn index stays in iconIndex, so that a press on
 * the icon opens the carousel at the same place.
 */
#include "services/promotion/SliderMenuAdHandler.h"

#include <engine/ComponentRegistry.h>

#include <algorithm>
#include <random>

#include "core/RunState.h"
#include "services/StartUpState.h"
#include "services/bridge/CallMethod.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/bridge/StackManager.h"
#include "services/config/GameDataHandler.h"
#include "services/config/ServerDataHandler.h"
#include "services/promotion/GifAdShowingHandler.h"
#include "services/promotion/PromotionPicture.h"
#include "services/promotion/SliderView_Quillon.h"

ENGINE_REGISTER_COMPONENT(SliderMenuAdHandler);
RAILRUN_RUN_STATE(Process, SliderMenuAdHandler::Instance);

void SliderMenuAdHandler::Awake() {
  Instance = this;
  // The subscription holds a Ref and tests it on every load, so a load reported after the
  // component is gone does nothing. The returned id is kept because OnDestroy needs it to
  // unsubscribe.
  sceneLoaded_ = engine::SceneManager::sceneLoaded().Add(
      [self = engine::Ref<SliderMenuAdHandler>(this)](const engine::SceneInfo& scene) {
        if (SliderMenuAdHandler* handler = self.get()) handler->OnSceneLoaded(scene);
      });
}

void SliderMenuAdHandler::OnDestroy() {
  engine::SceneManager::sceneLoaded().Remove(sceneLoaded_);
  if (StackManager* stack = StackManager::Instance.get(); stack && closeEntry_) stack->Remove(closeEntry_.get());
  if (Instance.get() == this) Instance = nullptr;
}

bool SliderMenuAdHandler::CallMethod(std::string_view method) {
  return Dispatch<SliderMenuAdHandler>(method, {{"OnIconClick", &SliderMenuAdHandler::OnIconClick},
                                                {"OnSliderAdClose", &SliderMenuAdHandler::OnSliderAdClose},
                                                {"ShowMenuAdIcon", &SliderMenuAdHandler::ShowMenuAdIcon},
                                                {"ShowMoreGamesSideOff", &SliderMenuAdHandler::ShowMoreGamesSideOff}});
}

void SliderMenuAdHandler::OnSceneLoaded(const engine::SceneInfo& scene) {
  const bool here = std::find(scenes.begin(), scenes.end(), scene.name) != scenes.end();
  // The panel must be closed first: OnSliderAdClose ends in LoadIcon, which can switch the icon on
  // again, and in a scene that is not listed the hiding below has to have the last word.
  if (engine::Object* panel = SliderMenuAd.get(); panel && panel->activeSelf()) OnSliderAdClose();
  if (here)
    ShowMenuAdIcon();
  else
    ShowMoreGamesSideOff();
  if (GifAdShowingHandler* video = GifAdShowingHandler::Instace.get()) {
    if (here)
      video->showAd();
    else
      video->HideAd();
  }
}

bool SliderMenuAdHandler::Installed(const std::string& package) {
  const QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get();
  // Without a bridge the answer is false, so the game counts as not installed and stays on offer.
  return bridge && bridge->IsGameAlreadyInstalled(package);
}

// The result points into the data handler's record and is not a copy, so callers fetch it anew
// instead of keeping it. For example, online with the promotion enabled, a record of version 3
// against a configured version 4 gives null; offline the same record is shown.
const std::vector<std::string>* SliderMenuAdHandler::ShownSet() {
  const StartUpState* startUp = StartUpState::Instance.get();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  const GameDataHandler* data = GameDataHandler::Instance.get();
  if (!startUp || !config || !data || !data->GameData) return nullptr;
  const auto& mini = config->CommonData.MiniMoreGames;
  const GameData& record = *data->GameData;
  if (record.miniMoregames.empty()) return nullptr;
  // Online with the promotion on, only the set of the current version; else whatever was kept.
  if (startUp->internetAvailable() && mini.isEnabled && record.miniMoregamesVersion != mini.version) return nullptr;
  return &record.miniMoregames;
}

void SliderMenuAdHandler::BuildPkgs(const std::vector<std::string>& set) {
  // Packages already in pkgs are skipped, so calling this at every scene load adds no duplicates.
  for (const std::string& package : set)
    if (!Installed(package) && std::find(pkgs.begin(), pkgs.end(), package) == pkgs.end()) pkgs.push_back(package);
}

void SliderMenuAdHandler::ShowMenuAdIcon() {
  const std::vector<std::string>* set = ShownSet();
  if (!set) return;
  BuildPkgs(*set);
  LoadIcon();
}

void SliderMenuAdHandler::ShowMenuAdSlider() {
  if (!ShownSet()) return;
  if (engine::Object* panel = SliderMenuAd.get()) panel->SetActive(true);
}

void SliderMenuAdHandler::LoadIcon() {
  engine::Object* icon = SliderMenuAdIcon.get();
  const std::vector<std::string>* set = ShownSet();
  // An empty pkgs must stop here, because the random range below would otherwise run from 0 to -1.
  if (!icon || !set || pkgs.empty()) return;
  static std::minstd_rand random{std::random_device{}()};
  iconIndex = std::uniform_int_distribution<int>(0, static_cast<int>(pkgs.size()) - 1)(random);
  // Picture files are numbered by place in the whole set, not in pkgs. With the set A, B, C and A
  // installed, pkgs is B, C; drawing index 0 gives B, whose place is 1, hence "/AD1_I.png".
  const auto at = std::find(set->begin(), set->end(), pkgs[static_cast<size_t>(iconIndex)]);
  if (at == set->end()) return;
  const std::string name = "/AD" + std::to_string(at - set->begin()) + "_I.png";
  // A broken or missing icon shows nothing.
  icon->SetActive(PromotionPicture::Show(iconPicture.get(), name));
}

void SliderMenuAdHandler::OnIconClick() {
  engine::Object* panel = SliderMenuAd.get();
  if (!panel) return;
  panel->SetActive(true);
  // This comes after SetActive because ShowItem wraps the index by the number of pictures, which
  // the carousel counts when it is enabled; with a count of 0 the index would fall to 0.
  if (SliderView_Quillon* carousel = panel->GetComponentInChildren<SliderView_Quillon>()) carousel->ShowItem(iconIndex);
  if (StackManager* stack = StackManager::Instance.get()) {
    // The leading colons are needed: inside this class the plain name means the member function,
    // which hides the struct.
    closeEntry_ = std::make_shared<::CallMethod>();
    closeEntry_->fun = [self = engine::Ref<SliderMenuAdHandler>(this)] {
      if (SliderMenuAdHandler* handler = self.get()) handler->OnSliderAdClose();
    };
    stack->Push(closeEntry_);
  }
}

void SliderMenuAdHandler::OnSliderAdClose() {
  // The entry leaves the stack on every way of closing, so it can't fire later for a panel that is
  // already shut.
  if (StackManager* stack = StackManager::Instance.get(); stack && closeEntry_) stack->Remove(closeEntry_.get());
  closeEntry_.reset();
  if (engine::Object* panel = SliderMenuAd.get()) panel->SetActive(false);
  LoadIcon();
}

void SliderMenuAdHandler::ShowMoreGamesSideOff() {
  if (engine::Object* icon = SliderMenuAdIcon.get()) icon->SetActive(false);
}
