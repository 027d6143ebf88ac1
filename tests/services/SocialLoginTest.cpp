// Social login through the login relay: guest, the graph API's device sign-in against the
// maker's server's stand-in, sign-out, and graph answers that are late, duplicated, out of
// order or malformed.
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/ui/Text.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "ServicesSceneFixture.h"
#include "services/desktop/GraphSocialNetwork.h"
#include "services/social/FacebookHandler_Quillon.h"
#include "services/social/LoginHandler.h"
#include "support/LocalServer.h"

namespace {

using Json = nlohmann::json;

// What the relay raised, in order.
class Recorder {
 public:
  // Each handler captures this, so the recorder must stay where it was built until its destructor
  // has removed them.
  Recorder() {
    // The order matters: the destructor removes ids_[0], ids_[1] and ids_[2] from Authenticated,
    // AuthenticateFailed and Share, so a new entry belongs at the end of both lists.
    ids_ = {LoginHandler::Authenticated.Add([this] { events.push_back("Authenticated"); }),
            LoginHandler::AuthenticateFailed.Add([this] { events.push_back("AuthenticateFailed"); }),
            LoginHandler::Share.Add([this] { events.push_back("Share"); })};
    name_ = LoginHandler::LoadName.Add([this](const std::string& name) { events.push_back("LoadName " + name); });
    picture_ = LoginHandler::LoadPicture.Add([this](const std::shared_ptr<engine::Sprite>& picture) {
      // The width tells which picture came: a sprite 128 wide is recorded as "LoadPicture 128", a
      // null one as "LoadPicture none".
      events.push_back(picture ? "LoadPicture " + std::to_string(picture->texture->width) : "LoadPicture none");
    });
  }
  // The relay's events are static and outlive each test; a handler left behind would write into a
  // destroyed recorder when a later test logs in.
  ~Recorder() {
    LoginHandler::Authenticated.Remove(ids_[0]);
    LoginHandler::AuthenticateFailed.Remove(ids_[1]);
    LoginHandler::Share.Remove(ids_[2]);
    LoginHandler::LoadName.Remove(name_);
    LoginHandler::LoadPicture.Remove(picture_);
  }
  std::vector<std::string> events;

 private:
  std::vector<int> ids_;
  int name_, picture_;
};

// The services started (offline, so the facade says so), with the social network's settings.
class SocialLoginTest : public ServicesSceneTest {
 protected:
  // The base constructor loads the first scene, so the settings have to be written through its
  // beforeStart callback; this constructor's own body would run after the services had started. An
  // empty argument writes no setting.
  explicit SocialLoginTest(const std::string& graph = "", const std::string& token = "app-token")
      : ServicesSceneTest([graph, token] {
          if (!graph.empty()) engine::Settings::SetString(GraphSocialNetwork::kAddressKey, graph);
          if (!token.empty()) engine::Settings::SetString(GraphSocialNetwork::kAccessTokenKey, token);
        }) {}

  LoginHandler& login() { return *LoginHandler::Instance; }
  FacebookHandler_Quillon& social() { return *FacebookHandler_Quillon::Instance; }
  std::string Toast() { return facade().toastPopUp->GetComponentInChildren<engine::Text>(true)->text; }

  // Frames until done() holds, for at most `seconds` of real time.
  bool RunUntil(const std::function<bool()>& done, double seconds = 8.0) {
    // A steady clock keeps the limit right even if the system time is changed during the run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so a result that arrives in the last frame
    // still counts. A condition that is never true turns the call into a plain wait that keeps
    // frames running.
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Frames(1);
      // Answers come over real sockets in real time, so the short pause leaves other threads and
      // the server room to work between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Sets the facade's flag directly, because the fixture starts the services offline and a social
  // login would then end at the toast.
  void GoOnline() { facade().isInternetAvailable = true; }

  // As a member it is built after the base has loaded the scenes, so events of start-up itself are
  // not recorded, and it is destroyed before the base.
  Recorder recorder;
};

// No frame runs between the call and the checks, so all three events must be raised inside Login
// itself. A guest raises Authenticated although isAuthenticated() stays false and the stored type
// stays 0.
TEST_F(SocialLoginTest, AGuestIsAuthenticatedAtOnceAndNothingIsStored) {
  login().Login(LoginType::GUEST);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"Authenticated", "LoadName Guest", "LoadPicture none"}));
  EXPECT_FALSE(LoginHandler::isAuthenticated());
  EXPECT_EQ(LoginHandler::getAuthenticatedType(), 0);
}

