/*
 * Loads resources on demand and hands out shared instances, cached under type and path together.
 * Load looks in the cache first, then runs the loader registered for the type and caches its
 * result. Loaders and items sit in one function-local static, built at first use, but in separate
 * maps, so clearing the items keeps the loaders.
 */
#include "engine/Resource.h"

#include <map>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

namespace {
struct Cache {
  std::map<std::type_index, Resources::Loader> loaders;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> items;
};
Cache& TheCache() {
  static Cache c;
  return c;
}
}  // namespace

void Resources::RegisterLoader(std::type_index type, Loader loader) { TheCache().loaders[type] = std::move(loader); }

std::shared_ptr<Resource> Resources::Load(std::type_index type, const std::string& path) {
  Cache& c = TheCache();
  const auto key = std::make_pair(type, path);
  if (auto it = c.items.find(key); it != c.items.end()) return it->second;
  auto loader = c.loaders.find(type);
  if (loader == c.loaders.end()) {
    Log::Error("No loader for the resource '" + path + "'");
    return nullptr;
  }
  std::shared_ptr<Resource> r = loader->second(path);
  // A failure is not cached, so the next Load of the same path runs the loader again.
  if (!r) {
    Log::Error("Resource '" + path + "' could not be loaded");
    return nullptr;
  }
  if (r->name().empty()) r->setName(path);
  c.items[key] = r;
  return r;
}

void Resources::Add(std::type_index type, const std::string& path, std::shared_ptr<Resource> resource) {
  TheCache().items[std::make_pair(type, path)] = std::move(resource);
}

std::string Resources::PathOf(const Resource* resource) {
  for (const auto& [key, r] : TheCache().items)
    if (r.get() == resource) return key.second;
  return {};
}

// Drops only the cache's own shares: a resource still held elsewhere lives on, but PathOf no
// longer finds it.
void Resources::Clear() { TheCache().items.clear(); }

}  // namespace engine
