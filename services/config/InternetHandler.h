#pragma once
#include <engine/Object.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

// The connectivity check made once at start: a request for a page that is always there,
// given up after timeOut seconds of frames. Without an address to ask it answers false at once.
class InternetHandler : public engine::Component {
  ENGINE_COMPONENT(InternetHandler)
 public:
  static inline engine::Ref<InternetHandler> Instance;

  float timeOut = 10.0f;
  // The page asked for: a path on the maker's server or a full address (a setting).
  std::string address;
  ENGINE_REFLECT(("timeOut", timeOut), ("address", address))
  float timer = 0.0f;
  bool failed = false;

  void Awake() override;
  void OnDestroy() override;

  // Answers through callback (on the main thread, in a later frame unless there is no address).
  void CheckInternetConnection(const std::string& address, std::function<void(bool)> callback);

 private:
  engine::Coroutine Check(std::string address, std::function<void(bool)> callback);

  std::shared_ptr<engine::WebRequest> request_;
};
