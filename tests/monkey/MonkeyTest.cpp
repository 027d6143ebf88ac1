// A seeded random player: taps whatever is on screen, drags, presses keys, in every scene, and
// after every step checks that the game is still playable (something answers while time is
// stopped, time stops only under a popup) and that saved coins and stars change only by the
// rules. RAILRUN_MONKEY_SECONDS sets the game time each session plays (longer runs find more),
// RAILRUN_MONKEY_SEED another seed.
#include <engine/Object.h>
#include <engine/SceneManager.h>
#include <engine/SettingsStore.h>
#include <engine/Time.h>
#include <engine/World.h>
#include <engine/input/InputSystem.h>
#include <engine/platform/Runner.h>
#include <engine/platform/WorldSetup.h>
#include <engine/render/Screen.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/UISystem.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GlobalVariables.h"
#include "core/RunState.h"
#include "core/SavedProgress.h"
#include "frontend/FrontEndScenes.h"
#include "level/run/GamePlayManager.h"
#include "level/world/ThemeScene.h"
#include "level/world/LevelDescription.h"
#include "services/ads/AdCounters.h"
#include "services/ads/AdvertisingSdk.h"
#include "services/bridge/NativeDialog.h"
#include "services/config/StartScene.h"
#include "support/HeadlessGame.h"

namespace {

using GV = GlobalVariables;

// A fixed step, so game time does not depend on the machine's speed: 120 s of play is about 7200
// frames.
constexpr float kFrame = 1.0f / 60.0f;
// Time may stand still this long without a popup (a popup's own opening delay is shorter).
constexpr double kFrozenSeconds = 3.0;
// While time stands still, something on screen must answer within this much random play.
constexpr double kStuckSeconds = 30.0;
// Step drops the oldest entry once last_ holds more than this, which keeps a fault's report short.
constexpr size_t kStepsTold = 12;

// Unset or empty text gives the fallback. atof turns text that is no number into 0, which as a
// session length means no steps. The seed is read through here too, and a double holds whole
// numbers of that size exactly.
double EnvSeconds(const char* name, double fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atof(text) : fallback;
}

// Where a session begins: a scene (none: the level's own), and the level and train it is played with.
struct Session {
  const char* scene;
  int level = 1;
  int train = 0;
};

// Trains are counted from 0 in the session but from 1 in the output, so train 9 prints as "train
// 10".
std::ostream& operator<<(std::ostream& out, const Session& s) {
  return out << (s.scene ? s.scene : "the level's scene") << " level " << s.level << " train " << s.train + 1;
}

// The saved progress that only the rules may change.
struct Progress {
  int coins = 0;
  // Index 0 is level 1.
  std::vector<int> stars;
  // One character per train, '1' when it is unlocked, with the first train at index 0.
  std::string trains;
  int levels = 0;

  // Reads the settings store rather than the run's variables, so what gets compared is what has
  // been saved.
  static Progress Now() {
    Progress p;
    p.coins = engine::Settings::GetInt(GV::sTotalCoinsAvaliable);
    for (int level = 1; level <= GV::iTotalLevels; ++level)
      p.stars.push_back(engine::Settings::GetInt(GV::sStarsGainedInEachLevel + std::to_string(level)));
    p.trains = engine::Settings::GetString(GV::sTrainsUnlockedString);
    p.levels = engine::Settings::GetInt(GV::sTotalUnlockedLevels);
    return p;
  }
};

// One player and the game it plays. Play repeats Step; Step makes one random move, lets frames
// pass through Run and calls Check, which records broken rules through Fault. When the game quits,
// a new life starts with a new world, while the step count, played time, fingerprints of coverage
// and random sequence carry on.
class Monkey {
 public:
  // Each choice draws from this one generator, so a draw added or moved in Step changes all the
  // moves after it.
  Monkey(const Session& session, unsigned seed) : session_(session), random_(seed) {}
  ~Monkey() { EndLife(); }

  // Plays for `seconds` of game time (unscaled); returns the faults found, one line each.
  std::vector<std::string> Play(double seconds) {
    StartLife();
    // The first step with a fault ends the session, though that step may report several. played_
    // is not reset by a restart, so quitting does not lengthen the session.
    while (played_ < seconds && faults_.empty()) {
      Step();
      if (world_->quitRequested()) {
        ++quits_;
        last_.push_back("the game quit; it starts again");
        EndLife();
        StartLife();
      }
    }
    return faults_;
  }
  int steps() const { return steps_; }
  int quits() const { return quits_; }
  const std::vector<std::string>& scenesSeen() const { return scenes_; }
  const std::set<int>& statesSeen() const { return states_; }
  std::string Coverage() const {
    std::ostringstream out;
    for (const auto& [state, seconds] : time_) out << ToString(static_cast<eGAME_STATE>(state)) << ' ' << static_cast<int>(seconds) << " s, ";
    out << "fastest " << fastest_;
    return out.str();
  }

