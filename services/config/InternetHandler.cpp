/*
 * Finds out whether a page can be fetched by polling one web request each frame, with a time limit
 * of its own. The timer, the failed flag and the request are members, so one check must end before
 * the next begins.
 */
#include "services/config/InternetHandler.h"

#include <engine/ComponentRegistry.h>
#include <engine/Log.h>
#include <engine/Time.h>
#include <engine/web/WebRequest.h>

#include "core/RunState.h"

ENGINE_REGISTER_COMPONENT(InternetHandler);
RAILRUN_RUN_STATE(Process, InternetHandler::Instance);

void InternetHandler::Awake() { Instance = this; }

void InternetHandler::OnDestroy() {
  if (request_) request_->Dispose();
}

void InternetHandler::CheckInternetConnection(const std::string& address, std::function<void(bool)> callback) {
  if (address.empty()) {
    callback(false);
    return;
  }
  StartCoroutine(Check(address, std::move(callback)));
}

engine::Coroutine InternetHandler::Check(std::string address, std::function<void(bool)> callback) {
  timer = 0.0f;
  failed = false;
  engine::WebRequest::Options options;
  options.timeoutSeconds = timeOut;
  request_ = engine::WebRequest::Get(address, options);
  while (!request_->isDone()) {
    if (timer > timeOut) {
      failed = true;
      break;
    }
    // Unscaled time lets the limit run out even while the game is paused.
    timer += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame();
  }
  if (failed) request_->Dispose();
  const bool available = !failed && request_->succeeded();
  if (!available)
    engine::Log::Info("No connection to " + address + " (" + (failed ? std::string("timed out") : request_->error()) +
                      ")");
  // Dropped before the callback, which could otherwise start a new check and have its request
  // cleared here.
  request_.reset();
  callback(available);
}
