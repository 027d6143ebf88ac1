#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// What the social handler needs of a social network's SDK: initialisation, login with read
// permissions, graph requests answered with JSON, link sharing, app events and logout. Every
// answer comes later, on the main thread, and at most once; a request made before its SDK goes
// away is answered by nothing.
class SocialNetworkSdk {
 public:
  struct LoginResult {
    bool loggedIn = false;
    bool cancelled = false;
    std::string error;  // why not, when not
  };
  struct GraphResult {
    std::string error;  // empty when the answer is a JSON object
    nlohmann::json json = nlohmann::json::object();
  };
  struct ShareResult {
    bool cancelled = false;
    std::string error;
    std::string postId;
  };
  enum class ShareDialogMode { Automatic, Web };

  virtual ~SocialNetworkSdk() = default;
  // Whether this build can reach the network at all (its address and access token are set).
  virtual bool IsAvailable() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  // A login waits for the player somewhere outside the game.
  virtual bool IsLoggingIn() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult&)> done) = 0;
  // Gives up a login that is waiting; it answers cancelled.
  virtual void CancelLogIn() = 0;
  // A GET of the graph path (with its query), as the logged-in player.
  virtual void API(const std::string& query, std::function<void(const GraphResult&)> done) = 0;
  virtual void SetShareDialogMode(ShareDialogMode mode) = 0;
  virtual void ShareLink(const std::string& link, const std::string& title, const std::string& description,
                         std::function<void(const ShareResult&)> done) = 0;
  virtual void LogAppEvent(const std::string& name, float valueToSum, const std::map<std::string, int>& parameters) = 0;
  virtual void LogOut() = 0;
  // The SDK's share of each frame, on the main thread.
  virtual void Update() {}

  // The social network of this build: on the desktop a client of a graph-style web API.
  // Defined with the providers (desktop/).
  static std::unique_ptr<SocialNetworkSdk> Create();
};
