/*
 * Runs one friend's row and ties it to the friends screen through
 * FacebookRequestFriendsHandler::Instance. Ticking the check box adds or removes userID in the
 * screen's selectedFriends, and Receive looks up the same id in AppRequestsByFriend. When no
 * screen is set, both leave the shared lists alone.
 */
#include "services/social/UserItem.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/render/Sprite.h>

#include <algorithm>

#include "services/social/FacebookRequestFriendsHandler.h"

ENGINE_REGISTER_COMPONENT(UserItem);

namespace {

// A button that cannot be pressed fades, its label with it.
void SetPressable(engine::Button* button, bool pressable) {
  if (!button) return;
  button->interactable = pressable;
  for (engine::Graphic* shown : button->gameObject().GetComponentsInChildren<engine::Graphic>(true))
    shown->setAlpha(pressable ? 1.0f : 0.4f);
}

}  // namespace

void UserItem::Start() {
  if (engine::Toggle* box = checkBox.get())
    checkedId_ = box->onValueChanged.Add([self = engine::Ref<UserItem>(this)](bool on) {
      if (UserItem* item = self.get()) item->OnChecked(on);
    });
}

void UserItem::OnDestroy() {
  if (engine::Toggle* box = checkBox.get()) box->onValueChanged.Remove(checkedId_);
  // A row that goes away also leaves the selection, so no id stays selected without a row.
  OnChecked(false);
}

bool UserItem::CallMethod(std::string_view method) {
  return Dispatch<UserItem>(method, {{"Receive", &UserItem::Receive}});
}

void UserItem::OnChecked(bool on) {
  FacebookRequestFriendsHandler* screen = FacebookRequestFriendsHandler::Instance.get();
  if (!screen) return;
  auto& selected = screen->selectedFriends;
  // Erasing first keeps each id in the list once, even if on comes twice running. It looks for the
  // current userID, so that must not change while the row is ticked.
  std::erase(selected, userID);
  if (on) selected.push_back(userID);
}

void UserItem::SetRequests(const AppRequestsAskGet* requests) {
  SetPressable(SendButton.get(), requests && !requests->asks.empty());
  SetPressable(ReceiveButton.get(), requests && !requests->gives.empty());
}

void UserItem::Receive() {
  // Faded before the lookup, so it cannot be pressed again even when no entry is found.
  SetPressable(ReceiveButton.get(), false);
  const FacebookRequestFriendsHandler* screen = FacebookRequestFriendsHandler::Instance.get();
  if (!screen) return;
  const auto found = screen->AppRequestsByFriend.find(userID);
  if (found == screen->AppRequestsByFriend.end()) return;
  for (const AppRequest& request : found->second.gives) engine::Log::Info("Received request " + request.id);
}

void UserItem::SetPicture(std::shared_ptr<engine::Texture> picture) {
  PlayerProfilePic = std::move(picture);
  engine::Image* image = ProfilePicture.get();
  // A null picture is stored, but the image keeps the sprite it had.
  if (!image || !PlayerProfilePic) return;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = PlayerProfilePic;
  image->sprite = sprite;
}