 private:
  // The order matters: the world exists before the runner is started on it, the level and train
  // are set after the reset so that it cannot overwrite them, and the scenes are registered before
  // they are looked up by name.
  void StartLife() {
    world_ = std::make_unique<engine::World>();
    RunState::Reset();
    runner_ = testing_support::StartHeadlessGame(*world_, RAILRUN_CONTENT_DIR);
    FrontEndScenes::RegisterAll();
    GV::iCurrentLevel = session_.level;
    GV::i_CurrentTrainSelected = session_.train;
    // The services' first scene, then the session's own.
    engine::WorldSetup::LoadSceneNow(*world_, engine::SceneManager::BuildIndexOf(StartScene::kName));
    Run(4);
    const auto level = LevelDescription::Find(session_.level);
    const std::string scene = session_.scene ? session_.scene : level ? level->scene : "";
    EXPECT_TRUE(engine::WorldSetup::LoadSceneNow(*world_, engine::SceneManager::BuildIndexOf(scene))) << scene;
    // The baselines are taken once the scene is loaded, so what the start itself saves is not
    // judged. A freeze or a wait left from the previous life is dropped here as well.
    before_ = Progress::Now();
    rewardsBefore_ = AdCounters::rewardsPaid;
    frozenSince_.reset();
    lastAnswer_ = engine::Time::unscaledTime();
    fingerprint_ = Fingerprint();
  }
  // The runner was started on the world, so it goes first. Resetting empty pointers does nothing,
  // which lets the destructor call this at any time.
  void EndLife() {
    runner_.reset();
    world_.reset();
  }

  // Frames pass only through here. played_ grows by real frame length even when the time scale is
  // 0, so a paused game still uses up the session. A quit cuts the remaining frames short.
  void Run(int frames) {
    for (int i = 0; i < frames && !world_->quitRequested(); ++i) {
      world_->Frame(kFrame);
      played_ += kFrame;
      if (GV::mCurrentScene == eCURRENT_SCENE::GamePlay) {
        time_[static_cast<int>(GV::mGameState)] += kFrame;
        if (const GamePlayManager* run = GamePlayManager::Instance.get()) fastest_ = std::max(fastest_, run->TrainSpeed());
      }
    }
  }

