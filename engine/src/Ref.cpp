#include "engine/Ref.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
std::string Demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

void detail::RefFailed(std::string_view name, const std::type_info& type, bool destroyed) {
  const std::string line = "Ref<" + (name.empty() ? Demangled(type) : std::string(name)) + ">: " +
                           (destroyed ? "the object it refers to was destroyed" : "it refers to nothing");
  // Once to the log (file and listeners) and once to stderr, whatever the log's stderr setting.
  Log::SetStderrEnabled(false);
  Log::Error(line);
  std::fprintf(stderr, "Error: %s\n", line.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
