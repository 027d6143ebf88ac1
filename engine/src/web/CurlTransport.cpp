/*
 * Carries web requests over libcurl on one background thread. The main thread queues new and
 * cancelled transfers under a mutex and wakes the thread, whose loop sets them up, drives them
 * together through one multi handle and gives the finished ones back to the main thread. An answer
 * gathers in memory or, for a download, in a temporary file that is renamed into place on success.
 * The thread starts with the first request sent, after the library has been found.
 */
#include "web/WebTransport.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/MainThread.h"
#include "engine/web/Url.h"
#include "web/CurlLibrary.h"

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;
// Keeps two downloads to the same path within this process from sharing a temporary file.
std::atomic<unsigned> gDownloadCounter{0};

// Cuts off what is below a millisecond: 2.5 gives 2500, but 0.0004 gives 0, which libcurl takes as
// no limit for the whole transfer.
long Milliseconds(double seconds) { return static_cast<long>(seconds * 1000.0); }

// Only reached once the network thread has found the library.
const CurlLibrary& Lib() { return *CurlLibrary::Get(); }

// One request as the network thread sees it. Everything here is touched only by that thread
// once the transfer is handed over, except `owner`, which is only moved back to the main thread.
struct CurlTransfer : WebRequest::Transfer {
  std::string tempPath;  // where a download is written until it is complete

  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  FILE* file = nullptr;
  std::string body;
  size_t received = 0;
  // Tells Complete that Write stopped the transfer over its size; libcurl itself reports that only
  // as a write error.
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // Also cleans up after failed and cancelled transfers: a partial download is deleted here. After
  // a successful rename tempPath is empty, so the finished file stays. The easy handle must
  // already be out of the multi handle, which Run sees to.
  ~CurlTransfer() override {
    if (file) std::fclose(file);
    std::error_code ignored;
    if (!tempPath.empty()) std::filesystem::remove(tempPath, ignored);
    if (headers) Lib().curl_slist_free_all(headers);
    if (easy) Lib().curl_easy_cleanup(easy);
  }

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlTransfer*>(user);
    const size_t n = size * count;
    // An answer of exactly cap bytes still passes. With a cap of 1048576 and 1048000 received, a
    // piece of 576 bytes is taken and one of 577 stops the transfer.
    if (t.received + n > t.cap) {
      t.tooLarge = true;
      return 0;  // stops the transfer
    }
    t.received += n;
    // With an item size of 1, fwrite returns bytes, so a short write, as on a full disk, returns
    // less than n and makes libcurl fail the transfer.
    if (t.file) return std::fwrite(data, 1, n, t.file);
    t.body.append(data, n);
    return n;
  }

  // False, with errorText set, when the request cannot even be made.
  bool Prepare() {
    if (!Url::IsWeb(url)) {
      std::snprintf(errorText, sizeof errorText, "not an http or https address");
      return false;
    }
    if (!path.empty()) {
      // Another game on the same data folder may be fetching the same file: the name is this process's own.
      tempPath = path + ".download-" + std::to_string(getpid()) + "-" + std::to_string(gDownloadCounter++);
      file = std::fopen(tempPath.c_str(), "wb");
      if (!file) {
        std::snprintf(errorText, sizeof errorText, "cannot write %s", tempPath.c_str());
        // Nothing was created, so the destructor must have nothing to remove.
        tempPath.clear();
        return false;
      }
    }
    easy = Lib().curl_easy_init();
    if (!easy) {
      std::snprintf(errorText, sizeof errorText, "no transfer could be made");
      return false;
    }
    Lib().curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    Lib().curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    Lib().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Lib().curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    Lib().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The IsWeb check above sees only the first address, so redirects are held to the same schemes
    // here.
    Lib().curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Lib().curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    Lib().curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    Lib().curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Lib().curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    Lib().curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeoutSeconds));
    Lib().curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
    // Refuses an answer early when its announced size is over the cap; Write still counts the
    // bytes for answers that announce none.
    Lib().curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    Lib().curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    Lib().curl_easy_setopt(easy, CURLOPT_USERAGENT, "RailRun");
    Lib().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::Write);
    Lib().curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (!options.bearerToken.empty()) {
      Lib().curl_easy_setopt(easy, CURLOPT_HTTPAUTH, CURLAUTH_BEARER);
      Lib().curl_easy_setopt(easy, CURLOPT_XOAUTH2_BEARER, options.bearerToken.c_str());
    }
    if (post) {
      headers = Lib().curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
      Lib().curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
      // libcurl keeps this pointer without copying the data, so postBody must stay unchanged until
      // the transfer ends.
      Lib().curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody.c_str());
      // With the size given, a body containing zero bytes is sent whole instead of ending at the
      // first one.
      Lib().curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
    }
    return true;
  }

  // Hands the answer to the main thread; a download is moved into place first.
  void Complete(CURLcode code) {
    long status = 0;
    std::string error;
    if (code == CURLE_OK) {
      Lib().curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      // A 404 also arrives as CURLE_OK: it hands back status 404, the body that was read and the
      // error "HTTP 404", and a download leaves no file.
      if (status < 200 || status >= 300) error = "HTTP " + std::to_string(status);
    } else if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      error = "the answer is larger than " + std::to_string(cap) + " bytes";
    } else {
      // libcurl does not fill errorText for every failure, hence the general text for the code.
      error = errorText[0] ? errorText : Lib().curl_easy_strerror(code);
    }
    if (file) {
      // Closing flushes the last buffered bytes, so a full disk may show only here; it must be
      // known before the rename.
      const bool written = std::fclose(file) == 0;
      file = nullptr;
      if (error.empty() && !written) error = "cannot write " + tempPath;
      if (error.empty()) {
        std::error_code failed;
        // The temporary file lies beside its destination, so the rename replaces an older file in
        // one step and a reader never finds half a download. If it fails, tempPath stays set and
        // the destructor deletes the file.
        std::filesystem::rename(tempPath, path, failed);
        if (failed)
          error = "cannot move the download to " + path + ": " + failed.message();
        else
          tempPath.clear();
      }
    }
    // An answer that is not 2xx is still an answer; a transfer error is not.
    if (code != CURLE_OK) status = 0;
    HandBack(status, std::move(body), std::move(error));
  }
};

