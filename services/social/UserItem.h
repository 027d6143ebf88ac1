#pragma once
#include <engine/Object.h>
#include <engine/Ref.h>
#include <engine/render/Texture.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/ui/Toggle.h>

#include <memory>
#include <string>

#include "services/social/SocialRecords.h"

// One friend's row on the friends screen: name, picture, a check box that puts the friend
// among the selected ones, and the buttons that take and send app requests.
class UserItem : public engine::Component {
  ENGINE_COMPONENT(UserItem)
 public:
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> ProfilePicture;
  engine::Ref<engine::Toggle> checkBox;
  engine::Ref<engine::Button> ReceiveButton, SendButton;
  ENGINE_REFLECT(("Name", Name), ("ProfilePicture", ProfilePicture), ("checkBox", checkBox),
                 ("ReceiveButton", ReceiveButton), ("SendButton", SendButton))

  std::string userID;
  int itemIndex = 0;
  std::shared_ptr<engine::Texture> PlayerProfilePic;

  UserItem() = default;

  void Start() override;
  void OnDestroy() override;
  // Scene bindings: "Receive".
  bool CallMethod(std::string_view method) override;

  void Receive();
  // The send button answers the friend's asks, the receive button takes their gifts; each can
  // be pressed (and looks it) only when there is something to answer or take. Null: nothing.
  void SetRequests(const AppRequestsAskGet* requests);
  // A downloaded picture becomes the row's.
  void SetPicture(std::shared_ptr<engine::Texture> picture);

 private:
  void OnChecked(bool on);
  int checkedId_ = 0;
};
