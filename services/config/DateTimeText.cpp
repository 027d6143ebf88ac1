/*
 * Turns the server's time text into a civil time, and reads the device clock into the same type so
 * that either can stand in for the other. Parse trims the text, splits it at '#', has Numbers and
 * Decimal read each half strictly, and builds a time only from values that pass the range checks.
 */
#include "services/config/DateTimeText.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <string>
#include <vector>

namespace {

// A decimal integer that is the whole of text.
std::optional<int> Decimal(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the end to be reached refuses "12a"; from_chars itself refuses leading spaces and
  // numbers too large for an int. A minus sign is accepted, so callers check the range.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Exactly `count` decimal integers separated by `separator`.
std::optional<std::vector<int>> Numbers(std::string_view text, char separator, size_t count) {
  std::vector<int> out;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    // "5-3-2024" gives 5, 3 and 2024. A doubled or trailing separator leaves an empty piece, which
    // Decimal refuses.
    const auto number = Decimal(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    if (!number) return std::nullopt;
    out.push_back(*number);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}
}  // namespace

DateTime DateTimeText::DeviceLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  using namespace std::chrono;
  // tm_year counts from 1900 and tm_mon from 0: March 2024 arrives as 124 and 2.
  const local_days day{year(local.tm_year + 1900) / month(static_cast<unsigned>(local.tm_mon + 1)) /
                       static_cast<unsigned>(local.tm_mday)};
  return day + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

std::optional<DateTime> DateTimeText::Parse(std::string_view text) {
  text = Trim(text);
  const size_t hash = text.find('#');
  if (hash == std::string_view::npos) return std::nullopt;
  const auto date = Numbers(text.substr(0, hash), '-', 3);
  // A second '#' would fall into this half and fail as a number.
  const auto time = Numbers(text.substr(hash + 1), ':', 3);
  if (!date || !time) return std::nullopt;
  using namespace std::chrono;
  const int day = (*date)[0], monthNumber = (*date)[1], yearNumber = (*date)[2];
  const int hour = (*time)[0], minute = (*time)[1], second = (*time)[2];
  // The lower bounds come before the casts to unsigned below, where a negative number would wrap
  // to a large one.
  if (day < 1 || monthNumber < 1 || yearNumber < 1 || yearNumber > 9999) return std::nullopt;
  const year_month_day ymd{year(yearNumber), month(static_cast<unsigned>(monthNumber)),
                           std::chrono::day(static_cast<unsigned>(day))};
  // ok() refuses days that the month lacks: 29-2-2023 fails, 29-2-2024 passes.
  if (!ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  return local_days(ymd) + hours(hour) + minutes(minute) + seconds(second);
}
