#include <engine/Object.h>
#include <engine/SettingsStore.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <gtest/gtest.h>

#include "ServicesSceneFixture.h"
#include "languages/LanguageHandler.h"
#include "support/WorldFixture.h"
#include "services/bridge/NativeFunctionalities.h"
#include "services/bridge/NativeToast.h"
#include "services/bridge/QuillonLibHandler_Quillon.h"
#include "services/bridge/ToastPopupScript.h"

namespace {

class ToastTest : public ServicesSceneTest {
 protected:
  float PanelY() { return ToastPopupScript::Instance->rectTransform->anchoredPosition().y; }
  // Runs frames of 1/60 s up to t seconds after the toast was asked for.
  void RunTo(float t) {
    while (elapsed_ + 1e-4f < t) {
      Frames(1);
      elapsed_ += 1.0f / 60.0f;
    }
  }
  float elapsed_ = 0.0f;
};

TEST_F(ToastTest, ThePanelRisesAfterHalfASecondAndSinksFromTwo) {
  const float hidden = PanelY();
  EXPECT_EQ(hidden, ToastPopupScript::kHiddenY);
  facade().ShowToast("Please Wait Ad Loading");
  EXPECT_EQ(facade().toastPopUp->GetComponentInChildren<engine::Text>(true)->text, "Please Wait Ad Loading");
  RunTo(0.45f);
  EXPECT_EQ(PanelY(), hidden) << "still waiting";
  RunTo(1.05f);
  EXPECT_NEAR(PanelY(), ToastPopupScript::kShownY, 1.0f);
  RunTo(1.95f);
  EXPECT_NEAR(PanelY(), ToastPopupScript::kShownY, 1.0f) << "it stays about a second";
  RunTo(2.55f);
  EXPECT_NEAR(PanelY(), ToastPopupScript::kHiddenY, 1.0f);
}

TEST_F(ToastTest, WithoutThePanelTheNativeToastShows) {
  facade().toastPopUp = nullptr;
  facade().ShowToast("Network Not Available");
  const NativeToast* toast = QuillonLibHandler_Quillon::Instance->nativeFunctionalities()->toast();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->gameObject().activeInHierarchy());
  EXPECT_EQ(toast->text(), "Network Not Available");
  RunTo(NativeToast::kShownSeconds + 0.1f);
  EXPECT_FALSE(toast->gameObject().activeInHierarchy());
}

TEST_F(ToastTest, ASecondPanelRemovesItself) {
  engine::Object& canvas = engine::Object::Create("AnotherToastCanvas");
  engine::Object& panel = engine::Object::Create("ToastPopUp", &canvas.transform());
  panel.AddComponent<engine::RectTransform>();
  panel.AddComponent<ToastPopupScript>();
  Frames(1);
  EXPECT_EQ(engine::Object::Find("AnotherToastCanvas"), nullptr);
  EXPECT_EQ(ToastPopupScript::Instance.get(), facade().toastPopUp->GetComponent<ToastPopupScript>());
}

TEST_F(ToastTest, AStoreThatCannotSaveSaysSoOnce) {
  testing_support::TempDir dir;
  engine::Settings::Open(dir.file("no/such/folder/settings.db"));
  engine::Text* text = facade().toastPopUp->GetComponentInChildren<engine::Text>(true);
  text->text = "";
  engine::Settings::SetInt("CoinsAvalaibleInGame", 10);
  Frames(1);
  EXPECT_EQ(text->text, LanguageHandler::GetCurrentLanguageText(PluginManager::kUnsavedToast));
  EXPECT_NE(text->text, PluginManager::kUnsavedToast) << "a text of the language table";
  text->text = "";
  engine::Settings::SetInt("CoinsAvalaibleInGame", 20);
  Frames(1);
  EXPECT_EQ(text->text, "") << "told once";
  engine::Settings::UseInMemory();
}

}  // namespace
