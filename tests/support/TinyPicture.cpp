/*
 * Writes a fixed BMP held in the code, so tests need no picture file of their own. BMP rows are
 * filled up to a multiple of four bytes, which is why the rows here end in padding.
 */
#include "support/TinyPicture.h"

#include <fstream>

namespace testing_support {

void WriteTinyPicture(const std::string& path) {
  const unsigned char bmp[] = {'B', 'M', 70, 0, 0,   0, 0, 0, 0, 0, 54,  0,   0,   0,  // file header
                               40,  0,   0,  0, 2,   0, 0, 0, 2, 0, 0,   0,   1,   0,   24, 0, 0, 0, 0, 0, 16,
                               0,   0,   0,  0, 0,   0, 0, 0, 0, 0, 0,   0,   0,   0,   0,  0, 0, 0, 0,  // info header
                               255, 0,   0,  0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0,  0};  // rows of 8 bytes
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
}

}  // namespace testing_support
