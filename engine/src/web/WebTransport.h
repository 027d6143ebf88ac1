#pragma once
#include <memory>
#include <string>

#include "engine/web/WebRequest.h"

namespace engine {

// One request as its transport sees it: what was asked for, and the request itself, kept alive
// until its answer is handed back.
struct WebRequest::Transfer {
  std::string url;
  bool post = false;
  std::string postBody;
  std::string contentType;
  std::string path;  // destination of a download, or empty
  Options options;
  size_t cap = 0;
  std::shared_ptr<WebRequest> owner;

  virtual ~Transfer() = default;
  // Hands the answer to the main thread (status 0: no answer was had) and lets go of the request.
  void HandBack(long status, std::string text, std::string error);
};

// What carries the requests: libcurl on the network thread, or the browser's fetch.
namespace WebTransport {
std::unique_ptr<WebRequest::Transfer> Make();
void Send(std::shared_ptr<WebRequest::Transfer> transfer);
void Cancel(const std::shared_ptr<WebRequest::Transfer>& transfer);
}  // namespace WebTransport

}  // namespace engine
