/*
 * Shows a timed advert and reports through two callbacks. Show stores them, takes the input and
 * the back key and starts the countdown; Update redraws the texts and reports once when the time
 * has run out. Close gives input and back key back, then reports the closing, whether or not the
 * countdown had ended.
 */
#include "services/desktop/TestAdvertView.h"

#include <engine/ComponentRegistry.h>
#include <engine/Time.h>

#include <cmath>

#include "languages/FilledText.h"
#include "languages/LanguageHandler.h"
#include "services/bridge/CallMethod.h"
#include "services/bridge/ScreenInputHold.h"
#include "services/bridge/StackManager.h"

ENGINE_REGISTER_COMPONENT(TestAdvertView);

void TestAdvertView::Show(const std::string& kindKey, double seconds, bool rewarded, std::function<void()> onWatched,
                          std::function<void()> onClosed) {
  kindKey_ = kindKey;
  shownAt_ = engine::Time::realtimeSinceStartup();
  seconds_ = seconds;
  rewarded_ = rewarded;
  watched_ = false;
  onWatched_ = std::move(onWatched);
  onClosed_ = std::move(onClosed);
  gameObject().SetActive(true);
  ScreenInputHold::Hold(this);
  if (StackManager* stack = StackManager::Instance.get()) {
    backKey_ = std::make_shared<::CallMethod>();
    backKey_->fun = [self = engine::Ref<TestAdvertView>(this)] {
      if (TestAdvertView* view = self.get()) view->Close();
    };
    stack->Push(backKey_);
  }
  // Fills in the texts before the first frame; with a length of 0 onWatched already runs inside
  // Show.
  Update();
}

void TestAdvertView::Update() {
  const double left = seconds_ - (engine::Time::realtimeSinceStartup() - shownAt_);
  if (left <= 0.0 && !watched_) {
    // Set before the call, so later frames do not report again.
    watched_ = true;
    if (onWatched_) onWatched_();
  }
  // Written every frame, so a language chosen meanwhile shows at once.
  if (engine::Text* k = kind.get()) k->text = LanguageHandler::GetCurrentLanguageText(kindKey_);
  engine::Text* text = countdown.get();
  if (!text) return;
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only at the end.
  const std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0))));
  if (watched_)
    text->text = LanguageHandler::GetCurrentLanguageText(rewarded_ ? "adRewardEarned" : "adOver");
  else
    text->text = FilledText::Of(rewarded_ ? "adRewardIn" : "adEndsIn", {seconds});
}

void TestAdvertView::Close() {
  if (!shown()) return;
  gameObject().SetActive(false);
  ScreenInputHold::Release(this);
  if (StackManager* stack = StackManager::Instance.get(); stack && backKey_) stack->Remove(backKey_.get());
  backKey_.reset();
  onWatched_ = nullptr;
  // Called last and from a local, so the callback finds the view closed and may show the next
  // advert with its own callbacks.
  if (auto closed = std::move(onClosed_)) closed();
}

bool TestAdvertView::CallMethod(std::string_view method) {
  return Dispatch<TestAdvertView>(method, {{"Close", &TestAdvertView::Close}});
}
