/*
 * Fetches two separate groups of pictures. Start runs InitializeSequence, which waits for the
 * connectivity check and compares the stored package and date with the configuration before
 * DownloadLaunchImage fetches the launch picture and stores both anew. DownloadMiniMoreGames runs
 * apart from that and starts one DownloadMiniGamesTask for each package of the icon set. TodayText
 * and DaysSince write and read the stored dates, for GifAdLoadingHandler too.
 */
#include "services/promotion/QuillonAdHandler_Quillon.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/web/Url.h>
#include <engine/web/WebRequest.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/RunState.h"
#include "services/StartUpState.h"
#include "services/config/ServerDataHandler.h"
#include "services/promotion/DownloadMiniGamesTask.h"
#include "services/promotion/PromotionDownload.h"

ENGINE_REGISTER_COMPONENT(QuillonAdHandler_Quillon);
RAILRUN_RUN_STATE(Process, QuillonAdHandler_Quillon::Instance);

namespace {

constexpr std::string_view kPackageKey = "previous_pkg";
constexpr std::string_view kDateKey = "last_download_time";

// The local calendar date, not UTC, so the day turns at the player's midnight. tm counts years
// from 1900 and months from 0: tm_mon 2 becomes month 3.
std::chrono::sys_days Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  using namespace std::chrono;
  return sys_days{year(local.tm_year + 1900) / month(static_cast<unsigned>(local.tm_mon + 1)) /
                  static_cast<unsigned>(local.tm_mday)};
}

}  // namespace

// Defined here because the header only declares DownloadMiniGamesTask, and destroying the
// unique_ptrs in tasks_ needs the whole type.
QuillonAdHandler_Quillon::QuillonAdHandler_Quillon() = default;
QuillonAdHandler_Quillon::~QuillonAdHandler_Quillon() = default;

void QuillonAdHandler_Quillon::Awake() { Instance = this; }

void QuillonAdHandler_Quillon::Start() {
  screens_.Get();
  Initialize();
}

engine::Object* QuillonAdHandler_Quillon::Screen(std::string_view path) {
  engine::Object* overlay = screens_.Get();
  engine::Transform* found = overlay ? overlay->transform().Find(path) : nullptr;
  return found ? &found->gameObject() : nullptr;
}

void QuillonAdHandler_Quillon::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
  // The launch picture's callback holds a bare this, so its request is disposed before the object
  // goes; clearing tasks_ does the same for the icon set through each task's destructor.
  if (launchImage_) launchImage_->Dispose();
  tasks_.clear();
}

// False before a fetch begins and again once it is done, whether it succeeded or not.
bool QuillonAdHandler_Quillon::downloading() const { return launchImage_ && !launchImage_->isDone(); }

std::string QuillonAdHandler_Quillon::TodayText() {
  const std::chrono::year_month_day day{Today()};
  char text[32];
  // The midnight time must be written too, since DaysSince wants all six numbers when the text has
  // a slash.
  std::snprintf(text, sizeof text, "%02u/%02u/%04d 00:00:00", static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()), static_cast<int>(day.year()));
  return text;
}

std::optional<int> QuillonAdHandler_Quillon::DaysSince(const std::string& stored) {
  unsigned a = 0, b = 0;
  int y = 0, h = 0, m = 0, s = 0;
  char tail = 0;
  using namespace std::chrono;
  year_month_day date{};
  // The last %c catches leftover text: the six numbers alone give 6, while a further character
  // gives 7 and the text is refused.
  if (stored.find('/') != std::string::npos) {
    // MM/dd/yyyy hh:mm:ss
    if (std::sscanf(stored.c_str(), "%2u/%2u/%4d %2d:%2d:%2d%c", &a, &b, &y, &h, &m, &s, &tail) != 6) return {};
    date = year(y) / month(a) / day(b);
  } else if (stored.find('-') != std::string::npos) {
    // The culture's form; ours writes yyyy-MM-dd.
    if (std::sscanf(stored.c_str(), "%4d-%2u-%2u%c", &y, &a, &b, &tail) < 3) return {};
    // Unlike the form with slashes, this one accepts text after the day, so a date followed by a
    // time still reads.
    date = year(y) / month(a) / day(b);
  } else {
    return {};
  }
  // sscanf also takes numbers that make no date, such as month 13; they are refused before the
  // subtraction.
  if (!date.ok()) return {};
  // Today gives 0, yesterday 1 and a future date a negative number, which the callers' test for
  // less than 1 treats as fresh.
  return static_cast<int>((Today() - sys_days(date)).count());
}

