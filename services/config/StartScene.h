#pragma once
#include <string_view>

// The first scene of the build: the splash and the object "PluginManager" with the services
// facade, the bridge and the other service components, which run start-up and then open the
// facade's NextScene.
class StartScene {
 public:
  static constexpr std::string_view kName = "StartScene";
  // Registers the scene (once); call it before any other scene so that it is build index 0.
  static void Register();
  // Registers (once) a scene built from its document, content/scenes/<name>.json.
  static void RegisterDocument(std::string_view name);
};
