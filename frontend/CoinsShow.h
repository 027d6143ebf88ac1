#pragma once
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/ui/Text.h>

// A coin read-out: the saved balance, written a second after it starts and then every second,
// and at once whenever a reward pays coins.
class CoinsShow : public engine::Component {
  ENGINE_COMPONENT(CoinsShow)
 public:
  static inline engine::Ref<CoinsShow> Instance;
  engine::Ref<engine::Text> tAvaliableCoinCount;
  ENGINE_REFLECT(("tAvaliableCoinCount", tAvaliableCoinCount))

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateCoins();

 private:
  engine::Coroutine RefreshEverySecond();
  engine::Event<int>::Id listening_ = 0;
};
