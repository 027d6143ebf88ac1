#include "engine/ContentReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// A file inside a content folder is named from that folder's parent ("content/levels/Level04.json").
std::string NameOf(const std::string& source) {
  namespace fs = std::filesystem;
  for (const std::string& root : {Application::contentPath(), Application::generatedContentPath()}) {
    if (root.empty()) continue;
    std::error_code ec;
    fs::path folder = fs::absolute(root, ec).lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();  // written with a trailing slash
    const fs::path inside = fs::absolute(source, ec).lexically_normal().lexically_relative(folder);
    if (!ec && !inside.empty() && *inside.begin() != "..") return (folder.filename() / inside).generic_string();
  }
  return source;
}

// Line and column (from 1) of the character at byte `byte` (from 1), as a text editor counts them.
std::string Position(std::string_view text, size_t byte) {
  const size_t at = std::min(byte, text.size() + 1) - 1;
  const std::string_view before = text.substr(0, at);
  const size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return "line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) + ", column " +
         std::to_string(at - lineStart + 1);
}

}  // namespace

ContentReader::ContentReader(const std::string& source, std::nullopt_t) : name_(NameOf(source)) {
  Error(Json::json_pointer(), "cannot be read");
}

ContentReader::ContentReader(std::string_view text, const std::string& source) : name_(NameOf(source)) {
  // nlohmann's parser keeps its own stack; the depth limit protects the recursive code that
  // walks documents (scene children, track branches). Past it nothing more is kept.
  bool tooDeep = false;
  const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) && depth >= kMaxDepth)
      tooDeep = true;
    return !tooDeep;
  };
  try {
    doc_ = Json::parse(text, limit);
  } catch (const Json::parse_error& e) {
    Error(Json::json_pointer(), "not valid JSON (" + Position(text, e.byte) + ")");
    return;
  } catch (const Json::exception&) {
    // The parser's only other complaint: a number beyond a double's range, such as 1e400.
    Error(Json::json_pointer(), "not valid JSON (a number too large)");
    return;
  }
  if (tooDeep) {
    doc_ = nullptr;
    Error(Json::json_pointer(), "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return;
  }
  parsed_ = true;
}

ContentReader ContentReader::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ContentReader(path, std::nullopt);
  std::ostringstream text;
  text << in.rdbuf();
  return ContentReader(text.str(), path);
}

ContentValue ContentReader::root() {
  return ContentValue(*this, parsed_ ? &doc_ : nullptr, Json::json_pointer(), !parsed_);
}

void ContentReader::Error(const Json::json_pointer& where, std::string_view what) {
  const std::string place = where.to_string();
  std::string line = name_ + ": " + (place.empty() ? "" : place + ": ") + std::string(what);
  if (errors_.insert(line).second) Log::Error(line);
}

bool ContentReader::Finish() {
  if (errors_.empty()) return true;
  const size_t n = errors_.size();
  Log::Error(name_ + ": refused (" + std::to_string(n) + (n == 1 ? " error)" : " errors)"));
  return false;
}

}  // namespace engine
