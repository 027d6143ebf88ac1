#pragma once
#include <engine/Object.h>

#include <string>

class NativeFunctionalities;

// The older, smaller bridge to the same native side. Only its share checks are used: the
// desktop has no other apps, so each of them says the app is missing.
class QuillonLibHandler : public engine::Component {
  ENGINE_COMPONENT(QuillonLibHandler)
 public:
  static inline engine::Ref<QuillonLibHandler> Instance;
  // The registered bridge, else the first one in the scene, else null.
  static QuillonLibHandler* Get();

  void Awake() override;

  void ShowToast(const std::string& msg);
  void NativeShare(const std::string& gameName, const std::string& description);
  bool IsGameInstalled(const std::string& packageName) const;
  void FBShare(const std::string& message);
  void WhatsAppShare(const std::string& message);
  void TwitterShare(const std::string& message);
  void ShowLoading(const std::string& title, const std::string& message);
  void DismissLoading();
  void ShowWebview();
  void HideWebView();
  void ShowGPlus() {}
  void HideGPlus() {}
  void ShowAlert(const std::string& title, const std::string& msg, const std::string& yes, const std::string& no,
                 bool needTextField);
  void SetLocalNotification(int id, long long timeInMilliSeconds, const std::string& message);
  void CancelNotification(int id);
  void GPlusShare() {}
  void LoadWebview() {}

 private:
  // The native side the main bridge made, or null before its first frame.
  static NativeFunctionalities* Native();
  void ShareCheck(const char* package, const char* missing);
};
