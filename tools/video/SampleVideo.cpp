// Makes the maker's server's sample video advert: a few seconds of frames drawn here from a seed
// and encoded with FFmpeg's libraries as MPEG-4 in an MP4 file.
//
//   railrun_samplevideo OUT.mp4 [SEED]
//
// 160x96 at 12 frames a second for 3 seconds. Each second has its own background colour
// (kBackgrounds below: red, green, blue, which the tests check); a square, placed and coloured
// by the seed, crosses the picture below its top quarter.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kWidth = 160, kHeight = 96, kFps = 12, kSeconds = 3;
// Indexed by second, so there must be a row for each of kSeconds: a missing row would be filled
// with zeros and show as black.
constexpr unsigned char kBackgrounds[kSeconds][3] = {{200, 40, 40}, {40, 160, 60}, {40, 70, 200}};

bool Check(int code, const char* what) {
  if (code >= 0) return true;
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  std::fprintf(stderr, "railrun_samplevideo: %s: %s\n", what, text);
  return false;
}

void Draw(std::vector<unsigned char>& rgb, int frame, int squareY, const unsigned char* ink) {
  // Integer division picks the second: frames 0 to 11 take row 0, 12 to 23 row 1, 24 to 35 row 2.
  const unsigned char* back = kBackgrounds[frame / kFps];
  for (int i = 0; i < kWidth * kHeight; ++i)
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = back[c];
  // Dividing by the last frame's index makes the square end flush with the right edge: side is 24,
  // so x0 runs from 0 at frame 0 to 35 * 136 / 35 = 136 at frame 35.
  const int side = kHeight / 4, x0 = (frame * (kWidth - side)) / (kFps * kSeconds - 1);
  // Nothing is clipped here: squareY + side must not exceed kHeight, which main's choice of
  // squareY ensures.
  for (int y = squareY; y < squareY + side; ++y)
    for (int x = x0; x < x0 + side; ++x)
      for (int c = 0; c < 3; ++c) rgb[(y * kWidth + x) * 3 + c] = ink[c];
}

// Hands one frame to the encoder and writes out whatever packets are ready, which may be none. A
// null frame tells the encoder that no more will come, so the loop then drains what it still
// holds.
bool Encode(AVCodecContext* codec, AVFrame* frame, AVPacket* packet, AVFormatContext* out, AVStream* stream) {
  if (!Check(avcodec_send_frame(codec, frame), "encoding")) return false;
  for (;;) {
    const int got = avcodec_receive_packet(codec, packet);
    // Both codes are normal ends: EAGAIN means the encoder wants another frame first, EOF that it
    // is fully drained.
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
    if (!Check(got, "encoding")) return false;
    // The muxer may have picked its own stream time base when the header was written, so
    // timestamps can't be passed on in the codec's twelfths of a second.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    // This call takes over the packet's data and leaves the packet blank, so it can be reused
    // without an unref.
    if (!Check(av_interleaved_write_frame(out, packet), "writing")) return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: railrun_samplevideo OUT.mp4 [SEED]\n");
    return 2;
  }
  std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 7u);
  const std::string path = argv[1];
  AVFormatContext* out = nullptr;
  if (!Check(avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()), "output")) return 1;
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = avformat_new_stream(out, nullptr);
  AVCodecContext* codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
  if (!stream || !codec) return 1;
  codec->width = kWidth;
  codec->height = kHeight;
  codec->time_base = {1, kFps};
  codec->framerate = {kFps, 1};
  codec->pix_fmt = AV_PIX_FMT_YUV420P;
  codec->gop_size = kFps;
  codec->flags |= AV_CODEC_FLAG_QSCALE;
  codec->global_quality = FF_QP2LAMBDA * 2;  // near-lossless: the tests read colours back
  // MP4 keeps the codec's setup data in the file header rather than in the stream; the flag must
  // be set before avcodec_open2 to have effect.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (!Check(avcodec_open2(codec, encoder, nullptr), "encoder") ||
      !Check(avcodec_parameters_from_context(stream->codecpar, codec), "stream"))
    return 1;
  stream->time_base = codec->time_base;
  if (!Check(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), path.c_str()) ||
      !Check(avformat_write_header(out, nullptr), "header"))
    return 1;

  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  frame->format = codec->pix_fmt;
  frame->width = kWidth;
  frame->height = kHeight;
  if (!Check(av_frame_get_buffer(frame, 0), "frame")) return 1;
  SwsContext* toYuv = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
  std::vector<unsigned char> rgb(kWidth * kHeight * 3);
  const int side = kHeight / 4;
  // Both bounds are included: 24 to 72, and 72 + 24 = 96 still fits the picture. Drawing this
  // before the ink fixes which random numbers each gets, so swapping them changes every seed's
  // picture.
  const int squareY = std::uniform_int_distribution<int>(side, kHeight - side)(random);
  unsigned char ink[3];
  for (unsigned char& c : ink) c = static_cast<unsigned char>(std::uniform_int_distribution<int>(0, 255)(random));
  for (int i = 0; i < kFps * kSeconds; ++i) {
    Draw(rgb, i, squareY, ink);
    // The encoder may still hold a reference to the last frame's buffer; this gives the frame a
    // fresh one in that case, so drawing can't alter a picture waiting to be encoded.
    if (!Check(av_frame_make_writable(frame), "frame")) return 1;
    const uint8_t* rows[1] = {rgb.data()};
    const int strides[1] = {kWidth * 3};
    sws_scale(toYuv, rows, strides, 0, kHeight, frame->data, frame->linesize);
    frame->pts = i;
    if (!Encode(codec, frame, packet, out, stream)) return 1;
  }
  // The encoder must be drained before the trailer, which completes the file's index of the
  // packets written.
  if (!Encode(codec, nullptr, packet, out, stream) || !Check(av_write_trailer(out), "trailer")) return 1;
  sws_freeContext(toYuv);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  avio_closep(&out->pb);
  avformat_free_context(out);
  return 0;
}
