// The maker's server for development and tests: serves the remote configuration document, the
// time endpoint, promotion pictures and videos from a folder, counts installs and collects
// analytics events, and stands in for the social network's graph API under /graph
// (GraphStandIn). Switches make it answer slowly, with errors, with garbage, with huge bodies
// or not at all, for every request or only for paths under a prefix.
//
//   maker-server --root DIR [--host 127.0.0.1] [--port 0] [--lifetime 300]
//                [--slow SECONDS] [--error STATUS] [--garbage] [--huge MB] [--hang] [--only PREFIX]
//                [--time "31-12-2024#23:59:59"]
//                [--graph-token TOKEN] [--graph-approve] [--graph-interval SECONDS]
//
// It prints "maker-server: listening on http://HOST:PORT" once it listens (port 0 picks a free
// one) and stops on SIGINT or SIGTERM, or by itself after --lifetime seconds.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GraphStandIn.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Options {
  fs::path root = ".";
  std::string host = "127.0.0.1";
  int port = 0;
  double lifetime = 300.0;
  double slow = 0.0;
  int error = 0;
  bool garbage = false;
  double hugeMegabytes = 0.0;
  bool hang = false;
  std::string only;  // the switches apply to paths starting with this ("" = every path)
  std::string time;  // fixed answer of /time
  GraphStandIn::Options graph;
};

std::atomic<bool> gStop{false};

// Only the flag: the watchdog thread stops the server.
void OnSignal(int) { gStop = true; }

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--root")
        o.root = value();
      else if (a == "--host")
        o.host = value();
      else if (a == "--port")
        o.port = std::stoi(value());
      else if (a == "--lifetime")
        o.lifetime = std::stod(value());
      else if (a == "--slow")
        o.slow = std::stod(value());
      else if (a == "--error")
        o.error = std::stoi(value());
      else if (a == "--garbage")
        o.garbage = true;
      else if (a == "--huge")
        o.hugeMegabytes = std::stod(value());
      else if (a == "--hang")
        o.hang = true;
      else if (a == "--only")
        o.only = value();
      else if (a == "--time")
        o.time = value();
      else if (a == "--graph-token")
        o.graph.appToken = value();
      else if (a == "--graph-approve")
        o.graph.approve = true;
      else if (a == "--graph-interval")
        o.graph.interval = std::stod(value());
      else
        throw std::invalid_argument("unknown option " + a);
    } catch (const std::exception& e) {
      std::cerr << "maker-server: " << e.what() << "\n";
      return false;
    }
  }
  return true;
}

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char text[32];
  std::strftime(text, sizeof text, "%d-%m-%Y#%H:%M:%S", &t);
  return text;
}

// The file under root that a request path names, or nothing when it would leave the folder.
std::optional<fs::path> FileFor(const fs::path& root, const std::string& requestPath) {
  const fs::path relative = fs::path(requestPath).relative_path();
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  const fs::path file = root / relative;
  std::error_code failed;
  if (!fs::is_regular_file(file, failed)) return std::nullopt;
  return file;
}

std::string ContentType(const fs::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".json" || ext == ".txt") return "application/json";
  if (ext == ".html") return "text/html";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".png") return "image/png";
  if (ext == ".mp4") return "video/mp4";
  return "application/octet-stream";
}

class MakerServer {
 public:
  explicit MakerServer(Options options) : o_(std::move(options)) {}

