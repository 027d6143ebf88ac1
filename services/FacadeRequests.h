#pragma once
#include <memory>
#include <string>

#include "services/ServiceEnums.h"
#include "services/ServiceSlot.h"

namespace engine {
class Texture;
}

// The facade's operations that the service areas ask for themselves: toasts, the store page,
// shares, analytics pages, the exit page and its picture, the loading indicator, and the games
// service's sign-in answers. The facade (PluginManager) carries it and registers in Instance.
class FacadeRequests {
 public:
  virtual ~FacadeRequests() = default;
  virtual void ShowToast(const std::string& msg) = 0;
  virtual void RateUS() = 0;
  virtual void NativeShare(::NativeShare target) = 0;
  virtual void SetReachedPage(Page page) = 0;
  virtual void SetReachedPage(const std::string& page) = 0;
  virtual void DismissLoading() = 0;
  virtual void ExitPage() = 0;
  // The exit page's picture; none until it is fetched.
  virtual std::shared_ptr<engine::Texture> exitPicture() const = 0;
  virtual void OnSignIn(bool success) = 0;
  virtual void OnSignOut(bool success) = 0;

  static inline ServiceSlot<FacadeRequests> Instance;
};
