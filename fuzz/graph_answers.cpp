// Seeds: fuzz/seeds/graph_answers
// The social network's graph answers: the player, friends and app requests, read as each record.
#include <nlohmann/json.hpp>

#include "Fuzz.h"
#include "services/social/SocialRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const nlohmann::json answer = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (answer.is_discarded()) return 0;
  SocialRecords::Parse<User>(answer, "me");
  SocialRecords::Parse<FacebookFriends>(answer, "friends");
  SocialRecords::Parse<AppRequests>(answer, "app requests");
  SocialRecords::Parse<AppRequestsByFriend>(answer, "requests by friend");
  return 0;
}
