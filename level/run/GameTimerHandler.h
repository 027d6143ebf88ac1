#pragma once
#include <string>

#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Ref.h>

// Counts the current leg's time down on the head-up display, blinks it over the last
// five seconds and fails the level when it runs out. With _fWarnTime set, the time turns
// WarnColor once that few seconds are left, and the last five seconds blink between the
// alert and the warning colour.
class GameTimerHandler : public engine::Component {
  ENGINE_COMPONENT(GameTimerHandler)
 public:
  static inline engine::Ref<GameTimerHandler> Instance;

  float mf_LevelCompleteTimer = 0.0f;
  bool isStartUpdate = false;
  bool isColorChange = false;
  int colorVal = 0;  // the colour of the next blink step: 0 alert, 1 base
  float _fColorChnageTime = 1.0f;
  float _fColorChnageTimeCu = 1.0f;
  engine::Color BaseColor{1, 1, 1, 1}, AlertColor{1, 0, 0, 1};
  engine::Color WarnColor{1, 0.62f, 0.11f, 1};
  float _fWarnTime = 0.0f;  // seconds left from which the time shows WarnColor; 0: never
  int min = 0, sec = 0;
  engine::Ref<engine::Object> g_TimerBase;
  ENGINE_REFLECT(("_fColorChnageTime", _fColorChnageTime), ("BaseColor", BaseColor), ("AlertColor", AlertColor),
                 ("WarnColor", WarnColor), ("_fWarnTime", _fWarnTime), ("g_TimerBase", g_TimerBase))

  // "mm:ss" with at least two digits each.
  static std::string FormatTime(int minutes, int seconds);

  void Awake() override;
  void Start() override;
  void Update() override;
  // Starts a leg of the given number of seconds.
  void UpdateTime(int seconds);

 private:
  void ShowTime();
  void SetTextColor(const engine::Color& color);
  void Blink();
};
