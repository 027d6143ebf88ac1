/*
 * Maps component names to factories in one table, filled by Register and read by the rest.
 */
#include "engine/ComponentRegistry.h"

#include <map>
#include <string>

namespace engine {

namespace {
// Built at first use, so registering during static initialisation works whatever the order of the
// source files.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> map;
  return map;
}
}  // namespace

void ComponentRegistry::Register(std::string_view name, Factory factory) {
  // A name registered twice keeps the later factory.
  Factories()[std::string(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Factories().count(name) > 0; }

std::vector<std::string_view> ComponentRegistry::Names() {
  std::vector<std::string_view> out;
  // The views point at the map's own keys, which stay put when other names are added.
  for (const auto& [name, f] : Factories()) out.push_back(name);
  return out;
}

}  // namespace engine
