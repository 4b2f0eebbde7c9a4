#pragma once
// The shop fixture with the events' and the shop configuration's class-wide state put back,
// and helpers to build the map's event pieces and to run requests to completion.
#include <gtest/gtest.h>

#include "engine/UIRoot.h"
#include "events/EventRankingManager.h"
#include "events/EventScenes.h"
#include "events/EventsNeeds.h"
#include "events/LoginBonus.h"
#include "events/RouletteManager.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "scenes/InstallOwners.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/ShellNeeds.h"
#include "shop/ShopFixture.h"
#include "shopcore/DiamondShop.h"
#include "support/FrameDriver.h"

class EventsFixture : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    ResetEventStatics();
    ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
  }
  void TearDown() override {
    ResetEventStatics();
    ShopFixture::TearDown();
  }
  static void ResetEventStatics() {
    shell::ShellNeeds::Reset();
    EventsNeeds::Reset();
  }
  void SetEnglish(bool english) {
    engine->preferences().SetInt(MainManager::settingLanguageKey,
                                 english ? MainManager::languageEnglish : 0);
  }
  engine::UIRoot* Root() {
    if (!root) root = engine::UIRoot::Create(*engine);
    return root;
  }
  // The event manager with its window, built as the map builds it (its Start has not run).
  EventRankingManager* AddManager() { return events::AddEventWindow(*engine, *Root(), nullptr); }
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    return testsupport::RunFramesUntil(*engine, done, seconds);
  }
  static bool Active(const engine::Handle<engine::GameObject>& h) {
    return h.Get() && h->activeSelf();
  }

  engine::UIRoot* root = nullptr;
};
