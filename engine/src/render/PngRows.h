#pragma once
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine::render {

// The rows of a PNG file as RGBA (8 bits a channel), read from the top a few at a time: a big
// picture never has to be held whole next to the driver's copy of it. Interlaced files are
// refused (their rows are only final after the last pass).
class PngRows {
 public:
  // Reads the header; logs (naming the picture `name`) and is not ok() when the file cannot be
  // read as such a PNG.
  PngRows(const std::string& file, const std::string& name);
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  bool ok() const { return ok_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The next `count` rows into `out`, width() * 4 bytes each; false (logged) on a damaged file.
  bool Read(uint8_t* out, int count);

 private:
  void Fail(const std::string& why);

  std::string name_;
  std::string error_;  // libpng's last message
  FILE* in_ = nullptr;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  bool ok_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::render