  // Gives 0 to n - 1, and n must be at least 1. Pick(5) > 0 therefore holds four times in five.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  engine::Vector2 AnyPoint() {
    return {static_cast<float>(Pick(std::max(engine::Screen::width(), 1))),
            static_cast<float>(Pick(std::max(engine::Screen::height(), 1)))};
  }
  // The graphics a finger could press now: shown, taking presses, and not covered at their middle.
  static std::vector<engine::Graphic*> Pressable() {
    // The raycast at the middle must return the graphic itself, so a button under a popup drops
    // out, and so does a panel whose middle is covered by its own button.
    std::vector<engine::Graphic*> out;
    for (engine::Graphic* g : engine::UISystem::DrawOrder())
      if (g->raycastTarget && g->gameObject().layer() != GV::iInvisibleLayer && g->ScreenRect().width > 1.0f &&
          engine::UISystem::RaycastAt(g->ScreenRect().center()) == g)
        out.push_back(g);
    return out;
  }
  engine::Vector2 OnSomething() {
    std::vector<engine::Graphic*> shown = Pressable();
    // A player seldom quits: most of the time the exit dialog's "Yes" is left alone, so that play goes deeper.
    if (Pick(5) > 0)
      std::erase_if(shown, [](engine::Graphic* g) {
        return g->gameObject().name() == "Yes" && g->gameObject().GetComponentInParent<NativeDialog>();
      });
    // Nothing may be left to press, for instance when the exit dialog's "Yes" was the one choice;
    // any point will do then.
    if (shown.empty()) return AnyPoint();
    const engine::Rect r = shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))]->ScreenRect();
    std::uniform_real_distribution<float> u(0.2f, 0.8f);
    // The point stays in the middle part of the graphic, away from its edges: for x 100 and width
    // 50 it falls between 110 and 140.
    return {r.x + r.width * u(random_), r.y + r.height * u(random_)};
  }

  // One roll of 0 to 99 picks the move. With a throttle in reach, 0 to 14 drives it; otherwise
  // those rolls tap. Up to 54 the tap aims at something shown, 55 to 69 at any point, 70 to 81
  // drags, 82 to 94 presses a key, and 95 to 99 goes back.
  void Step() {
    engine::InputSystem* input = engine::InputSystem::Current();
    const int kind = Pick(100);
    std::ostringstream did;
    engine::Graphic* throttle = engine::UISystem::FindShown("Accelerometer");
    // A throttle covered by something else cannot be driven, so its share of the rolls goes to
    // tapping.
    if (throttle && engine::UISystem::RaycastAt(throttle->ScreenRect().center()) != throttle) throttle = nullptr;
    if (throttle && kind < 15) {
      // A player drives: the throttle lever pushed to some height and let go.
      const engine::Rect r = throttle->ScreenRect();
      const engine::Vector2 from{r.x + r.width / 2, r.y + 2.0f};
      const engine::Vector2 to{from.x, r.y + r.height * std::uniform_real_distribution<float>(0.1f, 1.0f)(random_)};
      did << "throttle to " << (to.y - r.y) / r.height;
      // Each kind of touch move has its own number: 1 taps, 2 drags, 3 drives. Down, move and up
      // must carry the same one to be one finger.
      input->TouchDown(3, from);
      for (int i = 1; i <= 4; ++i) {
        // Frames run between the moves so that the game sees the lever travel: after i = 2 it is
        // halfway.
        Run(2);
        input->TouchMove(3, {from.x, from.y + (to.y - from.y) * i / 4.0f});
      }
      input->TouchUp(3, to);
    } else if (kind < 70) {
      const engine::Vector2 at = kind < 55 ? OnSomething() : AnyPoint();
      did << "tap " << at.x << "," << at.y;
      input->TouchDown(1, at);
      // At least one frame passes with the finger down, so the game sees the press before the
      // release.
      Run(1 + Pick(8));
      input->TouchUp(1, at);
    } else if (kind < 82) {
      engine::Vector2 at = Pick(2) ? OnSomething() : AnyPoint();
      const engine::Vector2 to = AnyPoint();
      did << "drag " << at.x << "," << at.y << " to " << to.x << "," << to.y;
      input->TouchDown(2, at);
      for (int i = 1; i <= 6; ++i) {
        Run(2);
        // The sixth move lands on the end point. From x 100 to 400, the third is at 250.
        input->TouchMove(2, {at.x + (to.x - at.x) * i / 6.0f, at.y + (to.y - at.y) * i / 6.0f});
      }
      input->TouchUp(2, to);
    } else if (kind < 95) {
      static const engine::Key keys[] = {engine::Key::Escape, engine::Key::Return, engine::Key::Space,
                                         engine::Key::Up,     engine::Key::Down,   engine::Key::Left,
                                         engine::Key::Right,  engine::Key::W,      engine::Key::S,
                                         engine::Key::A,      engine::Key::D,      engine::Key::H,
                                         engine::Key::B,      engine::Key::C,      engine::Key::P,
                                         engine::Key::R,      engine::Key::F1,     engine::Key::F3};
      const engine::Key key = keys[Pick(static_cast<int>(std::size(keys)))];
      did << "key " << static_cast<int>(key);
      input->KeyDown(key);
      // Held for 1 to 30 frames, so both short presses and holds of up to half a second occur.
      Run(1 + Pick(30));
      input->KeyUp(key);
    } else {
      did << "back";
      input->BackKey();
    }
    // Gives the game 1 to 40 frames to react before its state is noted and checked.
    Run(1 + Pick(40));
    ++steps_;
    did << " -> " << engine::SceneManager::GetActiveScene().name << " state " << static_cast<int>(GV::mGameState)
        << " menu " << static_cast<int>(GV::mMenuState) << " time " << engine::Time::timeScale()
        << (PopupUp() ? " popup" : "");
    last_.push_back(did.str());
    if (last_.size() > kStepsTold) last_.pop_front();
    if (!world_->quitRequested()) Check();  // a game that quits is checked no more

  }

  // What the player sees and what state the game is in: a change is an answer to the player.
  static std::string Fingerprint() {
    // Graphics count by name, so one that merely moves is no answer, while one that appears,
    // vanishes or gets covered is.
    std::ostringstream f;
    f << engine::SceneManager::GetActiveScene().name << '|' << static_cast<int>(GV::mGameState) << '|'
      << static_cast<int>(GV::mMenuState) << '|' << engine::Time::timeScale() << '|';
    for (engine::Graphic* g : Pressable()) f << g->gameObject().name() << ',';
    return f.str();
  }
  static bool PopupUp() {
    // These states mean a popup only inside a level. The state can keep such a value after the
    // level is left, so elsewhere the dialog and menu checks below decide.
    switch (GV::mGameState) {
      case eGAME_STATE::Pause:
      case eGAME_STATE::Instruction:
      case eGAME_STATE::ExitPopUp:
      case eGAME_STATE::Share:
      case eGAME_STATE::ShareTrain:
      case eGAME_STATE::Rate:
      case eGAME_STATE::LevelComplete:
      case eGAME_STATE::LevelFailed:
        if (GV::mCurrentScene == eCURRENT_SCENE::GamePlay) return true;
        break;
      default:
        break;
    }
    for (engine::Graphic* g : Pressable())
      if (g->gameObject().GetComponentInParent<NativeDialog>()) return true;  // a native dialog is up
    return GV::mMenuState == eMENU_STATE::ExitPopUp || GV::mMenuState == eMENU_STATE::updatepop;
  }

  // Outside a level the run's state is a fresh start's, or the level map's rate popup's.
  static bool FrontEndState(eGAME_STATE state) {
    return state == eGAME_STATE::InitialDelay || state == eGAME_STATE::Rate || state == eGAME_STATE::LevelComplete;
  }

  // Records the fault and returns, so the remaining checks of the step still run; Play stops
  // afterwards.
  void Fault(const std::string& what) {
    std::ostringstream line;
    line << what << " (after step " << steps_ << "; scene "
         << engine::SceneManager::GetActiveScene().name << ", state " << static_cast<int>(GV::mGameState)
         << ", menu state " << static_cast<int>(GV::mMenuState) << ", shown: ";
    for (engine::Graphic* g : Pressable()) line << g->gameObject().name() << ' ';
    line << "); the last steps:";
    for (const std::string& step : last_) line << "\n  " << step;
    faults_.push_back(line.str());
  }

  void Check() {
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    // A scene is added when it differs from the last one, so the list shows the route taken, with
    // returns repeated.
    if (scenes_.empty() || scenes_.back() != scene) scenes_.push_back(scene);
    if (GV::mCurrentScene == eCURRENT_SCENE::GamePlay) states_.insert(static_cast<int>(GV::mGameState));
    if (!ThemeScene::IsTheme(scene) && !FrontEndState(GV::mGameState))
      Fault("the level run's state " + std::string(ToString(GV::mGameState)) + " outlived its level");
    // Unscaled time, since scaled time would not advance during the very freezes measured here.
    const double now = engine::Time::unscaledTime();
    const std::string fingerprint = Fingerprint();
    // The time scale is part of the fingerprint, so the start of a freeze counts as a change and
    // the stuck wait runs from there at the earliest.
    if (fingerprint != fingerprint_) {
      fingerprint_ = fingerprint;
      lastAnswer_ = now;
    }
    if (engine::Time::timeScale() == 0.0f) {
      // The first check that finds time stopped sets the mark, and it stays until time runs again.
      // Seen first at 40 s, a freeze without a popup is a fault at a check later than 43 s.
      if (!frozenSince_) frozenSince_ = now;
      if (now - *frozenSince_ > kFrozenSeconds && !PopupUp()) Fault("time stands still with no popup up");
      if (now - lastAnswer_ > kStuckSeconds) Fault("time stands still and nothing on screen answers");
    } else {
      frozenSince_.reset();
    }
    CheckProgress();
  }

  // Compares the saved progress with that of the step before, then makes it the new baseline, so
  // each change is judged once, against the step that caused it.
  void CheckProgress() {
    const Progress now = Progress::Now();
    // The scene is tested too, because the completed state may still be set after the level is
    // left.
    const bool completed = GV::mGameState == eGAME_STATE::LevelComplete && GV::mCurrentScene == eCURRENT_SCENE::GamePlay;
    for (size_t i = 0; i < now.stars.size(); ++i) {
      // Best stars may rise to 3 but never fall, and a rise is allowed just for the current level
      // while it stands completed. Index 2 is level 3.
      if (now.stars[i] < before_.stars[i] || now.stars[i] > 3)
        Fault("the best stars of level " + std::to_string(i + 1) + " went from " + std::to_string(before_.stars[i]) +
              " to " + std::to_string(now.stars[i]));
      else if (now.stars[i] > before_.stars[i] && !(completed && static_cast<int>(i) + 1 == GV::iCurrentLevel))
        Fault("level " + std::to_string(i + 1) + " gained stars without being completed");
    }
    if (now.coins != before_.coins) {
      // Adds up trains and gated levels newly unlocked. Index 1 in the string asks for the price
      // of train 2, and going from 4 to 6 unlocked levels looks at levels 5 and 6.
      int paid = 0;  // the price of what this step unlocked
      for (size_t t = 0; t < now.trains.size() && t < before_.trains.size(); ++t)
        if (now.trains[t] == '1' && before_.trains[t] != '1') paid += GV::TrainPrice(static_cast<int>(t) + 1);
      for (int level = before_.levels + 1; level <= now.levels; ++level)
        if (GV::IsGatedLevel(level)) paid += GV::RequiredCoinsForLevel(level);
      const bool earned = now.coins > before_.coins && (completed || AdCounters::rewardsPaid != rewardsBefore_);
      // A loss must match the price exactly: 500 coins and a 300 unlock must leave 200. With
      // nothing unlocked the price is 0, so any loss is a fault. A gain needs a completed level or
      // a newly paid reward, but its amount is not checked.
      const bool spent = now.coins == before_.coins - paid;
      if (now.coins < 0 || (!earned && !spent))
        Fault("the coins went from " + std::to_string(before_.coins) + " to " + std::to_string(now.coins));
    }
    before_ = now;
    rewardsBefore_ = AdCounters::rewardsPaid;
  }

  Session session_;
  std::mt19937 random_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Runner> runner_;
  double played_ = 0.0;
  int steps_ = 0;
  int quits_ = 0;
  std::deque<std::string> last_;  // the last steps and what they led to, for the report
  std::vector<std::string> faults_;
  std::vector<std::string> scenes_;
  std::set<int> states_;  // level-run states met
  std::map<int, double> time_;
  float fastest_ = 0.0f;
  Progress before_;
  int rewardsBefore_ = 0;
  // Empty while time runs.
  std::optional<double> frozenSince_;
  double lastAnswer_ = 0.0;
  std::string fingerprint_;
};

