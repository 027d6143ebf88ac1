#pragma once
#include <engine/Object.h>
#include <engine/ui/Text.h>

#include <memory>
#include <string>

struct CallMethod;

// The local games service's screen: a title and lines (the leaderboard or the achievements)
// over the game, closed with "CloseGames" or the back key.
class GamesServiceView : public engine::Component {
  ENGINE_COMPONENT(GamesServiceView)
 public:
  engine::Ref<engine::Text> title, body;
  ENGINE_REFLECT(("title", title), ("body", body))

  void Show(const std::string& titleText, const std::string& bodyText);
  void Close();
  bool shown() const { return gameObject().activeSelf(); }
  bool CallMethod(std::string_view method) override;

 private:
  std::shared_ptr<::CallMethod> backKey_;
};
