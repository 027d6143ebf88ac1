#pragma once
#include <engine/Object.h>

#include <functional>
#include <string>

#include "services/ServiceEnums.h"

class ExitPopUpHost;

// The game's one dispatcher to the outside services: a caller names what it wants and the
// handler forwards it to the services facade (more games, shares, leaderboard, achievements,
// adverts) or acts on the exit call. Made on first use on its own object, which survives
// scene loads.
class ExternalInterfaceHandler : public engine::Component {
  ENGINE_COMPONENT(ExternalInterfaceHandler)
 public:
  static inline engine::Ref<ExternalInterfaceHandler> mInstance;

  eBUTTON_CALL_STATE mButtonState = eBUTTON_CALL_STATE::None;
  std::string _status;

  // The handler, made on a new surviving object "ExternalInterfaceHandler" when there is none.
  static ExternalInterfaceHandler& Instance();
  // The level run sets itself here while it runs (and null when it ends).
  static inline ExitPopUpHost* exitPopUpHost = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void OnExternalCallFromGame(eBUTTON_CALL_STATE request, const std::string& data = {},
                              const std::function<void()>& callback = {},
                              eACHIEVEMENTS_STATE achievement = eACHIEVEMENTS_STATE::None,
                              eADS_STATE ads = eADS_STATE::None);

 private:
  void ShowFullScreenAds(eADS_STATE ads);
  void Exit();
};
