#pragma once
#include <string>

namespace engine {

// What the executable (or a test) decides about the application before anything runs; the
// game reads it through Application.
class ApplicationSetup {
 public:
  // Saved data goes here instead of the per-user folder.
  static void setPersistentDataPath(std::string path);
  static void setContentPath(std::string path);
  // By default the build folder's content/, where the build writes what it makes.
  static void setGeneratedContentPath(std::string path);
  static void setHeadless(bool headless);
};

}  // namespace engine
