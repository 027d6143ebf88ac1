/*
 * Keeps the popup's star selection and handles its buttons. A star calls StarClicked, which turns
 * the star's name into a count, lights that many stars and shows either the rate or the thank-you
 * button. Each button handler hides the popup object it is given and reports a page name; rating
 * and thanking also mark the local record as rated, closing does not.
 */
#include "services/promotion/RatePopUp_Quillon.h"

#include <engine/ComponentRegistry.h>

#include <charconv>

#include "core/RunState.h"
#include "languages/LanguageHandler.h"
#include "services/FacadeRequests.h"
#include "services/config/GameDataHandler.h"
#include "services/config/ServerDataHandler.h"

ENGINE_REGISTER_COMPONENT(RatePopUp_Quillon);
RAILRUN_RUN_STATE(Process, RatePopUp_Quillon::Instance);

namespace {
void SetActive(engine::Object* object, bool active) {
  if (object) object->SetActive(active);
}

void MarkRated() {
  if (GameDataHandler* data = GameDataHandler::Instance.get(); data && data->GameData) data->GameData->isRated = true;
}

void Report(const char* page) {
  if (FacadeRequests* requests = FacadeRequests::Instance.get()) requests->SetReachedPage(page);
}
}  // namespace

void RatePopUp_Quillon::Awake() { Instance = this; }

void RatePopUp_Quillon::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// Clickable buttons must be active when the scene's click hit-test collects them, so the
// popup takes its look on its first frame, and again each time it is shown.
void RatePopUp_Quillon::Start() {
  started_ = true;
  Reset();
}

void RatePopUp_Quillon::OnEnable() {
  // An enable that comes before Start is passed over, because Start does the first reset itself.
  if (started_) Reset();
}

void RatePopUp_Quillon::Reset() {
  SetActive(RateButton.get(), true);
  SetActive(ThankYouButton.get(), false);
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  // Without a configuration the later button stays hidden.
  SetActive(LaterButton.get(), config && config->BaseData.RatePopUp.isNotNowButton);
  Highlight(0);
  selectedStars = 0;
}

void RatePopUp_Quillon::StarClicked(const engine::Object& star) {
  const std::string& name = star.name();
  int position = 0;
  // Star objects are named by their index from 0: "3" gives position 3 and four selected stars. A
  // name that does not start with a number, or one outside the list, changes nothing; text after
  // the digits is ignored.
  if (std::from_chars(name.data(), name.data() + name.size(), position).ec != std::errc() || position < 0 ||
      position >= static_cast<int>(Stars.size()))
    return;
  selectedStars = position + 1;
  // A count of exactly kStarsToRate already shows the rate button.
  const bool rate = selectedStars >= kStarsToRate;
  SetActive(ThankYouButton.get(), !rate);
  SetActive(RateButton.get(), rate);
  Highlight(selectedStars);
}

void RatePopUp_Quillon::Highlight(int count) {
  for (size_t i = 0; i < Stars.size(); ++i) {
    engine::Object* star = Stars[i].get();
    // The first child is the part that lights up, so a star without children is skipped. A count
    // of 3 lights indices 0, 1 and 2 and darkens the rest; 0 darkens them all.
    if (!star || star->transform().childCount() == 0) continue;
    star->transform().GetChild(0)->gameObject().SetActive(static_cast<int>(i) < count);
  }
}

void RatePopUp_Quillon::RateButtonClicked(engine::Object* popup) {
  SetActive(popup, false);
  MarkRated();
  Report("New_RatePop_Rate_Button_Clicked");
  if (FacadeRequests* requests = FacadeRequests::Instance.get()) requests->RateUS();
}

void RatePopUp_Quillon::ThankYouButtonClicked(engine::Object* popup) {
  SetActive(popup, false);
  MarkRated();
  if (FacadeRequests* requests = FacadeRequests::Instance.get()) {
    // The English sentence is both the key of the language table and the text shown when the
    // lookup gives nothing.
    const std::string text = LanguageHandler::GetCurrentLanguageText("Thank You for Your Feedback");
    requests->ShowToast(text.empty() ? std::string("Thank You for Your Feedback") : text);
  }
  Report("New_RatePop_Thankyou_Button_Clicked");
}

void RatePopUp_Quillon::CloseButton(engine::Object* popup) {
  SetActive(popup, false);
  Report("New_RatePop_later_Button_Clicked");
}
