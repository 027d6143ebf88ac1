// Start-up of the first scene to the first frame of the menu, offline (no server) and against
// a local maker's server that answers at once; the longest frame of the first scene while its
// requests run against a server that answers slowly (the main thread must never wait on the
// network); and the longest frame while the promotion pictures and video download and adverts
// load, through start-up and five seconds of the menu. Headless: the frames' own time is
// measured, the network's wall time counted.
#include <benchmark/benchmark.h>
#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/World.h>
#include <engine/platform/Runner.h>
#include <engine/web/WebRequest.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "core/RunState.h"
#include "services/config/MakerServer.h"
#include "services/PluginManager.h"
#include "services/config/ServerDataHandler.h"
#include "services/config/StartScene.h"

namespace {

using Clock = std::chrono::steady_clock;

void RegisterScenes() {
  static const bool done = [] {
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    engine::Log::SetStderrEnabled(false);
    StartScene::Register();
    if (!engine::SceneManager::Exists("MenuScene")) engine::SceneManager::Register("MenuScene", [] { return true; });
    return true;
  }();
  (void)done;
}

// An uncompressed picture of the size of the screen.
const std::string& Picture() {
  static const std::string bmp = [] {
    const uint32_t w = 1280, h = 720, size = 54 + w * h * 3;
    std::string b(size, '\x60');
    const auto put = [&b](size_t at, uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(6, 0, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, w, 4);
    put(22, h, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (size_t at = 30; at < 54; ++at) b[at] = 0;
    return b;
  }();
  return bmp;
}

// The maker's server in this process: the configuration, the time and the connectivity page.
struct Server {
  httplib::Server http;
  std::thread thread;
  int port = 0;
  explicit Server(int delayMs) {
    const auto slow = [delayMs] {
      if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    };
    http.Get("/ping", [slow](const httplib::Request&, httplib::Response& res) {
      slow();
      res.set_content("ok", "text/plain");
    });
    http.Get("/time", [slow](const httplib::Request&, httplib::Response& res) {
      slow();
      res.set_content("31-12-2024#23:59:59", "text/plain");
    });
    http.Get("/config/BaseData.json", [slow](const httplib::Request&, httplib::Response& res) {
      slow();
      res.set_content(R"({"version": {"armv7": "1.0.0"}, "MoreGames": "Quillon", "RewardVideoAds": [2],
                          "InterstitialAds": [2], "ExitGame": {"gameLink": "promo/exit.jpg"}})",
                      "application/json");
    });
    // Promotion pictures (a 1280x720 picture, 2.7 MB) and the video advert (16 MB).
    http.Get("/promo/video.mp4", [slow](const httplib::Request&, httplib::Response& res) {
      slow();
      res.set_content(std::string(16u << 20, 'v'), "video/mp4");
    });
    http.Get(R"(/promo/.*)", [slow](const httplib::Request&, httplib::Response& res) {
      slow();
      res.set_content(Picture(), "image/bmp");
    });
    http.Post("/collect", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"accepted": []})", "application/json");
    });
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    http.stop();
    thread.join();
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port); }
};

struct Run {
  double wallMs = 0;          // start to the menu's first frame
  double longestFrameMs = 0;  // the longest world frame in the first scene (its own work)
  int promotionFiles = 0;     // promotion pictures and videos in the data folder at the end
  int advertsReady = 0;       // of the interstitial and the rewarded video
};

// The cross-promotion on: a launch picture, three promoted games and a video advert, all on the server.
void PromoteOn(const std::string& server) {
  ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!config) return;
  CommonData& common = config->CommonData;
  common.MenuAd.QuillonAd = {server + "/promo/launch.jpg", server + "/promo/launch.jpg", "com.quillon.other"};
  common.MiniMoreGames = {true, server + "/promo/", {"com.quillon.g1", "com.quillon.g2", "com.quillon.g3"}, 1};
  common.GifAd = {server + "/promo/video.mp4", "com.quillon.g2", "Other Game"};
}

