#include "engine/Log.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

// The browser build carries no video decoder: every video is refused, and the advert shows its
// still picture instead.
struct VideoDecoder::Stream {};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path, Limits) {
  problem_ = path + ": videos are not played in the browser";
  Log::Warning("Video: " + problem_);
  return false;
}

bool VideoDecoder::Show(double, Texture&) {
  problem_ = "no video is open";
  return false;
}

}  // namespace engine
