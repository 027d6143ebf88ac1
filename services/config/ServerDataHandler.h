#pragma once
#include <engine/Object.h>

#include <memory>
#include <string>
#include <string_view>

#include "services/config/BaseData.h"
#include "services/config/CommonData.h"

namespace engine {
class WebRequest;
}

// The services' two configuration records: BaseData, the remote configuration (the scene's
// values, replaced by the maker's document or the built-in copy, then adjusted for this
// game), and CommonData, set with the scene.
class ServerDataHandler : public engine::Component {
  ENGINE_COMPONENT(ServerDataHandler)
 public:
  // Where the configuration in use came from.
  enum class Source { Scene, BuiltIn, Remote };

  static inline engine::Ref<ServerDataHandler> Instance;
  static std::string_view ToString(Source source);

  ::CommonData CommonData;
  ::BaseData BaseData;
  bool isInitilized = false;
  std::string CommomDataFileName;  // not read
  std::string BaseDataFileName = "BaseData";
  ENGINE_REFLECT(("CommonData", CommonData), ("BaseData", BaseData), ("CommomDataFileName", CommomDataFileName),
                 ("BaseDataFileName", BaseDataFileName))

  Source configSource = Source::Scene;

  void Awake() override;
  void OnDestroy() override;

  // Loads the configuration (from `address` when online, else the built-in document), then
  // tells the facade. timeoutSeconds bounds the whole remote request.
  void LoadServerData(const std::string& address, double timeoutSeconds);
  // Takes text as the document; false, logged and nothing changed, when it is no JSON object.
  bool ParseDocument(std::string_view text, std::string_view origin);
  // This game's fixed advert set-up, whatever the document said.
  void AdjustForThisGame();

 private:
  engine::Coroutine LoadSequence(std::string address, double timeoutSeconds);
  bool ReadBuiltInDocument();

  std::shared_ptr<engine::WebRequest> request_;
};
