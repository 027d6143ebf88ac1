/*
 * Forwards requests to the native side that QuillonLibHandler_Quillon owns, so this component
 * keeps no native state of its own. Requests fetch that object afresh through Native() and do no
 * native work while it is null. The share calls for named apps send nothing: they check whether
 * the app's package is installed and show a toast if it is not.
 */
#include "services/bridge/QuillonLibHandler.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>

#include "core/RunState.h"
#include "services/bridge/NativeFunctionalities.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"

ENGINE_REGISTER_COMPONENT(QuillonLibHandler);
RAILRUN_RUN_STATE(Process, QuillonLibHandler::Instance);

QuillonLibHandler* QuillonLibHandler::Get() {
  // Covers a call made before Awake has registered the component. The result is kept, so the next
  // call skips the search.
  if (!Instance) Instance = engine::Object::FindObjectOfType<QuillonLibHandler>();
  return Instance.get();
}

void QuillonLibHandler::Awake() { Instance = this; }

NativeFunctionalities* QuillonLibHandler::Native() {
  // The pointer is borrowed: the bridge creates the object in Start and destroys it in OnDestroy,
  // so use it at once and do not store it.
  const QuillonLibHandler_Quillon* bridge = QuillonLibHandler_Quillon::Instance.get();
  return bridge ? bridge->nativeFunctionalities() : nullptr;
}

void QuillonLibHandler::ShowToast(const std::string& msg) {
  if (NativeFunctionalities* native = Native()) native->showMessage(msg);
}

void QuillonLibHandler::NativeShare(const std::string& gameName, const std::string& description) {
  if (NativeFunctionalities* native = Native()) native->nativeIntentShare(gameName + " " + description);
}

bool QuillonLibHandler::IsGameInstalled(const std::string& packageName) const {
  const NativeFunctionalities* native = Native();
  // With no native side the answer is false, the same as for a missing app.
  return native && native->isAppInstalled(packageName);
}

void QuillonLibHandler::ShareCheck(const char* package, const char* missing) {
  // An installed app leads to no action here. With no native side the check fails too, but
  // ShowToast then also does nothing.
  if (!IsGameInstalled(package)) ShowToast(missing);
}

void QuillonLibHandler::FBShare(const std::string&) { ShareCheck("com.facebook.katana", "Facebook not installed"); }
void QuillonLibHandler::WhatsAppShare(const std::string&) { ShareCheck("com.whatsapp", "WhatsApp not installed"); }
void QuillonLibHandler::TwitterShare(const std::string&) { ShareCheck("com.twitter.android", "Twitter not installed"); }

void QuillonLibHandler::ShowLoading(const std::string& title, const std::string& message) {
  if (NativeFunctionalities* native = Native()) native->showLoading(title, message);
}

void QuillonLibHandler::DismissLoading() {
  if (NativeFunctionalities* native = Native()) native->dismissLoading();
}

void QuillonLibHandler::ShowWebview() {
  if (NativeFunctionalities* native = Native()) native->showWebView();
}

void QuillonLibHandler::HideWebView() {
  if (NativeFunctionalities* native = Native()) native->hideWebView();
}

void QuillonLibHandler::ShowAlert(const std::string& title, const std::string& msg, const std::string& yes,
                                  const std::string& no, bool needTextField) {
  if (NativeFunctionalities* native = Native()) native->showAlertDialog(title, msg, yes, no, needTextField);
}

void QuillonLibHandler::SetLocalNotification(int id, long long timeInMilliSeconds, const std::string& message) {
  if (NativeFunctionalities* native = Native())
    native->SetNotification(id, timeInMilliSeconds, engine::Application::productName(), message,
                            "icon_localnotification", "icon_localnotification", engine::Application::identifier(), "");
}

void QuillonLibHandler::CancelNotification(int id) {
  NativeFunctionalities* native = Native();
  if (!native) {
    // Unlike the other forwards, a cancel that finds no native side leaves a log line. It is not
    // queued for later.
    engine::Log::Info("native functionalities setting up");
    return;
  }
  native->CancelNotification(id);
}
