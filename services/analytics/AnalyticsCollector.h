#pragma once
#include <engine/Object.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct sqlite3;
namespace engine {
class WebRequest;
}

// The desktop's analytics service: every event the analytics handlers send is appended to a
// queue in the data folder (SQLite, "analytics.db") and sent in batches, as JSON, to the maker's
// server's collector once start-up has found it online. An event leaves the queue only when the
// server has acknowledged its id, so events made offline wait across restarts and reach the
// server once (it keeps each id once). The queue holds at most `capacity` events: the oldest go
// first, and how many went is sent along. The setting "AnalyticsOptOut" = 1 stops collection
// and deletes the queue.
class AnalyticsCollector : public engine::Component {
  ENGINE_COMPONENT(AnalyticsCollector)
 public:
  static inline engine::Ref<AnalyticsCollector> Instance;
  static constexpr std::string_view kOptOutKey = "AnalyticsOptOut";
  static constexpr int kCapacity = 5000;
  static constexpr int kBatchSize = 100;
  static constexpr int kLockWaitMs = 2000;  // how long another process's hold on the queue is waited for
  static constexpr float kSendInterval = 5.0f;  // seconds between batches while events wait

  // Where the batches go: a path on the maker's server or a full address.
  std::string collectorURL = "collect";
  int capacity = kCapacity;
  ENGINE_REFLECT(("collectorURL", collectorURL), ("capacity", capacity))

  AnalyticsCollector() = default;
  ~AnalyticsCollector() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Queues one event of a service ("firebase", "gameanalytics", "appsflyer") with its parameters.
  void Add(const std::string& service, const std::string& name,
           const nlohmann::json& parameters = nlohmann::json::object());
  // Whether the queue is open (the dependency check of the analytics handlers).
  bool available() const { return db_ != nullptr; }
  int queued() const;
  int dropped() const;
  // Stops collecting and deletes the queue when the player has opted out.
  void ApplyOptOut();
  // Sends the next batch now if one may go.
  void SendBatch();
  // The oldest queued events as they are sent: each with its id, service, name, parameters and time.
  std::vector<nlohmann::json> Pending(int limit = kBatchSize) const;

 private:
  bool Open();
  void Close();
  void SetDropped(int count);
  std::string InstallId() const;

  sqlite3* db_ = nullptr;
  std::string path_;
  float sinceSend_ = kSendInterval;
  std::shared_ptr<engine::WebRequest> sending_;
};
