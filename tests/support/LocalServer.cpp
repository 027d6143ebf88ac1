/*
 * Gives tests two HTTP servers to talk to: one on a thread of the test process, one a separate
 * program. LocalServer learns its port in Start(), so Url() is of use only after it; the program's
 * address is read from the first line it prints. Both destructors ask their server to stop and
 * wait for it.
 */
#include "support/LocalServer.h"

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

namespace testing_support {

LocalServer::LocalServer() : server_(std::make_unique<httplib::Server>()) {
  // One request per connection: stopping never waits for an idle kept-alive one.
  server_->set_keep_alive_max_count(1);
}

LocalServer::~LocalServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LocalServer::Start() {
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LocalServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

MakerServerProcess::MakerServerProcess(const std::string& root, const std::string& switches) {
  std::vector<std::string> args = {MAKER_SERVER_BINARY, "--root", root, "--lifetime", "120"};
  std::istringstream extra(switches);
  for (std::string word; extra >> word;) args.push_back(word);
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // If the program can't be run, this leaves the pipe without a writer: fgets meets the end of
  // file and address_ stays empty.
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  char line[256] = {};
  if (in && std::fgets(line, sizeof line, in)) {
    const std::string text = line;
    const size_t at = text.find("http://");
    // Drops the text before the address and the line break after it: in 30 characters ending in
    // one line break, with the address at 8, 28 + 1 - 8 keeps 21.
    if (at != std::string::npos) address_ = text.substr(at, text.find_last_not_of("\r\n") + 1 - at);
  }
  if (in) std::fclose(in);
}

MakerServerProcess::~MakerServerProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

}  // namespace testing_support
