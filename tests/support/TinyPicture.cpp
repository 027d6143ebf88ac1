#include "support/TinyPicture.h"

#include <fstream>

namespace testing_support {

void WriteTinyPicture(const std::string& path) {
  const unsigned char png[] = {137, 80,  78,  71, 13,  10, 26,  10,  0,  0,  0,  13,  73,  72,  68,
                               82,  0,   0,   0,  2,   0,  0,   0,   2,  8,  2,  0,   0,   0,   253,
                               212, 154, 115, 0,  0,   0,  18,  73,  68, 65, 84, 120, 218, 99,  248,
                               207, 192, 192, 0,  194, 12, 255, 129, 0,  0,  31, 238, 5,   251, 241,
                               171, 186, 119, 0,  0,   0,  0,   73,  69, 78, 68, 174, 66,  96,  130};
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
}

}  // namespace testing_support