void QuillonAdHandler_Quillon::Initialize() { StartCoroutine(InitializeSequence()); }

engine::Coroutine QuillonAdHandler_Quillon::InitializeSequence() {
  // Nothing is fetched before the connectivity check has found the server.
  co_await engine::WaitUntil([] {
    const StartUpState* startUp = StartUpState::Instance.get();
    return !startUp || startUp->connectivityChecked();
  });
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!config) co_return;
  const std::string& package = config->CommonData.MenuAd.QuillonAd.PackageName;
  // The date counts only while the package is unchanged; a new package or a missing key goes
  // straight to the fetch.
  if (engine::Settings::HasKey(kPackageKey) && engine::Settings::HasKey(kDateKey) &&
      engine::Settings::GetString(kPackageKey) == package) {
    const std::optional<int> days = DaysSince(engine::Settings::GetString(kDateKey, TodayText()));
    if (!days) {
      engine::Log::Warning("The launch picture's download date is unreadable; it is not fetched");
      co_return;
    }
    if (*days < 1) {
      isIntialized = true;
      co_return;
    }
  }
  DownloadLaunchImage();
}

void QuillonAdHandler_Quillon::DownloadLaunchImage() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  const StartUpState* startUp = StartUpState::Instance.get();
  if (!startUp || !startUp->internetAvailable() || !config) {
    isIntialized = true;
    return;
  }
  const auto& ad = config->CommonData.MenuAd.QuillonAd;
  const std::string& link = startUp && startUp->portraitGame() ? ad.Portrait_Link : ad.Landscape_Link;
  if (link.empty()) return;
  const std::string package = ad.PackageName;
  launchImage_ = PromotionDownload::Start(link, engine::Application::persistentDataPath() + "/quillon_ad.jpg",
                                          engine::WebRequest::Kind::Picture, [this, package](bool ok) {
                                            if (!ok) return;
                                            engine::Settings::SetString(kDateKey, TodayText());
                                            engine::Settings::SetString(kPackageKey, package);
                                            isIntialized = true;
                                          });
}

void QuillonAdHandler_Quillon::DownloadMiniMoreGames() { StartCoroutine(IconSetSequence()); }

engine::Coroutine QuillonAdHandler_Quillon::IconSetSequence() {
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  if (!config) co_return;
  // A copy, since the loop suspends between packages and must not depend on the configuration
  // staying unchanged.
  const auto set = config->CommonData.MiniMoreGames;
  const StartUpState* startUp = StartUpState::Instance.get();
  const bool portrait = startUp && startUp->portraitGame();
  for (size_t n = 0; n < set.miniGamesPkg.size(); ++n) {
    const std::string& pkg = set.miniGamesPkg[n];
    // The part after the last dot names the files: "com.example.racer" gives "racer". Without a
    // dot, npos + 1 wraps to 0 and the whole name is used.
    const std::string last = pkg.substr(pkg.find_last_of('.') + 1);
    // n becomes the number in "/AD<n>.jpg", which GifAdShowingHandler finds again from the
    // package's position in the set, so the order must be kept.
    auto task = std::make_unique<DownloadMiniGamesTask>(
        set.folderLocation + engine::Url::Encode(last) + (portrait ? ".jpg" : "_L.jpg"),
        set.folderLocation + engine::Url::Encode(last) + "_I.png", pkg, static_cast<int>(n));
    task->Start();
    // The task must outlive this loop, because its requests call back into it.
    tasks_.push_back(std::move(task));
    co_await engine::NextFrame();
  }
}
