/*
 * Opens a PNG, has libpng turn its contents into RGBA8 and hands the rows out in file order. The
 * constructor does all the header work and sets ok_ only as its last step; Read then carries on
 * with the same stream and decoder, so successive calls give successive rows. libpng reports an
 * error by jumping instead of returning, so the constructor and Read each set a landing point that
 * logs through Fail.
 */
#include "PngRows.h"

#include <unistd.h>

#include <csetjmp>

#include "engine/Log.h"
#include "engine/OutsideFile.h"

namespace engine::render {

namespace {
// libpng reports through these; the message is kept for the one log line of the failure.
void PngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // libpng does not expect its error handler to return, so this jumps to the latest setjmp, with
  // the message already stored in error_.
  png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// A picture this big would not fit a texture anyway; it also bounds what a damaged header asks for.
constexpr png_uint_32 kMaxPngSide = 16384;
}  // namespace

PngRows::PngRows(const std::string& file, const std::string& name) : name_(name) {
  OutsideFile checked(file, OutsideFile::Kind::Content);
  // The stream gets a duplicate descriptor, so the fclose in the destructor closes that one and
  // not the one `checked` holds.
  in_ = checked.ok() ? ::fdopen(::dup(checked.descriptor()), "rb") : nullptr;
  if (!in_) {
    Log::Error("Texture '" + name + "': cannot open it: it " +
               (checked.ok() ? std::string("ran out of descriptors") : checked.problem()));
    return;
  }
  png_byte signature[8] = {};
  if (std::fread(signature, 1, sizeof signature, in_) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature)) {
    Log::Error("Texture '" + name + "': not a PNG file");
    return;
  }
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error_, PngError, PngWarning);
  info_ = png_ ? png_create_info_struct(png_) : nullptr;
  if (!info_) {
    Log::Error("Texture '" + name + "': out of memory");
    return;
  }
  if (setjmp(png_jmpbuf(png_))) {
    Fail(error_);
    return;
  }
  png_init_io(png_, in_);
  // The fread above already consumed the 8 signature bytes; untold, libpng would look for them
  // again and reject the file.
  png_set_sig_bytes(png_, sizeof signature);
  // Set before png_read_info, which is where the header's size is checked against them.
  png_set_user_limits(png_, kMaxPngSide, kMaxPngSide);
  png_read_info(png_, info_);
  if (png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE) {
    Log::Error("Texture '" + name + "': an interlaced PNG");
    return;
  }
  // Whatever the file holds, the rows come out as RGBA8.
  png_set_expand(png_);
  png_set_strip_16(png_);
  png_set_gray_to_rgb(png_);
  png_set_add_alpha(png_, 0xff, PNG_FILLER_AFTER);
  // Applies the conversions to info_, so the row size asked for below is that of the converted
  // rows.
  png_read_update_info(png_, info_);
  width_ = static_cast<int>(png_get_image_width(png_, info_));
  height_ = static_cast<int>(png_get_image_height(png_, info_));
  // Read steps through its output by width * 4 bytes, so libpng must write exactly that: 400 bytes
  // for a row of 100 pixels.
  ok_ = png_get_rowbytes(png_, info_) == static_cast<size_t>(width_) * 4;
  if (!ok_) Log::Error("Texture '" + name + "': rows that do not read as RGBA");
}

PngRows::~PngRows() {
  if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
  if (in_) std::fclose(in_);
}

void PngRows::Fail(const std::string& why) {
  ok_ = false;
  Log::Error("Texture '" + name_ + "': " + why);
}

bool PngRows::Read(uint8_t* out, int count) {
  if (!ok_) return false;
  // The constructor's landing point died with its stack frame, so each call needs its own before
  // it uses libpng.
  if (setjmp(png_jmpbuf(png_))) {
    Fail(error_);
    return false;
  }
  for (int i = 0; i < count; ++i)
    png_read_row(png_, out + static_cast<size_t>(i) * static_cast<size_t>(width_) * 4, nullptr);
  return true;
}

}  // namespace engine::render
