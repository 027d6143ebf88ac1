#pragma once
#include <engine/Object.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

// The video advert's board. There is no video player: once the video is downloaded the board
// shows the promoted game's picture from the icon set (where the video would play) with the
// game's name; without both it stays hidden. A tap opens the game's store page.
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

 private:
  // The board's frame (the picture's parent), which shows and hides.
  engine::Object* Board() const;
  bool Load();
};
