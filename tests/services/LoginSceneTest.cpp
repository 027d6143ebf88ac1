// The login scene as a player meets it from the menu: nothing happens until both agreements are
// ticked, then a guest login goes back to the menu, storing nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/WorldFixture.h"

namespace {

TEST(LoginSceneTest, AGuestWhoAgreedGoesBackToTheMenu) {
  testing_support::TempDir folder;
  std::ofstream(folder.file("input.txt")) << "3.5 tap Profile\n"
                                             "7 tap Guest\n"
                                             "7.2 tap PrivacyBox\n"
                                             "7.4 tap Guest\n"
                                             "7.6 tap AgreementBox\n"
                                             "7.8 tap Guest\n";
  std::string log;
  const auto [code, last] =
      testing_support::RunGameHeadless(RAILRUN_BINARY, "--seconds 9 --input " + folder.file("input.txt"), &log);
  ASSERT_EQ(code, 0) << log;
  const nlohmann::json summary = nlohmann::json::parse(last, nullptr, false);
  // Back in the menu, which the login scene left for.
  EXPECT_EQ(summary["scene"], "MenuScene") << log;
  EXPECT_NE(log.find("load scene : LoginScene"), std::string::npos) << log;
}

}  // namespace
