#pragma once
#include <engine/Object.h>

#include <string>

#include "services/ServiceEnums.h"

// The analytics dispatcher: each report of a page (or a page and a level) goes to every
// analytics service in turn, as the call that service expects.
class AnalyticsHandler_Quillon : public engine::Component {
  ENGINE_COMPONENT(AnalyticsHandler_Quillon)
 public:
  using Page = ::Page;
  static inline engine::Ref<AnalyticsHandler_Quillon> Instance;

  Page ReachedPage = Page::None;

  void Awake() override;

  void SetReachedPage(Page page);
  void SetReachedPage(const std::string& page);
  void SetReachedPage(Page page, int levelNo);
  void SetReachedPage(const std::string& page, int levelNo);
};
