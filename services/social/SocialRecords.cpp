/*
 * Fills the record types from JSON through JsonRecord, logging each problem it reports and
 * returning the record regardless.
 */
#include "services/social/SocialRecords.h"

#include <engine/Log.h>

#include "services/JsonRecord.h"

namespace SocialRecords {

template <class T>
T Parse(const nlohmann::json& answer, std::string_view what) {
  T record;
  for (const std::string& problem : JsonRecord::Read(answer, record))
    engine::Log::Warning("Graph answer (" + std::string(what) + ") " + problem);
  return record;
}

// The template's body is visible only here, so a new record type needs its own line or callers
// fail to link.
template User Parse<User>(const nlohmann::json&, std::string_view);
template FacebookFriends Parse<FacebookFriends>(const nlohmann::json&, std::string_view);
template AppRequests Parse<AppRequests>(const nlohmann::json&, std::string_view);
template AppRequestsByFriend Parse<AppRequestsByFriend>(const nlohmann::json&, std::string_view);

}  // namespace SocialRecords
