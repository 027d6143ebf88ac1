// The friends screen from its scene document: what it shows signed out and signed in, the rows
// made for the friends the social network answers with, and select all.
#include <engine/ui/Image.h>
#include <engine/ui/UISystem.h>
#include <engine/platform/WorldSetup.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesSceneFixture.h"
#include "services/social/FacebookFriendsHandler.h"
#include "services/social/FacebookRequestFriendsHandler.h"
#include "services/social/LoginHandler.h"
#include "services/social/UserItem.h"

namespace {

using Json = nlohmann::json;

// Loads the real scene for each test and leaves it signed out. Tests then sign in by raising
// LoginHandler::Authenticated and feed in the answers through FriendsAnswer, so no network is
// involved.
class FriendsScreenTest : public ServicesSceneTest {
 protected:
  FriendsScreenTest() {
    // The scene must be registered before BuildIndexOf can find it by name. The load is checked
    // with EXPECT because the fatal ASSERT form cannot be used in a constructor.
    FacebookRequestFriendsHandler::Register();
    EXPECT_TRUE(engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(FacebookRequestFriendsHandler::kSceneName)));
    Frames(2);
  }
  static FacebookRequestFriendsHandler& screen() { return *FacebookRequestFriendsHandler::Instance; }
  // Null counts as not shown, so a check that something is hidden also passes when the scene lacks
  // the control. The checks that the same controls are shown, made signed in or signed out, cover
  // that gap.
  static bool Shown(const engine::Object* object) { return object && object->activeInHierarchy(); }
  static bool Shown(const engine::Component* control) { return control && Shown(&control->gameObject()); }

  // The social network's answers, as the screen takes them once signed in.
  void FriendsAnswer(const Json& friends, const Json& requests) {
    // The order matters: the requests are stored and divided by friend before the friends are
    // announced, because the rows made for that announcement enable their buttons by what each
    // friend asked or gave. The frame afterwards lets the new rows settle before they are
    // measured.
    screen().AppRequests = SocialRecords::Parse<AppRequests>(requests, "app requests");
    screen().DivideAppRequestByFriend();
    FacebookRequestFriendsHandler::OnFacebookFriendsLoaded.Invoke(
        SocialRecords::Parse<FacebookFriends>(friends, "friends"));
    Frames(1);
  }
  static std::vector<UserItem*> Rows() { return engine::Object::FindObjectsOfType<UserItem>(); }
  // Presses the middle of the toggle's picture through real input, so the control has to be
  // reachable on screen and not merely set from code.
  void TapSelectAll() { Tap(screen().SelectAll->gameObject().GetComponent<engine::Image>()->ScreenRect().center()); }
};

TEST_F(FriendsScreenTest, SignedOutShowsOnlyWhyAndTheSignInButton) {
  EXPECT_TRUE(Shown(screen().SignedOutPage.get()));
  EXPECT_TRUE(Shown(screen().m_FacebookLoginButton.get()));
  EXPECT_FALSE(Shown(screen().SignedInPage.get()));
  EXPECT_FALSE(Shown(screen().SelectAll.get()));
  EXPECT_FALSE(Shown(screen().AskSelectedButton.get()));
  EXPECT_FALSE(Shown(screen().m_FacebookRequestButton.get()));
}

