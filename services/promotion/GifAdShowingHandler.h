#pragma once
#include <engine/Object.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/video/VideoDecoder.h>

#include <memory>

// The video advert's board: once the video is downloaded it plays there in a loop with the
// promoted game's name. A video that cannot be played (logged) gives way to the game's picture
// from the icon set; without either the board stays hidden. A tap opens the game's store page.
class GifAdShowingHandler : public engine::Component {
  ENGINE_COMPONENT(GifAdShowingHandler)
 public:
  static inline engine::Ref<GifAdShowingHandler> Instace;
  engine::Ref<engine::Image> board;
  engine::Ref<engine::Text> GameName;
  ENGINE_REFLECT(("board", board), ("GameName", GameName))
  bool isLoaded = false;

  void Awake() override;
  void OnDestroy() override;
  bool CallMethod(std::string_view method) override;

  void showAd();
  void HideAd();
  void onClick();
  void Update() override;

 private:
  // The board's frame (the picture's parent), which shows and hides.
  engine::Object* Board() const;
  bool Load();
  // A name that is a language-table key shows in the player's language and follows a change
  // of it; any other name from the configuration is shown as sent.
  void ShowGameName(const std::string& name);
  // Starts the downloaded video on the board; false (logged) when it cannot be played.
  bool Play(const std::string& file);
  void StopVideo();
  // The game's picture from the icon set, where the video would play.
  bool ShowPicture(const std::string& package);

  std::unique_ptr<engine::VideoDecoder> video_;
  std::shared_ptr<engine::Texture> frame_;
  double startedAt_ = 0.0;
};