TEST_F(SocialLoginTest, OfflineASocialLoginOnlySaysSo) {
  login().Login(LoginType::FACEBOOK);
  Frames(3);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(Toast(), "Network not available");
}

// The chosen type is still kept in loginType; only the events stay away, neither success nor
// failure.
TEST_F(SocialLoginTest, TheSecondNetworkDoesNothing) {
  GoOnline();
  login().Login(LoginType::TWITTER);
  Frames(3);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(login().loginType, LoginType::TWITTER);
}

// Gives a graph address but no token, so that the token is the one setting missing.
class SocialLoginWithoutSettingsTest : public SocialLoginTest {
 protected:
  SocialLoginWithoutSettingsTest() : SocialLoginTest("http://127.0.0.1:9/graph", "") {}
};

// Being online rules out the toast path. The single event after three frames shows that the
// failure is not raised again each frame, and the empty URL list that it comes before a sign-in
// page is opened.
TEST_F(SocialLoginWithoutSettingsTest, WithoutAnAccessTokenSocialLoginIsNotAvailableAndFailsOnce) {
  testing_support::LogCapture log;
  GoOnline();
  EXPECT_FALSE(social().isAvailable());
  login().Login(LoginType::FACEBOOK);
  Frames(3);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"AuthenticateFailed"}));
  EXPECT_TRUE(log.Contains("not available"));
  EXPECT_TRUE(engine::Browser::OpenedUrls().empty());
}

// Against the maker's server's stand-in, where the player signs in as soon as the page opens.
class SocialLoginAgainstGraphTest : public SocialLoginTest {
 protected:
  // Server() is static, so it can be called here before any part of the fixture exists; the
  // running server's address is then known when the settings are written.
  SocialLoginAgainstGraphTest() : SocialLoginTest(Server().address() + "/graph") {}
  static testing_support::MakerServerProcess& Server() {
    // The folder is declared before the server that uses it, so at exit the server is destroyed
    // first. Both are made on first use and shared by all tests of this process, which is why what
    // the server has recorded adds up across tests.
    static testing_support::TempDir root;
    static testing_support::MakerServerProcess server(root.path().string(), "--graph-approve --graph-interval 1");
    return server;
  }
  // Without an answer this gives a null value, whose "activities" has size 0, so a caller that
  // polls just sees nothing sent yet. The request blocks, and no frames run meanwhile.
  Json Sent() {
    httplib::Client client(Server().address());
    const auto answer = client.Get("/graph/sent");
    return answer ? Json::parse(answer->body, nullptr, false) : Json();
  }
  // Name and picture are fetched separately and may arrive in either order, so the login counts as
  // complete when both have been recorded, whichever was last. Any picture event will do, even
  // "LoadPicture none".
  bool LoggedIn() {
    return RunUntil([this] {
      return std::count(recorder.events.begin(), recorder.events.end(), "LoadName Ada Driver") &&
             std::count_if(recorder.events.begin(), recorder.events.end(),
                           [](const std::string& e) { return e.starts_with("LoadPicture"); });
    });
  }
};

