#include "services/bridge/NativeDialog.h"

#include <engine/ComponentRegistry.h>

#include "services/bridge/NativeDialogButton.h"

ENGINE_REGISTER_COMPONENT(NativeDialog);

void NativeDialog::Show(const std::string& titleText, const std::string& messageText, const std::string& yesText,
                        const std::string& noText, std::function<void(const std::string&)> onAnswer) {
  if (engine::Text* t = title.get()) t->text = titleText;
  if (engine::Text* t = message.get()) t->text = messageText;
  if (engine::Text* t = yesLabel.get()) t->text = yesText;
  if (engine::Text* t = noLabel.get()) t->text = noText;
  if (engine::Object* no = noButton.get()) no->SetActive(!noText.empty());
  onAnswer_ = std::move(onAnswer);
  gameObject().SetActive(true);
}

void NativeDialog::Answer(const std::string& answer) {
  if (!shown()) return;
  gameObject().SetActive(false);
  if (auto callback = std::move(onAnswer_)) callback(answer);
}
