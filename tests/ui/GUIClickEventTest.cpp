/*
 * Checks how screen touches become named button clicks. A reader collects the images when it is
 * enabled; a press then picks one and gives feedback through a highlight and a sound, and a
 * release sends the name of the image under the finger to the controller of the current scene. The
 * fixture supplies a fake controller that records those names, together with the highlight and
 * sound objects the reader looks for beside itself. Buttons therefore have to exist before the
 * reader is made, except where a test is about that very rule.
 */
#include <gtest/gtest.h>

#include <engine/audio/AudioSource.h>
#include <engine/render/Screen.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Text.h>
#include <engine/platform/AudioTesting.h>
#include <engine/platform/ScreenSetup.h>

#include "FakeController.h"
#include "core/GUIClickEvent.h"
#include "core/GlobalVariables.h"
#include "support/UiWorldTest.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class GUIClickEventTest : public testing_support::UiWorldTest {
 protected:
  GUIClickEventTest() {
    // The current scene is a global that some tests change, so it is set again for each test.
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
    controller = &engine::Object::Create("Menu").AddComponent<FakeController>(eCURRENT_SCENE::Menu);
    root = &engine::Object::Create("EventRoot");
    // The highlight and the click sound are siblings of the reader, away from the buttons.
    highlight = MakeElement("SelectionEffect", 1250, 700, 20, 20, 0, &root->transform()).GetComponent<engine::Image>();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(44100, 0);  // one second
    sound = &engine::Object::Create("AudioEffect", &root->transform()).AddComponent<engine::AudioSource>();
    sound->clip = clip;
  }

  // Adds the reader last, so that it scans everything made before.
  GUIClickEvent& Reader(bool popup = false) {
    engine::Object& obj = engine::Object::Create("GUIClickEvent", &root->transform());
    // The object stays inactive while the component is added and set up, so popupEffect is in
    // place before the reader is enabled and scans. The frame afterwards lets its first-frame work
    // run.
    obj.SetActive(false);
    auto& reader = obj.AddComponent<GUIClickEvent>();
    reader.popupEffect = popup;
    obj.SetActive(true);
    Frames(1);
    return reader;
  }

  engine::Object& Button(const std::string& name, float x = 640, float y = 360, float z = 0) {
    return MakeElement(name, x, y, 200, 100, z, &canvas());
  }

  // The canvas is made on first use and then shared, so the buttons of a test have the same
  // parent.
  engine::Transform& canvas() {
    if (!canvas_) {
      canvas_ = &engine::Object::Create("Canvas");
      canvas_->AddComponent<engine::Canvas>();
    }
    return canvas_->transform();
  }

  // Press and Release each run a frame, so the reader sees the touch begin and end in separate
  // frames. Tests that need several events in one frame call input() themselves.
  void Press(Vector2 at, int finger = 0) {
    input().TouchDown(finger, at);
    Frames(1);
  }
  void Release(Vector2 at, int finger = 0) {
    input().TouchUp(finger, at);
    Frames(1);
  }

  FakeController* controller;
  engine::Object* root;
  engine::Image* highlight;
  engine::AudioSource* sound;
  engine::Object* canvas_ = nullptr;
  const Vector2 centre{640, 360};
};

TEST_F(GUIClickEventTest, ReleaseDispatchesTheNameAndPressGivesFeedback) {
  engine::Object& play = Button("Play");
  Reader();
  EXPECT_FALSE(highlight->enabled());

  Press(centre);
  EXPECT_TRUE(highlight->enabled());
  EXPECT_EQ(highlight->transform().parent(), &play.transform());
  // Ten units off the button in z, the axis that also decides which image wins a touch.
  EXPECT_EQ(highlight->transform().localPosition(), Vector3(0, 0, 10));
  EXPECT_EQ(engine::AudioTesting::PlayCount(*sound), 1);
  // A press gives feedback and nothing more; the name is sent on release.
  EXPECT_TRUE(controller->clicks.empty());

  Release(centre);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Play"});
  EXPECT_FALSE(highlight->enabled());
  EXPECT_EQ(highlight->transform().parent(), &play.transform()) << "stays with the last pressed button";
}

TEST_F(GUIClickEventTest, BackKeyWinsTheFrame) {
  Button("Play");
  Reader();
  Press(centre);
  // The back key and the lifted finger arrive in the same frame. Three frames are run to show that
  // the button's click is dropped and not sent later.
  input().BackKey();
  input().TouchUp(0, centre);
  Frames(3);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"BackKeyButton"});
}

