#pragma once
#include <memory>
#include <string>

namespace engine {

class Texture;

// A video file from outside the program, decoded a frame at a time into a texture. The file is
// read under the outside-file rules, and its picture size and length are checked from its header
// before a frame is decoded, so an oversized or endless video is refused, not played.
class VideoDecoder {
 public:
  struct Limits {
    int maxWidth = 1920;
    int maxHeight = 1080;
    double maxSeconds = 120.0;
  };

  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False, with problem() set, when the file cannot be read, is no video, or is over the limits.
  bool Open(const std::string& path, Limits limits);
  bool Open(const std::string& path) { return Open(path, Limits{}); }

  int width() const { return width_; }
  int height() const { return height_; }
  double frameRate() const { return frameRate_; }
  double duration() const { return duration_; }
  // Why the last Open or Show failed; empty while all is well.
  const std::string& problem() const { return problem_; }

  // Puts the frame showing at `seconds` from the start into `texture` (RGBA). A time past the end
  // shows from the start again, so a video plays in a loop. False, with problem() set, on a
  // decoding error.
  bool Show(double seconds, Texture& texture);

 private:
  struct Stream;
  bool Fail(std::string why);

  std::unique_ptr<Stream> stream_;
  int width_ = 0;
  int height_ = 0;
  double frameRate_ = 0.0;
  double duration_ = 0.0;
  std::string problem_;
};

}  // namespace engine
