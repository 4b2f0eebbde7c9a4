// Every sprite name a screen of the game shows, in either language, has a picture of its own:
// none falls back to the labelled rectangle that shows its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/ArtRules.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "scenes/SceneList.h"
#include "shell/MainManager.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"

using namespace shelltest;

namespace {

// The house's slots that hold nothing carry their number -1 ("pool_-1"); they stay hidden.
bool EmptySlot(const std::string& name) {
  return name.find("_-1") != std::string::npos;
}

// The names without a picture, one a line, so a failure lists them all.
std::string Unpictured(const std::set<std::string>& names) {
  std::string out;
  for (auto& n : names) {
    if (n.empty() || EmptySlot(n)) continue;
    if (engine::ArtRules::Shared().Resolve(n).shape == engine::ArtShape::Unknown) out += n + "\n";
  }
  return out;
}

class ArtCatalogueTest : public ShellTest {
 protected:
  ArtCatalogueTest() {
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    store.record.logoutTime = engine::Clock::NowTicks();
  }
  // The texts of the labels shown now that hold a Japanese character. A language's own name on
  // the control that picks it is meant to be read by its speakers.
  std::set<std::string> JapaneseShown() {
    std::set<std::string> out;
    for (engine::UILabel* l : engine().FindObjectsOfType<engine::UILabel>(false)) {
      if (!l->gameObject().activeInHierarchy() || l->text() == "日本語") continue;
      for (unsigned char c : l->text())
        if (c >= 0xE3 && c <= 0xE9) {
          out.insert(l->gameObject().name + ": " + l->text());
          break;
        }
    }
    return out;
  }
  void Collect(std::set<std::string>& names) {
    for (engine::UISprite* s : engine().FindObjectsOfType<engine::UISprite>(true))
      names.insert(s->spriteName);
  }
};

TEST_F(ArtCatalogueTest, EveryScreenInBothLanguagesShowsPicturesNotNames) {
  std::set<std::string> names;
  for (int language : {MainManager::languageJapanese, MainManager::languageEnglish}) {
    engine().preferences().SetInt(MainManager::settingLanguageKey, language);
    engine().preferences().SetInt(MainManager::settingButtonLanguageKey, language);
    engine().LoadSceneNow("Start");
    Frames(3);
    for (auto& scene : engine::SceneRegistry::Names()) {
      if (scene == "Start") continue;
      engine().LoadSceneNow(scene);
      Frames(20);
      Collect(names);
      if (language == MainManager::languageEnglish) {
        EXPECT_EQ(JapaneseShown(), std::set<std::string>{}) << scene;
      }
    }
  }
  EXPECT_EQ(Unpictured(names), "");
}

// Names written in code that no screen above happens to show yet.
TEST(ArtCatalogue, EverySpriteNameWrittenInTheCodeHasAPicture) {
  std::set<std::string> names;
  const std::regex literal(
      R"((?:spriteName|sprite|Sprite)\s*(?:=|\{|\()\s*"([A-Za-z0-9_ ]+)\"\s*[;,)}])");
  auto src = std::filesystem::path(FIZZMELT_SOURCE_ASSETS).parent_path() / "src";
  for (auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (line.find_first_not_of(' ') != std::string::npos &&
          line.compare(line.find_first_not_of(' '), 2, "//") == 0)
        continue;  // a comment
      for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
        names.insert((*it)[1]);
    }
  }
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(Unpictured(names), "");
}

}  // namespace
