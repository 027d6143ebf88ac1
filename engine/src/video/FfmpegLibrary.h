#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

// FFmpeg's libraries, opened the first time a video is: they bring some seventy libraries
// of their own, several megabytes resident in a game that plays a video only now and then.
#define RAILRUN_FFMPEG_FUNCTIONS(X)                                                                  \
  X(avutil, av_malloc) X(avutil, av_free) X(avutil, av_freep) X(avutil, av_strerror)                \
  X(avutil, av_frame_alloc) X(avutil, av_frame_free) X(avutil, av_frame_unref)                      \
  X(avcodec, avcodec_alloc_context3) X(avcodec, avcodec_free_context)                               \
  X(avcodec, avcodec_parameters_to_context) X(avcodec, avcodec_open2) X(avcodec, avcodec_send_packet) \
  X(avcodec, avcodec_receive_frame) X(avcodec, avcodec_flush_buffers) X(avcodec, av_packet_alloc)   \
  X(avcodec, av_packet_free) X(avcodec, av_packet_unref)                                            \
  X(avformat, avio_alloc_context) X(avformat, avio_context_free) X(avformat, avformat_alloc_context) \
  X(avformat, avformat_open_input) X(avformat, avformat_close_input)                                \
  X(avformat, avformat_find_stream_info) X(avformat, av_find_best_stream) X(avformat, av_read_frame) \
  X(avformat, av_seek_frame) X(avformat, av_guess_frame_rate)                                       \
  X(swscale, sws_getCachedContext) X(swscale, sws_scale) X(swscale, sws_freeContext)

struct FfmpegLibrary {
#define RAILRUN_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
  RAILRUN_FFMPEG_FUNCTIONS(RAILRUN_FFMPEG_POINTER)
#undef RAILRUN_FFMPEG_POINTER

  // The functions, loaded once and kept for the program's life; null (logged once) when the
  // libraries are missing or are not the version the game was built against.
  static const FfmpegLibrary* Get();
};

}  // namespace engine
