#pragma once
#include <string>

namespace testing_support {

// Writes a 2x2 picture to path (a PNG, the one kind of picture besides JPEG the game takes from outside).
void WriteTinyPicture(const std::string& path);

}  // namespace testing_support
