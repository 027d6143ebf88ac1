#pragma once
#include <string>
#include <string_view>

// Texts made of the language table and figures: numbers grouped by the current language's
// rule and table texts with a value put in their "{0}".
class LanguageFormat {
 public:
  // 150000 reads "150,000" in English, "150 000" in French, "150.000" in German.
  static std::string Grouped(long long value);
  // The current language's text of key with its "{0}" replaced by value.
  static std::string Filled(std::string_view key, std::string_view value);
  // The current language's text of key; fallback where the table has no such text.
  static std::string TextOr(std::string_view key, std::string_view fallback);
  // The current language's text of key, a space and the number: "Niveau 12".
  static std::string Numbered(std::string_view key, int number);
};
