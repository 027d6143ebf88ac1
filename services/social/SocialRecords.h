#pragma once
#include <engine/Reflect.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The social network's answers about friends and app requests, by the answers' own keys.

struct User {
  std::string name, id;
  ENGINE_RECORD(("name", name), ("id", id))
};

struct FacebookFriends {
  std::vector<User> data;
  ENGINE_RECORD(("data", data))
};

struct FacebookApplication {
  std::string id, name, category, link;
  ENGINE_RECORD(("id", id), ("name", name), ("category", category), ("link", link))
};

struct AppRequest {
  FacebookApplication application;
  std::string created_time;
  std::string data;  // "ask", "give" or nothing
  User from, to;
  std::string id, message;
  ENGINE_RECORD(("application", application), ("created_time", created_time), ("data", data), ("from", from),
                ("to", to), ("id", id), ("message", message))
};

struct AppRequests {
  std::vector<AppRequest> data;
  ENGINE_RECORD(("data", data))
};

struct AppRequestUser {
  std::string id;
  AppRequests apprequests;
  ENGINE_RECORD(("id", id), ("apprequests", apprequests))
};

struct AppRequestsByFriend {
  std::vector<AppRequestUser> friends;
  ENGINE_RECORD(("friends", friends))
};

// One friend's requests, by what they say.
struct AppRequestsAskGet {
  std::vector<AppRequest> asks, gives, empty;
};

namespace SocialRecords {

// A record read from a graph answer; members of the wrong kind keep their defaults and each is
// logged once with what the answer was.
template <class T>
T Parse(const nlohmann::json& answer, std::string_view what);

}  // namespace SocialRecords
