#include "FfmpegLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

// The library of the major version the headers describe, opened for good (never closed).
void* Open(const char* file) {
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) Log::Error(std::string("Video: cannot load ") + file + " (" + dlerror() + ")");
  return handle;
}

FfmpegLibrary* Load() {
  void* avutil = Open("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR));
  void* avcodec = avutil ? Open("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR)) : nullptr;
  void* avformat = avcodec ? Open("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)) : nullptr;
  void* swscale = avformat ? Open("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)) : nullptr;
  if (!swscale) return nullptr;
  static FfmpegLibrary functions;
  bool complete = true;
#define RAILRUN_FFMPEG_LOAD(library, name)                                                  \
  functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));              \
  if (!functions.name) {                                                                    \
    Log::Error("Video: " #library " has no " #name);                                        \
    complete = false;                                                                       \
  }
  RAILRUN_FFMPEG_FUNCTIONS(RAILRUN_FFMPEG_LOAD)
#undef RAILRUN_FFMPEG_LOAD
  return complete ? &functions : nullptr;
}

}  // namespace

const FfmpegLibrary* FfmpegLibrary::Get() {
  static const FfmpegLibrary* loaded = Load();
  return loaded;
}

}  // namespace engine
