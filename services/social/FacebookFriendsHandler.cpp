/*
 * Fills the friends list when the loaded event arrives, which it listens to only while enabled.
 * For each friend it copies the row template, places it, and hands the row's UserItem the name,
 * the id and the requests that FacebookRequestFriendsHandler holds for that friend.
 */
#include "services/social/FacebookFriendsHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Transform.h>
#include <engine/ui/RectTransform.h>

#include "core/RunState.h"
#include "services/social/FacebookRequestFriendsHandler.h"
#include "services/social/UserItem.h"

ENGINE_REGISTER_COMPONENT(FacebookFriendsHandler);
RAILRUN_RUN_STATE(Process, FacebookFriendsHandler::Instance);

void FacebookFriendsHandler::Awake() { Instance = this; }

void FacebookFriendsHandler::OnEnable() {
  // The callback captures a bare this, so the removal in OnDisable is what keeps it from running
  // on a disabled or destroyed component.
  subscription_ = FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.Add(
      [this](const FacebookFriends& friends) { OnFriendsLoaded(friends); });
}

void FacebookFriendsHandler::OnDisable() {
  FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.Remove(subscription_);
}

void FacebookFriendsHandler::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void FacebookFriendsHandler::OnFriendsLoaded(const FacebookFriends& friends) {
  const FacebookRequestFriendsHandler* screen = FacebookRequestFriendsHandler::Instance.get();
  // The select-all toggle and the ask button become usable once there is at least one friend to
  // act on.
  if (!friends.data.empty() && screen) {
    if (engine::Toggle* all = screen->SelectAll.get()) all->interactable = true;
    if (engine::Button* ask = screen->AskSelectedButton.get()) ask->interactable = true;
  }
  if (engine::Object* none = NoFriends.get()) none->SetActive(friends.data.empty());
  const engine::Object* rowTemplate = ItemTemplate.get();
  engine::Transform* content = Content.get();
  if (!rowTemplate || !content) return;
  for (size_t i = 0; i < friends.data.size(); ++i) {
    const User& user = friends.data[i];
    engine::Object& row = engine::Object::Instantiate(*rowTemplate, content);
    row.SetActive(true);
    row.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // Rows go down from the template's own position: with the template at -50, the third row (i =
    // 2) stands at -50 - 192 = -242.
    if (auto* place = row.GetComponent<engine::RectTransform>())
      place->setAnchoredPosition({place->anchoredPosition().x, place->anchoredPosition().y - i * kRowPitch});
    UserItem* item = row.GetComponent<UserItem>();
    if (!item) continue;
    item->itemIndex = static_cast<int>(i);
    item->userID = user.id;
    if (engine::Text* name = item->Name.get()) name->text = user.name;
    // Stays null when the screen is gone or has no entry for this friend, and SetRequests is
    // called with that null too.
    const AppRequestsAskGet* requests = nullptr;
    if (screen)
      if (const auto found = screen->AppRequestsByFriend.find(user.id); found != screen->AppRequestsByFriend.end())
        requests = &found->second;
    item->SetRequests(requests);
  }
}
