/*
 * Shows two texts over the game and, while they are up, holds the screens' input and owns one
 * back-key entry that closes them.
 */
#include "services/desktop/GamesServiceView.h"

#include <engine/ComponentRegistry.h>

#include "services/bridge/CallMethod.h"
#include "services/bridge/ScreenInputHold.h"
#include "services/bridge/StackManager.h"

ENGINE_REGISTER_COMPONENT(GamesServiceView);

void GamesServiceView::Show(const std::string& titleText, const std::string& bodyText) {
  if (engine::Text* t = title.get()) t->text = titleText;
  if (engine::Text* b = body.get()) b->text = bodyText;
  // An open view only gets its new texts: a second hold or back-key entry would not be undone by
  // the single Close.
  if (shown()) return;
  gameObject().SetActive(true);
  ScreenInputHold::Hold(this);
  if (StackManager* stack = StackManager::Instance.get()) {
    backKey_ = std::make_shared<::CallMethod>();
    backKey_->fun = [self = engine::Ref<GamesServiceView>(this)] {
      if (GamesServiceView* view = self.get()) view->Close();
    };
    stack->Push(backKey_);
  }
}

void GamesServiceView::Close() {
  if (!shown()) return;
  gameObject().SetActive(false);
  ScreenInputHold::Release(this);
  // Removes the very entry that Show pushed, so backKey_ must keep it until here.
  if (StackManager* stack = StackManager::Instance.get(); stack && backKey_) stack->Remove(backKey_.get());
  backKey_.reset();
}

bool GamesServiceView::CallMethod(std::string_view method) {
  return Dispatch<GamesServiceView>(method, {{"Close", &GamesServiceView::Close}});
}
