#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A web request on libcurl, run on the engine's network thread. Every request has a connect
// and a total time-out, a cap on its body by kind, verified TLS, at most five redirects and
// only http and https. Its answer reaches the game on the main thread (MainThread): isDone()
// turns true there and the OnDone callbacks run there. A download writes to a temporary file
// beside its destination and renames it into place only when the whole body has arrived; the
// destination is the game's own file name, never one the server gives.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  // What the body is: it may be at most 1 MB, 8 MB or 64 MB.
  enum class Kind { Document, Picture, Video };
  struct Options;

  static std::shared_ptr<WebRequest> Get(std::string url, const Options& options);
  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                          const Options& options);
  static std::shared_ptr<WebRequest> Download(std::string url, std::string path, const Options& options);

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  // Read on the main thread; the rest holds once this is true.
  bool isDone() const { return done_; }
  // The whole answer arrived with a 2xx status (and a download is in place).
  bool succeeded() const { return done_ && error_.empty() && status_ >= 200 && status_ < 300; }
  // No answer was had: refused, unreachable, timed out, too large, a TLS failure, a bad address.
  bool isNetworkError() const { return done_ && status_ == 0; }
  long responseCode() const { return status_; }
  const std::string& text() const { return body_; }
  // Why it did not succeed ("" when it did): the transfer's error or "HTTP <status>".
  const std::string& error() const { return error_; }

  // Runs callback on the main thread once the request is done (in the next pass when it
  // already is). A disposed request runs none.
  void OnDone(std::function<void(const WebRequest&)> callback);
  // Stops the request; it is then done with the error "disposed" and runs no callback.
  void Dispose();

  // Requests sent whose answer has not reached the main thread yet. While any is, a headless
  // frame lasts its real 1/60 s, so that waiting on the network takes real time.
  static int InFlight();
  // The body cap of a kind, in bytes.
  static size_t MaxBytes(Kind kind);

  struct Transfer;  // the network thread's side; defined in the engine's sources

 private:
  WebRequest() = default;
  static std::shared_ptr<WebRequest> Start(std::unique_ptr<Transfer> transfer, const Options& options);
  void Finish(long status, std::string body, std::string error);

  std::string url_;
  bool done_ = false;
  bool disposed_ = false;
  bool counted_ = false;
  long status_ = 0;
  std::string body_;
  std::string error_;
  std::vector<std::function<void(const WebRequest&)>> callbacks_;
  std::shared_ptr<Transfer> transfer_;
};

struct WebRequest::Options {
  Kind kind = Kind::Document;
  double connectTimeoutSeconds = 5.0;
  double timeoutSeconds = 10.0;  // the whole request, redirects included
  // Sent as "Authorization: Bearer ..." to the request's own host only, never to one it is
  // redirected to; kept out of the address so that it is never logged with it.
  std::string bearerToken;
};

}  // namespace engine
