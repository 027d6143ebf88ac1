// The video advert on its board: the sample video fetched from a maker's server on 127.0.0.1
// plays in a loop, and a download that is no video gives way to the game's picture.
#include <engine/Application.h>
#include <engine/render/Sprite.h>
#include <engine/ui/Image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ServicesSceneFixture.h"
#include "languages/LanguageHandler.h"
#include "services/config/GameDataHandler.h"
#include "services/config/ServerDataHandler.h"
#include "services/promotion/GifAdLoadingHandler.h"
#include "services/promotion/GifAdShowingHandler.h"
#include "support/LocalServer.h"
#include "support/TinyPicture.h"

namespace {

// Gives each test its own server process and starts it without a downloaded file. A test fills the
// configuration with Promote, brings a file to file() by download or by hand, calls showAd and
// reads the board back through Shown.
class VideoAdvertTest : public ServicesSceneTest {
 protected:
  // The server's root lies two levels above the sample video, so the video's own folder stays in
  // the link: for root/promo/x.mp4 the link ends in /promo/x.mp4.
  VideoAdvertTest() : server(std::filesystem::path(RAILRUN_SAMPLE_VIDEO).parent_path().parent_path().string()) {
    facade().isInternetAvailable = true;
    // A file left by an earlier run could otherwise pass for this test's download.
    std::filesystem::remove(file());
  }
  ~VideoAdvertTest() override { std::filesystem::remove(file()); }
  static std::string file() {
    // kFile is joined as it stands, with no separator added here.
    return engine::Application::persistentDataPath() + std::string(GifAdLoadingHandler::kFile);
  }
  static void Promote(const std::string& link, const std::string& name = "Quillon A") {
    ServerDataHandler::Instance->CommonData.GifAd = {link, "com.quillon.a", name};
  }
  // What the board shows, or nothing.
  static const engine::Texture* Shown() {
    const GifAdShowingHandler* handler = GifAdShowingHandler::Instace.get();
    const engine::Image* board = handler ? handler->board.get() : nullptr;
    // The parent must be active too: a board that still holds a sprite while its panel is hidden
    // yields null.
    return board && board->sprite && board->transform().parent()->gameObject().activeInHierarchy()
               ? board->sprite->texture.get()
               : nullptr;
  }
  // The first byte of the first pixel. An empty texture gives -1, so the greater-than checks fail
  // instead of reading out of range.
  static int Red(const engine::Texture& t) { return t.pixels.empty() ? -1 : t.pixels[0]; }
  static int Blue(const engine::Texture& t) { return t.pixels.empty() ? -1 : t.pixels[2]; }

  testing_support::MakerServerProcess server;
};

TEST_F(VideoAdvertTest, TheVideoFromTheMakersServerPlaysOnTheBoardInALoop) {
  ASSERT_FALSE(server.address().empty());
  ASSERT_TRUE(GifAdLoadingHandler::Instance && GifAdShowingHandler::Instace);
  Promote(server.address() + "/promo/quillon_gif_ad.mp4");
  // Cleared first, so that the loop below waits for this download and not an earlier one.
  GifAdLoadingHandler::Instance->isDownloaded = false;
  GifAdLoadingHandler::Instance->DownloadGifAd();
  // The fetch takes real time, not game time, so the limit is on the wall clock; the short sleep
  // keeps the frames from spinning while the server answers.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!GifAdLoadingHandler::Instance->isDownloaded && std::chrono::steady_clock::now() < deadline) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(GifAdLoadingHandler::Instance->isDownloaded) << "fetched within ten seconds";

  GifAdShowingHandler::Instace->showAd();
  Frames(1);
  const engine::Texture* frame = Shown();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 160);
  EXPECT_EQ(frame->height, 96);
  EXPECT_GT(Red(*frame), 150) << "the first second is red";
  EXPECT_EQ(GifAdShowingHandler::Instace->GameName->text, "Quillon A");
  Frames(150);  // 2.5 s on
  EXPECT_GT(Blue(*Shown()), 150) << "the last second is blue";
  // With the 1 and 150 frames before, this makes 211 frames, about 3.5 s; red can come back only
  // if the video started over.
  Frames(60);  // round again
  EXPECT_GT(Red(*Shown()), 150) << "played from the start again";
}

TEST_F(VideoAdvertTest, ADownloadThatIsNoVideoShowsTheGamesPicture) {
  ASSERT_TRUE(GifAdLoadingHandler::Instance && GifAdShowingHandler::Instace);
  Promote("");
  testing_support::WriteTinyPicture(engine::Application::persistentDataPath() + "/AD0.jpg");
  GameDataHandler::Instance->GameData->miniMoregames = {"com.quillon.a"};
  // The temporary stream closes at the end of this statement, so the text is on disk before showAd
  // looks at the file.
  std::ofstream(file()) << "<html>Not Found</html>";
  // Set by hand to pose as a finished download whose content is no video.
  GifAdLoadingHandler::Instance->isDownloaded = true;

  GifAdShowingHandler::Instace->showAd();
  Frames(2);
  const engine::Texture* picture = Shown();
  ASSERT_TRUE(picture) << "the picture stands in for the video";
  // Two pixels is the width of the tiny picture; a frame of the sample video would be 160.
  EXPECT_EQ(picture->width, 2);
  std::filesystem::remove(engine::Application::persistentDataPath() + "/AD0.jpg");
}

// The promoted game's name: a language-table key shows in the player's language and follows a
// change of it; a name the table does not know is shown as the configuration sent it.
TEST_F(VideoAdvertTest, TheGamesNameIsInThePlayersLanguageWhenTheTableKnowsIt) {
  ASSERT_TRUE(GifAdLoadingHandler::Instance && GifAdShowingHandler::Instace);
  engine::Settings::SetInt("LanguageIndex", 1);
  testing_support::WriteTinyPicture(engine::Application::persistentDataPath() + "/AD0.jpg");
  GameDataHandler::Instance->GameData->miniMoregames = {"com.quillon.a"};
  std::ofstream(file()) << "no video";
  GifAdLoadingHandler::Instance->isDownloaded = true;
  const engine::Text& name = *GifAdShowingHandler::Instace->GameName;
  const struct {
    const char* sent;
    const char* french;
    const char* german;
  } cases[] = {{"cargoTrain", "Train de fret", "Güterzug"}, {"Quillon A", "Quillon A", "Quillon A"}};
  for (const auto& c : cases) {
    // The round before left the setting on German (2), so French (1) is set again.
    engine::Settings::SetInt("LanguageIndex", 1);
    Promote("", c.sent);
    // Without this the second round could pass or fail on what the first one loaded.
    GifAdShowingHandler::Instace->isLoaded = false;
    GifAdShowingHandler::Instace->showAd();
    Frames(2);
    EXPECT_EQ(name.text, c.french) << c.sent;
    engine::Settings::SetInt("LanguageIndex", 2);
    // The check follows with no frame in between, so this call itself must rewrite the name
    // already on show.
    LanguageHandler::UpdateLanguageText();
    EXPECT_EQ(name.text, c.german) << c.sent << ", after the language changed";
    GifAdShowingHandler::Instace->HideAd();
    Frames(1);
  }
  std::filesystem::remove(engine::Application::persistentDataPath() + "/AD0.jpg");
}

}  // namespace
