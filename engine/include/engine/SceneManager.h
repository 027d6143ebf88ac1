#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

// Progress of an asynchronous scene load: 0 when asked, 1 once the scene is loaded.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class World;
  float progress_ = 0.0f;
  bool done_ = false;
};

// Scenes are registered by name with a builder that creates their objects; the order of
// registration is the build index, and index 0 is the first scene opened. A builder returns
// false when it refuses the scene (its content has mistakes).
class SceneManager {
 public:
  using Builder = std::function<bool()>;
  static void Register(std::string name, Builder build);
  static bool Exists(std::string_view name);
  static int BuildIndexOf(std::string_view name);  // -1 when unknown
  static int sceneCountInBuildSettings();
  static std::string NameOfBuildIndex(int index);

  // The current scene is replaced at the end of this frame; objects kept by
  // DontDestroyOnLoad survive. Unknown names are logged and ignored.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static SceneInfo GetActiveScene();

  static Event<const SceneInfo&>& sceneLoaded();
  static Event<const SceneInfo&>& sceneUnloaded();
};

}  // namespace engine
