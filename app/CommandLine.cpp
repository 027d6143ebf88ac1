/*
 * Turns the program's arguments into the fields of CommandLine and words the one-line errors for
 * bad ones. Parse goes first and looks only at the text of the arguments; CheckFolders then tests
 * the stored paths against the disk, so it is of use only after Parse has filled them. Both stop
 * at the first problem, return false and leave the message in error, which stays untouched on
 * success. User text that an error repeats goes through Quoted.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include <engine/SafeText.h>

namespace {
// Accepts text only if the whole of it is one number that fits T. For an int, "12" passes, while
// "", "+5", " 5", "12a" and 99999999999 fail.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  // from_chars stops at the first character it can't use and still reports success, so "12a" is
  // caught only by ptr falling short of end.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

// A repeated option overwrites its earlier value, so the last one wins. A false return leaves the
// options before the bad one applied.
bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the current option's value into out, or sets error and returns false. The next
    // argument is taken as it stands, even if it looks like an option: "--log --headless" logs to
    // a file named "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      // Moving the loop's own index on keeps the value from being read as an option in the next
      // round.
      out = args[++i];
      // An empty folder or file name would quietly mean "the default" or "here".
      if (out.empty()) error = "option " + a + " needs a value, not an empty one";
      return !out.empty();
    };
    std::string v;
    if (a == "--headless") {
      headless = true;
    } else if (a == "--autoplay") {
      autoplay = true;
    } else if (a == "--autopilot") {
      autopilot = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still makes Parse fail.
      help = true;
    } else if (a == "--data-dir") {
      if (!value(dataDir)) return false;
    } else if (a == "--content") {
      if (!value(contentDir)) return false;
    } else if (a == "--scene") {
      if (!value(scene)) return false;
    } else if (a == "--log") {
      if (!value(logFile)) return false;
    } else if (a == "--screenshot") {
      if (!value(screenshot)) return false;
    } else if (a == "--input") {
      if (!value(inputScript)) return false;
    } else if (a == "--server") {
      if (!value(server)) return false;
    } else if (a == "--ads") {
      if (!value(ads)) return false;
      if (ads != "test" && ads != "none") {
        error = "--ads takes test or none, not " + Quoted(ads);
        return false;
      }
    } else if (a == "--until-scene") {
      if (!value(untilScene)) return false;
    } else if (a == "--record") {
      if (!value(recordFile)) return false;
    } else if (a == "--frame-log") {
      if (!value(frameLog)) return false;
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v)) return false;
      // Zero is accepted; frames stays unset unless the option is given, so the two can be told
      // apart.
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames needs a whole number of frames, not " + Quoted(v);
        return false;
      }
      frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return false;
      // from_chars reads "inf" and "nan" as doubles, and nan < 0 is false, so the sign test alone
      // would let both through.
      if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0) {
        error = "--seconds needs a number of seconds, not " + Quoted(v);
        return false;
      }
      seconds = s;
    } else if (a == "--level" || a == "--train") {
      int n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 1) {
        error = a + " needs a number from 1, not " + Quoted(v);
        return false;
      }
      (a == "--level" ? level : train) = n;
    } else if (a == "--window") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      int w = 0, h = 0;
      // The npos test must come first, as x + 1 would wrap to 0 without an 'x'. "1024x768" splits
      // into 1024 and 768; "1024x768x2" fails because "768x2" is not a whole number.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
          w < kMinWindowWidth || h < kMinWindowHeight || w > 16384 || h > 16384) {
        error = "--window needs a size WIDTHxHEIGHT of at least 800x480, not " + Quoted(v);
        return false;
      }
      windowWidth = w;
      windowHeight = h;
    } else {
      error = "unknown option " + Quoted(a) + " (see --help)";
      return false;
    }
  }
  return true;
}

bool CommandLine::CheckFolders(std::string& error) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The overload taking ec reports a failed lookup as false instead of throwing, so a missing
  // folder ends in the message below.
  if (!contentDir.empty() && !fs::is_directory(contentDir, ec)) {
    error = "the content folder " + Quoted(contentDir) + " is not a folder";
    return false;
  }
  for (const auto& [file, what] : {std::pair(&screenshot, "the screenshot"), std::pair(&frameLog, "the frame log")}) {
    const fs::path path(*file);
    // A bare name such as "shot.png" has an empty parent path, which stands for the current
    // folder; "out/shot.png" needs "out" to exist. An option not given is an empty path and is
    // skipped.
    if (!path.empty() && !fs::is_directory(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec)) {
      error = std::string("there is no folder for ") + what + " " + Quoted(*file);
      return false;
    }
  }
  return true;
}

std::string CommandLine::Quoted(std::string_view value) { return engine::SafeText::Quoted(value); }

std::string CommandLine::Usage() {
  return "Usage: railrun [options]\n"
         "  --headless        no window and no audio; frames run back to back at 1/60 s\n"
         "  --data-dir DIR    keep saved data in DIR instead of the per-user folder\n"
         "  --content DIR     read the game's content (scenes, levels, trains...) from DIR\n"
         "  --scene NAME      start in scene NAME instead of the first scene\n"
         "  --level N         play level N in a theme scene (1-50)\n"
         "  --train N         drive train N (1-10)\n"
         "  --frames N        stop after N frames\n"
         "  --seconds S       stop after S seconds of simulated time\n"
         "  --until-scene NAME  stop at the first frame of scene NAME (exit code 3 when --frames\n"
         "                    or --seconds run out first)\n"
         "  --window WxH      open the window at this size in pixels (default 1280x720, at least 800x480)\n"
         "  --log FILE        also write the log to FILE\n"
         "  --screenshot FILE write a PNG of the last frame to FILE when the run ends\n"
         "  --input FILE      replay the timed touches and keys of FILE (see docs/input-script.md)\n"
         "  --record FILE     write the touches and keys of this run to FILE as an input script\n"
         "  --frame-log FILE  in a window, write each frame's start, CPU and present times to FILE\n"
         "  --server URL      the maker's server (configuration, time, promotions, analytics);\n"
         "                    without one (nor the setting \"MakerServer\") the game starts offline\n"
         "  --ads test|none   adverts from the test provider (settings AdFillRate, AdLatencyMs,\n"
         "                    AdSeconds) or none at all (every request fails)\n"
         "  --autoplay        the autopilot drives the level (in its theme scene unless --scene\n"
         "                    names one); the run ends soon after the level completes or fails\n"
         "  --autopilot       the autopilot drives every level the player starts; the game goes on\n"
         "  --help            show this text\n";
}
