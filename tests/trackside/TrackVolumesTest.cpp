/*
 * Feeds track volumes to a train collision handler and checks what each kind does to the handler,
 * the run manager, the train and the scene. Most tests make a volume, call the handler's enter and
 * exit events directly and read public fields afterwards; one test moves the engine through the
 * physics instead. The handler, train and manager are built anew for each test, but the
 * instruction state and the direction of travel are static, so tests that rely on them set them
 * first. Frames are run where an effect needs time, such as a boom's movement or an object's
 * removal.
 */
#include <gtest/gtest.h>

#include <engine/ui/Text.h>

#include <engine/SceneManager.h>
#include <engine/physics/Rigidbody.h>
#include <engine/ui/Slider.h>
#include <engine/platform/WorldSetup.h>

#include "TracksideTest.h"
#include "level/run/GamePlayManager.h"
#include "level/run/LevelEnabler.h"
#include "track/InstructionTriggerScript.h"
#include "track/OnTriggerFunctionalities.h"
#include "track/TrackChangeHandler.h"
#include "train/TrainCollisionHandler.h"
#include "train/TrainMovementScript.h"
#include "track/TrainSignalController.h"
#include "track/TrainStaticCamera.h"

namespace trackside_tests {
namespace {

// The signed angle in (-180, 180], so that 359.99 reads as -0.01.
float Signed(float degrees) { return engine::math::DeltaAngle(0.0f, degrees); }

// The engine's handler, the train it belongs to and the level-run manager that runs it, with
// nothing else in the scene.
class TrackVolumesTest : public TracksideTest {
 protected:
  // Building the run is kept apart from the constructor because the menu test loads another scene
  // and has to build it again there. A second call repoints all three pointers to the new objects.
  TrackVolumesTest() { MakeRun(); }
  void MakeRun() {
    train = &engine::Object::Create("Train").AddComponent<TrainMovementScript>();
    manager = &engine::Object::Create("GamePlayManager").AddComponent<GamePlayManager>();
    handler = &engine::Object::Create("Engine").AddComponent<TrainCollisionHandler>();
    // With this flag off the handler ignores volumes, as OnlyTheEngineReactsToVolumes checks.
    handler->IsEngine = true;
    Frames(1);  // the manager takes the train over
  }

  // Sends both events back to back with no frame between them, so only effects that happen within
  // the events themselves show up. The collider is used again after the enter, so it must outlive
  // that event.
  void Pass(engine::Collider& volume) {
    handler->OnTriggerEnter(volume);
    handler->OnTriggerExit(volume);
  }