class MonkeyTest : public ::testing::TestWithParam<Session> {
 protected:
  // This comes before the first life starts: StartLife looks the start scene up by name, so it
  // must be registered by then.
  MonkeyTest() {
    engine::Settings::UseInMemory();
    AdvertisingSdk::commandLineChoice = "none";
    StartScene::Register();
  }
  ~MonkeyTest() override { engine::Settings::UseInMemory(); }
};

TEST_P(MonkeyTest, RandomPlayNeverLeavesTheGameStuckOrItsProgressBroken) {
  const unsigned seed = static_cast<unsigned>(EnvSeconds("RAILRUN_MONKEY_SEED", 20270104));
  // The offset varies the play between sessions: level 12 with train 9 adds 381. Failures print
  // the seed without it, which is the value to put in RAILRUN_MONKEY_SEED to repeat them.
  Monkey monkey(GetParam(), seed + static_cast<unsigned>(GetParam().level * 31 + GetParam().train));
  const std::vector<std::string> faults = monkey.Play(EnvSeconds("RAILRUN_MONKEY_SECONDS", 120.0));
  for (const std::string& fault : faults) ADD_FAILURE() << fault << " [seed " << seed << "]";
  std::ostringstream seen;
  for (const std::string& scene : monkey.scenesSeen()) seen << scene << ' ';
  std::ostringstream states;
  for (const int state : monkey.statesSeen()) states << ToString(static_cast<eGAME_STATE>(state)) << ' ';
  std::cout << GetParam() << ": " << monkey.steps() << " steps, " << monkey.quits() << " quits, scenes " << seen.str()
            << "; level-run states " << states.str() << monkey.Coverage() << std::endl;
  // Catches a session that hardly played. A step takes at most 70 frames, so the default 120 s
  // gives about 100 steps or more, but a very short session time or an early fault can end below
  // this.
  EXPECT_GT(monkey.steps(), 20);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyTest,
                         testing::Values(Session{"MenuScene"}, Session{"TrainSelection"}, Session{"LevelSelection"},
                                         Session{nullptr, 1}, Session{nullptr, 3}, Session{nullptr, 4, 1},
                                         Session{nullptr, 12, 9}));

}  // namespace
