#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Table texts that carry run-time values: "{0}", "{1}"... in a text stand for the values
// given, so each language can put the number where its grammar wants it.
class FilledText {
 public:
  // The text of key in the current language with its places filled; empty when the
  // language lacks the key.
  static std::string Of(std::string_view key, std::initializer_list<std::string_view> values);
  // Fills the places of a text; a place without a value is left as it is.
  static std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);
};
