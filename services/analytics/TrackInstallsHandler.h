#pragma once
#include <engine/Object.h>

#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

// Counts this install once on the maker's server.
class TrackInstallsHandler : public engine::Component {
  ENGINE_COMPONENT(TrackInstallsHandler)
 public:
  static inline engine::Ref<TrackInstallsHandler> Instance;
  static constexpr std::string_view kCountedKey = "CountIncreasedOnInstall";

  bool isInitialized = false;
  // The maker's server; empty: the configured one.
  std::string TrackServer;
  ENGINE_REFLECT(("TrackServer", TrackServer))

  void Awake() override;
  void OnDestroy() override;
  // Asks the server to count the install, unless it has been counted.
  void Initialize();

 private:
  engine::Coroutine Count();
  std::shared_ptr<engine::WebRequest> request_;
};
