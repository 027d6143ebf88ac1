/*
 * Sends real HTTP requests to a server inside the test process and checks how answers, errors,
 * limits, downloads and callbacks reach the game. The transfer goes on in the background, but a
 * request becomes done, and its callbacks run, only while a frame is processed. Tests therefore
 * alternate frames with short real waits instead of just sleeping. The last test covers the queue
 * that brings calls from other threads into the frame.
 */
#include <engine/MainThread.h>
#include <engine/web/WebRequest.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/LocalServer.h"
#include "support/WorldFixture.h"

namespace {

using engine::WebRequest;
namespace fs = std::filesystem;

class WebRequestTest : public testing_support::WorldTest {
 protected:
  // Routes are registered before Start, so the server knows them when its first request arrives.
  WebRequestTest() {
    auto& s = local.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("<html>oops</html>", "text/html");
    });
    s.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
      const size_t size = std::stoul(req.get_param_value("bytes"));
      res.set_content(std::string(size, 'x'), "application/octet-stream");
    });
    s.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
      // No length up front: the cap must still hold as the bytes come.
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        // Sends 64 KiB blocks until the offset is past 4 MiB, well over what a document may hold,
        // so a client that checked only a declared length would take in far too much.
        static const std::string block(64 * 1024, 'y');
        if (offset > (4u << 20)) return false;
        return sink.write(block.data(), block.size());
      });
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Longer than the 0.3 s limit of the timeout case, and short enough for the dispose test to
      // wait it out.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    // The number is how many redirects are still to come: /hop/2 leads to /hop/1, then /hop/0,
    // which answers. Asking for /hop/n thus costs exactly n redirects.
    s.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      const int n = std::stoi(req.matches[1]);
      if (n == 0)
        res.set_content("arrived", "text/plain");
      else
        res.set_redirect(local.Url("/hop/" + std::to_string(n - 1)));
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    local.Start();
  }

  // Runs frames until the request is done, with a bound in real time.
  void RunUntilDone(const WebRequest& request, double seconds = 5.0) {
    // The limit is in real time because the transfer does not follow the game clock. The loop may
    // end with the request unfinished, so callers check the result themselves.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request.isDone() && std::chrono::steady_clock::now() < until) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  testing_support::LocalServer local;
  testing_support::TempDir dir;
};

TEST_F(WebRequestTest, AnswersReachTheGameOnlyOnTheMainThreadDuringAFrame) {
  auto request = WebRequest::Get(local.Url("/hello"));
  std::thread::id calledOn;
  int calls = 0;
  request->OnDone([&](const WebRequest&) {
    calledOn = std::this_thread::get_id();
    ++calls;
  });
  EXPECT_EQ(WebRequest::InFlight(), 1);
  // Long enough for the local answer to arrive in the background. The request must still not be
  // done, as no frame has run.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(request->isDone()) << "the answer waits for a frame";
  RunUntilDone(*request);
  ASSERT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->text(), "hello");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(calls, 1);
  // The callback ran on the thread that runs the frames, which is this one, so game code in
  // callbacks needs no locks of its own against the frame.
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(WebRequest::InFlight(), 0);

  bool late = false;
  // The request is already done, yet the callback is not run inside OnDone but waits for the next
  // frame.
  request->OnDone([&](const WebRequest&) { late = true; });
  Frames(1);
  EXPECT_TRUE(late) << "a callback added after the answer runs in the next pass";
}

TEST_F(WebRequestTest, PostsItsBodyWithItsType) {
  auto request = WebRequest::Post(local.Url("/echo"), R"({"a":1})", "application/json", {});
  RunUntilDone(*request);
  // The server echoes the content type and the body with a bar between them, so one comparison
  // covers both.
  EXPECT_EQ(request->text(), R"(application/json|{"a":1})");
}

struct FailureCase {
  const char* name;
  std::string path;
  WebRequest::Kind kind;
  double timeout;
  // True when no usable answer came back, including answers cut off by a limit. An HTTP 500 is a
  // complete answer, so it counts as failed but not as a network error.
  bool networkError;
  const char* errorContains;
};

class WebRequestFailureTest : public WebRequestTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebRequestFailureTest, EndsWithAClearError) {
  const FailureCase& c = GetParam();
  WebRequest::Options options;
  options.kind = c.kind;
  options.timeoutSeconds = c.timeout;
  const auto started = std::chrono::steady_clock::now();
  // A path starting with a slash goes to the local server; anything else is used as the whole
  // address, which allows refused ports and other schemes.
  auto request = WebRequest::Get(c.path.starts_with("/") ? local.Url(c.path) : c.path, options);
  RunUntilDone(*request, 10.0);
  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->succeeded());
  EXPECT_EQ(request->isNetworkError(), c.networkError);
  // Some expected texts lack their first letter, so "imed out" matches both "Timed out" and "timed
  // out".
  EXPECT_NE(request->error().find(c.errorContains), std::string::npos) << request->error();
  // The limit covers the request as a whole. With 0.3 s allowed, the 1.5 s route must be given up
  // before 1.3 s.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), c.timeout + 1.0);
}

