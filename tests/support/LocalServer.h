#pragma once
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testing_support {

// An HTTP server inside the test process, on 127.0.0.1 and a free port; the test adds its
// handlers to server() before Start(). Stopped when the object goes.
class LocalServer {
 public:
  LocalServer();
  ~LocalServer();
  httplib::Server& server() { return *server_; }
  // Binds and starts listening; the address is known from then on.
  void Start();
  std::string Url(const std::string& path = "") const;
  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

// The tools/maker-server program (MAKER_SERVER_BINARY in the tests), started on 127.0.0.1 and a
// free port with a folder and switches; stopped when the object goes.
class MakerServerProcess {
 public:
  MakerServerProcess(const std::string& root, const std::string& switches = "");
  ~MakerServerProcess();
  MakerServerProcess(const MakerServerProcess&) = delete;
  MakerServerProcess& operator=(const MakerServerProcess&) = delete;
  // "http://127.0.0.1:PORT", or empty when it did not start.
  const std::string& address() const { return address_; }

 private:
  int pid_ = -1;
  std::string address_;
};

}  // namespace testing_support