  TrainMovementScript* train = nullptr;
  GamePlayManager* manager = nullptr;
  TrainCollisionHandler* handler = nullptr;
};

TEST_F(TrackVolumesTest, SignalAlertTurnsTheSignalRedOnce) {
  engine::BoxCollider& alert = Volume(eTRIGGER_STATE::TrainSignalAlert);
  auto& signal = alert.gameObject().AddComponent<TrainSignalController>();
  Frames(1);
  handler->OnTriggerEnter(alert);
  EXPECT_TRUE(signal.mb_IsEnableUpdate);
  // The enter itself switches the collider off. The "once" in the test's name rests on this check,
  // as no second enter is sent.
  EXPECT_FALSE(alert.enabled());
  EXPECT_EQ(handler->_TriggerScript.get(), &Props(alert));
}

TEST_F(TrackVolumesTest, PassingARedSignalCostsOneHundredXpNeverBelowZero) {
  // 250 loses the full 100 and leaves 150. 40 would fall to -60 and is held at 0, and 0 stays 0.
  const std::pair<int, int> cases[] = {{250, 150}, {40, 0}, {0, 0}};
  for (const auto& [before, after] : cases) {
    engine::BoxCollider& exitVolume = Volume(eTRIGGER_STATE::TrainSignalAlertExit);
    // Taken before the enter because the event removes the volume's object. The Ref can still be
    // tested afterwards, while exitVolume must not be touched once the object is gone.
    const engine::Ref<engine::Object> obj = exitVolume.gameObject();
    manager->mi_XPPoint = before;
    handler->OnTriggerEnter(exitVolume);
    EXPECT_EQ(manager->mi_XPPoint, after) << before;
    // The removal is only looked for after a frame has run, not straight after the event.
    Frames(1);
    EXPECT_FALSE(obj) << "the alert exit acts once";
  }
}

TEST_F(TrackVolumesTest, HornZoneCostsOnlyWhenLeftWithoutSounding) {
  struct Case {
    bool sounded;
    int xpBefore, xpAfter;
  };
  // Left in silence, 300 drops by 100 to 200 and 60 stops at 0. With the horn sounded, 300 ends at
  // 550: a gain of 250 and no charge on leaving.
  for (const Case& c : {Case{false, 300, 200}, Case{false, 60, 0}, Case{true, 300, 550}}) {
    engine::BoxCollider& zone = Volume(eTRIGGER_STATE::Horn);
    manager->mi_XPPoint = c.xpBefore;
    handler->OnTriggerEnter(zone);
    EXPECT_TRUE(manager->mb_HornEnabled);
    // The click has to fall between enter and exit, the span in which the horn is enabled.
    if (c.sounded) manager->OnHornClick();
    handler->OnTriggerExit(zone);
    EXPECT_EQ(manager->mi_XPPoint, c.xpAfter) << c.xpBefore << (c.sounded ? " sounded" : " silent");
    EXPECT_FALSE(manager->mb_HornEnabled);
    // The zone's object is switched off rather than destroyed, so it can still be read here.
    EXPECT_FALSE(zone.gameObject().activeSelf()) << "each zone counts once";
  }
}

TEST_F(TrackVolumesTest, GateBoomsComeDownOnce) {
  engine::BoxCollider& volume = Volume(eTRIGGER_STATE::HornGateClose);
  auto& gate = volume.gameObject().AddComponent<OnTriggerFunctionalities>();
  // Two states matter: the volume's kind sends the handler to the gate, and the gate's own state
  // says whether it is armed. Both must be HornGateClose for the booms to move.
  gate.mTriggerState = eTRIGGER_STATE::HornGateClose;
  std::vector<engine::Object*> booms;
  for (const char* name : {"BoomA", "BoomB", "BoomC"}) {
    engine::Object& boom = engine::Object::Create(name);
    // The 30 degrees about y are there so that a move which overwrote the whole rotation instead
    // of x alone would be noticed.
    boom.transform().setEulerAngles({70.0f, 30.0f, 0.0f});
    gate._GateBooms.push_back(&boom);
    booms.push_back(&boom);
  }
  handler->OnTriggerEnter(volume);
  // The gate is disarmed at once, before the booms have moved. This is what makes the second enter
  // below do nothing.
  EXPECT_EQ(gate.mTriggerState, eTRIGGER_STATE::None);
  Frames(30, 1.0f / 60.0f);
  EXPECT_GT(Signed(booms[0]->transform().eulerAngles().x), 1.0f) << "half way after 0.5 s";
  // 30 + 31 = 61 frames of 1/60 s come to about 1.02 s, just over a second, so rounding in the
  // frame times cannot leave the booms short of the end.
  Frames(31, 1.0f / 60.0f);
  for (int i = 0; i < 2; ++i) {
    const engine::Vector3 angles = booms[static_cast<size_t>(i)]->transform().eulerAngles();
    EXPECT_NEAR(Signed(angles.x), 0.0f, 0.01f) << i;
    EXPECT_NEAR(angles.y, 30.0f, 0.01f) << "the other axes are untouched";
  }
  EXPECT_NEAR(booms[2]->transform().eulerAngles().x, 70.0f, 0.01f) << "only booms 0 and 1 move";

  // Boom 0 is raised again by hand, since a second closing could not be seen on a boom already at
  // 0. The 70 frames that follow last longer than the first closing took.
  booms[0]->transform().setEulerAngles({70.0f, 30.0f, 0.0f});
  handler->OnTriggerExit(volume);
  handler->OnTriggerEnter(volume);
  Frames(70, 1.0f / 60.0f);
  EXPECT_NEAR(booms[0]->transform().eulerAngles().x, 70.0f, 0.01f) << "the gate moves only once";
}

TEST_F(TrackVolumesTest, GateVolumeWhoseGateIsNotArmedOnlyDisarmsIt) {
  engine::BoxCollider& volume = Volume(eTRIGGER_STATE::HornGateClose);
  auto& gate = volume.gameObject().AddComponent<OnTriggerFunctionalities>();
  gate.mTriggerState = eTRIGGER_STATE::Horn;
  engine::Object& boom = engine::Object::Create("Boom");
  boom.transform().setEulerAngles({70.0f, 0.0f, 0.0f});
  // The same boom fills slots 0 and 1, the two that an armed gate moves, so movement of either
  // would show on it.
  gate._GateBooms = {&boom, &boom};
  handler->OnTriggerEnter(volume);
  Frames(70, 1.0f / 60.0f);
  EXPECT_EQ(gate.mTriggerState, eTRIGGER_STATE::None);
  EXPECT_NEAR(boom.transform().eulerAngles().x, 70.0f, 0.01f);
}

TEST_F(TrackVolumesTest, PlatformVolumeMarksTheStopUntilLeftOrServed) {
  engine::BoxCollider& platform = Volume(eTRIGGER_STATE::StationStop);
  handler->OnTriggerEnter(platform);
  EXPECT_TRUE(handler->mb_IsStationTriggered);
  EXPECT_EQ(handler->_cCollider.get(), &platform);
  handler->OnTriggerExit(platform);
  EXPECT_FALSE(handler->mb_IsStationTriggered);
  EXPECT_FALSE(handler->_cCollider);
  EXPECT_TRUE(platform.enabled());

  // The platform can be entered again because leaving it did not disable its collider.
  // DisableCollider takes no argument and works on the collider remembered by the enter.
  handler->OnTriggerEnter(platform);
  handler->DisableCollider();
  EXPECT_FALSE(platform.enabled()) << "one stop per platform";
}

TEST_F(TrackVolumesTest, OverlappingPlatformsKeepTheSecond) {
  engine::BoxCollider& first = Volume(eTRIGGER_STATE::StationStop);
  engine::BoxCollider& second = Volume(eTRIGGER_STATE::StationStop);
  handler->OnTriggerEnter(first);
  handler->OnTriggerEnter(second);
  EXPECT_EQ(handler->_cCollider.get(), &second);
  // Leaving the first platform clears the flag, but the remembered collider stays because it is
  // not the one being left. DisableCollider therefore switches off the second platform and not the
  // first.
  handler->OnTriggerExit(first);
  EXPECT_FALSE(handler->mb_IsStationTriggered);
  EXPECT_EQ(handler->_cCollider.get(), &second);
  handler->DisableCollider();
  EXPECT_TRUE(first.enabled());
  EXPECT_FALSE(second.enabled());
}

TEST_F(TrackVolumesTest, PlatformSideVolumes) {
  engine::BoxCollider& left = Volume(eTRIGGER_STATE::LeftTrainStationTrigger);
  engine::BoxCollider& right = Volume(eTRIGGER_STATE::RightTrainStationTrigger);
  Pass(right);
  EXPECT_FALSE(manager->mb_IsStationLeftSide);
  // Left comes last, so the true value can only be the work of the left volume.
  Pass(left);
  EXPECT_TRUE(manager->mb_IsStationLeftSide);
}

TEST_F(TrackVolumesTest, SwitchZoneArmsWithTheDirectionToPush) {
  engine::Object& points = engine::Object::Create("Switch");
  // The volume is a child of the switch, and it is this parent object that the manager receives as
  // the one to change.
  engine::BoxCollider& enable = Volume(eTRIGGER_STATE::DirectionChangeEnable, &points.transform());
  Props(enable).mDirection = eDIRECTION_TO_CHANGE::Left;
  handler->OnTriggerEnter(enable);
  EXPECT_EQ(manager->PathChanger_obj.get(), &points);
  EXPECT_EQ(manager->mDirectionToChange, eDIRECTION_TO_CHANGE::Left);

  // The real direction stays Left, so reading Right afterwards shows that the fake one takes
  // precedence while its flag is set.
  Props(enable).mb_IsFakeDirectionAvalaiable = true;
  Props(enable).mFakeDirection = eDIRECTION_TO_CHANGE::Right;
  handler->OnTriggerEnter(enable);
  EXPECT_EQ(manager->mDirectionToChange, eDIRECTION_TO_CHANGE::Right) << "the control is pushed the faked way";
}

TEST_F(TrackVolumesTest, SwitchZoneExitDisarmsByDirectionOfTravel) {
  // Each case ends in a different value, so the result tells which path was taken: 1 clears the
  // direction to None, -1 takes the volume's own Left, and 0 leaves the Right that was set
  // beforehand.
  const std::pair<int, eDIRECTION_TO_CHANGE> cases[] = {
      {1, eDIRECTION_TO_CHANGE::None}, {-1, eDIRECTION_TO_CHANGE::Left}, {0, eDIRECTION_TO_CHANGE::Right}};
  for (const auto& [direction, expected] : cases) {
    engine::Object& points = engine::Object::Create("Switch");
    engine::BoxCollider& disable = Volume(eTRIGGER_STATE::DirectionChangeDisable);
    Props(disable).mDirection = eDIRECTION_TO_CHANGE::Left;
    // Set afresh in each round, because each exit clears it.
    manager->PathChanger_obj = &points;
    manager->mDirectionToChange = eDIRECTION_TO_CHANGE::Right;
    LevelEnabler::TrainDirection(direction);
    handler->OnTriggerEnter(disable);
    EXPECT_FALSE(manager->PathChanger_obj) << direction;
    EXPECT_EQ(manager->mDirectionToChange, expected) << direction;
  }
}

TEST_F(TrackVolumesTest, ReversingOutOfASwitchZoneLeavesNothingToThrow) {
  engine::Object& points = engine::Object::Create("Switch");
  engine::Object& hint = engine::Object::Create("SwitchHint", &points.transform());
  engine::Object& through = engine::Object::Create("Through", &points.transform());
  engine::Object& branch = engine::Object::Create("Branch", &points.transform());
  for (engine::Object* route : {&through, &branch})
    for (int i = 0; i < 3; ++i) engine::Object::Create("Rail", &route->transform()).AddComponent<engine::BoxCollider>();
  auto& route = points.AddComponent<TrackChangeHandler>();
  route._CurrentTrack = &through.transform();
  route._NewTrack = &branch.transform();
  engine::BoxCollider& disable = Volume(eTRIGGER_STATE::DirectionChangeDisable);
  Props(disable).mDirection = eDIRECTION_TO_CHANGE::Right;
  auto& slider = engine::Object::Create("DirectionChangeSlider").AddComponent<engine::Slider>();
  manager->_gDirectionChangeSlider = &slider;
  Frames(1);

  // With -1 the volume's direction is still handed to the manager, but the switch object is
  // cleared. The push below thus matches the wanted direction and yet has no switch to act on.
  LevelEnabler::TrainDirection(-1);
  handler->OnTriggerEnter(disable);
  ASSERT_EQ(manager->mDirectionToChange, eDIRECTION_TO_CHANGE::Right);
  ASSERT_FALSE(manager->PathChanger_obj);
  slider.setValue(1.0f);
  manager->OnDirectionChnageSliderClick();
  Frames(2);
  // Judges a whole route by its first rail, so it relies on the rails of a route being switched
  // together.
  auto solid = [](engine::Object& route) {
    return route.transform().GetChild(0)->gameObject().GetComponent<engine::Collider>()->enabled();
  };
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_TRUE(solid(through));
  EXPECT_FALSE(solid(branch));

  // The same push inside the switch's own zone throws it.
  LevelEnabler::TrainDirection(1);
  engine::BoxCollider& enable = Volume(eTRIGGER_STATE::DirectionChangeEnable, &points.transform());
  Props(enable).mDirection = eDIRECTION_TO_CHANGE::Right;
  handler->OnTriggerEnter(enable);
  // The slider still holds the 1 set earlier. No frame runs before the checks, so the throw must
  // be complete when the click returns.
  manager->OnDirectionChnageSliderClick();
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_FALSE(solid(through));
  EXPECT_TRUE(solid(branch));
}

TEST_F(TrackVolumesTest, StaticCameraVolumesHandTheViewOverAndBack) {
  engine::BoxCollider& entry = Volume(eTRIGGER_STATE::StaticCameraEntry);
  engine::BoxCollider& bare = Volume(eTRIGGER_STATE::StaticCameraEntry);
  engine::BoxCollider& exit = Volume(eTRIGGER_STATE::StaticCameraExit);
  entry.gameObject().AddComponent<TrainStaticCamera>()._staticCameraTransform =
      &engine::Object::Create("BridgeCam").transform();
  Props(entry).cammode = e_CAMERA_MODE::BridgeView_2;

  // The bare volume goes first, while the flag is still false; after the proper entry, ignoring it
  // could not be told from obeying it.
  Pass(bare);
  EXPECT_FALSE(manager->isStaticCamera) << "a volume without its camera is ignored";
  Pass(entry);
  EXPECT_TRUE(manager->isStaticCamera);
  Pass(exit);
  EXPECT_FALSE(manager->isStaticCamera);
}

TEST_F(TrackVolumesTest, StaticCameraVolumesDoNothingInTheMenu) {
  engine::SceneManager::Register("MenuScene", [] { return true; });
  engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf("MenuScene"));
  // Builds the run again inside the menu scene, so the handler and manager under test belong to
  // that scene.
  MakeRun();
  engine::BoxCollider& entry = Volume(eTRIGGER_STATE::StaticCameraEntry);
  entry.gameObject().AddComponent<TrainStaticCamera>();
  engine::BoxCollider& exit = Volume(eTRIGGER_STATE::StaticCameraExit);
  Frames(1);
  Pass(entry);
  EXPECT_FALSE(manager->isStaticCamera);
  // Set by hand because the entry left it false. Without this, an ignored exit would look the same
  // as one that worked.
  manager->isStaticCamera = true;
  Pass(exit);
  EXPECT_TRUE(manager->isStaticCamera);
}

TEST_F(TrackVolumesTest, TutorialVolumesShowTheirHintOnce) {
  const std::pair<e_INSTRUCTION_TRIGGER, e_INSTRUCTION_STATE> cases[] = {
      {e_INSTRUCTION_TRIGGER::SpeedTrigger, e_INSTRUCTION_STATE::SpeedLimit},
      {e_INSTRUCTION_TRIGGER::ChangeDirectionLeft_Trigger, e_INSTRUCTION_STATE::ChangeDirection},
      {e_INSTRUCTION_TRIGGER::ChangeDirectionRight_Trigger, e_INSTRUCTION_STATE::ChangeDirection},
      {e_INSTRUCTION_TRIGGER::HornTrigger, e_INSTRUCTION_STATE::Horn},
      {e_INSTRUCTION_TRIGGER::StationStopTrigger, e_INSTRUCTION_STATE::Break},
      {e_INSTRUCTION_TRIGGER::AITrainSignalTrigger, e_INSTRUCTION_STATE::Signals},
  };
  for (const auto& [trigger, hint] : cases) {
    // Needed in every round: both direction triggers give ChangeDirection, so without the reset
    // the second would pass even if its volume did nothing.
    GlobalVariables::mInsState = e_INSTRUCTION_STATE::NoInstruction;
    engine::BoxCollider& volume = TriggerBox("Tutorial");
    volume.gameObject().AddComponent<InstructionTriggerScript>().mTriggerState = trigger;
    handler->OnTriggerEnter(volume);
    EXPECT_EQ(GlobalVariables::mInsState, hint) << static_cast<int>(trigger);
    EXPECT_FALSE(volume.enabled()) << static_cast<int>(trigger);
  }
  // Five other kinds were entered after the speed volume, and none has put its own trigger here.
  // The sub-state likewise keeps the value of the right-hand volume, the later of the two
  // direction ones.
  EXPECT_EQ(GlobalVariables::mInsTrigger, e_INSTRUCTION_TRIGGER::SpeedTrigger);
  EXPECT_EQ(GlobalVariables::mInsSubState, e_INSTRUCTION_STATE::ChangeDirection_Right);
}

TEST_F(TrackVolumesTest, VolumesWithoutAKindOrHintAreIgnored) {
  GlobalVariables::mInsState = e_INSTRUCTION_STATE::NoInstruction;
  engine::BoxCollider& silent = TriggerBox("Tutorial");
  silent.gameObject().AddComponent<InstructionTriggerScript>();
  engine::BoxCollider& plain = TriggerBox("Plain");
  // Entered first so that the handler holds a trigger script, which makes its later loss visible.
  // The zone is never left, so the horn must still be enabled at the end, whatever the plain
  // volume does.
  handler->OnTriggerEnter(Volume(eTRIGGER_STATE::Horn));
  handler->OnTriggerEnter(silent);
  EXPECT_TRUE(silent.enabled()) << "a NoTrigger volume stays armed";
  EXPECT_FALSE(handler->_TriggerScript) << "replaced by nothing";
  handler->OnTriggerEnter(plain);
  handler->OnTriggerExit(plain);
  EXPECT_EQ(GlobalVariables::mInsState, e_INSTRUCTION_STATE::NoInstruction);
  EXPECT_TRUE(plain.enabled());
  EXPECT_TRUE(manager->mb_HornEnabled);
}

TEST_F(TrackVolumesTest, OnlyTheEngineReactsToVolumes) {
  handler->IsEngine = false;
  engine::BoxCollider& platform = Volume(eTRIGGER_STATE::StationStop);
  engine::BoxCollider& zone = Volume(eTRIGGER_STATE::Horn);
  engine::BoxCollider& tutorial = TriggerBox("Tutorial");
  tutorial.gameObject().AddComponent<InstructionTriggerScript>().mTriggerState = e_INSTRUCTION_TRIGGER::HornTrigger;
  // A silent pass through the horn zone would cost an engine 100 and leave 400, so an unchanged
  // 500 shows that neither event was acted on.
  manager->mi_XPPoint = 500;
  for (engine::Collider* volume : {static_cast<engine::Collider*>(&platform), static_cast<engine::Collider*>(&zone),
                                   static_cast<engine::Collider*>(&tutorial)}) {
    handler->OnTriggerEnter(*volume);
    handler->OnTriggerExit(*volume);
    EXPECT_TRUE(volume->enabled());
    EXPECT_TRUE(volume->gameObject().activeSelf());
  }
  EXPECT_FALSE(handler->mb_IsStationTriggered);
  EXPECT_FALSE(handler->_TriggerScript);
  EXPECT_FALSE(manager->mb_HornEnabled);
  EXPECT_EQ(manager->mi_XPPoint, 500);
}

TEST_F(TrackVolumesTest, EngineDrivenThroughThePhysicsGetsTheVolumesEvents) {
  auto& body = handler->gameObject().AddComponent<engine::Rigidbody>();
  // Kinematic, so that the positions set in the loop alone decide where the engine is.
  body.setIsKinematic(true);
  handler->gameObject().AddComponent<engine::BoxCollider>();
  engine::BoxCollider& platform = Volume(eTRIGGER_STATE::StationStop);
  platform.gameObject().transform().setPosition({0, 0, 10});
  // Centred on z = 10 with a depth of 4, the platform spans 8 to 12. The engine moves one unit a
  // frame, so it is well inside at step 10 and far past at step 30.
  platform.setSize({4, 4, 4});
  engine::BoxCollider& zone = Volume(eTRIGGER_STATE::Horn);
  zone.gameObject().transform().setPosition({0, 0, 20});
  manager->mi_XPPoint = 300;
  bool wasInPlatform = false;
  for (int step = 0; step <= 30; ++step) {
    handler->transform().setPosition({0, 0, static_cast<float>(step)});
    Frames(1, 0.02f);
    // Noted during the drive, because the flag is cleared again when the engine leaves the
    // platform.
    if (step == 10) wasInPlatform = handler->mb_IsStationTriggered && handler->_cCollider.get() == &platform;
  }
  EXPECT_TRUE(wasInPlatform);
  EXPECT_FALSE(handler->mb_IsStationTriggered);
  EXPECT_FALSE(zone.gameObject().activeSelf());
  EXPECT_EQ(manager->mi_XPPoint, 200) << "the horn zone was left without sounding";
}

TEST_F(TrackVolumesTest, SpeedLimitVolumesSetTheLimitEvenToZero) {
  auto& shown = engine::Object::Create("MaxSpeedText").AddComponent<engine::Text>();
  // Zero follows 60 on purpose: if zero were taken to mean "no limit given", the train and the
  // text would still show 60.
  for (int limit : {60, 0}) {
    engine::BoxCollider& volume = Volume(eTRIGGER_STATE::SpeedLimiter);
    Props(volume).SpeedLimit = limit;
    Pass(volume);
    EXPECT_EQ(train->m_iSpeedLimiterValue, limit);
    EXPECT_EQ(shown.text, std::to_string(limit)) << "the run shows the train's new limit";
  }
}

TEST_F(TrackVolumesTest, CurveVolumeIsLogged) {
  testing_support::LogCapture log;
  Pass(Volume(eTRIGGER_STATE::AICurveTrigger));
  // Pass sends both an enter and an exit, so a count of one means that only one of the two events
  // writes the line.
  EXPECT_EQ(log.Count("moveAi-----------------"), 1u);
}

}  // namespace
}  // namespace trackside_tests
