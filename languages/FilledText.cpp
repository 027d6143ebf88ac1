/*
 * Puts run-time values into table texts, scanning the looked-up text once from left to right, so
 * braces inside an inserted value are never filled again.
 */
#include "languages/FilledText.h"

#include "languages/LanguageHandler.h"

std::string FilledText::Of(std::string_view key, std::initializer_list<std::string_view> values) {
  return Fill(LanguageHandler::GetCurrentLanguageText(key), values);
}

std::string FilledText::Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a single digit between braces is a place; anything else is shown as written.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
      const auto index = static_cast<size_t>(text[i + 1] - '0');
      if (index < values.size()) {
        out += *(values.begin() + index);
        // Passes the digit and the closing brace; the loop's own step passes the opening one.
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}
