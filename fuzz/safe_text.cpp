// Seeds: fuzz/seeds/safe_text
// Texts from outside as they are made safe: valid UTF-8 where they enter, one bounded line of
// printable text where they are logged.
#include <engine/Log.h>
#include <engine/SafeText.h>

#include "Fuzz.h"

namespace {

bool OnePrintableLine(const std::string& line) {
  for (const char c : line) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  size_t replaced = 0;
  engine::SafeText::ValidUtf8(line, replaced);
  return replaced == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text = fuzz::Text(data, size);
  size_t replaced = 0;
  const std::string valid = engine::SafeText::ValidUtf8(text, replaced);
  size_t again = 1;
  fuzz::Require(engine::SafeText::ValidUtf8(valid, again) == valid && again == 0);
  fuzz::Require((replaced == 0) == (valid == text));

  const std::string quoted = engine::SafeText::Quoted(text, 64);
  fuzz::Require(OnePrintableLine(quoted) && quoted.size() <= 64 + 4 * 2 + 40);
  static std::string logged;
  static const int listener = engine::Log::AddListener([](engine::Log::Level, std::string_view line) { logged = line; });
  (void)listener;
  engine::Log::Info(text);
  fuzz::Require(OnePrintableLine(logged) && logged.size() <= 8192 + 40);
  return 0;
}