// The two pairs overlap at the points touched. At the centre z 5 beats z 0 although Low was made
// first; at x 210 both have z 1, so the earlier TieA is taken.
TEST_F(GUIClickEventTest, GreatestZWinsAndTiesGoToTheFirstScanned) {
  Button("Low", 640, 360, 0);
  engine::Object& high = Button("High", 660, 360, 5);
  Button("TieA", 200, 200, 1);
  Button("TieB", 220, 200, 1);
  Reader();

  Press(centre);
  EXPECT_EQ(highlight->transform().parent(), &high.transform());
  Release(centre);
  Tap(Vector2(210, 200));
  EXPECT_EQ(controller->clicks, (std::vector<std::string>{"High", "TieA"}));
}

// Press and release choose separately. The cover at z 3 gets the highlight, but the release passes
// over it and clicks the button beneath.
TEST_F(GUIClickEventTest, NotUiTakesThePressButNeverTheClick) {
  Button("Buy", 640, 360, 0);
  engine::Object& cover = Button("Cover", 640, 360, 3);
  cover.setTag("NotUi");
  Reader();
  Press(centre);
  EXPECT_EQ(highlight->transform().parent(), &cover.transform());
  Release(centre);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Buy"});
}

// The label becomes the suffix of the test's name; name and tag are given to the button under
// test.
struct QuietCase {
  const char* label;
  const char* name;
  const char* tag;
};

class QuietPressTest : public GUIClickEventTest, public testing::WithParamInterface<QuietCase> {};

TEST_P(QuietPressTest, NoHighlightNoSoundButStillClicked) {
  engine::Object& b = Button(GetParam().name);
  b.setTag(GetParam().tag);
  Reader();
  Press(centre);
  EXPECT_FALSE(highlight->enabled());
  EXPECT_EQ(engine::AudioTesting::PlayCount(*sound), 0);
  Release(centre);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{GetParam().name});
}

// One row is quiet because of its tag, the other because of its name with an ordinary tag. The
// labels are plain letters because gtest accepts no spaces or punctuation in a test name.
INSTANTIATE_TEST_SUITE_P(Conventions, QuietPressTest,
                         testing::Values(QuietCase{"Blood", "Splash", "Blood"}, QuietCase{"Board", "BOARD", "Untagged"}),
                         [](const auto& info) { return std::string(info.param.label); });

// This tag takes away the highlight alone, whereas the cases above lose the sound as well.
TEST_F(GUIClickEventTest, NoTouchEffectTagIsClickedWithoutHighlightButWithSound) {
  Button("Quiet").setTag("ButtonWithNoTouchEffect");
  Reader();
  Press(centre);
  EXPECT_FALSE(highlight->enabled());
  EXPECT_EQ(engine::AudioTesting::PlayCount(*sound), 1);
  Release(centre);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Quiet"});
}

// Each row turns one property away from that of a normal button (layer 0, alpha 1, "Untagged"), so
// a failure points at a single rule.
struct InvisibleCase {
  const char* label;
  int layer;
  float alpha;
  const char* tag;
};

class InvisibleTest : public GUIClickEventTest, public testing::WithParamInterface<InvisibleCase> {};

