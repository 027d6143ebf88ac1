#include "engine/video/VideoDecoder.h"

#include "engine/Log.h"

namespace engine {

// The browser build carries no video decoder: every video is refused, and the advert shows its
// still picture instead.
struct VideoDecoder::Stream {};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Fail(std::string why) {
  problem_ = std::move(why);
  Log::Warning("Video: " + problem_);
  return false;
}

bool VideoDecoder::Open(const std::string& path, Limits) { return Fail(path + ": videos are not played in the browser"); }

bool VideoDecoder::Show(double, Texture&) { return Fail("no video is open"); }

}  // namespace engine
