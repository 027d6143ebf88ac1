/*
 * Runs a device sign-in and the player's graph calls over web requests. A login posts for a code
 * and opens the sign-in page; Update, which has to be called regularly, then polls until a token,
 * an error or the expiry ends it. These endings and a cancel meet in EndSignIn, which drops the
 * sign-in state before it reports. The player's token gates API, ShareLink and LogOut, while
 * logins and app events use the app token. Requests share one list, so logout and destruction can
 * dispose them.
 */
#include "services/desktop/GraphSocialNetwork.h"

#include <engine/Log.h>
#include <engine/MainThread.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/web/Url.h>

#include <algorithm>
#include <climits>

#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/config/MakerServer.h"

namespace {

// The graph's error subcodes of a device login.
constexpr int kAuthorizationPending = 1349174;
constexpr int kSlowDown = 1349172;
// Bounds in seconds for the wait between polls: a server that asks for 0.2 gets 1, and one that
// asks for 120 gets 30.
constexpr double kShortestPoll = 1.0;
constexpr double kLongestPoll = 30.0;

// The answer's body as a JSON object, whatever its status; nothing when it is none.
std::optional<nlohmann::json> ObjectOf(const engine::WebRequest& request) {
  // The last argument turns parse exceptions off, so malformed text comes back as a discarded
  // value instead of throwing.
  nlohmann::json json = nlohmann::json::parse(request.text(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

// Gives an empty string both for a missing key and for a value of another type, so callers need a
// single empty() check.
std::string StringAt(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<double> NumberAt(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

// What went wrong with an answer that is not what was asked for.
std::string ErrorOf(const engine::WebRequest& request, const std::optional<nlohmann::json>& json) {
  // The graph's own message comes first, then the request's error; the fixed text is left for a
  // successful answer of the wrong shape.
  if (json && json->contains("error") && (*json)["error"].is_object()) {
    const std::string message = StringAt((*json)["error"], "message");
    if (!message.empty()) return message;
  }
  if (!request.succeeded()) return request.error();
  return "the answer is not a graph object";
}

int SubcodeOf(const std::optional<nlohmann::json>& json) {
  if (!json || !json->contains("error") || !(*json)["error"].is_object()) return 0;
  const auto subcode = NumberAt((*json)["error"], "error_subcode");
  // Any number may come; one beyond an int is no subcode of ours (and no int to convert to).
  return subcode && *subcode >= INT_MIN && *subcode <= INT_MAX ? static_cast<int>(*subcode) : 0;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ",") + part;
  return out;
}

}  // namespace

std::unique_ptr<SocialNetworkSdk> SocialNetworkSdk::Create() { return GraphSocialNetwork::FromSettings(); }

// The state of one login attempt; it exists just as long as the login is under way, which is what
// IsLoggingIn tests. While request is set, Update starts no further poll.
struct GraphSocialNetwork::SignIn {
  std::function<void(const LoginResult&)> done;
  std::string code;  // empty until the server has given one
  double interval = kShortestPoll;
  double nextPollAt = 0.0;  // unscaled time
  double expiresAt = 0.0;
  std::shared_ptr<engine::WebRequest> request;  // the one in flight, if any
};

GraphSocialNetwork::GraphSocialNetwork(std::string address, std::string appToken)
    : address_(std::move(address)), appToken_(std::move(appToken)) {}

std::unique_ptr<GraphSocialNetwork> GraphSocialNetwork::FromSettings() {
  return std::make_unique<GraphSocialNetwork>(MakerServer::At(engine::Settings::GetString(kAddressKey, "")),
                                              engine::Settings::GetString(kAccessTokenKey, ""));
}

GraphSocialNetwork::~GraphSocialNetwork() {
  // A waiting sign-in is dropped without calling its callback. Its request handlers capture this
  // object, so the requests are disposed before it is gone.
  signIn_.reset();
  for (const auto& request : requests_) request->Dispose();
}

bool GraphSocialNetwork::IsAvailable() const { return !appToken_.empty() && engine::Url::IsWeb(address_); }

void GraphSocialNetwork::LogNotAvailable() {
  engine::Log::Warning("Social login not available: no address or access token (settings " + std::string(kAddressKey) +
                       ", " + std::string(kAccessTokenKey) + ")");
}

void GraphSocialNetwork::Init(std::function<void()> done) {
  if (!IsAvailable()) LogNotAvailable();
  initialized_ = true;
  if (done) engine::MainThread::Call(std::move(done));
}

void GraphSocialNetwork::ActivateApp() { LogAppEvent("fb_mobile_activate_app", 1.0f, {}); }

std::shared_ptr<engine::WebRequest> GraphSocialNetwork::Send(const std::string& path, const std::string& body,
                                                             const std::string& token,
                                                             std::function<void(const engine::WebRequest&)> done) {
  engine::WebRequest::Options options;
  options.bearerToken = token;
  const std::string url = engine::Url::Join(address_, path);
  auto request = body.empty() ? engine::WebRequest::Get(url, options)
                              : engine::WebRequest::Post(url, body, "application/x-www-form-urlencoded", options);
  // Finished requests are swept out here, so the list does not grow with every call made. The list
  // shares ownership, which keeps a request alive for callers that ignore the returned pointer.
  std::erase_if(requests_, [](const auto& r) { return r->isDone(); });
  requests_.push_back(request);
  request->OnDone(std::move(done));
  return request;
}

void GraphSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                  std::function<void(const LoginResult&)> done) {
  // Works on a copy of done, because the original is moved into signIn_ further down.
  const auto answer = [done](LoginResult result) { engine::MainThread::Call([done, result] { done(result); }); };
  if (signIn_) return answer({false, false, "a sign-in is already waiting"});
  if (!IsAvailable()) {
    LogNotAvailable();
    return answer({false, false, "not available"});
  }
  if (IsLoggedIn()) return answer({true, false, ""});
  // Created before the request is sent, because the answer's handler takes a missing signIn_ to
  // mean that the login has ended.
  signIn_ = std::make_unique<SignIn>();
  signIn_->done = std::move(done);
  signIn_->request = Send("device/login", "scope=" + engine::Url::Encode(Joined(permissions)), appToken_,
                          [this](const engine::WebRequest& request) {
                            if (!signIn_) return;
                            // The handle is let go first: EndSignIn would otherwise dispose the
                            // request whose handler is running, and Update would not poll while it
                            // is set.
                            signIn_->request.reset();
                            const auto json = ObjectOf(request);
                            if (!request.succeeded() || !json) return EndSignIn({false, false, ErrorOf(request, json)});
                            StartSignIn(*json);
                          });
}

void GraphSocialNetwork::StartSignIn(const nlohmann::json& answer) {
  const std::string code = StringAt(answer, "code");
  const std::string userCode = StringAt(answer, "user_code");
  const std::string page = StringAt(answer, "verification_uri");
  const auto expiresIn = NumberAt(answer, "expires_in");
  if (code.empty() || userCode.empty() || !engine::Url::IsWeb(page) || !expiresIn || *expiresIn <= 0)
    return EndSignIn({false, false, "the sign-in answer lacks its code, page or lifetime"});
  const double now = engine::Time::unscaledTime();
  signIn_->code = code;
  // A missing interval counts as 5 seconds, and the lifetime is capped too: at time 100, with
  // expires_in 900 and no interval, the first poll is due at 105 and the code expires at 700.
  signIn_->interval = std::clamp(NumberAt(answer, "interval").value_or(5.0), kShortestPoll, kLongestPoll);
  signIn_->nextPollAt = now + signIn_->interval;
  signIn_->expiresAt = now + std::min(*expiresIn, kLongestSignInSeconds);
  const std::string address =
      page + (page.find('?') == std::string::npos ? "?" : "&") + "user_code=" + engine::Url::Encode(userCode);
  engine::Log::Info("Social sign-in: waiting for the player in the browser");
  if (QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get()) bridge->OpenWebPage(address);
}

void GraphSocialNetwork::Update() {
  // Waits for the code to arrive and for an open poll to be answered, so two polls never overlap.
  if (!signIn_ || signIn_->code.empty() || signIn_->request) return;
  const double now = engine::Time::unscaledTime();
  if (now >= signIn_->expiresAt) return EndSignIn({false, false, "the sign-in code expired"});
  if (now >= signIn_->nextPollAt) Poll();
}

void GraphSocialNetwork::Poll() {
  signIn_->request = Send("device/login_status", "code=" + engine::Url::Encode(signIn_->code), appToken_,
                          [this](const engine::WebRequest& request) { OnPolled(request); });
}

void GraphSocialNetwork::OnPolled(const engine::WebRequest& request) {
  if (!signIn_) return;
  signIn_->request.reset();
  const double now = engine::Time::unscaledTime();
  const auto json = ObjectOf(request);
  // Tested ahead of the body, since a lost connection says nothing about the player; expiresAt
  // still limits the retries.
  if (request.isNetworkError()) {
    // The network may come back before the code expires; the player is still signing in.
    engine::Log::Warning("Social sign-in: no answer (" + request.error() + "); asking again");
    signIn_->nextPollAt = now + signIn_->interval;
    return;
  }
  if (request.succeeded() && json) {
    const std::string token = StringAt(*json, "access_token");
    if (!token.empty()) {
      userToken_ = token;
      return EndSignIn({true, false, ""});
    }
  }
  switch (SubcodeOf(json)) {
    case kSlowDown:
      // Each slow-down answer lengthens the wait for the rest of this sign-in: 5 becomes 10, then
      // 15, up to 30. The next case schedules the poll with it.
      signIn_->interval = std::min(signIn_->interval + 5.0, kLongestPoll);
      [[fallthrough]];
    case kAuthorizationPending:
      signIn_->nextPollAt = now + signIn_->interval;
      return;
    default:
      EndSignIn({false, false, ErrorOf(request, json)});
  }
}

void GraphSocialNetwork::EndSignIn(LoginResult result) {
  if (!signIn_) return;
  // The callback is moved out and the state dropped before it is called, so it sees IsLoggingIn as
  // false and may start another login.
  auto done = std::move(signIn_->done);
  if (signIn_->request) signIn_->request->Dispose();
  signIn_.reset();
  if (!result.loggedIn && !result.cancelled) engine::Log::Warning("Social sign-in failed: " + result.error);
  if (done) done(result);
}

void GraphSocialNetwork::CancelLogIn() { EndSignIn({false, true, ""}); }

void GraphSocialNetwork::API(const std::string& query, std::function<void(const GraphResult&)> done) {
  if (!IsLoggedIn()) {
    engine::MainThread::Call([done] { done({"not logged in", nlohmann::json::object()}); });
    return;
  }
  // The empty body makes Send use GET. On failure the error text is filled and the object is
  // empty, so the caller still gets an object.
  Send(query, "", userToken_, [done](const engine::WebRequest& request) {
    const auto json = ObjectOf(request);
    if (!request.succeeded() || !json) return done({ErrorOf(request, json), nlohmann::json::object()});
    done({"", *json});
  });
}

void GraphSocialNetwork::ShareLink(const std::string& link, const std::string& title, const std::string& description,
                                   std::function<void(const ShareResult&)> done) {
  if (!IsLoggedIn()) {
    engine::MainThread::Call([done] { done({false, "not logged in", ""}); });
    return;
  }
  std::string body = "link=" + engine::Url::Encode(link);
  if (!title.empty()) body += "&name=" + engine::Url::Encode(title);
  if (!description.empty()) body += "&description=" + engine::Url::Encode(description);
  Send("me/feed", body, userToken_, [done](const engine::WebRequest& request) {
    const auto json = ObjectOf(request);
    // The id of the new post is the proof of success: a good status without one is reported as an
    // error.
    const std::string id = json ? StringAt(*json, "id") : std::string();
    if (!request.succeeded() || id.empty()) return done({false, ErrorOf(request, json), ""});
    done({false, "", id});
  });
}

void GraphSocialNetwork::LogAppEvent(const std::string& name, float valueToSum,
                                     const std::map<std::string, int>& parameters) {
  // The app token signs the event, so no player needs to be logged in; without a configuration the
  // event is dropped silently.
  if (!IsAvailable()) return;
  std::string body = "event=" + engine::Url::Encode(name) + "&value=" + std::to_string(valueToSum);
  if (!parameters.empty()) body += "&params=" + engine::Url::Encode(nlohmann::json(parameters).dump());
  Send("app/activities", body, appToken_, [name](const engine::WebRequest& request) {
    if (!request.succeeded()) engine::Log::Warning("App event " + name + " not sent: " + request.error());
  });
}

void GraphSocialNetwork::LogOut() {
  if (!IsLoggedIn()) return;
  // Nothing asked as this player is wanted any more.
  for (const auto& request : requests_) request->Dispose();
  // Emptied before the next Send, so the logout request itself is not among those disposed.
  requests_.clear();
  Send("me/permissions", "method=delete", userToken_, [](const engine::WebRequest& request) {
    if (!request.succeeded()) engine::Log::Warning("Social logout not confirmed: " + request.error());
  });
  // Cleared after Send, which needs the token, but without waiting for the answer: the player is
  // logged out here even if the request fails.
  userToken_.clear();
}
