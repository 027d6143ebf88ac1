/*
 * Writes the folders and the headless flag into the shared record that Application reads on each
 * call. Storing an empty data path makes Application choose the default again.
 */
#include "engine/platform/ApplicationSetup.h"

#include "ApplicationState.h"

namespace engine {

void ApplicationSetup::setPersistentDataPath(std::string path) { ApplicationState::Get().dataPath = std::move(path); }
void ApplicationSetup::setContentPath(std::string path) { ApplicationState::Get().contentPath = std::move(path); }
void ApplicationSetup::setGeneratedContentPath(std::string path) {
  ApplicationState::Get().generatedContentPath = std::move(path);
}
void ApplicationSetup::setHeadless(bool headless) { ApplicationState::Get().headless = headless; }

}  // namespace engine
