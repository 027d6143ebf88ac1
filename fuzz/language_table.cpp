// Seeds: content/MultiLanguageData.txt
// The language table.
#include <engine/SafeText.h>

#include <nlohmann/json.hpp>

#include "Fuzz.h"
#include "languages/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto languages = Localization::TextReader::ParseTable(fuzz::Text(data, size), "MultiLanguageData.txt");
  // Every text is valid UTF-8: a summary or save that writes one out cannot fail on it.
  const auto valid = [](const std::string& t) {
    size_t replaced = 0;
    engine::SafeText::ValidUtf8(t, replaced);
    return replaced == 0;
  };
  for (const auto& language : languages) {
    fuzz::Require(language.name.find('\t') == std::string::npos && valid(language.name));
    for (const auto& [key, text] : language.keyValuePair) fuzz::Require(valid(key) && valid(text));
    (void)nlohmann::json(language.name).dump();
  }
  return 0;
}
