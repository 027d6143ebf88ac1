/*
 * Opens a system library at run time and resolves symbols from it, logging each failure with the
 * feature's name.
 */
#include "SharedLibrary.h"

#include <dlfcn.h>

#include "engine/Log.h"

namespace engine {

SharedLibrary::SharedLibrary(const char* file, const char* what)
    : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)), file_(file), what_(what) {
  if (!handle_) Log::Error(what_ + ": cannot load " + file_ + " (" + dlerror() + ")");
}

void* SharedLibrary::Symbol(const char* name) const {
  // The constructor already logged the failed load.
  if (!handle_) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (!symbol) Log::Error(what_ + ": " + file_ + " has no " + name);
  return symbol;
}

}  // namespace engine
