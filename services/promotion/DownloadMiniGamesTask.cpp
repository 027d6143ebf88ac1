/*
 * Start fetches the picture and, only after that has succeeded, the icon; IconArrived then raises
 * a counter shared by all tasks. The task whose icon brings the counter to the size of the
 * configured set writes the package list and version into the local record. A failed step ends the
 * chain without raising the counter.
 */
#include "services/promotion/DownloadMiniGamesTask.h"

#include <engine/Application.h>
#include <engine/Log.h>
#include <engine/web/WebRequest.h>

#include "core/RunState.h"
#include "services/config/GameDataHandler.h"
#include "services/config/MakerServer.h"
#include "services/config/ServerDataHandler.h"
#include "services/promotion/PromotionDownload.h"

RAILRUN_RUN_STATE(Process, DownloadMiniGamesTask::count);

DownloadMiniGamesTask::DownloadMiniGamesTask(std::string link, std::string icon, std::string pkg, int fileIndex)
    : link(std::move(link)), icon(std::move(icon)), pkg(std::move(pkg)), fileIndex(fileIndex) {}

DownloadMiniGamesTask::~DownloadMiniGamesTask() {
  // The download callbacks hold a bare this; disposing keeps them from running on a destroyed
  // task.
  if (request_) request_->Dispose();
}

void DownloadMiniGamesTask::Start() {
  if (MakerServer::Address().empty()) return;
  const std::string folder = engine::Application::persistentDataPath() + "/AD" + std::to_string(fileIndex);
  // request_ holds the picture's request first and the icon's afterwards, so the destructor
  // reaches whichever is under way.
  request_ =
      PromotionDownload::Start(link, folder + ".jpg", engine::WebRequest::Kind::Picture, [this, folder](bool ok) {
        if (!ok) return;
        request_ =
            PromotionDownload::Start(icon, folder + "_I.png", engine::WebRequest::Kind::Picture, [this](bool iconOk) {
              if (iconOk) IconArrived();
            });
      });
}

void DownloadMiniGamesTask::IconArrived() {
  ++count;
  const ServerDataHandler* config = ServerDataHandler::Instance.get();
  GameDataHandler* data = GameDataHandler::Instance.get();
  if (!config || !data || !data->GameData) return;
  const auto& set = config->CommonData.MiniMoreGames;
  // With three packages, the first two icons stop here at counts 1 and 2, and the third goes on to
  // store the set.
  if (count != static_cast<int>(set.miniGamesPkg.size())) return;
  data->GameData->miniMoregames = set.miniGamesPkg;
  data->GameData->miniMoregamesVersion = set.version;
  // Kept at once: a reload of the record from its file must not lose the set.
  data->Save();
  engine::Log::Info("Promotion icon set " + std::to_string(set.version) + " downloaded");
}
