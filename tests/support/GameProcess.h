#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <utility>

namespace testing_support {

// Runs the game binary (RAILRUN_BINARY in the tests) headless with its own empty data folder
// and returns the exit code and the last line it printed (the headless summary). When
// `errors` is given it receives what the game wrote to stderr.
std::pair<int, std::string> RunGameHeadless(const std::string& binary, const std::string& arguments,
                                            std::string* errors = nullptr);
// The same with the data folder given (to seed saved progress first, or to read it after).
std::pair<int, std::string> RunGameHeadlessIn(const std::string& dataDir, const std::string& binary,
                                              const std::string& arguments, std::string* errors = nullptr);
// Forks a child that runs `exec` (which must not return) with its stderr sent back through
// `errorFd` and its stdout thrown away. Returns the child's pid, or -1.
int SpawnWithErrorPipe(int& errorFd, const std::function<void()>& exec);
// Starts the game headless on the data folder and kills it with SIGKILL the moment its log has
// a line containing `line` (or once `limit` has passed); returns what it logged until then.
std::string KillGameOnLogLine(const std::string& dataDir, const std::string& binary, const std::string& arguments,
                              const std::string& line, std::chrono::milliseconds limit);

}  // namespace testing_support
