/*
 * Builds display strings from the current language's table, looking the text up on each call, so a
 * language change shows the next time a caller asks.
 */
#include "languages/LanguageFormat.h"

#include <cstdlib>

#include "languages/FilledText.h"
#include "languages/LanguageHandler.h"

std::string LanguageFormat::Grouped(long long value) {
  std::string separator = LanguageHandler::GetCurrentLanguageText("thousandsSeparator");
  if (separator.empty()) separator = ",";
  const std::string digits = std::to_string(std::llabs(value));
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits still to come are a multiple of three: 1234567 gets one
    // at i = 1 (6 left) and i = 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string LanguageFormat::Filled(std::string_view key, std::string_view value) { return FilledText::Of(key, {value}); }

std::string LanguageFormat::TextOr(std::string_view key, std::string_view fallback) {
  std::string text = LanguageHandler::GetCurrentLanguageText(key);
  return text.empty() ? std::string(fallback) : text;
}

std::string LanguageFormat::Numbered(std::string_view key, int number) {
  return LanguageHandler::GetCurrentLanguageText(key) + " " + std::to_string(number);
}
