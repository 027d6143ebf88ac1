#include <emscripten/em_js.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/web/Url.h"
#include "web/WebTransport.h"

namespace engine {

namespace {

unsigned gDownloads = 0;

// Closing a fetch that is still loading frees its record but leaves the browser's request
// running, and its later events write into the freed record and call back with it. So the
// request's handlers are dropped and it is aborted first.
EM_JS(void, railrun_fetch_abort, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (!xhr) return;
  xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
  xhr.abort();
});

void Abandon(emscripten_fetch_t* fetch) {
  railrun_fetch_abort(fetch->id);
  emscripten_fetch_close(fetch);
}

// One request on the browser's fetch. The browser answers on the main thread, between frames;
// the answer still goes through the main-thread queue, as it does on the desktop.
struct FetchTransfer : WebRequest::Transfer {
  emscripten_fetch_t* fetch = nullptr;
  std::vector<const char*> headers;
  std::string authorization;

  ~FetchTransfer() override {
    if (fetch) Abandon(fetch);
  }
};

std::vector<std::shared_ptr<FetchTransfer>>& Running() {
  static std::vector<std::shared_ptr<FetchTransfer>> running;
  return running;
}

std::vector<std::shared_ptr<FetchTransfer>>::iterator FindRunning(const WebRequest::Transfer* transfer) {
  auto& running = Running();
  return std::find_if(running.begin(), running.end(), [transfer](const auto& t) { return t.get() == transfer; });
}

std::shared_ptr<FetchTransfer> TakeRunning(const WebRequest::Transfer* transfer) {
  const auto it = FindRunning(transfer);
  if (it == Running().end()) return nullptr;
  std::shared_ptr<FetchTransfer> t = std::move(*it);
  Running().erase(it);
  return t;
}

// A download is written beside its destination and moved into place only once it is whole.
std::string Store(const FetchTransfer& t, const char* data, size_t size) {
  const std::string temp = t.path + ".download-" + std::to_string(gDownloads++);
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return "cannot write " + temp;
  const bool written = std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) {
    std::remove(temp.c_str());
    return "cannot write " + temp;
  }
  std::error_code failed;
  std::filesystem::rename(temp, t.path, failed);
  if (!failed) return "";
  std::remove(temp.c_str());
  return "cannot move the download to " + t.path + ": " + failed.message();
}

void Finished(emscripten_fetch_t* fetch, bool answered) {
  std::shared_ptr<FetchTransfer> t = TakeRunning(static_cast<WebRequest::Transfer*>(fetch->userData));
  if (!t) return;
  t->fetch = nullptr;
  long status = answered ? static_cast<long>(fetch->status) : 0;
  std::string error;
  std::string body;
  if (status == 0) {
    error = "no answer (refused, unreachable or timed out)";
  } else if (fetch->numBytes > t->cap) {
    status = 0;
    error = "the answer is larger than " + std::to_string(t->cap) + " bytes";
  } else {
    if (status < 200 || status >= 300) error = "HTTP " + std::to_string(status);
    if (t->path.empty())
      body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    else if (error.empty())
      error = Store(*t, fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  emscripten_fetch_close(fetch);
  t->HandBack(status, std::move(body), std::move(error));
}

void Succeeded(emscripten_fetch_t* fetch) { Finished(fetch, true); }
// The browser's fetch reports an answer that is not 2xx as a failure, with its status.
void Failed(emscripten_fetch_t* fetch) { Finished(fetch, fetch->status != 0); }

// An answer that says (or turns out) larger than its cap is stopped at once.
void Progress(emscripten_fetch_t* fetch) {
  const auto* transfer = static_cast<WebRequest::Transfer*>(fetch->userData);
  // Only a running transfer is read: one handed back or cancelled may be gone.
  const auto it = FindRunning(transfer);
  if (it == Running().end() || std::max(fetch->totalBytes, fetch->dataOffset + fetch->numBytes) <= (*it)->cap) return;
  std::shared_ptr<FetchTransfer> t = TakeRunning(transfer);
  t->fetch = nullptr;
  Abandon(fetch);
  t->HandBack(0, {}, "the answer is larger than " + std::to_string(t->cap) + " bytes");
}

}  // namespace

std::unique_ptr<WebRequest::Transfer> WebTransport::Make() { return std::make_unique<FetchTransfer>(); }

void WebTransport::Send(std::shared_ptr<WebRequest::Transfer> transfer) {
  auto t = std::static_pointer_cast<FetchTransfer>(std::move(transfer));
  if (!Url::IsWeb(t->url)) {
    t->HandBack(0, {}, "not an http or https address");
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, t->post ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // The browser has no separate connect time-out: the whole request's holds.
  attr.timeoutMSecs = static_cast<unsigned long>(t->options.timeoutSeconds * 1000.0);
  attr.onsuccess = &Succeeded;
  attr.onerror = &Failed;
  attr.onprogress = &Progress;
  attr.userData = t.get();
  if (t->post) {
    t->headers.push_back("Content-Type");
    t->headers.push_back(t->contentType.c_str());
    attr.requestData = t->postBody.data();
    attr.requestDataSize = t->postBody.size();
  }
  if (!t->options.bearerToken.empty()) {
    t->authorization = "Bearer " + t->options.bearerToken;
    t->headers.push_back("Authorization");
    t->headers.push_back(t->authorization.c_str());
  }
  t->headers.push_back(nullptr);
  attr.requestHeaders = t->headers.data();
  Running().push_back(t);
  t->fetch = emscripten_fetch(&attr, t->url.c_str());
}

void WebTransport::Cancel(const std::shared_ptr<WebRequest::Transfer>& transfer) {
  std::shared_ptr<FetchTransfer> t = TakeRunning(transfer.get());
  if (t) t->owner.reset();
}

}  // namespace engine
