/*
 * Turns a server setting and a path into a full web address, or an empty text when either is
 * missing. Address() is worked out afresh on each call, so a changed setting takes effect at the
 * next one.
 */
#include "services/config/MakerServer.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/web/Url.h>

#include "core/RunState.h"

RAILRUN_RUN_STATE(Process, MakerServer::commandLineAddress);

std::string MakerServer::Address() {
  std::string address = commandLineAddress.empty() ? engine::Settings::GetString(kSettingKey) : commandLineAddress;
  if (address.empty()) return {};
  if (!engine::Url::IsWeb(address)) {
    engine::Log::Warning("The maker's server address \"" + engine::Url::Encode(address) +
                         "\" is no http or https address; starting offline");
    return {};
  }
  while (address.ends_with('/')) address.pop_back();
  return address;
}

std::string MakerServer::At(std::string_view addressOrPath) {
  if (engine::Url::IsWeb(addressOrPath)) return std::string(addressOrPath);
  const std::string server = Address();
  // An empty path gives an empty text, not the bare server address.
  return server.empty() || addressOrPath.empty() ? std::string() : engine::Url::Join(server, addressOrPath);
}
