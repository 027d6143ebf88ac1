/*
 * Forwards the run's requests to the services handler with no achievement attached, and lends out
 * the server configuration, null while no handler exists.
 */
#include "level/run/RunServices.h"

#include "services/dispatch/ExternalInterfaceHandler.h"
#include "services/config/ServerDataHandler.h"

void RunServices::Call(eBUTTON_CALL_STATE request, eADS_STATE ads) {
  ExternalInterfaceHandler::Instance().OnExternalCallFromGame(request, {}, {}, eACHIEVEMENTS_STATE::None, ads);
}

const BaseData* RunServices::Configuration() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  return config ? &config->BaseData : nullptr;
}