// One start-up in a fresh world and data folder; with menuFrames, that many frames of the
// menu follow, with an interstitial and a rewarded video requested at its start.
Run StartUp(const std::string& server, bool promote = false, int menuFrames = 0) {
  RegisterScenes();
  RunState::Reset();
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("railrun-bench-" + std::to_string(Clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(data);
  engine::ApplicationSetup::setPersistentDataPath(data.string());
  engine::Settings::UseInMemory();
  MakerServer::commandLineAddress = server;
  Run run;
  {
    engine::Runner::Options headless;
    headless.headless = true;
    engine::Runner runner(headless);
    engine::World world;
    const Clock::time_point started = Clock::now();
    runner.Start(world);
    engine::WorldSetup::LoadSceneNow(world, engine::SceneManager::BuildIndexOf(StartScene::kName));
    if (promote) PromoteOn(server);
    const auto frame = [&world, &run] {
      const Clock::time_point before = Clock::now();
      world.Frame(1.0f / 60.0f);
      const Clock::time_point after = Clock::now();
      run.longestFrameMs =
          std::max(run.longestFrameMs, std::chrono::duration<double, std::milli>(after - before).count());
      // As the headless runner does: while the network is waited on, a frame lasts its 1/60 s.
      if (engine::WebRequest::InFlight() > 0) std::this_thread::sleep_until(before + std::chrono::microseconds(16667));
    };
    while (world.activeScene().name != "MenuScene" && world.frameCount() < 2000) frame();
    world.Frame(1.0f / 60.0f);  // the menu's first frame
    run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    if (menuFrames > 0)
      if (PluginManager* facade = PluginManager::Instance.get()) {
        facade->RequestInterstitial();
        facade->RequestRewardedVideoAd();
      }
    for (int i = 0; i < menuFrames; ++i) frame();
    if (const PluginManager* facade = PluginManager::Instance.get())
      run.advertsReady = (facade->LoadedAd == ADS::ADMOB) + (facade->LoadedRewardedAd == ADS::ADMOB);
    for (const auto& file : std::filesystem::directory_iterator(data))
      run.promotionFiles += file.path().extension() == ".jpg" || file.path().extension() == ".png" ||
                            file.path().extension() == ".mp4";
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return run;
}

void Report(benchmark::State& state, const std::vector<Run>& runs) {
  double worst = 0, longest = 0, total = 0;
  int files = 0, adverts = 0;
  for (const Run& r : runs) {
    files = std::max(files, r.promotionFiles);
    adverts = std::max(adverts, r.advertsReady);
    worst = std::max(worst, r.wallMs);
    longest = std::max(longest, r.longestFrameMs);
    total += r.wallMs;
  }
  state.counters["startup_ms_mean"] = total / static_cast<double>(runs.size());
  state.counters["startup_ms_worst"] = worst;
  state.counters["longest_frame_ms"] = longest;
  state.counters["promotion_files"] = files;
  state.counters["adverts_ready"] = adverts;
}

void BM_StartUpOffline(benchmark::State& state) {
  std::vector<Run> runs;
  for (auto _ : state) runs.push_back(StartUp(""));
  Report(state, runs);
}
BENCHMARK(BM_StartUpOffline)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUpAgainstALocalServer(benchmark::State& state) {
  Server server(0);
  std::vector<Run> runs;
  for (auto _ : state) runs.push_back(StartUp(server.address()));
  Report(state, runs);
}
BENCHMARK(BM_StartUpAgainstALocalServer)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every answer takes 300 ms: the first scene keeps drawing frames meanwhile.
void BM_FirstSceneFramesWhileRequestsRun(benchmark::State& state) {
  Server server(300);
  std::vector<Run> runs;
  for (auto _ : state) runs.push_back(StartUp(server.address()));
  Report(state, runs);
}
BENCHMARK(BM_FirstSceneFramesWhileRequestsRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// Pictures, the video and adverts load while start-up runs and the menu is up (answers after
// 200 ms); longest_frame_ms must stay under 50.
void BM_FramesWhilePromotionsAndAdvertsLoad(benchmark::State& state) {
  Server server(200);
  std::vector<Run> runs;
  for (auto _ : state) runs.push_back(StartUp(server.address(), true, 300));
  Report(state, runs);
}
BENCHMARK(BM_FramesWhilePromotionsAndAdvertsLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
