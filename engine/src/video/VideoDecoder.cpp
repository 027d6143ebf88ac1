/*
 * Plays a video file as pictures in a texture. Open reads the file through FFmpeg with its own
 * read and seek callbacks, checks size and length against the limits, and prepares the decoder;
 * only when all of that succeeds is the stream kept. Show then decodes forward to the frame due at
 * the given time and converts it to RGBA, going back to the start when the time lies before the
 * frame last shown. Failures end in Fail, which stores the reason, logs it and returns false.
 */
#include "engine/video/VideoDecoder.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/OutsideFile.h"
#include "engine/render/Texture.h"

#include "FfmpegLibrary.h"

namespace engine {

namespace {

constexpr int kReadBufferBytes = 64 * 1024;

// FFmpeg expects the end of the file as AVERROR_EOF, not as a count of zero.
int ReadFromFile(void* opaque, uint8_t* buffer, int size) {
  const ssize_t got = ::read(*static_cast<int*>(opaque), buffer, static_cast<size_t>(size));
  if (got < 0) return AVERROR(EIO);
  return got == 0 ? AVERROR_EOF : static_cast<int>(got);
}

int64_t SeekInFile(void* opaque, int64_t offset, int whence) {
  const int fd = *static_cast<int*>(opaque);
  // A question for the file size, not a move: the offset is put back afterwards so the next read
  // goes on where it was.
  if (whence == AVSEEK_SIZE) {
    const off_t here = ::lseek(fd, 0, SEEK_CUR);
    const off_t end = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, here, SEEK_SET);
    return end;
  }
  // AVSEEK_FORCE is FFmpeg's own flag and means nothing to lseek, so it is masked out.
  return ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
}

std::string AvError(const FfmpegLibrary& av, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av.av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

// The open file and FFmpeg's state for it, released in reverse order of making.
struct VideoDecoder::Stream {
  Stream(const FfmpegLibrary& library, const std::string& path) : av(library), file(path, OutsideFile::Kind::Video) {}
  // Also runs after an Open that stopped halfway, when some pointers are still null; the FFmpeg
  // calls here accept that. The format goes before the io it reads through.
  ~Stream() {
    av.sws_freeContext(scaler);
    av.av_frame_free(&frame);
    av.av_packet_free(&packet);
    av.avcodec_free_context(&codec);
    av.avformat_close_input(&format);
    // Freed through the io context, because FFmpeg may have replaced the buffer first handed to
    // it.
    if (io) av.av_freep(&io->buffer);
    av.avio_context_free(&io);
  }

  const FfmpegLibrary& av;
  OutsideFile file;
  int fd = -1;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  int index = -1;
  double timeBase = 0.0;
  double start = 0.0;
  double nextTime = 0.0;   // start time of the frame after the one last shown
  double shownTime = 0.0;  // start time of the frame last shown
  bool ended = false;

  // The next decoded frame into `frame`; false at the end (AVERROR_EOF) or on an error.
  int Decode() {
    // Asks for a frame first and feeds a packet only when the decoder wants more, as one packet
    // may yield no frame or several. Returns 0 with a frame, otherwise an error code.
    for (;;) {
      const int got = av.avcodec_receive_frame(codec, frame);
      if (got != AVERROR(EAGAIN)) return got;
      const int read = av.av_read_frame(format, packet);
      if (read == AVERROR_EOF) {
        // After the null packet the decoder gives out its remaining frames and then AVERROR_EOF,
        // which ends the loop above.
        av.avcodec_send_packet(codec, nullptr);  // drain what the decoder holds
        continue;
      }
      if (read < 0) return read;
      // Packets of other streams, such as sound, are dropped unread.
      const int sent = packet->stream_index == index ? av.avcodec_send_packet(codec, packet) : 0;
      av.av_packet_unref(packet);
      if (sent < 0 && sent != AVERROR_EOF) return sent;
    }
  }

  bool Rewind() {
    if (av.av_seek_frame(format, index, format->streams[index]->start_time == AV_NOPTS_VALUE
                                         ? 0
                                         : format->streams[index]->start_time,
                      AVSEEK_FLAG_BACKWARD) < 0)
      return false;
    // Clears frames from the old position and the drained state, without which no new packets
    // would be accepted.
    av.avcodec_flush_buffers(codec);
    nextTime = shownTime = 0.0;
    ended = false;
    return true;
  }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Fail(std::string why) {
  problem_ = std::move(why);
  Log::Warning("Video: " + problem_);
  return false;
}

bool VideoDecoder::Open(const std::string& path, Limits limits) {
  // The former video is closed first, so a failed Open leaves none open.
  stream_.reset();
  problem_.clear();
  width_ = height_ = 0;
  frameRate_ = duration_ = 0.0;
  const FfmpegLibrary* library = FfmpegLibrary::Get();
  if (!library) return Fail(path + " cannot be played: the video libraries are missing");
  const FfmpegLibrary& av = *library;
  auto s = std::make_unique<Stream>(av, path);
  if (!s->file.ok()) return Fail(path + " " + s->file.problem());
  s->fd = s->file.descriptor();
  auto* buffer = static_cast<uint8_t*>(av.av_malloc(kReadBufferBytes));
  // The callbacks keep the address of fd. The Stream lives on the heap, so that address holds when
  // the unique_ptr is moved at the end.
  s->io = av.avio_alloc_context(buffer, kReadBufferBytes, 0, &s->fd, ReadFromFile, nullptr, SeekInFile);
  s->format = av.avformat_alloc_context();
  if (!s->io || !s->format) {
    // Once the io context exists, it owns the buffer and the destructor frees both; without it the
    // buffer must be freed here.
    if (!s->io) av.av_free(buffer);
    return Fail("out of memory opening " + path);
  }
  s->format->pb = s->io;
  s->format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // On failure this frees the format context and sets the pointer to null, so the destructor does
  // not free it twice.
  if (const int opened = av.avformat_open_input(&s->format, nullptr, nullptr, nullptr); opened < 0)
    return Fail(path + " is no video (" + AvError(av, opened) + ")");
  const AVCodec* decoder = nullptr;
  s->index = av.av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (s->index < 0 || !decoder) return Fail(path + " holds no video stream we can decode");
  AVStream* video = s->format->streams[s->index];
  const auto tooBig = [&] {
    return video->codecpar->width > limits.maxWidth || video->codecpar->height > limits.maxHeight;
  };
  const auto refuseSize = [&] {
    return Fail(path + " is " + std::to_string(video->codecpar->width) + "x" +
                std::to_string(video->codecpar->height) + "; at most " + std::to_string(limits.maxWidth) + "x" +
                std::to_string(limits.maxHeight) + " is played");
  };
  // The container's header names the size before anything is probed; what it leaves out is
  // probed from the stream's own headers.
  if (tooBig()) return refuseSize();
  if (video->codecpar->width <= 0 || video->codecpar->height <= 0) {
    if (const int probed = av.avformat_find_stream_info(s->format, nullptr); probed < 0)
      return Fail(path + " cannot be read (" + AvError(av, probed) + ")");
    if (tooBig()) return refuseSize();
  }
  // The stream's own length comes first, in its time base: 900000 at 1/90000 is 10 s. The
  // container's, in AV_TIME_BASE units, is the fallback, and -1 stands for neither.
  const double seconds = video->duration != AV_NOPTS_VALUE ? video->duration * av_q2d(video->time_base)
                         : s->format->duration != AV_NOPTS_VALUE
                             ? static_cast<double>(s->format->duration) / AV_TIME_BASE
                             : -1.0;
  if (seconds <= 0.0) return Fail(path + " does not say how long it lasts");
  if (seconds > limits.maxSeconds)
    return Fail(path + " lasts " + std::to_string(seconds) + " s; at most " + std::to_string(limits.maxSeconds) +
                " s is played");
  const int w = video->codecpar->width, h = video->codecpar->height;
  if (w <= 0 || h <= 0) return Fail(path + " does not say its picture size");

  s->codec = av.avcodec_alloc_context3(decoder);
  s->packet = av.av_packet_alloc();
  s->frame = av.av_frame_alloc();
  if (!s->codec || !s->packet || !s->frame) return Fail("out of memory opening " + path);
  if (av.avcodec_parameters_to_context(s->codec, video->codecpar) < 0 || av.avcodec_open2(s->codec, decoder, nullptr) < 0)
    return Fail(path + ": its " + decoder->name + " video cannot be decoded");
  const AVRational rate = av.av_guess_frame_rate(s->format, video, nullptr);
  s->timeBase = av_q2d(video->time_base);
  // Subtracted from each timestamp in Show, so a stream beginning at 1.4 s still plays from 0.
  s->start = video->start_time == AV_NOPTS_VALUE ? 0.0 : video->start_time * s->timeBase;
  width_ = w;
  height_ = h;
  frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
  duration_ = seconds;
  stream_ = std::move(s);
  return true;
}

bool VideoDecoder::Show(double seconds, Texture& texture) {
  if (!stream_) return Fail("no video is open");
  Stream& s = *stream_;
  const FfmpegLibrary& av = s.av;
  // Wraps the time into the video: 23.5 s into one of 10 s shows 3.5 s. Negative times count as 0.
  seconds = duration_ > 0.0 ? std::fmod(std::max(seconds, 0.0), duration_) : 0.0;
  // Back in time (the loop came round): from the start again.
  if (seconds + 1e-6 < s.shownTime && !s.Rewind())
    return Fail("cannot go back to the video's start");
  bool shown = false;
  // Runs until the next frame would start too late. At 25 frames a second, 0.1 s takes the frames
  // at 0, 0.04 and 0.08 and stops at 0.12; the last one stays in the texture. After the end the
  // last picture remains until the time goes back.
  while (!s.ended && s.nextTime <= seconds + 1e-6) {
    const int got = s.Decode();
    if (got == AVERROR_EOF) {
      s.ended = true;
      break;
    }
    if (got < 0) return Fail("decoding failed (" + AvError(av, got) + ")");
    if (s.frame->width != width_ || s.frame->height != height_)
      return Fail("a frame of " + std::to_string(s.frame->width) + "x" + std::to_string(s.frame->height) +
                  " in a video of " + std::to_string(width_) + "x" + std::to_string(height_));
    const int64_t at = s.frame->best_effort_timestamp;
    // A frame without a timestamp is taken to follow straight on the one before.
    const double frameTime = at == AV_NOPTS_VALUE ? s.nextTime : at * s.timeBase - s.start;
    const double length = frameRate_ > 0.0 ? 1.0 / frameRate_ : 0.04;
    s.shownTime = frameTime;
    // Never moves backwards, even if a timestamp does; an unknown frame rate counts as 0.04 s a
    // frame.
    s.nextTime = std::max(s.nextTime, frameTime + length);
    // Returns the same scaler while size and pixel format stay the same, and builds a new one
    // otherwise.
    s.scaler = av.sws_getCachedContext(s.scaler, width_, height_, static_cast<AVPixelFormat>(s.frame->format), width_,
                                    height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) return Fail("its frames cannot be turned into pictures");
    texture.width = width_;
    texture.height = height_;
    texture.file.clear();
    texture.mipmaps = false;
    texture.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    uint8_t* rows[4] = {texture.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width_ * 4, 0, 0, 0};
    av.sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, height_, rows, strides);
    av.av_frame_unref(s.frame);
    shown = true;
  }
  // Raised once per call however many frames were passed, and left alone when the picture did not
  // change.
  if (shown) ++texture.version;
  return true;
}

}  // namespace engine
