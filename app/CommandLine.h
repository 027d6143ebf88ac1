#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Options of the railrun executable.
struct CommandLine {
  bool headless = false;
  bool help = false;
  bool autoplay = false;  // the autopilot drives the level
  bool autopilot = false;  // the autopilot drives every level the player starts
  std::string dataDir;
  std::string contentDir;  // the content folder instead of the one the game was built with
  std::string scene;
  std::string logFile;
  std::string screenshot;
  std::string inputScript;  // timed input events to replay (docs/input-script.md)
  std::string server;       // the maker's server; empty: the setting, else none
  std::string ads;          // the advert provider, "test" or "none"; empty: the setting
  std::string untilScene;   // end the run at the first frame of this scene
  std::string recordFile;   // write the run's touches and keys here as an input script
  std::string frameLog;     // windowed: each frame's times, a line a frame
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<int> level;  // 1-based level and train numbers for a theme scene
  std::optional<int> train;
  int windowWidth = 1280, windowHeight = 720;  // the window's size in pixels

  // The smallest window the UI is laid out for.
  static constexpr int kMinWindowWidth = 800, kMinWindowHeight = 480;

  // Parses argv; on a bad option returns false and sets error to a one-line message.
  bool Parse(const std::vector<std::string>& args, std::string& error);
  // Whether the folders the options name are there (the content folder, the screenshot's),
  // so that a run does not find out at its end; like Parse otherwise.
  bool CheckFolders(std::string& error) const;
  static std::string Usage();
  // A value as an error line shows it: in single quotes, control characters escaped, so the
  // line stays one line.
  static std::string Quoted(std::string_view value);
};
