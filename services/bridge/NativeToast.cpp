/*
 * Shows one short message at a time and hides its object after kShownSeconds of real time.
 */
#include "services/bridge/NativeToast.h"

#include <engine/ComponentRegistry.h>
#include <engine/ui/Image.h>

ENGINE_REGISTER_COMPONENT(NativeToast);

namespace {
const std::string kNone;
}

void NativeToast::Show(const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
  gameObject().SetActive(true);
  // Ends the previous toast's wait, which would otherwise hide this new text early.
  StopAllCoroutines();
  StartCoroutine(Run());
}

const std::string& NativeToast::text() const { return label ? label->text : kNone; }

engine::Coroutine NativeToast::Run() {
  co_await engine::WaitForSecondsRealtime(kShownSeconds);
  gameObject().SetActive(false);
}
