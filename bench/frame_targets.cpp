// Whole-process figures of the game in a window, each from a run of its own: the CPU the
// front-end screens take (in cores), the peak memory of a level and of the menu, and the gaps
// between presented frames over a minute of the busiest city level with the longest train.
// RAILRUN_BENCH_BINARY runs another build of the game (say, the last release's) the same way;
// run under LP_NUM_THREADS=2 for the software rasteriser's figures. Needs a display (Xvfb will
// do); without one the game runs headless and the benchmarks say so.
#include <benchmark/benchmark.h>
#include <engine/Log.h>
#include <engine/platform/ApplicationSetup.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BusiestLevel.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLongestTrain = 10;

std::string Binary() {
  const char* other = std::getenv("RAILRUN_BENCH_BINARY");
  return other ? other : RAILRUN_BINARY;
}

// CPU seconds a process has used so far, all its threads; negative once it is gone.
double CpuSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state ... cmajflt
  long long user = 0, system = 0;
  fields >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Run {
  bool ok = false;
  double peakMiB = 0.0;
  double cores = 0.0;  // CPU over wall time between the sampling points
};

// Runs the game with the options, its output thrown away, the present-time recorder
// preloaded when `presents` names a file; the CPU is sampled `from` and `to` seconds in.
Run RunGame(std::vector<std::string> options, const std::string& presents, double from, double to) {
  char dataDir[] = "/tmp/railrun-targets-XXXXXX";
  if (!mkdtemp(dataDir)) return {};
  std::vector<std::string> args = {Binary(), "--data-dir", dataDir, "--ads", "none"};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (!presents.empty()) {
      setenv("LD_PRELOAD", RAILRUN_PRESENT_TIMES, 1);
      setenv("RAILRUN_PRESENT_LOG", presents.c_str(), 1);
    }
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Run run;
  double cpuFrom = -1.0, cpuTo = -1.0;
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, WNOHANG, &usage) == 0) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (cpuFrom < 0.0 && seconds >= from) cpuFrom = CpuSecondsOf(child);
    if (cpuTo < 0.0 && seconds >= to) cpuTo = CpuSecondsOf(child);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  if (cpuFrom >= 0.0 && cpuTo >= cpuFrom) run.cores = (cpuTo - cpuFrom) / (to - from);
  std::filesystem::remove_all(dataDir);
  return run;
}

bool HasDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY")) return true;
  state.SkipWithError("no display to render into");
  return false;
}

// A front-end screen left standing: the cores it keeps busy from 3 s in (past its load and
// opening moves) for 10 s.
void BM_FrontEndCores(benchmark::State& state) {
  static constexpr const char* kScreens[] = {"MenuScene", "TrainSelection", "LevelSelection"};
  const std::string scene = kScreens[state.range(0)];
  if (!HasDisplay(state)) return;
  for (auto _ : state) {
    const Run run = RunGame({"--scene", scene, "--seconds", "14"}, "", 3.0, 13.0);
    if (!run.ok) {
      state.SkipWithError("the game did not run the screen");
      return;
    }
    state.counters["cores"] = run.cores;
  }
  state.SetLabel(scene);
}

// Peak memory of the busiest level of the last theme (level 50) for 20 s, and of the menu for 10 s.
void BM_PeakMemory(benchmark::State& state) {
  const bool level = state.range(0) == 0;
  if (!HasDisplay(state)) return;
  const std::vector<std::string> options =
      level ? std::vector<std::string>{"--autoplay", "--level", "50", "--train", std::to_string(kLongestTrain), "--seconds", "20"}
            : std::vector<std::string>{"--scene", "MenuScene", "--seconds", "10"};
  for (auto _ : state) {
    const Run run = RunGame(options, "", 0.0, 0.0);
    if (!run.ok) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.counters["peak_MiB"] = run.peakMiB;
  }
  state.SetLabel(level ? "level 50, 20 s" : "menu, 10 s");
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

// The numbers of one column of a tab-separated file with a header line.
std::vector<double> Column(const std::string& path, size_t column) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  std::vector<double> values;
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string cell;
    for (size_t i = 0; i <= column && std::getline(cells, cell, '\t'); ++i)
      if (i == column) values.push_back(std::atof(cell.c_str()));
  }
  return values;
}

bool HasFrameLog() {
  const std::string command = "'" + Binary() + "' --help 2>/dev/null | grep -q -- --frame-log";
  return std::system(command.c_str()) == 0;
}

// A minute of the busiest city level, the autopilot driving: the gaps between presented
// frames from 3 s in, and with a build that keeps a frame log, each frame's CPU.
void BM_CityFrameGaps(benchmark::State& state) {
  if (!HasDisplay(state)) return;
  engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
  engine::Log::SetStderrEnabled(false);
  const int level = BusiestLevel("City theme");
  char folder[] = "/tmp/railrun-gaps-XXXXXX";
  if (!mkdtemp(folder)) return;
  const std::string presents = std::string(folder) + "/presents.txt", frames = std::string(folder) + "/frames.txt";
  std::vector<std::string> options = {"--autoplay", "--level", std::to_string(level), "--train",
                                      std::to_string(kLongestTrain), "--seconds", "63"};
  const bool frameLog = HasFrameLog();
  if (frameLog) options.insert(options.end(), {"--frame-log", frames});
  for (auto _ : state) {
    if (!RunGame(options, presents, 0.0, 0.0).ok) {
      state.SkipWithError("the game did not run the level");
      return;
    }
    std::vector<double> at;
    std::ifstream in(presents);
    for (double t = 0.0; in >> t;) at.push_back(t);
    std::vector<double> gaps;
    for (size_t i = 1; i < at.size(); ++i)
      if (at[i] - at.front() >= 3000.0) gaps.push_back(at[i] - at[i - 1]);
    const auto over = [&](double ms) { return static_cast<double>(std::count_if(gaps.begin(), gaps.end(), [ms](double g) { return g > ms; })); };
    state.counters["frames"] = static_cast<double>(gaps.size());
    state.counters["gap_median_ms"] = Percentile(gaps, 0.5);
    state.counters["gap_p99_ms"] = Percentile(gaps, 0.99);
    state.counters["gap_longest_ms"] = gaps.empty() ? 0.0 : *std::max_element(gaps.begin(), gaps.end());
    state.counters["over_20ms"] = over(20.0);
    state.counters["over_20ms_pct"] = gaps.empty() ? 0.0 : 100.0 * over(20.0) / static_cast<double>(gaps.size());
    state.counters["over_33ms"] = over(33.0);
    if (frameLog) {
      const std::vector<double> cpu = Column(frames, 2);
      state.counters["cpu_median_ms"] = Percentile(cpu, 0.5);
      state.counters["cpu_p99_ms"] = Percentile(cpu, 0.99);
      state.counters["cpu_longest_ms"] = cpu.empty() ? 0.0 : *std::max_element(cpu.begin(), cpu.end());
    }
  }
  std::filesystem::remove_all(folder);
  state.SetLabel("City theme level " + std::to_string(level));
}

BENCHMARK(BM_FrontEndCores)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PeakMemory)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_CityFrameGaps)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
