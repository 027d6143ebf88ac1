#pragma once
#include <string>
#include <unordered_map>

namespace Localization {

// One column of the language table: its name and the text of every key.
class Language {
 public:
  std::string name;  // upper-cased and trimmed
  std::unordered_map<std::string, std::string> keyValuePair;
};

}  // namespace Localization
