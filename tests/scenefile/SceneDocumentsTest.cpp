// Every screen's scene document, opened by the game itself: a field that names the wrong kind of
// object or a misspelt key refuses the whole scene, which no in-process fixture would notice.
#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"

namespace {

class SceneDocument : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneDocument, OpensWithoutARefusal) {
  std::string errors;
  const auto [code, summary] = testing_support::RunGameHeadless(
      RAILRUN_BINARY, std::string("--scene '") + GetParam() + "' --frames 5", &errors);
  EXPECT_EQ(code, 0) << errors;
  EXPECT_EQ(errors.find("refused"), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneDocument,
                         ::testing::Values("StartScene", "MenuScene", "LoadingScene", "TrainSelection",
                                           "LevelSelection", "LoginScene", "FriendsScene"));

}  // namespace
