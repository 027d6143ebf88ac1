#include "services/promotion/GifAdShowingHandler.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/web/Browser.h>
#include <engine/web/Url.h>

#include <algorithm>
#include <filesystem>

#include "core/RunState.h"
#include "services/config/ServerDataHandler.h"
#include "services/promotion/GifAdLoadingHandler.h"
#include "services/promotion/PromotionPicture.h"
#include "services/promotion/SliderMenuAdHandler.h"

ENGINE_REGISTER_COMPONENT(GifAdShowingHandler);
RAILRUN_RUN_STATE(Process, GifAdShowingHandler::Instace);

void GifAdShowingHandler::Awake() { Instace = this; }

void GifAdShowingHandler::OnDestroy() {
  if (Instace.get() == this) Instace = nullptr;
}

bool GifAdShowingHandler::CallMethod(std::string_view method) {
  return Dispatch<GifAdShowingHandler>(method, {{"onClick", &GifAdShowingHandler::onClick}});
}

engine::Object* GifAdShowingHandler::Board() const {
  engine::Transform* frame = board ? board->transform().parent() : nullptr;
  return frame ? &frame->gameObject() : nullptr;
}

bool GifAdShowingHandler::Load() {
  const GifAdLoadingHandler* loader = GifAdLoadingHandler::Instance.get();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  const std::vector<std::string>* set = SliderMenuAdHandler::ShownSet();
  if (!loader || !loader->isDownloaded || !config || !set) return false;
  const auto& ad = config->CommonData.GifAd;
  std::error_code missing;
  if (ad.gamePackage.empty() || SliderMenuAdHandler::Installed(ad.gamePackage) ||
      !std::filesystem::is_regular_file(
          engine::Application::persistentDataPath() + std::string(GifAdLoadingHandler::kFile), missing))
    return false;
  const auto at = std::find(set->begin(), set->end(), ad.gamePackage);
  if (at == set->end() || !PromotionPicture::Show(board.get(), "/AD" + std::to_string(at - set->begin()) + ".jpg"))
    return false;
  if (engine::Text* name = GameName.get()) name->text = ad.gameName;
  return true;
}

void GifAdShowingHandler::showAd() {
  isLoaded = isLoaded || Load();
  if (engine::Object* shown = Board()) shown->SetActive(isLoaded);
}

void GifAdShowingHandler::HideAd() {
  if (engine::Object* shown = Board()) shown->SetActive(false);
}

void GifAdShowingHandler::onClick() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!config || config->CommonData.GifAd.gamePackage.empty()) return;
  engine::Browser::Open("market://details?id=" + engine::Url::Encode(config->CommonData.GifAd.gamePackage));
}
