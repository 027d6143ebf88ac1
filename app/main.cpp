/*
 * Turns the command line into one run of the game and an exit code. Scenes are registered first so
 * that scene names can be checked, then the content, data folder and settings are opened in that
 * order. A world and a runner are set up next, input sources and a recorder are handed to the
 * world's input system, and the start scene is loaded before the runner takes over. Bad options,
 * refused content and failed recordings exit with 2, an autopilot that runs out of time with 1, an
 * awaited scene that was not reached with 3. A headless run also prints a one-line JSON summary.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/Object.h>
#include <engine/World.h>
#include <engine/input/InputSystem.h>
#include <engine/render/Screen.h>
#include <engine/web/Browser.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/InputRecorder.h>
#include <engine/platform/Runner.h>
#include <engine/platform/ScreenSetup.h>
#include <engine/platform/ScriptedInputSource.h>
#include <engine/platform/WorldSetup.h>

#include "CommandLine.h"
#include "behaviours/DontDestroy.h"
#include "behaviours/FPSDisplay.h"
#include "core/GlobalVariables.h"
#include "core/SavedProgress.h"
#include "frontend/FrontEndScenes.h"
#include "frontend/GraphicsQuality.h"
#include "languages/LanguageHandler.h"
#include "languages/TextReader.h"
#include "level/input/Autopilot.h"
#include "level/run/GamePlayManager.h"
#include "level/world/LevelDescription.h"
#include "level/run/LevelResult.h"
#include "level/world/ThemeScene.h"
#include "ShowcaseScene.h"
#include "services/ads/AdCounters.h"
#include "services/ads/AdvertisingSdk.h"
#include "services/social/FacebookRequestFriendsHandler.h"
#include "services/social/LoginSceneCalls.h"
#include "services/config/MakerServer.h"
#include "services/PluginManager.h"
#include "services/config/ServerDataHandler.h"
#include "services/config/StartScene.h"
#include "services/dispatch/AchievementsHandler.h"
#include "train/TrainAIEnableOnTrigger.h"

namespace {

// The first lines of a recording: how to play it again.
std::string RecordingHeader(const CommandLine& options) {
  // The size is read from the live screen, so this must be called after the runner has started
  // and, without a window, after the resolution is set. A 1280x720 screen adds no --window; an
  // 800x600 one adds "--window 800x600".
  const int width = engine::Screen::width(), height = engine::Screen::height();
  std::string replay = "railrun --headless --input " + CommandLine::Quoted(options.recordFile);
  if (width != 1280 || height != 720) replay += " --window " + std::to_string(width) + "x" + std::to_string(height);
  // Under autoplay without a scene option, main has already stored the level's scene in
  // options.scene, so the replay line names it although the user did not.
  if (!options.scene.empty()) replay += " --scene " + CommandLine::Quoted(options.scene);
  if (options.level) replay += " --level " + std::to_string(*options.level);
  if (options.train) replay += " --train " + std::to_string(*options.train);
  return engine::Application::productName() + " " + engine::Application::version() + ", recorded on a " +
         std::to_string(width) + "x" + std::to_string(height) +
         " screen. Replay it on a copy of the data folder it started with:\n  " + replay + " --data-dir COPY";
}

}  // namespace

// In the browser main() is left by an unwind while the game goes on in the page's animation
// frames: what those frames use outlives main's end there.
#ifdef __EMSCRIPTEN__
#define KEPT_FOR_FRAMES static
#else
#define KEPT_FOR_FRAMES
#endif

int main(int argc, char** argv) {
  KEPT_FOR_FRAMES CommandLine options;
  std::string error;
  // The program's own name, argv[0], is left out of what is parsed.
  if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
    std::fprintf(stderr, "railrun: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }

  StartScene::Register();  // first: build index 0
  LoginSceneCalls::Register();
  FacebookRequestFriendsHandler::Register();
  FrontEndScenes::RegisterAll();
  ThemeScene::RegisterAll();
  RegisterShowcaseScene();
  if (options.level && *options.level > GlobalVariables::iTotalLevels) {
    std::fprintf(stderr, "railrun: there is no level %d\n", *options.level);
    return 2;
  }
  if (options.train && *options.train > GlobalVariables::iTotalTrainsAvalaiable) {
    std::fprintf(stderr, "railrun: there is no train %d\n", *options.train);
    return 2;
  }
  if (options.level) GlobalVariables::iCurrentLevel = *options.level;
  // The option counts trains from 1 and the global from 0: train 3 is stored as 2, and the summary
  // adds the 1 back.
  if (options.train) GlobalVariables::i_CurrentTrainSelected = *options.train - 1;
  // Without a scene option or autoplay this stays 0, the scene registered first above.
  int startScene = 0;
  // A negative index means no registered scene has that name. Such a run would wait for a scene
  // that can never become active, so it ends here.
  if (!options.untilScene.empty() && engine::SceneManager::BuildIndexOf(options.untilScene) < 0) {
    std::fprintf(stderr, "railrun: unknown scene %s\n", CommandLine::Quoted(options.untilScene).c_str());
    return 2;
  }
  if (!options.scene.empty()) {
    startScene = engine::SceneManager::BuildIndexOf(options.scene);
    if (startScene < 0) {
      std::fprintf(stderr, "railrun: unknown scene %s\n", CommandLine::Quoted(options.scene).c_str());
      return 2;
    }
  }
  if (!options.logFile.empty() && !engine::Log::OpenFile(options.logFile)) {
    std::fprintf(stderr, "railrun: cannot write the log file %s\n", CommandLine::Quoted(options.logFile).c_str());
    return 2;
  }
  if (!options.CheckFolders(error)) {
    std::fprintf(stderr, "railrun: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<engine::ScriptedInputSource> script;
  if (!options.inputScript.empty() && !engine::ScriptedInputSource::LoadFile(options.inputScript, script)) {
    std::fprintf(stderr, "railrun: cannot read the input script %s\n",
                 CommandLine::Quoted(options.inputScript).c_str());
    return 2;
  }

  // From here content is read: a refused file's mistakes are in the log (and on stderr).
  engine::ApplicationSetup::setContentPath(options.contentDir.empty() ? RAILRUN_CONTENT_DIR : options.contentDir);
  // Taken once, after the option has been applied. Later messages name this level even if the game
  // moves on to another, while the summary reads the global again.
  const int levelNumber = GlobalVariables::iCurrentLevel;
  // Filled only under autoplay. It can still be empty past the checks below when a scene was named
  // as well, which is why the time limit further down allows for a missing level.
  const auto level = options.autoplay ? LevelDescription::Find(levelNumber) : std::nullopt;
  if (options.autoplay && options.scene.empty()) {
    if (!level) {
      std::fprintf(stderr, "railrun: level %d has no good level file to play\n", levelNumber);
      return 2;
    }
    // The lookup above was skipped because no scene was named, so the index has to be found here
    // from the level's own scene.
    options.scene = level->scene;
    startScene = engine::SceneManager::BuildIndexOf(options.scene);
  } else if (ThemeScene::IsTheme(options.scene) && LevelDescription::Refused(levelNumber)) {
    std::fprintf(stderr, "railrun: the level file of level %d is refused\n", levelNumber);
    return 2;
  }
  engine::ApplicationSetup::setHeadless(options.headless);
  if (!options.dataDir.empty()) engine::ApplicationSetup::setPersistentDataPath(options.dataDir);
  // Read only after the data folder option has been applied; otherwise the log line and
  // settings.db would use the default folder instead of the chosen one.
  const std::string& dataPath = engine::Application::persistentDataPath();
  engine::Log::Info(engine::Application::productName() + " " + engine::Application::version() + ", data in " +
                    dataPath);
  engine::Settings::Open(dataPath + "/settings.db");
  GraphicsQuality::Apply();
  MakerServer::commandLineAddress = options.server;
  AdvertisingSdk::commandLineChoice = options.ads;

  engine::Runner::Options run;
  run.headless = options.headless;
  run.frames = options.frames;
  run.seconds = options.seconds;
  if (options.autoplay) {
    // The level's clock fails a run that goes nowhere; this also ends one whose clock stands still for good.
    const double longest = 2.0 * (level ? level->totalSeconds() : 0) + 300.0;
    // The user's limit can shorten the run but not lengthen it. For a level of 300 s, longest is 2
    // * 300 + 300 = 900: asking for 60 gives 60, asking for 5000 or nothing gives 900.
    run.seconds = std::min(options.seconds.value_or(longest), longest);
  }
  run.screenshot = options.screenshot;
  run.frameLog = options.frameLog;
  run.width = options.windowWidth;
  run.height = options.windowHeight;
  KEPT_FOR_FRAMES engine::World world;
  // A frame of the scene asked for has run once the frame started in it: it may also have
  // loaded it at its end.
  KEPT_FOR_FRAMES int sceneBeforeFrame = -1;
  KEPT_FOR_FRAMES bool untilSceneReached = false;
  // The handle tells a frame that began in the scene from one that only loaded it. If a frame
  // starts with handle 4 active and ends with the awaited scene as 5, the comparison fails and 5
  // is remembered; the next frame begins and ends with 5 and counts. The lambda captures by
  // reference, so whatever it touches must be declared KEPT_FOR_FRAMES.
  if (!options.untilScene.empty())
    run.until = [&] {
      untilSceneReached =
          world.activeScene().name == options.untilScene && world.activeSceneHandle() == sceneBeforeFrame;
      sceneBeforeFrame = world.activeSceneHandle();
      return untilSceneReached;
    };
  KEPT_FOR_FRAMES engine::Runner runner(run);
  // Start comes before the windowed() checks below, as the answer depends on whether a window
  // could be opened.
  runner.Start(world);
  if (runner.windowed()) {
    // F3's frame-rate read-out, on every screen.
    engine::Object& fps = engine::Object::Create("FPSDisplay");
    fps.AddComponent<FPSDisplay>();
    // The read-out is created before the start scene is loaded, so it has to be kept through scene
    // changes to be there afterwards.
    fps.AddComponent<DontDestroy>();
  }
  if (script) world.GetSystem<engine::InputSystem>()->AddSource(std::move(script));
  // With no window to give the screen its size, it is set by hand. This must come before
  // RecordingHeader, which writes the size into the recording.
  if (!runner.windowed()) engine::ScreenSetup::SetResolution(options.windowWidth, options.windowHeight);
  const engine::InputRecorder* recording = nullptr;  // the input system's
  if (!options.recordFile.empty()) {
    auto recorder = engine::InputRecorder::Open(options.recordFile, RecordingHeader(options));
    if (!recorder) {
      std::fprintf(stderr, "railrun: cannot write the recording %s\n", CommandLine::Quoted(options.recordFile).c_str());
      return 2;
    }
    // Ownership moves to the input system on the next line. This plain pointer is kept to ask at
    // the end whether everything was written, and stays null when nothing is recorded.
    recording = recorder.get();
    world.GetSystem<engine::InputSystem>()->Record(std::move(recorder));
  }
  Autopilot* autopilot = nullptr;
  if (options.autoplay || options.autopilot) {
    auto pilot = std::make_unique<Autopilot>(Autopilot::Options{options.autoplay});
    // Kept for the same reason as the recorder's pointer: the input system owns the pilot, and
    // main asks it later whether it can drive. Null means nobody but the player or a script is
    // driving.
    autopilot = pilot.get();
    world.GetSystem<engine::InputSystem>()->AddSource(std::move(pilot));
  }
  const std::string& sceneName = engine::SceneManager::NameOfBuildIndex(startScene);
  if (!engine::WorldSetup::LoadSceneNow(world, startScene)) {
    std::fprintf(stderr, "railrun: the scene '%s' is refused\n", sceneName.c_str());
    return 2;
  }
  // The start scene was loaded outside any frame. Noting its handle here lets the very first frame
  // count when the awaited scene is the start scene itself.
  sceneBeforeFrame = world.activeSceneHandle();
  // A level run sets itself up on its first frame; one that has nothing to drive ends here.
  if (ThemeScene::IsTheme(sceneName) && runner.Step(world)) {
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    std::string why;
    // The order matters: each test reads through what the one before it found to be there. An
    // empty reason afterwards means the run can go on.
    if (!manager || !manager->_scrLevelData)
      why = "the scene '" + sceneName + "' has no level " + std::to_string(levelNumber);
    else if (!manager->_CurrentTrainObject)
      why = "the scene '" + sceneName + "' has no train to drive";
    else if (autopilot && autopilot->cannotDrive())
      why = "the autopilot cannot drive level " + std::to_string(levelNumber);
    if (!why.empty()) {
      std::fprintf(stderr, "railrun: %s\n", why.c_str());
      return 2;
    }
  }
  runner.Run(world);
  world.Quit();
  // The last try for writes a busy store still holds; here waiting freezes nothing.
  constexpr int kLastSaveWaitMs = 2000;

  if (options.headless) {
    nlohmann::json summary = {{"scene", world.activeScene().name},
                              {"frames", world.frameCount()},
                              {"simTime", world.unscaledTime()},
                              {"state", ToString(GlobalVariables::mGameState)},
                              {"cameraMode", ToString(GlobalVariables::mCameraMode)}};
    // Inside this block the name hides the runner options. Without a manager the values below fall
    // back to zeros and an empty popup name, so the summary has the same keys whatever scene the
    // run ended in.
    const GamePlayManager* run = GamePlayManager::Instance.get();
    summary["speed"] = run ? run->TrainSpeed() : 0.0f;
    summary["xp"] = run ? run->mi_XPPoint : 0;
    summary["stopBonus"] = run ? run->stopBonus.points() : 0;
    const LevelResult result = LevelResult::Current();
    summary["result"] = result.result;
    summary["title"] = result.title;
    summary["stars"] = result.stars;
    summary["coins"] = result.coins;
    summary["stationsServed"] = result.stationsServed;
    summary["popup"] = run ? run->OpenPopUp() : "";
    summary["aiStarted"] = TrainAIEnableOnTrigger::aiStarted;
    const PluginManager* services = PluginManager::Instance.get();
    const ServerDataHandler* config = ServerDataHandler::Instance.get();
    summary["online"] = services && services->isInternetAvailable;
    summary["configSource"] = config ? ServerDataHandler::ToString(config->configSource) : "none";
    summary["openedUrls"] = engine::Browser::OpenedUrls();
    summary["adsShown"] = AdCounters::shown;
    summary["rewardsPaid"] = AdCounters::rewardsPaid;
    summary["level"] = GlobalVariables::iCurrentLevel;
    summary["train"] = GlobalVariables::i_CurrentTrainSelected + 1;
    summary["coinBalance"] = SavedProgress::Coins();
    summary["totalStars"] = SavedProgress::TotalStars();
    summary["unlockedLevels"] = SavedProgress::HighestUnlockedLevel();
    summary["unlockedTrains"] = SavedProgress::UnlockedTrains();
    summary["achievements"] = AchievementsHandler::EarnedCount();
    // Retried before saved() is read, so the summary reports how things stand after the last try.
    engine::Settings::Store().RetryPending(kLastSaveWaitMs);
    summary["saved"] = engine::Settings::Store().saved();
    const Localization::TextReader* table = Localization::TextReader::Instance.get();
    // The cast turns a negative index into a huge number, so the single comparison with the
    // table's size below rejects it as well as one past the end.
    const auto language = static_cast<size_t>(LanguageHandler::currentLanguageIndex());
    summary["language"] = table && language < table->allLanguages.size() ? table->allLanguages[language].name : "";
    // A text that slipped through unchecked must not cost the summary: it is written replaced.
    std::cout << summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  } else {
    engine::Settings::Store().RetryPending(kLastSaveWaitMs);
  }
  // Checked after the summary, so a headless run still prints its JSON when the recording failed.
  if (recording && !recording->ok()) {
    std::fprintf(stderr, "railrun: the recording %s could not be written whole\n",
                 CommandLine::Quoted(options.recordFile).c_str());
    return 2;
  }
  // Stopping where the user asked is not a failure of the autopilot. With a cap of 900 s, a limit
  // of 60 was the user's own, but 5000 was cut to 900 and does not count as one.
  const bool ownLimit = (options.seconds && *options.seconds <= *run.seconds) ||
                        (options.frames && world.frameCount() >= *options.frames);
  if (autopilot && !LevelResult::Current().ended() && !ownLimit && world.unscaledTime() >= *run.seconds) {
    std::fprintf(stderr, "railrun: the autopilot did not finish level %d in %.0f s\n", levelNumber, *run.seconds);
    return 1;
  }
  // The condition groups as (no scene awaited, or it was reached) ? 0 : 3.
  return options.untilScene.empty() || untilSceneReached ? 0 : 3;
}
