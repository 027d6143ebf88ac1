#pragma once
#include <string>

namespace testing_support {

// Writes a 2x2 picture to path (a BMP: the decoder goes by the content, not the name).
void WriteTinyPicture(const std::string& path);

}  // namespace testing_support