TEST_F(SocialLoginAgainstGraphTest, ASignInInTheBrowserLogsInWithNameAndPictureAndSignOutForgetsIt) {
  GoOnline();
  login().Login(LoginType::FACEBOOK);
  ASSERT_TRUE(LoggedIn()) << ::testing::PrintToString(recorder.events);
  // Authenticated and Share are checked by position because they come first; the name and the
  // picture fill places 2 and 3 in either order, so the picture is looked for by count.
  ASSERT_EQ(recorder.events.size(), 4u);
  EXPECT_EQ(recorder.events[0], "Authenticated");
  EXPECT_EQ(recorder.events[1], "Share");
  EXPECT_TRUE(std::count(recorder.events.begin(), recorder.events.end(), "LoadPicture 128"));
  EXPECT_EQ(social().userName, "Ada Driver");
  ASSERT_EQ(engine::Browser::OpenedUrls().size(), 1u);
  EXPECT_TRUE(engine::Browser::OpenedUrls()[0].starts_with(Server().address() + "/graph/device?user_code=RAIL"))
      << engine::Browser::OpenedUrls()[0];
  EXPECT_TRUE(LoginHandler::isAuthenticated());
  EXPECT_EQ(LoginHandler::getAuthenticatedType(), 1);

  // Logged in already: the next login answers at once, without another sign-in page.
  recorder.events.clear();
  // The events were cleared just before and no frame follows, so the first one must be raised
  // within this call. The URL count stays at 1 from the first sign-in.
  login().Login(LoginType::FACEBOOK);
  EXPECT_EQ(recorder.events.front(), "Authenticated");
  EXPECT_EQ(engine::Browser::OpenedUrls().size(), 1u);

  login().SignOut();
  EXPECT_FALSE(LoginHandler::isAuthenticated());
  EXPECT_EQ(LoginHandler::getAuthenticatedType(), 0);
  EXPECT_FALSE(social().isLoggedIn());
}

// Both calls come before any frame, while the first sign-in is still pending. The second must
// neither open another page nor add a second answer when the sign-in completes.
TEST_F(SocialLoginAgainstGraphTest, ALoginAskedTwiceWhileTheBrowserIsOpenAnswersOnce) {
  GoOnline();
  login().Login(LoginType::FACEBOOK);
  login().Login(LoginType::FACEBOOK);
  ASSERT_TRUE(LoggedIn());
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "Authenticated"), 1);
  EXPECT_EQ(engine::Browser::OpenedUrls().size(), 1u);
}

