/*
 * Takes a web request from its start to its callbacks. Get, Post and Download fill in a transfer
 * and pass it to Start, which sets the size cap, counts the request and sends it. The answer
 * returns through HandBack to Finish, which stores it and runs the waiting callbacks. Dispose ends
 * a request early; done_ lets only the first of the two take effect.
 */
#include "engine/web/WebRequest.h"

#include <atomic>
#include <utility>

#include "engine/MainThread.h"
#include "web/WebTransport.h"

namespace engine {

namespace {

std::atomic<int> gInFlight{0};

// In bytes: 8 << 20 is 8388608. Documents, and any kind not listed, get 1048576.
size_t CapOf(WebRequest::Kind kind) {
  switch (kind) {
    case WebRequest::Kind::Picture:
      return size_t{8} << 20;
    case WebRequest::Kind::Video:
      return size_t{64} << 20;
    case WebRequest::Kind::Document:
      break;
  }
  return size_t{1} << 20;
}

}  // namespace

// Moves owner into the call, which keeps the request alive until Finish has run. The transfer's
// owner is empty afterwards, so this can be done only once for each transfer.
void WebRequest::Transfer::HandBack(long status, std::string text, std::string error) {
  MainThread::Call([request = std::move(owner), status, text = std::move(text), error = std::move(error)]() mutable {
    request->Finish(status, std::move(text), std::move(error));
  });
}

size_t WebRequest::MaxBytes(Kind kind) { return CapOf(kind); }
int WebRequest::InFlight() { return gInFlight.load(); }

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Start(std::unique_ptr<Transfer> transfer, const Options& options) {
  std::shared_ptr<WebRequest> request(new WebRequest());
  request->url_ = transfer->url;
  request->counted_ = true;
  ++gInFlight;
  transfer->options = options;
  transfer->cap = CapOf(options.kind);
  // A deliberate cycle with transfer_ below: the caller may drop the returned pointer and the
  // request still lives until it is answered.
  transfer->owner = request;
  request->transfer_ = std::move(transfer);
  WebTransport::Send(request->transfer_);
  return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Get(std::move(url), Options{}); }

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, const Options& options) {
  auto t = WebTransport::Make();
  t->url = std::move(url);
  return Start(std::move(t), options);
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType,
                                             const Options& options) {
  auto t = WebTransport::Make();
  t->url = std::move(url);
  t->post = true;
  t->postBody = std::move(body);
  t->contentType = std::move(contentType);
  return Start(std::move(t), options);
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::string path, const Options& options) {
  auto t = WebTransport::Make();
  t->url = std::move(url);
  t->path = std::move(path);
  return Start(std::move(t), options);
}

void WebRequest::Finish(long status, std::string body, std::string error) {
  transfer_.reset();
  if (done_) return;  // disposed meanwhile
  done_ = true;
  status_ = status;
  body_ = std::move(body);
  error_ = std::move(error);
  if (counted_) {
    counted_ = false;
    --gInFlight;
  }
  // Moved out so that whatever the callbacks captured is released on return, even the request
  // itself.
  auto callbacks = std::move(callbacks_);
  for (auto& callback : callbacks) callback(*this);
}

void WebRequest::OnDone(std::function<void(const WebRequest&)> callback) {
  if (disposed_ || !callback) return;
  if (!done_) {
    callbacks_.push_back(std::move(callback));
    return;
  }
  MainThread::Call([self = shared_from_this(), callback = std::move(callback)] { callback(*self); });
}

void WebRequest::Dispose() {
  if (done_) return;
  disposed_ = true;
  // Makes Finish ignore an answer that is already on its way.
  done_ = true;
  error_ = "disposed";
  callbacks_.clear();
  if (counted_) {
    counted_ = false;
    --gInFlight;
  }
  if (transfer_) WebTransport::Cancel(transfer_);
  transfer_.reset();
}

}  // namespace engine
