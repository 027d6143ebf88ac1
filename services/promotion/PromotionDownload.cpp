/*
 * Downloads to a temporary file beside the target and renames it over the target once it has
 * passed the checks, so a reader finds either the old file or the whole new one. done hears true
 * only when the new file is in place.
 */
#include "services/promotion/PromotionDownload.h"

#include <engine/Log.h>
#include <engine/render/Texture.h>
#include <unistd.h>

#include <filesystem>

std::shared_ptr<engine::WebRequest> PromotionDownload::Start(const std::string& address, const std::string& file,
                                                             engine::WebRequest::Kind kind, Done done) {
  // This process's own: another game on the data folder may be fetching the same picture.
  const std::string arriving = file + ".download-" + std::to_string(getpid());
  engine::WebRequest::Options options;
  options.kind = kind;
  options.timeoutSeconds = kind == engine::WebRequest::Kind::Video ? 120.0 : 30.0;
  auto request = engine::WebRequest::Download(address, arriving, options);
  request->OnDone([address, file, arriving, kind, done = std::move(done)](const engine::WebRequest& r) {
    std::error_code ignored;
    bool ok = r.succeeded();
    if (!ok) engine::Log::Warning("Promotion download " + address + " failed: " + r.error());
    // A server can send an error page with a success status; reading the file as a texture catches
    // that before it replaces a good picture.
    if (ok && kind == engine::WebRequest::Kind::Picture && !engine::Texture::ReadFile(arriving)) {
      engine::Log::Warning("Promotion download " + address + " is no picture; it is not kept");
      ok = false;
    }
    if (ok) {
      std::filesystem::rename(arriving, file, ignored);
      ok = !ignored;
      if (!ok) engine::Log::Warning("Cannot keep " + file + ": " + ignored.message());
    }
    // Clears what a failure left behind; after a successful rename there is nothing under this
    // name.
    std::filesystem::remove(arriving, ignored);
    if (done) done(ok);
  });
  return request;
}
