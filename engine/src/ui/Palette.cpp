/*
 * Turns colour text into a Color. Text starting with '#' is read as hex digits, anything else is
 * looked up by name in the content folder's palette, and an optional "@alpha" suffix then replaces
 * the alpha. The palette is loaded on the first lookup by name and again when the content path
 * changes.
 */
#include "engine/ui/Palette.h"

#include <charconv>
#include <map>
#include <string>

#include "engine/Application.h"
#include "engine/ContentReader.h"
#include "engine/OutsideFile.h"

namespace engine {

namespace {

// "#FF8000" gives 1, 128/255 and 0; with no fourth pair, alpha keeps the 1 it was set to.
std::optional<Color> Hex(std::string_view s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  Color c(1.0f);
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(s.data() + i, s.data() + i + 2, value, 16);
    if (ec != std::errc() || end != s.data() + i + 2) return std::nullopt;
    c[static_cast<int>(k)] = static_cast<float>(value) / 255.0f;
  }
  return c;
}

// The palette of the content folder in use, read once per folder.
const std::map<std::string, Color, std::less<>>& Colours() {
  static std::string folder;
  static std::map<std::string, Color, std::less<>> colours;
  if (folder == Application::contentPath()) return colours;
  // Noted before reading, so a missing or faulty palette is not read again at each lookup.
  folder = Application::contentPath();
  colours.clear();
  const std::string path = folder + "/ui/Palette.json";
  if (OutsideFile(path, OutsideFile::Kind::Content).missing()) return colours;  // a folder without a palette names no colours
  ContentReader file = ContentReader::Open(path);
  const ContentValue doc = file.root();
  std::map<std::string, Color, std::less<>> read;
  if (doc.present() && doc.json()->is_object())
    for (const auto& [name, value] : doc.json()->items()) {
      const std::optional<Color> c = value.is_string() ? Hex(value.get<std::string>()) : std::nullopt;
      if (c)
        read[name] = *c;
      else
        doc[name].Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
  else
    doc.Object({});
  // Entries go live only when the whole file finishes without trouble; otherwise the map stays
  // empty.
  if (file.Finish()) colours = std::move(read);
  return colours;
}

}  // namespace

std::optional<Color> Palette::Parse(std::string_view text) {
  float alpha = -1.0f;
  if (const size_t at = text.find('@'); at != std::string_view::npos) {
    const std::string_view a = text.substr(at + 1);
    const auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), alpha);
    if (ec != std::errc() || end != a.data() + a.size() || alpha < 0.0f || alpha > 1.0f) return std::nullopt;
    text = text.substr(0, at);
  }
  std::optional<Color> c;
  if (text.starts_with('#')) {
    c = Hex(text);
  } else {
    const auto& colours = Colours();
    if (const auto it = colours.find(text); it != colours.end()) c = it->second;
  }
  if (c && alpha >= 0.0f) c->a = alpha;
  return c;
}

}  // namespace engine