// The one network thread: a curl multi handle that runs every transfer side by side.
class NetworkThread {
 public:
  static NetworkThread& Get() {
    static NetworkThread thread;
    return thread;
  }

  void Add(std::shared_ptr<CurlTransfer> transfer) {
    {
      const std::lock_guard lock(mutex_);
      added_.push_back(std::move(transfer));
    }
    // Without the wakeup, a new request could wait out the poll in Run, up to a second. This is
    // the one multi call that libcurl allows from another thread while the handle is in use.
    Lib().curl_multi_wakeup(multi_);
  }
  void Cancel(const std::shared_ptr<CurlTransfer>& transfer) {
    {
      const std::lock_guard lock(mutex_);
      cancelled_.push_back(transfer);
    }
    Lib().curl_multi_wakeup(multi_);
  }

 private:
  NetworkThread() {
    // The main-thread queues must outlive this thread's last hand-over.
    (void)MainThread::Pending();
    Lib().curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = Lib().curl_multi_init();
    // Started in the body, not in the initialiser list: thread_ is declared before mutex_ and the
    // queues, which Run uses at once.
    thread_ = std::thread([this] { Run(); });
  }
  ~NetworkThread() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    Lib().curl_multi_wakeup(multi_);
    // Joined before the multi handle is freed, because Run still takes its easy handles out of it
    // while leaving.
    thread_.join();
    Lib().curl_multi_cleanup(multi_);
  }

  void Run() {
    std::vector<std::shared_ptr<CurlTransfer>> running;
    for (;;) {
      std::vector<std::shared_ptr<CurlTransfer>> added, cancelled;
      {
        // Held only for the swaps, so that callers of Add and Cancel do not wait for network work.
        const std::lock_guard lock(mutex_);
        if (stop_) break;
        added.swap(added_);
        cancelled.swap(cancelled_);
      }
      for (auto& t : added) {
        if (!t->Prepare()) {
          t->HandBack(0, {}, t->errorText);
          continue;
        }
        Lib().curl_multi_add_handle(multi_, t->easy);
        running.push_back(std::move(t));
      }
      // Cancelled after the additions: a request started and disposed between two rounds is in
      // both lists and must be in running to be found.
      for (const auto& t : cancelled) {
        const auto it = std::find(running.begin(), running.end(), t);
        // Not running any more: its answer was already handed back, and Finish drops it because
        // the request is done.
        if (it == running.end()) continue;
        Lib().curl_multi_remove_handle(multi_, t->easy);
        t->owner.reset();
        running.erase(it);
      }
      int active = 0;
      Lib().curl_multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* msg = Lib().curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        const auto it = std::find_if(running.begin(), running.end(),
                                     [easy = msg->easy_handle](const auto& t) { return t->easy == easy; });
        if (it == running.end()) continue;
        // Copied first, as msg is no longer valid once its handle is removed from the multi
        // handle.
        const CURLcode code = msg->data.result;
        std::shared_ptr<CurlTransfer> t = std::move(*it);
        running.erase(it);
        Lib().curl_multi_remove_handle(multi_, t->easy);
        t->Complete(code);
      }
      // Sleeps until a socket has work, a wakeup comes or a second has passed, less if a libcurl
      // timer is due.
      Lib().curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : running) {
      Lib().curl_multi_remove_handle(multi_, t->easy);
      // The request and its transfer hold each other; with no answer to come, the cycle is broken
      // here.
      t->owner.reset();
    }
  }

  CURLM* multi_ = nullptr;
  std::thread thread_;
  // Guards stop_, added_ and cancelled_; the running list is local to Run and needs no lock.
  std::mutex mutex_;
  bool stop_ = false;
  std::vector<std::shared_ptr<CurlTransfer>> added_;
  std::vector<std::shared_ptr<CurlTransfer>> cancelled_;
};

// The static cast holds because Make creates CurlTransfer objects, and Get, Post and Download take
// their transfers from it.
std::shared_ptr<CurlTransfer> Curl(const std::shared_ptr<WebRequest::Transfer>& transfer) {
  return std::static_pointer_cast<CurlTransfer>(transfer);
}

}  // namespace

std::unique_ptr<WebRequest::Transfer> WebTransport::Make() { return std::make_unique<CurlTransfer>(); }
void WebTransport::Send(std::shared_ptr<WebRequest::Transfer> transfer) {
  // The request still finishes, with status 0 and an error, so its callbacks are not left waiting.
  if (!CurlLibrary::Get()) return transfer->HandBack(0, {}, "no network library (libcurl) to make requests with");
  NetworkThread::Get().Add(Curl(transfer));
}
void WebTransport::Cancel(const std::shared_ptr<WebRequest::Transfer>& transfer) {
  if (CurlLibrary::Get()) NetworkThread::Get().Cancel(Curl(transfer));
}

}  // namespace engine
