#pragma once
#include <engine/Object.h>
#include <engine/ui/Text.h>

#include <functional>
#include <string>

// The native side's alert dialog on the desktop: a modal box over the game with a title, a
// message and one or two buttons. The answer is "yes" or "no"; the back key answers "no".
class NativeDialog : public engine::Component {
  ENGINE_COMPONENT(NativeDialog)
 public:
  engine::Ref<engine::Text> title, message, yesLabel, noLabel;
  engine::Ref<engine::Object> yesButton, noButton;
  ENGINE_REFLECT(("title", title), ("message", message), ("yesLabel", yesLabel), ("noLabel", noLabel),
                 ("yesButton", yesButton), ("noButton", noButton))

  // An empty noText leaves out the second button.
  void Show(const std::string& titleText, const std::string& messageText, const std::string& yesText,
            const std::string& noText, std::function<void(const std::string&)> onAnswer);
  bool shown() const { return gameObject().activeSelf(); }
  // Closes the dialog and hands over the answer.
  void Answer(const std::string& answer);

 private:
  std::function<void(const std::string&)> onAnswer_;
};
