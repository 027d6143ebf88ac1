#pragma once
#include <httplib.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

// A stand-in of the social network's graph-style API under /graph: device sign-in (the sign-in
// page, its approval and the polls for the player's token), the player's name, picture,
// friends and app requests, link shares, app events and logout. Requests carry their token as
// "Authorization: Bearer ...": the app's token (any, or the one given) for sign-in and app
// events, a player's token for the rest.
class GraphStandIn {
 public:
  struct Options {
    std::string appToken;   // the only app token taken; any when empty
    bool approve = false;   // sign-in codes are approved at once, as if the player had signed in
    double interval = 5.0;  // seconds the game is asked to wait between polls
    double expiresIn = 300.0;
  };
  explicit GraphStandIn(Options options) : o_(std::move(options)) {}

  void Install(httplib::Server& server);

 private:
  struct SignIn {
    std::string userCode;
    bool approved = false;
    bool used = false;
  };
  // The player's token of the request, or empty (the answer is then set to the graph's error).
  std::string PlayerOf(const httplib::Request& req, httplib::Response& res);
  bool IsApp(const httplib::Request& req, httplib::Response& res);
  std::string BaseOf(const httplib::Request& req) const;

  Options o_;
  std::mutex mutex_;
  std::map<std::string, SignIn> signIns_;  // by device code
  std::set<std::string> tokens_;           // players' tokens given and not revoked
  std::vector<nlohmann::json> activities_;
  std::vector<nlohmann::json> shares_;
  int issued_ = 0;
};
