/*
 * Answers questions about the running program: its names, its folders, the user's language and
 * whether it runs headless. Folders, headless mode and idle frame rate come from the one shared
 * ApplicationState record, so callers see whatever was stored there last. The data folder is
 * chosen on first need and kept in that record. Quitting is only a request passed to the current
 * world.
 */
#include "engine/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "ApplicationState.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// Built at the first call, so code running during static initialisation can use it as well.
ApplicationState& ApplicationState::Get() {
  static ApplicationState s;
  return s;
}

const std::string& Application::productName() {
  static const std::string name = "Rail Run";
  return name;
}
const std::string& Application::version() {
  static const std::string v = RAILRUN_VERSION;
  return v;
}
const std::string& Application::identifier() {
  static const std::string id = "com.quillon.railrun";
  return id;
}
const std::string& Application::companyName() {
  static const std::string c = "Quillon";
  return c;
}

// A path already stored wins; otherwise the first call picks one and stores it. The result refers
// to the shared record, so a kept reference shows a path stored later.
const std::string& Application::persistentDataPath() {
  ApplicationState& s = ApplicationState::Get();
  if (s.dataPath.empty()) {
    if (char* pref = SDL_GetPrefPath("Quillon", "RailRun")) {
      s.dataPath = pref;
      SDL_free(pref);
      while (s.dataPath.size() > 1 && s.dataPath.back() == '/') s.dataPath.pop_back();
    } else {
      s.dataPath = std::filesystem::temp_directory_path() / "RailRun";
      Log::Warning("No per-user data folder; using " + s.dataPath);
    }
  }
  // Runs on each call, so a folder deleted meanwhile is made again. The error code keeps a failure
  // from throwing; the path is returned regardless.
  std::error_code ec;
  std::filesystem::create_directories(s.dataPath, ec);
  return s.dataPath;
}

const std::string& Application::contentPath() { return ApplicationState::Get().contentPath; }
const std::string& Application::generatedContentPath() { return ApplicationState::Get().generatedContentPath; }

// A packaged file hides a generated one of the same name. When neither exists the packaged path
// comes back, so the result alone does not prove there is a file.
std::string Application::contentFile(const std::string& relative) {
  const std::string packaged = contentPath() + "/" + relative;
  if (generatedContentPath().empty()) return packaged;
  std::error_code ec;
  if (std::filesystem::exists(packaged, ec)) return packaged;
  const std::string generated = generatedContentPath() + "/" + relative;
  return std::filesystem::exists(generated, ec) ? generated : packaged;
}

std::string Application::LanguageNameOfLocale(const std::string& locale) {
  static const std::map<std::string, std::string> names = {
      {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
      {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
      {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
      {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
      {"el", "Greek"},     {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},
      {"is", "Icelandic"}, {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
      {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},
      {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
      {"ru", "Russian"},   {"sr", "Serbian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
      {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
      {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
  };
  // Only the language part counts: "pt_BR.UTF-8" stops at '_' and leaves "pt", Portuguese, while
  // "C" becomes "c", which the table lacks, so Unknown.
  std::string code;
  for (char ch : locale) {
    if (ch == '_' || ch == '.' || ch == '@' || ch == '-') break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  auto it = names.find(code);
  return it == names.end() ? "Unknown" : it->second;
}

std::string Application::systemLanguage() {
  // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=de_DE gives
  // Unknown, not German.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return LanguageNameOfLocale(v);
  return "Unknown";
}

bool Application::isHeadless() { return ApplicationState::Get().headless; }

void Application::SetIdleFrameRate(int framesPerSecond) {
  // Negative rates are stored as 0.
  ApplicationState::Get().idleFrameRate = std::max(framesPerSecond, 0);
}
int Application::idleFrameRate() { return ApplicationState::Get().idleFrameRate; }

void Application::Quit() {
  if (World* w = World::CurrentOrNull()) w->RequestQuit();
}

}  // namespace engine
