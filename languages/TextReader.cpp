/*
 * Turns the tab-separated language table into one key-to-text map per language and publishes the
 * count of languages. The first reader to wake claims Instance, reads the file and hands its text
 * to ParseTable, which replaces bad bytes, takes the names from the first row and adds the other
 * rows key by key. A damaged row or a missing file is logged and costs only its texts; the reader
 * stays in place either way.
 */
#include "languages/TextReader.h"

#include <algorithm>
#include <cctype>

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/OutsideFile.h>
#include <engine/SafeText.h>

#include "core/RunState.h"

namespace Localization {

ENGINE_REGISTER_COMPONENT(TextReader);
RAILRUN_RUN_STATE(Process, TextReader::Instance, TextReader::numberOfLanguages);

namespace {

// The parts are views into text, which must outlive them. Empty parts are kept, and an empty text
// gives one empty part, so the result always has a front.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t begin = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
    parts.push_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
  parts.push_back(text.substr(begin));
  return parts;
}

// Upper-cases byte by byte and trims both ends, so " English\r" becomes "ENGLISH" and a carriage
// return from the file does not stick to the last name.
std::string LanguageName(std::string_view cell) {
  std::string name(cell);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), isSpace));
  name.erase(std::find_if_not(name.rbegin(), name.rend(), isSpace).base(), name.end());
  return name;
}

// The table with every byte that is not UTF-8 replaced, each row that had one named in the log:
// a text shown on screen or written out later must be valid UTF-8.
std::string Utf8Checked(std::string_view text, const std::string& source) {
  std::string checked;
  checked.reserve(text.size());
  const std::vector<std::string_view> rows = Split(text, '\n');
  for (size_t r = 0; r < rows.size(); ++r) {
    size_t replaced = 0;
    checked += engine::SafeText::ValidUtf8(rows[r], replaced);
    // Line feeds go back exactly where they were, so the row numbers logged here and by ParseTable
    // match those of the file.
    if (r + 1 < rows.size()) checked += '\n';
    if (replaced > 0)
      engine::Log::Error(source + ":" + std::to_string(r + 1) + ": " + std::to_string(replaced) +
                         (replaced == 1 ? " byte" : " bytes") + " not UTF-8, replaced by \xEF\xBF\xBD");
  }
  return checked;
}

}  // namespace

std::vector<Language> TextReader::ParseTable(std::string_view table, const std::string& source) {
  const std::string text = Utf8Checked(table, source);
  const std::vector<std::string_view> rows = Split(text, '\n');
  const std::vector<std::string_view> header = Split(rows.front(), '\t');
  // The first header cell stands over the keys and is no language. An empty table still has one
  // row of one cell, so this gives zero languages and cannot underflow.
  std::vector<Language> languages(header.size() - 1);
  for (size_t k = 0; k < languages.size(); ++k) languages[k].name = LanguageName(header[k + 1]);

  for (size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string_view> cells = Split(rows[r], '\t');
    if (cells.size() < languages.size() + 1) {
      // A short row is only that row's loss; blank lines (a final line feed leaves one) say nothing.
      if (rows[r] != "" && rows[r] != "\r")
        engine::Log::Error(source + ":" + std::to_string(r + 1) + ": " + std::to_string(cells.size()) +
                           (cells.size() == 1 ? " cell" : " cells") + " where the table has " +
                           std::to_string(languages.size() + 1) + " (a key and its languages); row skipped");
      continue;
    }
    const std::string key(cells[0]);
    // try_emplace keeps the first text when a key appears twice. The map copies key and text,
    // since the cells point into a string that ends with this method.
    for (size_t k = 0; k < languages.size(); ++k) languages[k].keyValuePair.try_emplace(key, cells[k + 1]);
  }
  return languages;
}

std::string TextReader::PathOf(const std::string& resourceName) {
  return engine::Application::contentPath() + "/" + resourceName + ".txt";
}

void TextReader::Awake() {
  // The table is read once per run; a scene opened later that carries its own reader keeps the first.
  if (Instance && Instance.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  Instance = this;
  if (!transform().parent()) engine::Object::DontDestroyOnLoad(gameObject());

  const std::string path = PathOf(resourceFileName);
  allLanguages.clear();
  std::string text, problem;
  if (!engine::OutsideFile::Read(path, engine::OutsideFile::Kind::Content, text, problem)) {
    engine::Log::Error("Language table '" + path + "' could not be read: it " + problem + "; texts will be empty");
  } else {
    allLanguages = ParseTable(text, path);
    if (allLanguages.empty()) engine::Log::Error("Language table '" + path + "' has no language columns");
  }
  // Set after a failed read too: the list was cleared before, so the count becomes 0 and agrees
  // with it.
  numberOfLanguages = static_cast<int>(allLanguages.size());
}

}  // namespace Localization
