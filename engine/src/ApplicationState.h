#pragma once
#include <string>

namespace engine {

// What Application reports and ApplicationSetup sets.
struct ApplicationState {
  std::string dataPath;
  std::string contentPath;
  std::string generatedContentPath = RAILRUN_GENERATED_CONTENT_DIR;
  bool headless = false;
  int idleFrameRate = 0;

  static ApplicationState& Get();
};

}  // namespace engine
