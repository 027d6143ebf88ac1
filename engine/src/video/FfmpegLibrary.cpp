/*
 * Opens four FFmpeg libraries and fills a single table of function pointers, all on the first
 * call; later calls return the same outcome, failure included.
 */
#include "FfmpegLibrary.h"

#include "SharedLibrary.h"

namespace engine {

const FfmpegLibrary* FfmpegLibrary::Get() {
  // Each of the major version the headers describe.
  static const SharedLibrary avutil("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), "Video");
  static const SharedLibrary avcodec("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), "Video");
  static const SharedLibrary avformat("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), "Video");
  static const SharedLibrary swscale("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), "Video");
  static FfmpegLibrary functions;
// Adds one "&& Find" per listed function, so the chain stops at the first name not found and the
// whole table is refused.
#define RAILRUN_FFMPEG_LOAD(library, name) &&library.Find(#name, functions.name)
  static const bool complete = avutil.ok() && avcodec.ok() && avformat.ok() &&
                               swscale.ok() RAILRUN_FFMPEG_FUNCTIONS(RAILRUN_FFMPEG_LOAD);
#undef RAILRUN_FFMPEG_LOAD
  return complete ? &functions : nullptr;
}

}  // namespace engine
