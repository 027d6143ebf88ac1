#pragma once
#include <cstddef>
#include <string>

namespace engine {

// The one way a file from outside the program (content, saved data, an input script, a download)
// is read. Only a regular file is read: a named pipe, a device or a folder would block the game or
// feed it without end, so it is refused, and so is a file larger than its kind allows. The file is
// opened without waiting (a pipe in its place must not hold the caller) and checked before any
// byte is read.
class OutsideFile {
 public:
  enum class Kind {
    Content,    // scenes, levels, tracks, trains, models, the language table, the configuration
    SavedData,  // GameData.dat and the saved games
    Script,     // input scripts
    Download,   // pictures fetched from the network
    Video,      // videos fetched from the network
  };
  // The most bytes a file of `kind` may hold.
  static size_t Cap(Kind kind);

  // Opens `path` as a file of `kind`; see ok(), missing() and problem().
  OutsideFile(const std::string& path, Kind kind);
  ~OutsideFile();
  OutsideFile(const OutsideFile&) = delete;
  OutsideFile& operator=(const OutsideFile&) = delete;

  // True when the file is a regular file within its cap and open.
  bool ok() const { return fd_ >= 0; }
  // True when nothing is at the path (problem() says so too).
  bool missing() const { return missing_; }
  // Why the file is not ok(), e.g. "is a named pipe, not a regular file"; empty when ok().
  const std::string& problem() const { return problem_; }
  // The open descriptor (still owned here), -1 when not ok().
  int descriptor() const { return fd_; }
  // The whole file; false (problem() set, e.g. it grew past its cap) when it cannot be read.
  bool ReadAll(std::string& out);

  // Shorthand: the whole file at `path` into `out`, or false with `problem` set.
  static bool Read(const std::string& path, Kind kind, std::string& out, std::string& problem);

 private:
  void Refuse(std::string why);

  Kind kind_;
  int fd_ = -1;
  bool missing_ = false;
  std::string problem_;
};

}  // namespace engine