// The size case asks for 1048577 bytes, one more than 1024 * 1024. Six redirects are too many,
// while the next test shows that five are followed.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebRequestFailureTest,
    ::testing::Values(FailureCase{"ServerError", "/fail", WebRequest::Kind::Document, 5, false, "HTTP 500"},
                      FailureCase{"DocumentOverOneMegabyte", "/big?bytes=1048577", WebRequest::Kind::Document, 5, true,
                                  "larger"},
                      FailureCase{"StreamOverTheCap", "/stream", WebRequest::Kind::Document, 5, true, "larger"},
                      FailureCase{"TotalTimeOut", "/slow", WebRequest::Kind::Document, 0.3, true, "imed out"},
                      FailureCase{"TooManyRedirects", "/hop/6", WebRequest::Kind::Document, 5, true, "edirect"},
                      FailureCase{"RedirectToAFile", "/to-file", WebRequest::Kind::Document, 5, true, ""},
                      FailureCase{"RefusedConnection", "http://127.0.0.1:1/x", WebRequest::Kind::Document, 5, true, ""},
                      FailureCase{"NotAWebAddress", "file:///etc/passwd", WebRequest::Kind::Document, 5, true, "http"},
                      FailureCase{"NoScheme", "javascript:alert(1)", WebRequest::Kind::Document, 5, true, "http"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, FollowsAFewRedirectsAndPicturesMayBeLarger) {
  auto hops = WebRequest::Get(local.Url("/hop/5"));
  WebRequest::Options picture;
  // The same route with 2000000 bytes would fail as a document, whose limit is 1048576; the
  // picture kind has a higher one.
  picture.kind = WebRequest::Kind::Picture;
  auto big = WebRequest::Get(local.Url("/big?bytes=2000000"), picture);
  // Frames serve both requests, so the second may well be done by the time the first wait ends.
  RunUntilDone(*hops);
  RunUntilDone(*big);
  EXPECT_EQ(hops->text(), "arrived");
  EXPECT_TRUE(big->succeeded()) << big->error();
  EXPECT_EQ(big->text().size(), 2000000u);
}

TEST_F(WebRequestTest, DisposedRequestRunsNoCallbackAndLeavesTheCount) {
  auto request = WebRequest::Get(local.Url("/slow"));
  bool called = false;
  request->OnDone([&](const WebRequest&) { called = true; });
  // Disposing takes effect at once, without a frame: the request is done, has its error and is out
  // of the count.
  request->Dispose();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "disposed");
  EXPECT_EQ(WebRequest::InFlight(), 0);
  // Outlasts the 1.5 s of the slow route, so the late answer has had its chance to arrive before
  // the two frames that could deliver it.
  std::this_thread::sleep_for(std::chrono::milliseconds(1700));
  Frames(2);
  EXPECT_FALSE(called);
}

TEST_F(WebRequestTest, ADownloadAppearsWholeOrNotAtAll) {
  const std::string path = dir.file("picture.jpg");
  { std::ofstream(path) << "previous"; }
  WebRequest::Options document;
  // Both downloads aim at a file that already exists. One breaks the size limit and the other gets
  // a 500 with a body, and neither may touch the old content.
  auto tooBig = WebRequest::Download(local.Url("/big?bytes=2000000"), path, document);
  auto failed = WebRequest::Download(local.Url("/fail"), path, document);
  RunUntilDone(*tooBig);
  RunUntilDone(*failed);
  EXPECT_FALSE(tooBig->succeeded());
  EXPECT_FALSE(failed->succeeded());
  std::ifstream kept(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "previous")
      << "a failed download keeps the old file";

  WebRequest::Options picture;
  picture.kind = WebRequest::Kind::Picture;
  auto good = WebRequest::Download(local.Url("/big?bytes=300000"), path, picture);
  RunUntilDone(*good);
  ASSERT_TRUE(good->succeeded()) << good->error();
  // The successful download replaces the old file, so the size is that of the new body alone.
  EXPECT_EQ(fs::file_size(path), 300000u);
  EXPECT_TRUE(good->text().empty()) << "a download's body is in its file";
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
  // Only picture.jpg may be in the folder, after two failures and one success.
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

// Each of the two queues keeps its order; a call queued while they run runs in the same pass.
TEST_F(WebRequestTest, MainThreadRunsQueuedCallsInOrderIncludingThoseTheyQueue) {
  std::vector<std::string> order;
  // The worker fills two queues, one for calls without a parameter and one for calls with one.
  std::thread worker([&] {
    engine::MainThread::Call([&] {
      order.push_back("first");
      engine::MainThread::Call([&] { order.push_back("queued while running"); });
    });
    engine::MainThread::Call([&](const std::string& p) { order.push_back(p); }, "with parameter");
  });
  // Joining first means both calls are queued before the check, and that the worker no longer runs
  // while order is read.
  worker.join();
  EXPECT_TRUE(order.empty()) << "nothing runs off the frame";
  Frames(1);
  // The nested call was queued last but runs second, because the queue without parameters is
  // emptied, including what is added meanwhile, before the other one starts.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "queued while running", "with parameter"}));
  EXPECT_FALSE(engine::MainThread::Pending());
}

}  // namespace
