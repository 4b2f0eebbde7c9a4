// A player who taps anywhere, drags now and then and presses the back key, against the real
// scenes and the stand-in server: whatever screens the taps reach, the game keeps running, the
// record stays sound (no negative diamonds or lives, nothing past what the game allows) and no
// picture falls back to its name.
#include <gtest/gtest.h>

#include <set>

#include "MapFixture.h"
#include "engine/ArtRules.h"
#include "engine/Random.h"
#include "engine/UISprite.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "scenes/InstallOwners.h"
#include "scenes/StageScene.h"
#include "shell/MainManager.h"
#include "support/ServerProcess.h"

namespace maptest {
namespace {

class WanderTest : public MapEngineTest {
 protected:
  void TearDown() override {
    scenes::ClearStageBoardSetup();
    ServerLocation::SetBaseUrl("");
    MapEngineTest::TearDown();
  }
  std::string Unpictured() {
    std::string out;
    for (engine::UISprite* s : engine->FindObjectsOfType<engine::UISprite>(false)) {
      const std::string& n = s->spriteName;
      if (n.empty() || n.find("_-1") != std::string::npos) continue;
      if (!s->gameObject().activeInHierarchy()) continue;
      if (engine::ArtRules::Shared().Resolve(n).shape == engine::ArtShape::Unknown)
        out += engine->activeSceneName() + ": " + n + "\n";
    }
    return out;
  }
};

class WanderSeeds : public WanderTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(WanderSeeds, TapsAnywhereKeepTheGameRunningAndTheRecordSound) {
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
  scenes::InstallOwners();
  // Odd seeds wander as an English player.
  int language = GetParam() % 2 ? MainManager::languageEnglish : MainManager::languageJapanese;
  engine->preferences().SetInt(MainManager::settingLanguageKey, language);
  engine->preferences().SetInt(MainManager::settingButtonLanguageKey, language);
  engine->LoadSceneNow("Start");

  engine::Random pick(GetParam());
  std::set<std::string> seen;
  std::string unpictured;
  for (int step = 0; step < 5000; ++step) {
    engine::Vector2 at{pick.Range(0.0f, 540.0f), pick.Range(0.0f, 960.0f)};
    int kind = pick.Range(0, 20);
    if (kind == 0) {
      input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    } else if (kind == 1) {
      engine::Vector2 to{at.x + pick.Range(-200.0f, 200.0f), at.y + pick.Range(-300.0f, 300.0f)};
      input.Down(at).NextFrame().Move(to).NextFrame().Up(to).NextFrame();
    } else {
      input.Tap(at);
    }
    engine->RunFrames(pick.Range(2, 12));
    seen.insert(engine->activeSceneName());
    if (step % 50 == 0) {
      ASSERT_FALSE(engine->activeSceneName().empty()) << "step " << step;
      if (SaveData* s = SaveData::instance) {
        const auto& d = s->data;
        ASSERT_GE(d.diamondPoint, 0) << engine->activeSceneName() << " step " << step;
        ASSERT_GE(d.chancePoint, 0) << engine->activeSceneName() << " step " << step;
        ASSERT_GE(d.continuePoint, 0) << engine->activeSceneName() << " step " << step;
        ASSERT_GE(d.level, 1) << engine->activeSceneName() << " step " << step;
      }
      unpictured += Unpictured();
    }
  }
  EXPECT_EQ(unpictured, "");
  std::string route;
  for (auto& s : seen) route += s + " ";
  // The taps must have got somewhere past the first screens for the run to mean anything.
  EXPECT_GE(seen.size(), 3u) << route;
  RecordProperty("scenes", route);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WanderSeeds, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace maptest
