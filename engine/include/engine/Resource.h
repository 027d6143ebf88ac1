#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// Shared data used by components: textures, sprites, materials, meshes, audio clips, fonts.
// Fields hold them as std::shared_ptr<T>; copies of a component share them.
class Resource {
 public:
  virtual ~Resource() = default;
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

// Resources by path below the content folder, loaded once and cached.
class Resources {
 public:
  using Loader = std::function<std::shared_ptr<Resource>(const std::string& path)>;
  // A loader for type T; the path given is relative to Application::contentPath().
  static void RegisterLoader(std::type_index type, Loader loader);
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(Load(std::type_index(typeid(T)), path));
  }
  static std::shared_ptr<Resource> Load(std::type_index type, const std::string& path);
  // Makes a resource findable under a path without a file (generated content, tests).
  static void Add(std::type_index type, const std::string& path, std::shared_ptr<Resource> resource);
  // The path a cached resource was loaded under, or empty.
  static std::string PathOf(const Resource* resource);
  static void Clear();
};

}  // namespace engine
