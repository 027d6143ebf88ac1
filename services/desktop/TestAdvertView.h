#pragma once
#include <engine/Object.h>
#include <engine/ui/Text.h>

#include <functional>
#include <memory>
#include <string>

struct CallMethod;

// The test provider's full-screen advert: "Test advert" over the whole game with what kind it
// is, a countdown of its length and the close button "CloseAd" (the back key closes it too),
// its words in the player's language.
// The screens take no touches while it is up. A rewarded video counts as watched when its
// countdown has run out before it is closed.
class TestAdvertView : public engine::Component {
  ENGINE_COMPONENT(TestAdvertView)
 public:
  engine::Ref<engine::Text> kind, countdown;
  ENGINE_REFLECT(("kind", kind), ("countdown", countdown))

  // kindKey names the advert's kind in the language table. onWatched runs when the countdown
  // ends, onClosed when the player closes the advert.
  void Show(const std::string& kindKey, double seconds, bool rewarded, std::function<void()> onWatched,
            std::function<void()> onClosed);
  void Close();
  bool shown() const { return gameObject().activeSelf(); }
  void Update() override;
  bool CallMethod(std::string_view method) override;

 private:
  std::string kindKey_;
  double shownAt_ = 0.0;
  double seconds_ = 0.0;
  bool rewarded_ = false;
  bool watched_ = false;
  std::function<void()> onWatched_, onClosed_;
  std::shared_ptr<::CallMethod> backKey_;
};
