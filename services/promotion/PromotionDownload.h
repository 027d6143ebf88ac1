#pragma once
#include <engine/web/WebRequest.h>

#include <functional>
#include <memory>
#include <string>

// A promotion picture or video fetched into the data folder under its fixed name. It is
// written beside its file first and takes the file's place only when the whole body came and,
// for a picture, reads as one; otherwise the old file stays and the failure is logged.
class PromotionDownload {
 public:
  using Done = std::function<void(bool ok)>;
  // done runs on the main thread; not when the returned request is disposed.
  static std::shared_ptr<engine::WebRequest> Start(const std::string& address, const std::string& file,
                                                   engine::WebRequest::Kind kind, Done done);
};
