/*
 * Shows the exit picture held by the facade and ties the page to the back-key stack. Start fills
 * the image once; enabling the page pushes an entry whose function runs cancleQuit, which takes
 * the entry off again and hides the page. The buttons reach their methods by name through
 * CallMethod.
 */
#include "services/promotion/ExitGamePage.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/render/Sprite.h>
#include <engine/web/Browser.h>
#include <engine/web/Url.h>

#include "services/FacadeRequests.h"
#include "services/bridge/CallMethod.h"
#include "services/bridge/StackManager.h"
#include "services/config/ServerDataHandler.h"

ENGINE_REGISTER_COMPONENT(ExitGamePage);

void ExitGamePage::Start() {
  const FacadeRequests* requests = FacadeRequests::Instance.get();
  engine::Image* picture = exitTexture.get();
  // Without a picture the image keeps the sprite it already has.
  if (!requests || !requests->exitPicture() || !picture) return;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = requests->exitPicture();
  picture->sprite = sprite;
}

void ExitGamePage::OnEnable() {
  StackManager* stack = StackManager::Instance.get();
  if (!stack) return;
  // One entry is made and reused, so that Remove can find it by its pointer. It holds a Ref and
  // checks it, so a call that comes after the page is gone does nothing.
  if (!callMethod_) {
    callMethod_ = std::make_shared<::CallMethod>();
    callMethod_->fun = [self = engine::Ref<ExitGamePage>(this)] {
      if (ExitGamePage* page = self.get()) page->cancleQuit();
    };
  }
  stack->Push(callMethod_);  // not twice on top
}

void ExitGamePage::OnDestroy() {
  if (StackManager* stack = StackManager::Instance.get(); stack && callMethod_) stack->Remove(callMethod_.get());
}

bool ExitGamePage::CallMethod(std::string_view method) {
  return Dispatch<ExitGamePage>(method, {{"onExitPage", &ExitGamePage::onExitPage},
                                         {"cancleQuit", &ExitGamePage::cancleQuit},
                                         {"openExitgameURL", &ExitGamePage::openExitgameURL}});
}

void ExitGamePage::onExitPage() { engine::Application::Quit(); }

void ExitGamePage::cancleQuit() {
  // The entry leaves the stack before the page hides, so a later back press is not spent on a
  // hidden page.
  if (StackManager* stack = StackManager::Instance.get(); stack && callMethod_) stack->Remove(callMethod_.get());
  gameObject().SetActive(false);
}

void ExitGamePage::openExitgameURL() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!config || config->BaseData.ExitGame.gamePackage.empty()) return;
  engine::Browser::Open("market://details?id=" + engine::Url::Encode(config->BaseData.ExitGame.gamePackage));
}
