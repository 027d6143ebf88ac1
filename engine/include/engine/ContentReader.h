#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/ContentValue.h"

namespace engine {

// Reads one content file (a JSON document) under the one policy every content reader follows:
// each mistake is logged as one line, "<file>: <JSON pointer>: <what was expected>" (the
// pointer left out for the whole document), every mistake of the file is reported, and a file
// with any mistake is refused whole. The file is named relative to the content folder's parent
// when it lies inside the content folder ("content/levels/Level04.json"), else as given.
//
//   ContentReader file = ContentReader::Open(path);
//   const ContentValue doc = file.root();
//   if (doc.Object({"name", "size"})) { name = doc["name"].Text(); size = doc["size"].Whole(1, 9, 1); }
//   return file.Keep(Thing{name, size});
class ContentReader {
 public:
  // Documents nested deeper than this are refused before anything walks them.
  static constexpr int kMaxDepth = 200;

  // A document in hand; `source` (a path or a name) is how the log names it.
  ContentReader(std::string_view text, const std::string& source);
  static ContentReader Open(const std::string& path);
  ContentReader(const ContentReader&) = delete;
  ContentReader& operator=(const ContentReader&) = delete;

  // The whole document; quiet when the text could not be read as JSON.
  ContentValue root();
  bool failed() const { return !errors_.empty(); }
  // Logs one error (the same error twice is one error).
  void Error(const nlohmann::json::json_pointer& where, std::string_view what);
  // The verdict, once the reading is done: true when the file has no error; otherwise the
  // log says that the file is refused.
  bool Finish();
  // What was read from the file, when the verdict is good.
  template <class T>
  std::optional<T> Keep(T read) {
    if (!Finish()) return std::nullopt;
    return read;
  }

 private:
  // A file that cannot be read, and why ("is a folder, not a regular file").
  ContentReader(std::nullopt_t, const std::string& source, const std::string& problem);

  std::string name_;
  nlohmann::json doc_;
  bool parsed_ = false;
  std::unordered_set<std::string> errors_;
};

}  // namespace engine
