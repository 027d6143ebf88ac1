/*
 * Decodes PNG and JPEG bytes into RGBA textures, four bytes a pixel. Decode picks the decoder from
 * the leading bytes, and each decoder checks the picture's size from its header before the pixel
 * memory is allocated. Failures are logged under the texture's name and come back as null.
 */
#include "render/OutsidePicture.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/Log.h"

namespace engine::render {

namespace {

// What libjpeg may allocate beyond the picture itself (a progressive file keeps every
// coefficient of the picture: about 6 bytes a pixel at the largest side).
constexpr long kJpegWorkingMemory = 160L << 20;

// The manager must stay the first member: libjpeg only knows a pointer to it, and JpegFail casts
// that back to the whole struct.
struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that its error_exit never returns, so this jumps back to the setjmp in
// DecodeJpegInto, after saving the message for the log.
void JpegFail(j_common_ptr info) {
  auto* failure = reinterpret_cast<JpegFailure*>(info->err);
  info->err->format_message(info, failure->message);
  std::longjmp(failure->back, 1);
}
// Drops warnings and traces; libjpeg carries on after a warning, so a slightly damaged picture can
// still give a texture.
void JpegQuiet(j_common_ptr, int) {}

bool SizeAllowed(unsigned width, unsigned height, const std::string& name) {
  const unsigned largest = OutsidePicture::kLargestSide;
  if (width > 0 && height > 0 && width <= largest && height <= largest) return true;
  Log::Error("Texture '" + name + "': a picture of " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels; at most " + std::to_string(largest) + " a side are read");
  return false;
}

std::shared_ptr<Texture> MakeTexture(unsigned width, unsigned height) {
  auto texture = std::make_shared<Texture>();
  texture->width = static_cast<int>(width);
  texture->height = static_cast<int>(height);
  // The cast comes first so that the product is computed in size_t and not in unsigned.
  texture->pixels.resize(static_cast<size_t>(width) * height * 4);
  texture->version = 1;
  return texture;
}

std::shared_ptr<Texture> DecodePng(const std::string& bytes, const std::string& name) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng's simplified reader expects a zeroed struct with the version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Log::Error("Texture '" + name + "': " + image.message);
    return nullptr;
  }
  if (!SizeAllowed(image.width, image.height, name)) {
    png_image_free(&image);
    return nullptr;
  }
  // Set after the header is read, because that step fills in the file's own format; libpng then
  // converts to this one.
  image.format = PNG_FORMAT_RGBA;
  std::shared_ptr<Texture> texture = MakeTexture(image.width, image.height);
  // A row stride of 0 means tightly packed rows, which is how MakeTexture sizes the pixels.
  if (!png_image_finish_read(&image, nullptr, texture->pixels.data(), 0, nullptr)) {
    Log::Error("Texture '" + name + "': " + image.message);
    png_image_free(&image);
    return nullptr;
  }
  return texture;
}

// Kept apart from the objects with destructors: longjmp must not cross them.
bool DecodeJpegInto(jpeg_decompress_struct& info, JpegFailure& failure, const std::string& bytes,
                    std::shared_ptr<Texture>& out, const std::string& name) {
  // Reached a second time, with a nonzero value, when JpegFail jumps. The texture belongs to the
  // caller, whose shared_ptr still frees it.
  if (setjmp(failure.back)) {
    Log::Error("Texture '" + name + "': " + failure.message);
    return false;
  }
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  info.mem->max_memory_to_use = kJpegWorkingMemory;
  jpeg_read_header(&info, TRUE);
  // Must follow jpeg_read_header, which sets a default colour space, and precede the start of
  // decompression.
  info.out_color_space = JCS_EXT_RGBA;
  // Works out the output size without starting to decompress, so the check below comes before the
  // allocation.
  jpeg_calc_output_dimensions(&info);
  if (!SizeAllowed(info.output_width, info.output_height, name)) return false;
  out = MakeTexture(info.output_width, info.output_height);
  jpeg_start_decompress(&info);
  const size_t row = static_cast<size_t>(info.output_width) * 4;
  while (info.output_scanline < info.output_height) {
    // libjpeg advances output_scanline with each row read, which moves this pointer down the
    // picture and ends the loop.
    JSAMPROW at = out->pixels.data() + row * info.output_scanline;
    jpeg_read_scanlines(&info, &at, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

std::shared_ptr<Texture> DecodeJpeg(const std::string& bytes, const std::string& name) {
  jpeg_decompress_struct info;
  JpegFailure failure;
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = JpegFail;
  failure.manager.emit_message = JpegQuiet;
  failure.message[0] = '\0';
  jpeg_create_decompress(&info);
  std::shared_ptr<Texture> texture;
  const bool ok = DecodeJpegInto(info, failure, bytes, texture, name);
  // Runs after success and failure alike, as both return through DecodeJpegInto; a half-filled
  // texture is dropped below.
  jpeg_destroy_decompress(&info);
  return ok ? texture : nullptr;
}

}  // namespace

std::shared_ptr<Texture> OutsidePicture::Decode(const std::string& bytes, const std::string& name) {
  // Only the decoder of the format the file names itself: no other decoder ever looks at it.
  if (bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0)
    return DecodePng(bytes, name);
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return DecodeJpeg(bytes, name);
  Log::Error("Texture '" + name + "': not a PNG or JPEG picture");
  return nullptr;
}

}  // namespace engine::render
