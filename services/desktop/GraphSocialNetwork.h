#pragma once
#include <engine/web/WebRequest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/social/SocialNetworkSdk.h"

// The social network of the desktop: a client of a graph-style web API at a configured address
// (setting "SocialGraphURL", a full address or a path on the maker's server). The app's access
// token is the setting "SocialAccessToken", which has no value unless the maker gives it one;
// without it, or without an address, the network is not available and every login fails.
//
// Login is the API's device login: the game asks for a sign-in code, opens the sign-in page in
// the player's browser (through the native bridge) and asks every few seconds whether the
// player has signed in there; the player's token is then kept in memory for this run only.
// Tokens travel in the Authorization header, never in an address, and are never logged.
class GraphSocialNetwork : public SocialNetworkSdk {
 public:
  static constexpr std::string_view kAddressKey = "SocialGraphURL";
  static constexpr std::string_view kAccessTokenKey = "SocialAccessToken";
  // The longest a sign-in may wait for the player, whatever the server says.
  static constexpr double kLongestSignInSeconds = 600.0;

  GraphSocialNetwork(std::string address, std::string appToken);
  static std::unique_ptr<GraphSocialNetwork> FromSettings();
  ~GraphSocialNetwork() override;

  bool IsAvailable() const override;
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> done) override;
  void ActivateApp() override;
  bool IsLoggedIn() const override { return !userToken_.empty(); }
  bool IsLoggingIn() const override { return signIn_ != nullptr; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> done) override;
  void CancelLogIn() override;
  void API(const std::string& query, std::function<void(const GraphResult&)> done) override;
  void SetShareDialogMode(ShareDialogMode mode) override { shareMode_ = mode; }
  void ShareLink(const std::string& link, const std::string& title, const std::string& description,
                 std::function<void(const ShareResult&)> done) override;
  void LogAppEvent(const std::string& name, float valueToSum, const std::map<std::string, int>& parameters) override;
  void LogOut() override;
  void Update() override;

  ShareDialogMode shareDialogMode() const { return shareMode_; }

 private:
  struct SignIn;
  static void LogNotAvailable();
  // A request whose answer is wanted while this client lives; disposed with it.
  std::shared_ptr<engine::WebRequest> Send(const std::string& path, const std::string& body, const std::string& token,
                                           std::function<void(const engine::WebRequest&)> done);
  void StartSignIn(const nlohmann::json& answer);
  void Poll();
  void OnPolled(const engine::WebRequest& request);
  void EndSignIn(LoginResult result);

  std::string address_;
  std::string appToken_;
  std::string userToken_;
  bool initialized_ = false;
  ShareDialogMode shareMode_ = ShareDialogMode::Automatic;
  std::unique_ptr<SignIn> signIn_;
  std::vector<std::shared_ptr<engine::WebRequest>> requests_;
};
