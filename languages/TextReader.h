#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <engine/Component.h>
#include <engine/Ref.h>

#include "languages/Language.h"

namespace Localization {

// Reads the language table once per run and keeps it across scene loads.
class TextReader : public engine::Component {
  ENGINE_COMPONENT(TextReader)
 public:
  std::string resourceFileName = "MultiLanguageData";
  ENGINE_REFLECT(("resourceFileName", resourceFileName))

  std::vector<Language> allLanguages;
  static inline int numberOfLanguages = 0;
  static inline engine::Ref<TextReader> Instance;

  TextReader() = default;

  void Awake() override;

  // Tab-separated rows: a header of language names, then one key per row with its texts.
  // A row with too few cells is logged (naming source and the row) and skipped.
  static std::vector<Language> ParseTable(std::string_view text, const std::string& source = "language table");
  // The table file of a resource name, below the content folder.
  static std::string PathOf(const std::string& resourceName);
};

}  // namespace Localization
