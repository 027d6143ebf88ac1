#pragma once
#include <engine/Application.h>
#include <engine/SceneManager.h>
#include <engine/web/Browser.h>
#include <engine/platform/ApplicationSetup.h>
#include <engine/platform/WorldSetup.h>

#include <functional>

#include "services/PluginManager.h"
#include "services/config/StartScene.h"
#include "support/UiWorldTest.h"

// The first scene started offline and handed over to an empty stand-in "MenuScene" (the front
// end's), with input, UI and tweens: the services as every later scene finds them.
class ServicesSceneTest : public testing_support::UiWorldTest {
 protected:
  // beforeStart runs on the fresh settings store before the first scene loads.
  explicit ServicesSceneTest(const std::function<void()>& beforeStart = {}) {
    if (beforeStart) beforeStart();
    engine::ApplicationSetup::setContentPath(RAILRUN_CONTENT_DIR);
    engine::Browser::ClearOpenedUrls();
    StartScene::Register();
    if (!engine::SceneManager::Exists("MenuScene")) engine::SceneManager::Register("MenuScene", [] { return true; });
    engine::WorldSetup::LoadSceneNow(world(), engine::SceneManager::BuildIndexOf(StartScene::kName));
    Frames(4);
  }
  PluginManager& facade() { return *PluginManager::Instance; }
};