  void Install(httplib::Server& server) {
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      return Misbehave(req, res) ? httplib::Server::HandlerResponse::Handled
                                 : httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.Get("/time", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(o_.time.empty() ? LocalTimeText() : o_.time, "text/plain");
    });
    server.Get("/gamedownload/installcount.php", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string game = req.get_param_value("gamesid");
      if (game.empty()) {
        res.status = 400;
        res.set_content("no gamesid", "text/plain");
        return;
      }
      const std::lock_guard lock(mutex_);
      ++installs_[game];
      res.set_content("Success", "text/plain");
    });
    server.Get("/installs", [this](const httplib::Request&, httplib::Response& res) {
      const std::lock_guard lock(mutex_);
      res.set_content(Json(installs_).dump(), "application/json");
    });
    server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) { Collect(req, res); });
    server.Get("/collected", [this](const httplib::Request&, httplib::Response& res) {
      const std::lock_guard lock(mutex_);
      res.set_content(Json{{"events", events_}}.dump(), "application/json");
    });
    server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { ServeFile(req, res); });
  }

 private:
  // The failure switches; true when the request has been answered by one of them.
  bool Misbehave(const httplib::Request& req, httplib::Response& res) {
    if (!o_.only.empty() && req.path.rfind(o_.only, 0) != 0) return false;
    if (o_.slow > 0) Sleep(o_.slow);
    if (o_.hang) {
      while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return true;
    }
    if (o_.error) {
      res.status = o_.error;
      res.set_content("<html><body><h1>" + std::to_string(o_.error) + "</h1></body></html>", "text/html");
      return true;
    }
    if (o_.garbage) {
      res.set_content(
          "<!DOCTYPE html><html><head><title>Error</title></head><body>Service unavailable; "
          "please try again later.</body></html>",
          "text/html");
      return true;
    }
    if (o_.hugeMegabytes > 0) {
      const auto size = static_cast<size_t>(o_.hugeMegabytes * 1024 * 1024);
      res.set_content_provider(size, "application/json", [size](size_t offset, size_t length, httplib::DataSink& sink) {
        static const std::string block(64 * 1024, ' ');
        const size_t n = std::min({length, block.size(), size - offset});
        return sink.write(block.data(), n);
      });
      return true;
    }
    return false;
  }

  static void Sleep(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!gStop && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  void ServeFile(const httplib::Request& req, httplib::Response& res) {
    const auto file = FileFor(o_.root, req.path);
    if (!file) {
      res.status = 404;
      res.set_content("<html><body><h1>404 Not Found</h1></body></html>", "text/html");
      return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream body;
    body << in.rdbuf();
    res.set_content(body.str(), ContentType(*file));
  }

  // A batch of events: {"events": [{"id": "...", ...}, ...]}. Each id is kept once, however
  // often it is sent; the answer lists the ids taken, so the sender may forget them.
  void Collect(const httplib::Request& req, httplib::Response& res) {
    const Json batch = Json::parse(req.body, nullptr, false);
    if (batch.is_discarded() || !batch.is_object() || !batch.contains("events") || !batch["events"].is_array()) {
      res.status = 400;
      res.set_content("expected {\"events\": [...]}", "text/plain");
      return;
    }
    Json accepted = Json::array();
    const std::lock_guard lock(mutex_);
    for (const Json& event : batch["events"]) {
      if (!event.is_object() || !event.contains("id") || !event["id"].is_string()) continue;
      const std::string id = event["id"];
      accepted.push_back(id);
      if (seen_.insert(id).second) events_.push_back(event);
    }
    res.set_content(Json{{"accepted", accepted}}.dump(), "application/json");
  }

  Options o_;
  std::mutex mutex_;
  std::map<std::string, int> installs_;
  std::set<std::string> seen_;
  std::vector<Json> events_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  httplib::Server server;
  // Idle connections are closed soon, so that stopping is quick.
  server.set_keep_alive_timeout(1);
  // The browser build's page is served from another origin: it may read every answer, and its
  // preflight for a POST or a bearer token is answered at once. Nothing here rides on cookies.
  server.set_default_headers({{"Access-Control-Allow-Origin", "*"},
                              {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
                              {"Access-Control-Allow-Headers", "Content-Type, Authorization"}});
  server.Options(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  GraphStandIn graph(options.graph);
  graph.Install(server);  // before the maker's routes, whose last one takes every other path
  MakerServer maker(options);
  maker.Install(server);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const int port = options.port > 0 && server.bind_to_port(options.host, options.port)
                       ? options.port
                       : (options.port > 0 ? -1 : server.bind_to_any_port(options.host));
  if (port < 0) {
    std::cerr << "maker-server: cannot listen on " << options.host << ":" << options.port << "\n";
    return 1;
  }
  std::cout << "maker-server: listening on http://" << options.host << ":" << port << std::endl;
  std::thread watchdog([&server, lifetime = options.lifetime] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(lifetime);
    while (!gStop && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    gStop = true;
    server.stop();
  });
  server.listen_after_bind();
  gStop = true;
  watchdog.join();
  return 0;
}
