/*
 * Answers a device sign-in and the player calls that follow it, keeping all state in memory behind
 * one mutex. A sign-in starts with a device code and a user code, is approved by user code, and is
 * then polled by device code until it yields a player token, which goes into tokens_. Player
 * routes look the token up there through PlayerOf, while sign-in and event routes check the app
 * token through IsApp. Both checks write the 401 answer themselves, so a handler whose check fails
 * just returns. Shares and events pile up in lists that /graph/sent reads back.
 */
#include "GraphStandIn.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cmath>

namespace {

using Json = nlohmann::json;

void Answer(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// A subcode of 0 means none, and the field is then left out of the error object.
Json GraphError(const std::string& message, int code, int subcode = 0) {
  Json error{{"message", message}, {"type", "OAuthException"}, {"code", code}};
  if (subcode) error["error_subcode"] = subcode;
  return Json{{"error", error}};
}

std::string BearerOf(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  // The search is pinned to position 0, so the header must start with exactly this prefix, case
  // and space included. A missing header or another scheme gives an empty string, which both token
  // checks refuse.
  const std::string prefix = "Bearer ";
  return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

const Json kPlayer = {{"id", "10001"}, {"name", "Ada Driver"}};

// The app requests below pick their senders from this list by index, so reordering it changes who
// asks and who gives.
const Json kFriends = Json::array({{{"id", "20001"}, {"name", "Brook Signal"}},
                                   {{"id", "20002"}, {"name", "Casey Points"}},
                                   {{"id", "20003"}, {"name", "Dana Coupler"}}});

Json Request(const std::string& id, const Json& from, const std::string& data, const std::string& message) {
  Json request{{"id", id},
               {"application", {{"id", "424242"}, {"name", "Rail Run"}, {"category", "Games"}, {"link", ""}}},
               {"created_time", "2024-05-01T10:00:00+0000"},
               {"from", from},
               {"to", kPlayer},
               {"message", message}};
  // A request without data has no such key at all, as with r4 below, rather than an empty string.
  if (!data.empty()) request["data"] = data;
  return request;
}

// A round picture: a disc in the player's colour on a pale ground, as PNG.
std::string ProfilePicture() {
  constexpr int kSize = 128;
  std::vector<unsigned char> pixels(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Distances run from the pixel's middle to the picture's centre, so the disc is symmetric: x
      // = 0 gives -63.5 and x = 127 gives 63.5. The radius is 128 * 0.42 = 53.76 pixels.
      const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
      const bool inside = std::sqrt(dx * dx + dy * dy) < kSize * 0.42f;
      unsigned char* p = &pixels[(y * kSize + x) * 4];
      p[0] = inside ? 40 : 225;
      p[1] = inside ? 120 : 232;
      p[2] = inside ? 200 : 240;
      p[3] = 255;
    }
  std::string png;
  // The writer takes a plain function pointer, so the lambda captures nothing and reaches the
  // string through the context argument. The last argument is the row stride in bytes, 128 * 4 =
  // 512.
  stbi_write_png_to_func([](void* context, void* data,
                            int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                         &png, kSize, kSize, 4, pixels.data(), kSize * 4);
  return png;
}

}  // namespace

std::string GraphStandIn::BaseOf(const httplib::Request& req) const {
  // Built from the Host header, so the links lead back to whatever host and port the client used,
  // even when the port was picked at start.
  return "http://" + req.get_header_value("Host") + "/graph";
}

bool GraphStandIn::IsApp(const httplib::Request& req, httplib::Response& res) {
  const std::string token = BearerOf(req);
  // With no app token configured, any non-empty bearer token passes; with one configured, only an
  // exact match does.
  if (!token.empty() && (o_.appToken.empty() || token == o_.appToken)) return true;
  Answer(res, 401, GraphError("Invalid OAuth access token.", 190));
  return false;
}

std::string GraphStandIn::PlayerOf(const httplib::Request& req, httplib::Response& res) {
  const std::string token = BearerOf(req);
  // The lock is taken here and released on return. The mutex is not recursive, so handlers must
  // call this before locking it themselves.
  const std::lock_guard lock(mutex_);
  if (tokens_.count(token)) return token;
  Answer(res, 401, GraphError("Invalid OAuth access token.", 190));
  return {};
}

// The handlers capture this, so the object must outlive the server's use of them.
void GraphStandIn::Install(httplib::Server& server) {
  server.Post("/graph/device/login", [this](const httplib::Request& req, httplib::Response& res) {
    if (!IsApp(req, res)) return;
    const std::lock_guard lock(mutex_);
    // Device codes and player tokens draw on the same counter: a first sign-in gets device-1 and
    // RAIL1001, and its token is then player-2.
    const int n = ++issued_;
    const std::string code = "device-" + std::to_string(n);
    const std::string userCode = "RAIL" + std::to_string(1000 + n);
    signIns_[code] = {userCode, o_.approve, false};
    Answer(res, 200,
           {{"code", code},
            {"user_code", userCode},
            {"verification_uri", BaseOf(req) + "/device"},
            {"expires_in", o_.expiresIn},
            {"interval", o_.interval}});
  });
  // The sign-in page the player's browser opens, and its button.
  server.Get("/graph/device", [](const httplib::Request& req, httplib::Response& res) {
    const std::string userCode = req.get_param_value("user_code");
    std::string safe;
    // The code is written into an HTML attribute, so only letters and digits are kept; issued
    // codes contain nothing else.
    for (const char c : userCode)
      if (std::isalnum(static_cast<unsigned char>(c))) safe += c;
    res.set_content(
        "<html><body><h1>Sign in to Rail Run</h1><form method=\"post\" action=\"device/approve\">"
        "<input type=\"hidden\" name=\"user_code\" value=\"" +
            safe + "\"><button>Continue as " + kPlayer["name"].get<std::string>() + "</button></form></body></html>",
        "text/html");
  });
  server.Post("/graph/device/approve", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string userCode = req.get_param_value("user_code");
    const std::lock_guard lock(mutex_);
    // The map is keyed by device code but the page knows only the user code, hence the scan.
    for (auto& [code, signIn] : signIns_)
      if (signIn.userCode == userCode) {
        signIn.approved = true;
        res.set_content("<html><body><h1>Signed in. You may go back to the game.</h1></body></html>", "text/html");
        return;
      }
    res.status = 404;
    res.set_content("<html><body><h1>No such code</h1></body></html>", "text/html");
  });
  server.Post("/graph/device/login_status", [this](const httplib::Request& req, httplib::Response& res) {
    if (!IsApp(req, res)) return;
    const std::lock_guard lock(mutex_);
    const auto found = signIns_.find(req.get_param_value("code"));
    // A device code yields one token; polling again after that gets the same answer as an unknown
    // code.
    if (found == signIns_.end() || found->second.used)
      return Answer(res, 400, GraphError("The code has expired.", 31, 1349152));
    // Pending and expired share status 400 and code 31, so a poller has to tell them apart by
    // subcode.
    if (!found->second.approved) return Answer(res, 400, GraphError("Authorization pending.", 31, 1349174));
    found->second.used = true;
    const std::string token = "player-" + std::to_string(++issued_);
    tokens_.insert(token);
    Answer(res, 200, {{"access_token", token}, {"expires_in", 5183944}});
  });
  server.Get("/graph/me", [this](const httplib::Request& req, httplib::Response& res) {
    if (PlayerOf(req, res).empty()) return;
    Answer(res, 200, kPlayer);
  });
  server.Get("/graph/me/picture", [this](const httplib::Request& req, httplib::Response& res) {
    if (PlayerOf(req, res).empty()) return;
    Answer(res, 200, {{"data", {{"url", BaseOf(req) + "/picture.png"}, {"width", 128}, {"height", 128}}}});
  });
  server.Get("/graph/picture.png",
             [](const httplib::Request&, httplib::Response& res) { res.set_content(ProfilePicture(), "image/png"); });
  server.Get("/graph/me/friends", [this](const httplib::Request& req, httplib::Response& res) {
    if (PlayerOf(req, res).empty()) return;
    Answer(res, 200, {{"data", kFriends}});
  });
  server.Get("/graph/me/apprequests", [this](const httplib::Request& req, httplib::Response& res) {
    if (PlayerOf(req, res).empty()) return;
    Answer(res, 200,
           {{"data", Json::array({Request("r1", kFriends[0], "ask", "Send me a ticket"),
                                  Request("r2", kFriends[0], "give", "A ticket for you"),
                                  Request("r3", kFriends[1], "give", "A ticket for you"),
                                  Request("r4", kFriends[2], "", "Come and play")})}});
  });
  server.Post("/graph/me/feed", [this](const httplib::Request& req, httplib::Response& res) {
    if (PlayerOf(req, res).empty()) return;
    const std::lock_guard lock(mutex_);
    // Stored before the id is made, so the first share is numbered 10001_1.
    shares_.push_back({{"link", req.get_param_value("link")}});
    Answer(res, 200, {{"id", "10001_" + std::to_string(shares_.size())}});
  });
  server.Post("/graph/me/permissions", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string token = PlayerOf(req, res);
    if (token.empty()) return;
    const std::lock_guard lock(mutex_);
    // From here on the token fails PlayerOf, so later calls with it get 401.
    tokens_.erase(token);
    Answer(res, 200, {{"success", true}});
  });
  server.Post("/graph/app/activities", [this](const httplib::Request& req, httplib::Response& res) {
    if (!IsApp(req, res)) return;
    const std::lock_guard lock(mutex_);
    // The params are kept as the text received, not parsed.
    activities_.push_back({{"event", req.get_param_value("event")}, {"params", req.get_param_value("params")}});
    Answer(res, 200, {{"success", true}});
  });
  // What the game sent, for tests.
  server.Get("/graph/sent", [this](const httplib::Request&, httplib::Response& res) {
    // Needs no token, and reading does not clear the lists.
    const std::lock_guard lock(mutex_);
    Answer(res, 200, {{"activities", activities_}, {"shares", shares_}});
  });
}
