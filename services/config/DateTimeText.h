#pragma once
#include <chrono>
#include <optional>
#include <string_view>

// A civil date and time (no time zone), as the maker's time endpoint gives it.
using DateTime = std::chrono::local_seconds;

// The maker's time texts, "day-month-year#hour:minute:second", and the device's clock that
// stands in when the server gives none.
class DateTimeText {
 public:
  // Nothing when the text is not of that form or names no real time.
  static std::optional<DateTime> Parse(std::string_view text);
  static DateTime DeviceLocalTime();
};
