#include "services/analytics/TrackInstallsHandler.h"

#include <engine/Application.h>
#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/web/Url.h>
#include <engine/web/WebRequest.h>

#include "core/RunState.h"
#include "services/config/MakerServer.h"

ENGINE_REGISTER_COMPONENT(TrackInstallsHandler);
RAILRUN_RUN_STATE(Process, TrackInstallsHandler::Instance);

void TrackInstallsHandler::Awake() { Instance = this; }

void TrackInstallsHandler::OnDestroy() {
  if (request_) request_->Dispose();
}

void TrackInstallsHandler::Initialize() {
  if (!isInitialized && !request_) StartCoroutine(Count());
}

engine::Coroutine TrackInstallsHandler::Count() {
  if (engine::Settings::HasKey(kCountedKey)) {
    isInitialized = true;
    co_return;
  }
  const std::string server = TrackServer.empty() ? MakerServer::Address() : TrackServer;
  if (server.empty()) co_return;
  request_ = engine::WebRequest::Get(engine::Url::Join(server, "/gamedownload/installcount.php?gamesid=") +
                                     engine::Url::Encode(engine::Application::identifier()));
  co_await engine::WaitUntil([this] { return request_->isDone(); });
  if (request_->succeeded()) {
    engine::Log::Info("Download count increased Successfully");
    engine::Settings::SetString(kCountedKey, "Increased");
    isInitialized = true;
  } else {
    engine::Log::Info("Download count couldn't be increased");
  }
  request_.reset();
}