TEST_F(FriendsScreenTest, SignedInShowsTheFriendsWithTheirRequestsAndSelectAllTicksEveryRow) {
  // Raising the event is all the screen needs to switch to its signed-in state. The friends have
  // not arrived yet, so select all is shown but cannot be pressed.
  LoginHandler::Authenticated.Invoke();
  Frames(1);
  EXPECT_FALSE(Shown(screen().SignedOutPage.get()));
  EXPECT_TRUE(Shown(screen().SelectAll.get()));
  EXPECT_TRUE(Shown(screen().AskSelectedButton.get()));
  EXPECT_TRUE(Shown(screen().m_FacebookRequestButton.get()));
  EXPECT_FALSE(screen().SelectAll->interactable) << "nobody to select yet";

  // In a brace list the JSON library makes an object when every element is a pair that starts with
  // a string, and an array otherwise. The outer braces therefore give an object with the member
  // data, and that member is an array of two friends.
  const Json friends = {{"data", {{{"id", "1"}, {"name", "Brook"}}, {{"id", "2"}, {"name", "Casey"}}}}};
  const Json requests = {{"data",
                          {{{"id", "r1"}, {"from", {{"id", "1"}, {"name", "Brook"}}}, {"data", "ask"}},
                           {{"id", "r2"}, {"from", {{"id", "2"}, {"name", "Casey"}}}, {"data", "give"}}}}};
  FriendsAnswer(friends, requests);
  const std::vector<UserItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(Shown(FacebookFriendsHandler::Instance->NoFriends.get()));
  // The rows are told apart by userID and not by position, so the test does not rely on the order
  // in which they are found. An "ask" enables only SendButton and a "give" only ReceiveButton.
  for (const UserItem* row : rows) {
    SCOPED_TRACE(row->userID);
    EXPECT_EQ(row->Name->text, row->userID == "1" ? "Brook" : "Casey");
    EXPECT_EQ(row->SendButton->interactable, row->userID == "1") << "only Brook asked for something";
    EXPECT_EQ(row->ReceiveButton->interactable, row->userID == "2") << "only Casey gave something";
  }
  // Two rows with the same centre height would lie on top of each other, so this shows that the
  // list has laid them out.
  EXPECT_NE(rows[0]->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center().y,
            rows[1]->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center().y);

  // The first tap must tick each row and also fill selectedFriends, the set that the screen keeps
  // beside the check boxes. The second tap must empty that set again.
  TapSelectAll();
  for (const UserItem* row : rows) EXPECT_TRUE(row->checkBox->isOn()) << row->userID;
  EXPECT_EQ(screen().selectedFriends.size(), 2u);
  TapSelectAll();
  EXPECT_TRUE(screen().selectedFriends.empty());
}

// More friends than the list shows: the rows past its edge are clipped and a drag brings them in.
TEST_F(FriendsScreenTest, ALongListScrollsAndClipsItsRows) {
  LoginHandler::Authenticated.Invoke();
  Frames(1);
  Json data = Json::array();
  for (int i = 0; i < 12; ++i) data.push_back({{"id", std::to_string(i)}, {"name", "Friend " + std::to_string(i)}});
  FriendsAnswer({{"data", data}}, {{"data", Json::array()}});
  ASSERT_EQ(Rows().size(), 12u);
  // The visible window of the list. Screen y grows upwards, so list.y is its lower edge and
  // list.yMax() its upper one.
  const engine::Rect list = FacebookFriendsHandler::Instance->ScrollView->GetComponent<engine::RectTransform>()->ScreenRect();
  UserItem* last = nullptr;
  for (UserItem* row : Rows())
    if (row->userID == "11") last = row;
  ASSERT_NE(last, nullptr);
  // Measured anew at each call, because the row moves while the list is dragged.
  const auto lastTop = [&] { return last->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().yMax(); };
  EXPECT_LT(lastTop(), list.y) << "the last friend starts below the list";
  // The check box still has a place on screen below the list. Clipping must also keep it from
  // being hit there, or a press under the list would tick a friend nobody can see.
  EXPECT_EQ(engine::UISystem::RaycastAt(last->checkBox->gameObject().GetComponent<engine::Graphic>()->ScreenRect().center()),
            nullptr) << "and its check box takes no presses there";
  const engine::Vector2 from(list.center().x, list.y + 20.0f);
  input().TouchDown(0, from);
  Frames(1);
  // The finger goes down 20 above the lower edge and rises 40 a frame for 30 frames, 1200 in all.
  // It is let go at that same point, so the release adds no movement of its own.
  for (int step = 1; step <= 30; ++step) {
    input().TouchMove(0, from + engine::Vector2(0.0f, 40.0f * static_cast<float>(step)));
    Frames(1);
  }
  input().TouchUp(0, from + engine::Vector2(0.0f, 1200.0f));
  Frames(1);
  // The top of the last row must have risen above the lower edge but not past the upper one, so
  // even this long drag may not push the last friend out of the list.
  EXPECT_GT(lastTop(), list.y) << "dragged up, the last friend comes into the list";
  EXPECT_LE(lastTop(), list.yMax());
}

// An answer with no friends is not the same as no answer yet: NoFriends is shown only because an
// empty list has arrived. Select all stays disabled, as there is nothing to tick.
TEST_F(FriendsScreenTest, SignedInWithoutFriendsSaysSo) {
  LoginHandler::Authenticated.Invoke();
  FriendsAnswer({{"data", Json::array()}}, {{"data", Json::array()}});
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Shown(FacebookFriendsHandler::Instance->NoFriends.get()));
  EXPECT_FALSE(screen().SelectAll->interactable);
}

}  // namespace
