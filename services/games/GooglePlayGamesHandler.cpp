/*
 * Signs the player in, carries out the purpose of the sign-in and keeps the local data file and
 * the cloud's saved game in step. Start waits for the connectivity check and signs in for
 * CLOUD_DATA; OnAuthenticated then leads through OpenSavedGame and Synchronise to Commit. Results
 * arrive in callbacks that hold a Ref and test it, since the component may be gone by then.
 */
#include "services/games/GooglePlayGamesHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/OutsideFile.h>
#include <engine/SettingsStore.h>

#include <filesystem>

#include "core/RunState.h"
#include "services/FacadeRequests.h"
#include "services/GameConstants_Quillon.h"
#include "services/StartUpState.h"
#include "services/config/GameDataHandler.h"

ENGINE_REGISTER_COMPONENT(GooglePlayGamesHandler);
RAILRUN_RUN_STATE(Process, GooglePlayGamesHandler::Instance);

namespace {

// A missing file gives empty text silently, while a failed read is logged. Synchronise takes empty
// text to mean that there is no local record.
std::string ReadLocalText() {
  std::string text, problem;
  const std::string path = GameConstants_Quillon::LocalGameDataPath();
  engine::OutsideFile file(path, engine::OutsideFile::Kind::SavedData);
  if (!file.missing() && !file.ReadAll(text)) engine::Log::Warning(path + " cannot be read: it " + file.problem());
  return text;
}

}  // namespace

GooglePlayGamesHandler::GooglePlayGamesHandler() = default;
GooglePlayGamesHandler::~GooglePlayGamesHandler() = default;

void GooglePlayGamesHandler::Awake() {
  Instance = this;
  GamesService::Instance.Set(*this, *this);
  // SignIn, the reports and the start-up sync use sdk_ without a null check, so it has to be made
  // before any of them runs.
  sdk_ = GamesServiceSdk::Create();
}

void GooglePlayGamesHandler::Start() { StartCoroutine(SyncAtStartUp()); }

void GooglePlayGamesHandler::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

engine::Coroutine GooglePlayGamesHandler::SyncAtStartUp() {
  // SignIn depends on Online(), whose answer comes from StartUpState, so the sync waits for the
  // finished check. With no StartUpState the wait ends at once.
  co_await engine::WaitUntil([] {
    const StartUpState* startUp = StartUpState::Instance.get();
    return !startUp || startUp->connectivityChecked();
  });
  if (sdk_->hasCloudStorage()) SignIn(SignInType::CLOUD_DATA);
}

// A missing StartUpState counts as offline.
bool GooglePlayGamesHandler::Online() const {
  const StartUpState* startUp = StartUpState::Instance.get();
  return startUp && startUp->internetAvailable();
}

void GooglePlayGamesHandler::SignIn(SignInType type) {
  if (!Online()) {
    if (type != SignInType::NONE)
      if (FacadeRequests* requests = FacadeRequests::Instance.get()) requests->ShowToast("Internet Not Available");
    return;
  }
  // Stored before Authenticate because OnAuthenticated switches on it, even if the answer comes
  // within the call. A second sign-in before the answer replaces the purpose of the first.
  signInType = type;
  sdk_->Authenticate([self = engine::Ref<GooglePlayGamesHandler>(this)](bool success) {
    if (GooglePlayGamesHandler* handler = self.get()) handler->OnAuthenticated(success);
  });
}

void GooglePlayGamesHandler::OnAuthenticated(bool success) {
  // Set before OnSignIn is passed on, so whoever reacts to it reads the new state from isSignIn().
  isSignInFlag = success;
  if (FacadeRequests* requests = FacadeRequests::Instance.get()) requests->OnSignIn(success);
  engine::Log::Info(std::string("Authentication::::") + (success ? "True" : "False"));
  if (!success) return;
  switch (signInType) {
    case SignInType::LEADERBOARD:
      sdk_->ShowLeaderboard(ShownLeaderboardId);
      break;
    case SignInType::ACHEIVMENTS:
      sdk_->ShowAchievements();
      break;
    case SignInType::CLOUD_DATA:
      engine::Log::Info("Login Success");
      OpenSavedGame();
      break;
    case SignInType::NONE:
      break;
  }
}

void GooglePlayGamesHandler::Logout() {
  isSignInFlag = false;
  sdk_->SignOut();
  if (FacadeRequests* requests = FacadeRequests::Instance.get()) requests->OnSignOut(true);
}

// A report made offline is dropped, not queued; the same holds for progress and increments.
void GooglePlayGamesHandler::ReportScore(const std::string& leaderboardId, long long score) {
  if (Online()) sdk_->ReportScore(leaderboardId, score);
}

void GooglePlayGamesHandler::ReportProgress(const std::string& achievementId, double progress) {
  if (Online()) sdk_->ReportProgress(achievementId, progress);
}

void GooglePlayGamesHandler::IncrementAchievement(const std::string& achievementId, int steps) {
  if (Online()) sdk_->IncrementAchievement(achievementId, steps);
}

void GooglePlayGamesHandler::OpenSavedGame() {
  const engine::Ref<GooglePlayGamesHandler> self(this);
  sdk_->OpenSavedGame(std::string(kSavedGameName), [self](std::optional<GamesServiceSdk::SavedGame> opened) {
    GooglePlayGamesHandler* handler = self.get();
    if (!handler) return;
    if (!opened) {
      handler->isInitialized = true;  // start-up goes on with the local data as it is
      return;
    }
    // Must be set before the read: Synchronise uses game->file and Commit sends nothing without
    // game.
    handler->game = opened;
    handler->sdk_->ReadSavedGame(*opened, [self](std::optional<std::string> bytes) {
      GooglePlayGamesHandler* h = self.get();
      if (!h) return;
      // Bytes that cannot be read skip the sync, yet the step still counts as finished.
      if (bytes) h->Synchronise(*bytes);
      h->isInitialized = true;
    });
  });
}

void GooglePlayGamesHandler::Synchronise(const std::string& cloud) {
  GameDataHandler* data = GameDataHandler::Instance.get();
  if (!data) return;
  const std::string local = ReadLocalText();
  // With neither copy present, a fresh record is saved locally and committed. With only a cloud
  // copy, that copy is loaded and, if it loads, nothing is written back to the cloud.
  if (cloud.empty() && local.empty()) {
    data->GameData = ::GameData{};
    data->Save();
    Commit(GameDataHandler::ToText(*data->GameData));
    engine::Log::Info("Local Data::::New Data");
    engine::Log::Info("Cloud Data::::New Data");
  } else if (local.empty()) {
    // A cloud copy that is no record is kept aside and the local record takes its place.
    if (!data->LoadFromText(cloud, "The saved game " + game->file)) {
      std::error_code ignored;
      // The error_code overload keeps a failed rename from throwing; the commit below goes ahead
      // either way.
      std::filesystem::rename(game->file, game->file + ".unreadable", ignored);
      if (data->GameData) Commit(GameDataHandler::ToText(*data->GameData));
    }
  } else if (data->LoadFromText(local, GameConstants_Quillon::LocalGameDataPath())) {
    // Reached only once the local text has loaded, so a local file that is no record does not
    // overwrite the cloud copy.
    Commit(local);  // the local text wins, with or without a cloud copy
  }
}

// Does nothing until a saved game has been opened. The empty callback means the outcome is not
// reported back here.
void GooglePlayGamesHandler::Commit(const std::string& text) {
  if (game) sdk_->CommitSavedGame(*game, text, {});
}
