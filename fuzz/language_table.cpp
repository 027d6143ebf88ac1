// Seeds: content/MultiLanguageData.txt
// The language table.
#include "Fuzz.h"
#include "languages/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto languages = Localization::TextReader::ParseTable(fuzz::Text(data, size), "MultiLanguageData.txt");
  // Header cells are split at tabs, so a name holding one would mean two columns had been merged.
  for (const auto& language : languages) fuzz::Require(language.name.find('\t') == std::string::npos);
  return 0;
}
