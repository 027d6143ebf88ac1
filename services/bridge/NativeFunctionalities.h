#pragma once
#include <engine/Ref.h>

#include <string>
#include <vector>

#include "services/bridge/OverlayScene.h"

namespace engine {
class Object;
}
class NativeDialog;
class NativeLoading;
class NativeToast;

// The native side of the services library on the desktop: what the Android activity does
// there, done here in the game's window and the user's desktop. Toasts, the loading indicator
// and alert dialogs are drawn over the game (content/scenes/NativeOverlay.json); while a
// dialog or the loading indicator is up the game's screens take no touches. Shares, store
// pages and web views open in the user's browser; no other app is ever installed; local
// notifications go to the desktop's notification service when they are due. Answers are
// messages to the object named in Initilize, delivered on the main thread to its
// NativeMessageReceiver components.
class NativeFunctionalities {
 public:
  NativeFunctionalities();
  ~NativeFunctionalities();
  NativeFunctionalities(const NativeFunctionalities&) = delete;
  NativeFunctionalities& operator=(const NativeFunctionalities&) = delete;

  void Initilize(const std::string& objectName);
  bool isAppInstalled(const std::string& packageName) const;
  void showMessage(const std::string& message);
  void showLoading(const std::string& title, const std::string& message);
  void dismissLoading();
  // Shares text through the app of appPackage: its web share page here. An app without one
  // answers OnShareAppNotFound.
  void nativeShare(const std::string& appPackage, const std::string& text);
  void nativeIntentShare(const std::string& text);
  void showAlertDialog(const std::string& title, const std::string& message, const std::string& yesLabel,
                       const std::string& noLabel, bool needTextField);
  // The exit web view: the page of the last showWebView(link, ...), else the configured exit page.
  void showWebView();
  void showWebView(const std::string& link, const std::string& objectName);
  void hideWebView();
  // Opens a page in the user's browser, leaving the exit web view's page as it was.
  void openWebPage(const std::string& link);
  void hideIcon(int hideDelay, int unHideDelay);
  void unHideIcon();
  void SetNotification(int id, long long timeInMilliSeconds, const std::string& title, const std::string& message,
                       const std::string& largeIcon, const std::string& smallIcon, const std::string& package,
                       const std::string& channel);
  void CancelNotification(int id);
  void createNotificationChannel(const std::string& name, const std::string& description, const std::string& id);

  // Shows the local notifications that are due; called every frame.
  void Tick();
  // The back key while a dialog is up answers it "no".
  void BackPressed();
  bool modalShown() const;

  NativeDialog* dialog() const;
  NativeLoading* loading() const;
  NativeToast* toast() const;

 private:
  struct Notification {
    int id;
    double due;  // real time
    std::string title, message;
  };
  void Answer(const std::string& method, const std::string& payload) const;
  engine::Object* Overlay();
  template <class T>
  T* Part() const;

  std::string objectName_;
  std::string webViewLink_;
  OverlayScene overlay_;
  std::vector<Notification> notifications_;
};
