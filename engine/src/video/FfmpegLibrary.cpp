#include "FfmpegLibrary.h"

#include "SharedLibrary.h"

namespace engine {

namespace {

// Each of the major version the headers describe.
FfmpegLibrary* LoadFfmpeg() {
  static const SharedLibrary avutil("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), "Video");
  static const SharedLibrary avcodec("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), "Video");
  static const SharedLibrary avformat("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), "Video");
  static const SharedLibrary swscale("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), "Video");
  if (!avutil.ok() || !avcodec.ok() || !avformat.ok() || !swscale.ok()) return nullptr;
  static FfmpegLibrary functions;
  bool complete = true;
#define RAILRUN_FFMPEG_LOAD(library, name) complete = library.Find(#name, functions.name) && complete;
  RAILRUN_FFMPEG_FUNCTIONS(RAILRUN_FFMPEG_LOAD)
#undef RAILRUN_FFMPEG_LOAD
  return complete ? &functions : nullptr;
}

}  // namespace

const FfmpegLibrary* FfmpegLibrary::Get() {
  static const FfmpegLibrary* loaded = LoadFfmpeg();
  return loaded;
}

}  // namespace engine
