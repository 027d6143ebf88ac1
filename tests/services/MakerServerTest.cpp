// The maker's server that the start-up and analytics tests play against.
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "services/config/MakerServer.h"
#include "support/LocalServer.h"
#include "support/WorldFixture.h"

namespace {

using Json = nlohmann::json;

// Runs the server as a separate process on a temporary folder and talks to it over HTTP, covering
// files, the clock, events and install counts in turn.
TEST(MakerServerProcessTest, ServesItsFolderOnlyAndCollectsEachEventOnce) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() / "config");
  std::ofstream(root.file("config/BaseData.json")) << R"({"MoreGames": "Quillon"})";
  // The fixed time makes the answer of /time predictable, so it can be compared as a whole string.
  testing_support::MakerServerProcess server(root.path().string(), "--time 01-02-2025#03:04:05");
  ASSERT_FALSE(server.address().empty());
  httplib::Client client(server.address());

  EXPECT_EQ(client.Get("/config/BaseData.json")->body, R"({"MoreGames": "Quillon"})");
  EXPECT_EQ(client.Get("/time")->body, "01-02-2025#03:04:05");
  // Climbs out of the folder from the root, from a sub-folder and with percent-encoded dots; each
  // must look like a missing file.
  for (const char* outside : {"/../../etc/passwd", "/config/../../x", "/%2e%2e/%2e%2e/etc/passwd"})
    EXPECT_EQ(client.Get(outside)->status, 404) << outside;

  const std::string batch = R"({"events": [{"id": "a:1", "name": "LC_page"}, {"id": "a:2", "name": "LF_page"}]})";
  // Both rounds must report both ids as accepted, though the second stores nothing new. A sender
  // that repeats a batch can thus tell that it has arrived.
  for (int i = 0; i < 2; ++i) {
    const auto answer = client.Post("/collect", batch, "application/json");
    EXPECT_EQ(Json::parse(answer->body)["accepted"], Json({"a:1", "a:2"}));
  }
  // Events are told apart by id: two posts of a:1 and a:2 carry four events, and two are kept.
  EXPECT_EQ(Json::parse(client.Get("/collected")->body)["events"].size(), 2u) << "a batch sent twice is kept once";
  EXPECT_EQ(client.Post("/collect", "not json", "application/json")->status, 400);

  // Asking for the install count also records an install: one request for this id leaves it at 1
  // in /installs.
  client.Get("/gamedownload/installcount.php?gamesid=com.quillon.railrun");
  EXPECT_EQ(Json::parse(client.Get("/installs")->body), Json({{"com.quillon.railrun", 1}}));
}

// The browser build's page comes from another origin: every answer, errors included, may be
// read there, and a preflight for a POST with a bearer token is granted without reaching a route.
TEST(MakerServerProcessTest, AnswersTheBrowsersCrossOriginQuestions) {
  testing_support::TempDir root;
  testing_support::MakerServerProcess server(root.path().string());
  ASSERT_FALSE(server.address().empty());
  httplib::Client client(server.address());
  const httplib::Headers page = {{"Origin", "http://127.0.0.1:8080"}};
  // The folder is empty, so the second path asks for a file that is not there and checks the
  // header on an error answer as well.
  for (const char* path : {"/time", "/config/missing.json"}) {
    const auto answer = client.Get(path, page);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*") << path;
  }
  // The requested header names are in lower case while the answer is searched for "Authorization"
  // with a capital, since find is case-sensitive though header names are not.
  const auto preflight = client.Options("/collect", {{"Origin", "http://127.0.0.1:8080"},
                                                     {"Access-Control-Request-Method", "POST"},
                                                     {"Access-Control-Request-Headers", "content-type, authorization"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  EXPECT_EQ(Json::parse(client.Get("/collected")->body)["events"].size(), 0u) << "a preflight is no event";
}

class MakerServerAddressTest : public testing_support::WorldTest {};

// Walks one address through its sources in order of rank; each step builds on what the earlier
// ones left set.
TEST_F(MakerServerAddressTest, TheCommandLineThenTheSettingAndOnlyWebAddresses) {
  EXPECT_EQ(MakerServer::Address(), "");
  EXPECT_EQ(MakerServer::At("config/BaseData.json"), "") << "no server, no address";
  // The slash at the end is dropped, so At can join a relative path with exactly one slash
  // between.
  engine::Settings::SetString(MakerServer::kSettingKey, "http://127.0.0.1:8080/");
  EXPECT_EQ(MakerServer::Address(), "http://127.0.0.1:8080");
  EXPECT_EQ(MakerServer::At("config/BaseData.json"), "http://127.0.0.1:8080/config/BaseData.json");
  EXPECT_EQ(MakerServer::At("https://cdn.example/x.jpg"), "https://cdn.example/x.jpg") << "full addresses stay";
  // The setting from above is still in place, so this shows that the command line outranks it.
  MakerServer::commandLineAddress = "https://maker.example";
  EXPECT_EQ(MakerServer::Address(), "https://maker.example");
  // The setting still holds a usable address, yet a bad command line gives an empty result instead
  // of falling back to it. The cases are a foreign scheme, no scheme, a space in the host and a
  // script scheme.
  for (const char* bad : {"file:///etc", "127.0.0.1:8080", "http://a b", "javascript:1"}) {
    MakerServer::commandLineAddress = bad;
    EXPECT_EQ(MakerServer::Address(), "") << bad;
  }
}

}  // namespace
