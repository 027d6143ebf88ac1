#include "services/bridge/NativeFunctionalities.h"

#include <engine/Application.h>
#include <engine/DesktopNotification.h>
#include <engine/Log.h>
#include <engine/MainThread.h>
#include <engine/Object.h>
#include <engine/SceneFile.h>
#include <engine/Time.h>
#include <engine/web/Browser.h>
#include <engine/web/Url.h>
#include <sys/utsname.h>

#include "services/StartUpState.h"
#include "services/bridge/NativeDialog.h"
#include "services/bridge/NativeLoading.h"
#include "services/bridge/NativeMessageReceiver.h"
#include "services/bridge/NativeToast.h"
#include "services/bridge/ScreenInputHold.h"
#include "services/config/ServerDataHandler.h"

namespace {

// The web page that shares text through each app; an app without one has no share on the desktop.
std::string SharePage(const std::string& appPackage, const std::string& text) {
  const std::string encoded = engine::Url::Encode(text);
  if (appPackage == "com.facebook.katana") return "https://www.facebook.com/sharer/sharer.php?u=" + encoded;
  if (appPackage == "com.twitter.android") return "https://twitter.com/intent/tweet?text=" + encoded;
  if (appPackage == "com.whatsapp") return "https://wa.me/?text=" + encoded;
  return {};
}

}  // namespace

NativeFunctionalities::NativeFunctionalities() : overlay_("NativeOverlay") {}

NativeFunctionalities::~NativeFunctionalities() = default;

void NativeFunctionalities::Initilize(const std::string& objectName) {
  objectName_ = objectName;
  Overlay();
}

engine::Object* NativeFunctionalities::Overlay() { return overlay_.Get(); }

template <class T>
T* NativeFunctionalities::Part() const {
  engine::Object* overlay = overlay_.loaded();
  return overlay ? overlay->GetComponentInChildren<T>(true) : nullptr;
}

NativeDialog* NativeFunctionalities::dialog() const { return Part<NativeDialog>(); }
NativeLoading* NativeFunctionalities::loading() const { return Part<NativeLoading>(); }
NativeToast* NativeFunctionalities::toast() const { return Part<NativeToast>(); }

void NativeFunctionalities::Answer(const std::string& method, const std::string& payload) const {
  engine::MainThread::Call(
      [object = objectName_, method](const std::string& text) {
        engine::Object* target = engine::Object::Find(object);
        if (!target) return;
        for (const auto& component : target->components())
          if (auto* receiver = dynamic_cast<NativeMessageReceiver*>(component.get()))
            receiver->OnNativeMessage(method, text);
      },
      payload);
}

bool NativeFunctionalities::modalShown() const {
  const NativeDialog* d = dialog();
  const NativeLoading* l = loading();
  return (d && d->shown()) || (l && l->shown());
}

void NativeFunctionalities::BackPressed() {
  if (NativeDialog* d = dialog(); d && d->shown()) d->Answer("no");
}

bool NativeFunctionalities::isAppInstalled(const std::string&) const { return false; }

void NativeFunctionalities::showMessage(const std::string& message) {
  Overlay();
  NativeToast* t = toast();
  // The same words already up are not shown again.
  if (t && t->gameObject().activeSelf() && t->text() == message) return;
  engine::Log::Info("toast: " + message);
  if (t) t->Show(message);
}

void NativeFunctionalities::showLoading(const std::string& title, const std::string& message) {
  Overlay();
  if (NativeLoading* l = loading()) {
    l->Show(title, message);
    ScreenInputHold::Hold(l);
  }
}

void NativeFunctionalities::dismissLoading() {
  if (NativeLoading* l = loading()) {
    l->Hide();
    ScreenInputHold::Release(l);
  }
}

void NativeFunctionalities::nativeShare(const std::string& appPackage, const std::string& text) {
  const std::string page = SharePage(appPackage, text);
  if (page.empty()) {
    Answer("OnShareAppNotFound", appPackage);
    return;
  }
  engine::Browser::Open(page);
}

void NativeFunctionalities::nativeIntentShare(const std::string& text) {
  // The desktop has no share sheet: the shared page opens, to be passed on from the browser.
  engine::Browser::Open(text);
}

void NativeFunctionalities::showAlertDialog(const std::string& title, const std::string& message,
                                            const std::string& yesLabel, const std::string& noLabel, bool) {
  engine::Log::Info("dialog: " + message + " [" + yesLabel + "] [" + noLabel + "]");
  Overlay();
  NativeDialog* d = dialog();
  if (!d) {
    // Without a dialog to show, nothing may wait for an answer that cannot come.
    Answer("AlertCallback", "no");
    return;
  }
  d->Show(title, message, yesLabel, noLabel, [this, d](const std::string& answer) {
    ScreenInputHold::Release(d);
    Answer("AlertCallback", answer);
  });
  ScreenInputHold::Hold(d);
}

void NativeFunctionalities::showWebView() {
  std::string link = webViewLink_;
  if (link.empty()) {
    const ServerDataHandler* config = ServerDataHandler::Instance.get();
    const StartUpState* startUp = StartUpState::Instance.get();
    if (config) {
      const auto& page = config->CommonData.ExitPage;
      link = startUp && startUp->portraitGame() ? page.Portrait_Link : page.Landscape_Link;
    }
  }
  if (link.empty()) {
    engine::Log::Info("web view: no page to show");
    return;
  }
  engine::Browser::Open(link);
}

void NativeFunctionalities::showWebView(const std::string& link, const std::string& objectName) {
  webViewLink_ = link;
  objectName_ = objectName;
  showWebView();
}

void NativeFunctionalities::openWebPage(const std::string& link) { engine::Browser::Open(link); }

// The page is the browser's now; closing it is the user's.
void NativeFunctionalities::hideWebView() { engine::Log::Info("web view: hidden"); }

// A desktop program has no launcher icon to hide.
void NativeFunctionalities::hideIcon(int, int) {}
void NativeFunctionalities::unHideIcon() {}

void NativeFunctionalities::SetNotification(int id, long long timeInMilliSeconds, const std::string& title,
                                            const std::string& message, const std::string&, const std::string&,
                                            const std::string&, const std::string&) {
  CancelNotification(id);
  const double due = engine::Time::realtimeSinceStartup() + static_cast<double>(timeInMilliSeconds) / 1000.0;
  notifications_.push_back({id, due, title, message});
}

void NativeFunctionalities::CancelNotification(int id) {
  std::erase_if(notifications_, [id](const Notification& n) { return n.id == id; });
}

void NativeFunctionalities::createNotificationChannel(const std::string& name, const std::string&,
                                                      const std::string& id) {
  engine::Log::Info("notification channel " + id + " (" + name + ")");
}

void NativeFunctionalities::Tick() {
  const double now = engine::Time::realtimeSinceStartup();
  for (auto it = notifications_.begin(); it != notifications_.end();) {
    if (it->due > now) {
      ++it;
      continue;
    }
    engine::DesktopNotification::Show(it->title, it->message);
    it = notifications_.erase(it);
  }
}
