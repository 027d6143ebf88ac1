// Seeds: content/trains
// A train file.
#include "Fuzz.h"
#include "train/TrainDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  TrainDescription::Parse(fuzz::Text(data, size), "content/trains/Fuzz.json");
  return 0;
}
