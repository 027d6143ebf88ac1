#pragma once
#include <string>

namespace engine {

// Facts about the running application (set at start-up through ApplicationSetup).
class Application {
 public:
  static const std::string& productName();  // "Rail Run"
  static const std::string& version();
  static const std::string& identifier();    // package identifier
  static const std::string& companyName();

  // The per-user folder for saved data (created on first use); --data-dir overrides it.
  static const std::string& persistentDataPath();
  // Folder of the packaged content (scenes, levels, language table, models...).
  static const std::string& contentPath();
  // Folder of the content the build makes (the sounds, the UI's sprite sheet).
  static const std::string& generatedContentPath();
  // Full path of a content file: in contentPath() when it is there, else in generatedContentPath().
  static std::string contentFile(const std::string& relative);
  // English name of the system language from the locale ("English", "French", ...).
  static std::string systemLanguage();
  // Name of a language from a locale string such as "fr_FR.UTF-8"; "Unknown" when not known.
  static std::string LanguageNameOfLocale(const std::string& locale);

  static bool isHeadless();
  // Frames a second for a scene of still screens while nothing moves that needs more (a page
  // sliding in, a finger on the screen); 0, the default and again after every scene change:
  // as many as the display shows.
  static void SetIdleFrameRate(int framesPerSecond);
  static int idleFrameRate();
  // Ask the application to quit at the end of the frame.
  static void Quit();
};

}  // namespace engine