TEST_F(SocialLoginAgainstGraphTest, AppEventsGoToTheGraphOnceInitialised) {
  // The server is shared by the process's tests: only what this one sends counts.
  const size_t before = Sent()["activities"].size();
  social().LogEvent("LC_page");  // before initialisation: nothing
  social().Initialize();
  Frames(2);
  ASSERT_TRUE(social().isInitialized);
  social().LogEvent("Level_Completed", 4);
  // Two new events are due, the activation sent by initialising and Level_Completed: with 3
  // recorded before, this waits for 5.
  ASSERT_TRUE(RunUntil([&] { return Sent()["activities"].size() >= before + 2; }));
  const Json all = Sent()["activities"];
  // Keeps only the entries added since the count was taken. An LC_page event that had been sent
  // after all would make them three and fail the size check.
  const Json activities(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  ASSERT_EQ(activities.size(), 2u) << activities.dump();
  // Each event is a request of its own: they may reach the server in either order.
  auto sent = [&](const std::string& name) {
    // A missing event gives a null value rather than a failure here, so the caller can print the
    // whole list with its own check.
    const auto it = std::find_if(activities.begin(), activities.end(), [&](const Json& a) { return a["event"] == name; });
    return it == activities.end() ? Json() : *it;
  };
  EXPECT_FALSE(sent("fb_mobile_activate_app").is_null()) << activities.dump();
  const Json completed = sent("Level_Completed");
  ASSERT_FALSE(completed.is_null()) << activities.dump();
  // The parameters travel as a string that itself holds JSON, so they need a second parse before
  // they can be compared.
  EXPECT_EQ(Json::parse(completed["params"].get<std::string>()), Json({{"Level_Completed", 4}}));
}

// A graph server of the test's own, answering as each case says.
struct Misbehaviour {
  // Also becomes the test's name once the other characters are replaced, so it must stay unique
  // after that.
  std::string name;
  // Adds the case's routes; runs before the server starts.
  std::function<void(httplib::Server&)> install;
  // Compared whole and in order, so an extra event fails the case as surely as a missing one.
  std::vector<std::string> events;  // what the relay raises
  // A part of the expected log line; the test waits for it as well as for the events.
  std::string logged;
  bool signOutWhenAuthenticated = false;
};

// The page's address is left out because it depends on the running server; AnswerSignIn adds it to
// a copy.
const Json kSignIn = {{"code", "c1"}, {"user_code", "U1"}, {"expires_in", 30}, {"interval", 1}};

void AnswerJson(httplib::Response& res, const Json& body, int status = 200) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// The sign-in's first answer: its code and the page on this server.
void AnswerSignIn(const httplib::Request& req, httplib::Response& res) {
  Json answer = kSignIn;
  answer["verification_uri"] = "http://" + req.get_header_value("Host") + "/device";
  AnswerJson(res, answer);
}

// Sign-in whose polls `poll` answers.
std::function<void(httplib::Server&)> Polled(std::function<void(httplib::Response&)> poll) {
  // The callback is captured by value, here and in the route, because the server calls it long
  // after Polled has returned.
  return [poll](httplib::Server& s) {
    s.Post("/device/login", AnswerSignIn);
    s.Post("/device/login_status", [poll](const httplib::Request&, httplib::Response& res) { poll(res); });
  };
}

// Sign-in that succeeds at the first poll, then the profile as `me` and `picture` answer.
std::function<void(httplib::Server&)> Profile(std::function<void(httplib::Response&)> me,
                                              std::function<void(httplib::Response&)> picture) {
  return [me, picture](httplib::Server& s) {
    // Polled returns an installer, which is run at once on the same server; the two profile routes
    // then join the sign-in routes.
    Polled([](httplib::Response& res) { AnswerJson(res, {{"access_token", "p1"}}); })(s);
    s.Get("/me", [me](const httplib::Request&, httplib::Response& res) { me(res); });
    s.Get("/me/picture", [picture](const httplib::Request&, httplib::Response& res) { picture(res); });
  };
}

// This answer and the next serve the cases that are about the other half of the profile.
const auto kGoodName = [](httplib::Response& res) { AnswerJson(res, {{"name", "Ada"}, {"id", "1"}}); };
const auto kNoPicture = [](httplib::Response& res) { AnswerJson(res, {{"data", {{"url", ""}}}}); };

// The case's server, started before the services read its address.
class CaseServer {
 protected:
  // The routes go in before Start, so the game can never reach a server that lacks them.
  explicit CaseServer(const Misbehaviour& c) {
    c.install(server_.server());
    server_.Start();
  }
  testing_support::LocalServer server_;
};

// The order of the bases matters: CaseServer comes first so that the server is running when
// SocialLoginTest starts the services, and it is destroyed only after them.
class SocialLoginMisbehavingGraphTest : public CaseServer,
                                        public SocialLoginTest,
                                        public ::testing::WithParamInterface<Misbehaviour> {
 protected:
  // GetParam() is static, so it works here although WithParamInterface, the last base, is not
  // built yet.
  SocialLoginMisbehavingGraphTest() : CaseServer(GetParam()), SocialLoginTest(server_.Url()) {}
};

TEST_P(SocialLoginMisbehavingGraphTest, IsLoggedAndTheGameGoesOn) {
  const Misbehaviour& c = GetParam();
  testing_support::LogCapture log;
  GoOnline();
  // Signs out from within the Authenticated event, while the login is still being announced; the
  // case that asks for this expects Share to follow nonetheless.
  const int signOut = LoginHandler::Authenticated.Add([&c] {
    if (c.signOutWhenAuthenticated) LoginHandler::Instance->SignOut();
  });
  login().Login(LoginType::FACEBOOK);
  // Either the log line or the last event may come first, so both are awaited. The result is
  // ignored because the checks below report what is missing.
  RunUntil([&] { return log.Contains(c.logged) && recorder.events.size() >= c.events.size(); }, 6.0);
  RunUntil([] { return false; }, 0.3);  // nothing more comes
  // The handler holds a reference to this case and the event outlives the test, so it must not
  // stay registered.
  LoginHandler::Authenticated.Remove(signOut);
  EXPECT_EQ(recorder.events, c.events);
  EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.lines());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SocialLoginMisbehavingGraphTest,
    ::testing::Values(
        Misbehaviour{"sign-in answered with an HTML page",
                     [](httplib::Server& s) {
                       s.Post("/device/login", [](const httplib::Request&, httplib::Response& res) {
                         // The answer is not marked as an error, so only its body shows that it
                         // did not come from the graph.
                         res.set_content("<html>Service unavailable</html>", "text/html");
                       });
                     },
                     {"AuthenticateFailed"},
                     "the answer is not a graph object"},
        Misbehaviour{"sign-in without its code",
                     [](httplib::Server& s) {
                       s.Post("/device/login", [](const httplib::Request&, httplib::Response& res) {
                         // Several fields are wrong at once: the code is absent, user_code is a
                         // number and the page is a file address. The log is expected to name the
                         // code.
                         AnswerJson(res, {{"user_code", 5}, {"verification_uri", "file:///etc/passwd"}});
                       });
                     },
                     {"AuthenticateFailed"},
                     "lacks its code"},
        Misbehaviour{"sign-in refused with a graph error",
                     [](httplib::Server& s) {
                       s.Post("/device/login", [](const httplib::Request&, httplib::Response& res) {
                         // The graph's own message has to reach the log, not just the 401 status.
                         AnswerJson(res, {{"error", {{"message", "Invalid OAuth access token."}, {"code", 190}}}}, 401);
                       });
                     },
                     {"AuthenticateFailed"},
                     "Invalid OAuth access token."},
        Misbehaviour{"a poll answered with garbage",
                     Polled([](httplib::Response& res) { res.set_content("{\"access_token\": ", "application/json"); }),
                     {"AuthenticateFailed"},
                     "Social sign-in failed"},
        Misbehaviour{"a poll refused with a subcode beyond any whole number",
                     Polled([](httplib::Response& res) {
                       // 1e300 is valid JSON but fits no integer type, and such a conversion is
                       // undefined in C++. The message beside it must still be reported.
                       AnswerJson(res, {{"error", {{"message", "Odd subcode"}, {"error_subcode", 1e300}}}}, 400);
                     }),
                     {"AuthenticateFailed"},
                     "Social sign-in failed: Odd subcode"},
        Misbehaviour{"a name that is no text and a picture that is no picture",
                     Profile(
                         [](httplib::Response& res) {
                           // The sign-in itself has succeeded, so a bad name and a bad picture
                           // each drop only their own event; Authenticated and Share stand and no
                           // AuthenticateFailed follows.
                           AnswerJson(res, {{"name", 42}});
                         },
                         [](httplib::Response& res) {
                           AnswerJson(res, {{"data", {{"url", "http://127.0.0.1:1/notapicture.png"}}}});
                         }),
                     {"Authenticated", "Share"},
                     "Profile name: the answer has no name"},
        Misbehaviour{"a picture answer without its address",
                     Profile(kGoodName,
                             [](httplib::Response& res) {
                               // A number stands where an object is expected; the name, fetched
                               // separately, still arrives.
                               AnswerJson(res, {{"data", 7}});
                             }),
                     {"Authenticated", "Share", "LoadName Ada"},
                     "Profile picture not downloaded"},
        Misbehaviour{"a profile answered late, after its name",
                     Profile(
                         [](httplib::Response& res) {
                           // The picture answers without this delay, so its failure can be logged
                           // well before the name arrives. Waiting for the log line alone would
                           // end too early.
                           std::this_thread::sleep_for(std::chrono::milliseconds(600));
                           AnswerJson(res, {{"name", "Ada"}});
                         },
                         kNoPicture),
                     {"Authenticated", "Share", "LoadName Ada"},
                     "Profile picture not downloaded"},
        Misbehaviour{"a profile that comes after the player signed out",
                     Profile(
                         [](httplib::Response& res) {
                           // Holds the name back so that the sign-out made during Authenticated
                           // comes first; the answer then belongs to a login that has ended.
                           std::this_thread::sleep_for(std::chrono::milliseconds(300));
                           AnswerJson(res, {{"name", "Ada"}});
                         },
                         kNoPicture),
                     {"Authenticated", "Share"},
                     "a name of an earlier login, dropped",
                     true}),
    [](const auto& info) {
      std::string name;
      // GoogleTest takes only letters, digits and underscores here, so "sign-in without its code"
      // becomes "sign_in_without_its_code". The cast is needed because isalnum is undefined for
      // negative char values.
      for (const char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
