// Seeds: fuzz/seeds/time_text
// Time texts: the maker's time answer (day-month-year#hour:minute:second) and the stored date
// of the launch picture's download.
#include "Fuzz.h"
#include "services/PluginManager.h"
#include "services/promotion/QuillonAdHandler_Quillon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  if (const auto time = PluginManager::StringToDateTime(text)) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(*time)};
    fuzz::Require(day.ok() && day.year() >= std::chrono::year(1) && day.year() <= std::chrono::year(9999));
  }
  QuillonAdHandler_Quillon::DaysSince(text);
  return 0;
}
