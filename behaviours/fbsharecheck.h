#pragma once
#include <engine/Component.h>

// The share-to-unlock button's action: a share through the services, to Facebook.
class fbsharecheck : public engine::Component {
  ENGINE_COMPONENT(fbsharecheck)
 public:
  void ShareToUnlockTrain2();
  bool CallMethod(std::string_view method) override {
    return Dispatch<fbsharecheck>(method, {{"ShareToUnlockTrain2", &fbsharecheck::ShareToUnlockTrain2}});
  }
};
