#pragma once
#include <engine/Object.h>
#include <engine/Ref.h>

#include "services/social/SocialRecords.h"

// The friends list: one row (a copy of ItemTemplate under Content) per friend handed to it by
// FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.
class FacebookFriendsHandler : public engine::Component {
  ENGINE_COMPONENT(FacebookFriendsHandler)
 public:
  static inline engine::Ref<FacebookFriendsHandler> Instance;

  engine::Ref<engine::Object> ScrollView;
  engine::Ref<engine::Transform> Content;
  engine::Ref<engine::Object> ItemTemplate;
  // Shown when the friends have come and there are none.
  engine::Ref<engine::Object> NoFriends;
  ENGINE_REFLECT(("ScrollView", ScrollView), ("Content", Content), ("ItemTemplate", ItemTemplate),
                 ("NoFriends", NoFriends))

  FacebookFriendsHandler() = default;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnFriendsLoaded(const FacebookFriends& friends);

  // Rows are this far apart, in reference pixels.
  static constexpr float kRowPitch = 96.0f;

 private:
  int subscription_ = 0;
};
