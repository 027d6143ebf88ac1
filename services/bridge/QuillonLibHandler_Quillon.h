#pragma once
#include <engine/Object.h>

#include <memory>
#include <string>

#include "services/ServiceEnums.h"
#include "services/bridge/NativeMessageReceiver.h"
#include "services/bridge/StackManager.h"

class NativeFunctionalities;

// The bridge to the native side, on the object "PluginManager" (the name the native side sends
// its answers to): toasts, the loading indicator, native dialogs and their answers, shares,
// web views, installed-app checks and notifications; and the back key, which closes the top
// page of the back-key stack or, with none open, offers the exit dialog or exit page.
class QuillonLibHandler_Quillon : public engine::Component, public NativeMessageReceiver {
  ENGINE_COMPONENT(QuillonLibHandler_Quillon)
 public:
  static inline engine::Ref<QuillonLibHandler_Quillon> Instance;
  static constexpr std::string_view BACKBUTONCODE = "BTN_BACK";

  bool isWebViewShown = false;
  NativeDialogType nativeDialogType = NativeDialogType::NONE;

  QuillonLibHandler_Quillon();
  ~QuillonLibHandler_Quillon() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The registered back-key page stack, or null.
  StackManager* stackManager() const { return StackManager::Instance.get(); }
  // The native side, once the first frame has created it.
  NativeFunctionalities* nativeFunctionalities() const { return native_.get(); }

  bool IsGameAlreadyInstalled(const std::string& packageName) const;
  void ShowToast(const std::string& msg);
  void ShowLoading();
  void DismissLoading();
  void NativeSharing(NativeShare target);
  void ShowAlertDialog(const std::string& msg, const std::string& yesLabel, const std::string& noLabel,
                       NativeDialogType type);
  void ShowWebView();
  void HideWebView();
  void LoadWebView();
  // A page the player finishes something on outside the game (a sign-in page).
  void OpenWebPage(const std::string& link);
  void HideIcon(int hideDelay, int unHideDelay);
  void UnHideIcon();
  void SetLocalNotification(int id, long long timeInMilliSeconds, const std::string& message);
  void CancelNotification(int id);
  void CreateNotificationChannel(const std::string& name, const std::string& description, const std::string& id);
  static std::string GetArchitecture();

  // Answers of the native side.
  void AlertCallback(const std::string& eventName);
  void WebViewCallback(const std::string& action);
  void OnShareAppNotFound(const std::string& packageName);
  bool OnNativeMessage(std::string_view method, const std::string& payload) override;

  // The web page of the game's store listing.
  static std::string StorePageAddress();

 private:
  void OnBackKey();
  static void SaveLocalData();

  std::unique_ptr<NativeFunctionalities> native_;
};