TEST_P(InvisibleTest, IgnoredByPressAndRelease) {
  engine::Object& b = Button("Hidden");
  b.setLayer(GetParam().layer);
  b.setTag(GetParam().tag);
  b.GetComponent<engine::Image>()->color.a = GetParam().alpha;
  Reader();
  // Neither half of the touch may react: no highlight or sound on the press, no name on the
  // release.
  Press(centre);
  EXPECT_FALSE(highlight->enabled());
  EXPECT_EQ(engine::AudioTesting::PlayCount(*sound), 0);
  Release(centre);
  EXPECT_TRUE(controller->clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(Conventions, InvisibleTest,
                         testing::Values(InvisibleCase{"Layer31", 31, 1.0f, "Untagged"},
                                         InvisibleCase{"AlphaZero", 0, 0.0f, "Untagged"},
                                         InvisibleCase{"Background", 0, 1.0f, "BG"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GUIClickEventTest, AlmostTransparentIsStillAButton) {
  // Alpha hides a button at zero, not when it is merely faint.
  Button("Faint").GetComponent<engine::Image>()->color.a = 0.01f;
  Reader();
  Tap(centre);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Faint"});
}

TEST_F(GUIClickEventTest, MoreGamesAnywhereInTheNameIsDropped) {
  const std::vector<std::string> names = {"MoreGames", "BtnMoreGames", "MoreGames2", "xMoreGamesy", "moregames"};
  // Buttons are 200 wide and 220 apart, so the five don't overlap and each tap meets a single
  // name.
  for (size_t i = 0; i < names.size(); ++i) Button(names[i], 100.0f + 220.0f * static_cast<float>(i), 100);
  Reader();
  for (size_t i = 0; i < names.size(); ++i) Tap(Vector2(100.0f + 220.0f * static_cast<float>(i), 100));
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"moregames"}) << "the test is case-sensitive";
}

TEST_F(GUIClickEventTest, SoundPlaysOncePerPressWhateverTheCandidates) {
  // Both buttons lie under the finger, so a sound played per candidate would count 2.
  Button("A", 640, 360, 0);
  Button("B", 640, 360, 1);
  Reader();
  Press(centre);
  EXPECT_EQ(engine::AudioTesting::PlayCount(*sound), 1);
}

TEST_F(GUIClickEventTest, PopupEffectPopsTheWinnerAndStillClicks) {
  engine::Object& b = Button("Pop");
  Reader(/*popup=*/true);
  Press(centre);
  // The scale is read after the single frame that Press runs, and again after the one that Release
  // runs: 0.2, then 0.001, with z left at 1. The highlight stays off in this mode.
  EXPECT_EQ(b.transform().localScale(), Vector3(0.2f, 0.2f, 1.0f));
  EXPECT_FALSE(highlight->enabled());
  Release(centre);
  EXPECT_EQ(b.transform().localScale(), Vector3(0.001f, 0.001f, 1.0f));
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Pop"}) << "the hit rectangle ignores the pop scale";
}

TEST_F(GUIClickEventTest, ReleaseNeedsActiveObjectAndParentAndEnabledImage) {
  engine::Object& off = Button("Off", 200, 200);
  engine::Object& page = engine::Object::Create("Page", &canvas());
  // The image itself stays active; what hides it is the parent page being switched off.
  MakeElement("InHiddenPage", 640, 360, 100, 100, 0, &page.transform());
  engine::Object& disabled = Button("Disabled", 1000, 200);
  Reader();
  // Switched off after the scan, so the reader already holds these images and has to check their
  // state when the touch comes.
  off.SetActive(false);
  page.SetActive(false);
  disabled.GetComponent<engine::Image>()->setEnabled(false);
  Tap(Vector2(200, 200));
  Tap(centre);
  Tap(Vector2(1000, 200));
  EXPECT_TRUE(controller->clicks.empty());
}

TEST_F(GUIClickEventTest, DisabledCanvasTakesNoTouches) {
  Button("Play");
  Reader();
  canvas().gameObject().GetComponent<engine::Canvas>()->setEnabled(false);
  Tap(centre);
  EXPECT_TRUE(controller->clicks.empty());
  // The canvas works again without a new scan, so its state is read at touch time and not
  // remembered from the scan.
  canvas().gameObject().GetComponent<engine::Canvas>()->setEnabled(true);
  Tap(centre);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Play"});
}

TEST_F(GUIClickEventTest, SeveralTouchesEndingTogetherDispatchInTouchOrder) {
  Button("Left", 200, 200);
  Button("Right", 1000, 200);
  Reader();
  input().TouchDown(1, Vector2(1000, 200));
  input().TouchDown(2, Vector2(200, 200));
  Frames(1);
  // The fingers are lifted in the opposite order to that in which they went down. The names still
  // come out as Right, Left, following the start of the touches.
  input().TouchUp(2, Vector2(200, 200));
  input().TouchUp(1, Vector2(1000, 200));
  input().TouchUp(7, Vector2(5, 5));  // a finger the system never saw
  Frames(1);
  EXPECT_EQ(controller->clicks, (std::vector<std::string>{"Right", "Left"}));
}

TEST_F(GUIClickEventTest, NothingUnderTheFingerDispatchesNothing) {
  Button("Play");
  Reader();
  Tap(Vector2(10, 10));
  EXPECT_TRUE(controller->clicks.empty());
}

TEST_F(GUIClickEventTest, ImagesMadeAfterTheScanWaitForTheNextEnable) {
  GUIClickEvent& reader = Reader();
  Button("Late");
  Tap(centre);
  EXPECT_TRUE(controller->clicks.empty());
  // Disabling and enabling makes the reader scan again, and this time the late button is found.
  reader.setEnabled(false);
  reader.setEnabled(true);
  Tap(centre);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Late"});
}

TEST_F(GUIClickEventTest, ManualListSurvivesDisableAndEnable) {
  engine::Object& listed = Button("Listed", 200, 200);
  Button("Unlisted", 1000, 200);
  engine::Object& obj = engine::Object::Create("GUIClickEvent", &root->transform());
  obj.SetActive(false);
  auto& reader = obj.AddComponent<GUIClickEvent>();
  reader.manualButtonAdd = true;
  // The list has to be filled while the object is inactive, before enabling makes use of it.
  reader._textures = {listed.GetComponent<engine::Image>()};
  obj.SetActive(true);
  Frames(1);
  reader.setEnabled(false);
  // Disabling empties the visible list, yet the button answers again after enabling, so the reader
  // must restore it from what it was given. The unlisted button stays silent, which shows that no
  // scan took its place.
  EXPECT_TRUE(reader._textures.empty());
  reader.setEnabled(true);
  Tap(Vector2(200, 200));
  Tap(Vector2(1000, 200));
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Listed"});
}

TEST_F(GUIClickEventTest, NamesGoToTheControllerOfTheCurrentScene) {
  Button("Play");
  auto& gameplay = engine::Object::Create("GamePlay").AddComponent<FakeController>(eCURRENT_SCENE::GamePlay);
  Reader();
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
  Tap(centre);
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::LevelSelection;  // no controller: dropped
  Tap(centre);
  // A scene number with no controller behind it; the name must be dropped without harm.
  GlobalVariables::mCurrentScene = static_cast<eCURRENT_SCENE>(9);
  Tap(centre);
  // Three taps were made and one name arrived, in the controller whose scene was current at that
  // moment.
  EXPECT_EQ(gameplay.clicks, std::vector<std::string>{"Play"});
  EXPECT_TRUE(controller->clicks.empty());

  // A frame runs after Destroy so that the controller is really gone before the next tap looks for
  // it.
  engine::Object::Destroy(gameplay.gameObject());
  Frames(1);
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
  Tap(centre);  // the controller is gone: nothing to call
  GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
  Tap(centre);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Play"});
}

TEST_F(GUIClickEventTest, MissingSiblingsLeaveFeedbackOff) {
  // Takes the highlight and the sound with it, so the reader made below finds neither. Clicks must
  // not depend on them.
  engine::Object::Destroy(*root);
  Frames(1);
  Button("Play");
  auto& reader = engine::Object::Create("Lonely").AddComponent<GUIClickEvent>();
  Frames(1);
  EXPECT_FALSE(reader._selectedTexture);
  EXPECT_FALSE(reader._audioSource);
  Tap(centre);
  EXPECT_EQ(controller->clicks, std::vector<std::string>{"Play"});
}

TEST_F(GUIClickEventTest, SecondFingerOnTheHighlightLeavesItAlone) {
  engine::Object& play = Button("Play");
  Reader();
  Press(centre, 0);
  // The highlight is an image too and sits ten units in front. If it could be picked, this press
  // would try to make it its own parent.
  Press(centre, 1);  // the enabled highlight now lies on top of the button
  EXPECT_EQ(highlight->transform().parent(), &play.transform());
}

// The screen width in pixels, the font size before the reader runs and the size expected
// afterwards. At width 800 a size of 100 becomes 106, while 0 and -3 must come through unchanged.
struct FontCase {
  int width;
  int size;
  int expected;
};

class FontScalingTest : public GUIClickEventTest, public testing::WithParamInterface<FontCase> {};

TEST_P(FontScalingTest, ScalesOnceOnTheFirstFrame) {
  // The width and the label must both be in place before the reader is made, since its first frame
  // does the scaling.
  engine::ScreenSetup::SetResolution(GetParam().width, 1080);
  auto& text = engine::Object::Create("Label").AddComponent<engine::Text>();
  text.fontSize = GetParam().size;
  Reader();
  EXPECT_EQ(text.fontSize, GetParam().expected);
  // More frames would scale the size again if the reader repeated the step; the row that turns 100
  // into 106 would give that away.
  Frames(3);
  EXPECT_EQ(text.fontSize, GetParam().expected) << "only once";
}

// Sizes are reference pixels that the UI scales to the screen, so on any screen the rule keeps
// them (but for its integer division's rounding); a wider screen does not scale them twice.
INSTANTIATE_TEST_SUITE_P(Widths, FontScalingTest,
                         testing::Values(FontCase{1920, 32, 32}, FontCase{2520, 30, 30}, FontCase{1920, 0, 0},
                                         FontCase{1920, 1280, 1280}, FontCase{1280, 14, 14}, FontCase{800, 100, 106},
                                         FontCase{1920, 2560, 2560}, FontCase{1920, -3, -3}));

}  // namespace
