/*
 * Puts the promoted game on its board and keeps the video running there. showAd loads on demand:
 * Load checks the downloader's flag, the file and that the game is not installed, then tries Play
 * and after it ShowPicture. Update draws the frame for the elapsed time and, when the decoder
 * fails, falls back to the picture or hides the board.
 */
#include "services/promotion/GifAdShowingHandler.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Time.h>
#include <engine/render/Sprite.h>
#include <engine/web/Browser.h>
#include <engine/web/Url.h>

#include <algorithm>
#include <filesystem>

#include "core/RunState.h"
#include "languages/LanguageHandler.h"
#include "languages/UITextObserver.h"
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

// The parent is switched rather than the picture, so everything in the frame shows and hides
// together. Null when board is unset or has no parent.
engine::Object* GifAdShowingHandler::Board() const {
  engine::Transform* frame = board ? board->transform().parent() : nullptr;
  return frame ? &frame->gameObject() : nullptr;
}

bool GifAdShowingHandler::Load() {
  const GifAdLoadingHandler* loader = GifAdLoadingHandler::Instance.get();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  // isDownloaded is also set when there was no network or no link, so the file itself is still
  // checked below.
  if (!loader || !loader->isDownloaded || !config) return false;
  const auto& ad = config->CommonData.GifAd;
  const std::string file = engine::Application::persistentDataPath() + std::string(GifAdLoadingHandler::kFile);
  // With an error code passed, a missing file gives false instead of an exception.
  std::error_code missing;
  if (ad.gamePackage.empty() || SliderMenuAdHandler::Installed(ad.gamePackage) ||
      !std::filesystem::is_regular_file(file, missing))
    return false;
  if (!Play(file) && !ShowPicture(ad.gamePackage)) return false;
  ShowGameName(ad.gameName);
  return true;
}

void GifAdShowingHandler::ShowGameName(const std::string& name) {
  engine::Text* label = GameName.get();
  if (!label) return;
  // The observer is on only for a key; a plain name goes straight into the label. A label without
  // an observer shows the name as sent, even if it is a key.
  auto* observer = label->gameObject().GetComponent<UITextObserver>();
  const bool isKey = !name.empty() && !LanguageHandler::GetCurrentLanguageText(name).empty();
  if (observer) observer->setEnabled(isKey);
  if (observer && isKey)
    observer->ShowKey(name);
  else
    label->text = name;
}

bool GifAdShowingHandler::ShowPicture(const std::string& package) {
  const std::vector<std::string>* set = SliderMenuAdHandler::ShownSet();
  if (!set) return false;
  // The position in the shown set is the number in the file name: the third package has index 2
  // and the picture "/AD2.jpg". A package outside the set has no picture.
  const auto at = std::find(set->begin(), set->end(), package);
  return at != set->end() && PromotionPicture::Show(board.get(), "/AD" + std::to_string(at - set->begin()) + ".jpg");
}

bool GifAdShowingHandler::Play(const std::string& file) {
  if (!board) return false;
  auto video = std::make_unique<engine::VideoDecoder>();
  auto frame = std::make_shared<engine::Texture>();
  // Drawing the first frame proves that the file decodes before the board is touched; on failure
  // the board keeps its sprite.
  if (!video->Open(file) || !video->Show(0.0, *frame)) {
    engine::Log::Warning("Video advert: " + video->problem() + "; its picture is shown instead");
    return false;
  }
  auto sprite = std::make_shared<engine::Sprite>();
  // The sprite and frame_ share one texture, so what Update draws appears on the board without a
  // new sprite.
  sprite->texture = frame;
  board->sprite = std::move(sprite);
  video_ = std::move(video);
  frame_ = std::move(frame);
  startedAt_ = engine::Time::unscaledTime();
  return true;
}

void GifAdShowingHandler::StopVideo() {
  video_.reset();
  frame_.reset();
}

void GifAdShowingHandler::Update() {
  const engine::Object* shown = Board();
  // Nothing is decoded while the board is hidden, but the clock runs on, so the video does not
  // resume where it left off.
  if (!video_ || !shown || !shown->activeInHierarchy()) return;
  if (video_->Show(engine::Time::unscaledTime() - startedAt_, *frame_)) return;
  engine::Log::Warning("Video advert: " + video_->problem() + "; its picture is shown instead");
  // The problem text must be read before this frees the decoder. With video_ empty, later updates
  // return early.
  StopVideo();
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!config || !ShowPicture(config->CommonData.GifAd.gamePackage)) HideAd();
}

void GifAdShowingHandler::showAd() {
  // A successful load is kept; a failed one is tried again at each call, so the board can still
  // appear once the download has ended.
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
