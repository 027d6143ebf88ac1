#pragma once
#include <memory>
#include <string>

namespace engine {
class WebRequest;
}

// Fetches one promoted game's picture and then its icon for the icon set. When every game of
// the set has both, the local data record names the set and its version (and is saved), so
// a set that is only partly fetched is never shown. A failed download ends its task quietly.
class DownloadMiniGamesTask {
 public:
  // Games of this run's set with both files in place; never reset during a run.
  static inline int count = 0;

  std::string link, icon, pkg;
  int fileIndex = 0;

  DownloadMiniGamesTask(std::string link, std::string icon, std::string pkg, int fileIndex);
  ~DownloadMiniGamesTask();
  void Start();

 private:
  void IconArrived();
  std::shared_ptr<engine::WebRequest> request_;
};
