// Every sprite name a screen of the game shows, in either language, has a picture of its own:
// none falls back to the labelled rectangle that shows its name. The same walk holds every text
// drawn (labels and lettered pictures, on every screen and in every window and help page it
// opens) to a readable size, and every label inside its frame and off its rim, uncut, its lines
// broken between words (Japanese between phrases), on the 540 x 960 game area and on the
// smaller 518 x 921 one.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>

#include "engine/ArtRules.h"
#include "engine/Renderer.h"
#include "engine/SceneRenderer.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "house/CageManager.h"
#include "scenes/SceneList.h"
#include "shell/GearSetting.h"
#include "shell/GimmickEncyclopedia.h"
#include "shell/GimmickHelpManager.h"
#include "shell/HelpManager.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"
#include "support/TextSize.h"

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
  // The texts shown now that hold a Japanese character: labels, and the words and marks pictures
  // carry. A language's own name on the control that picks it is meant to be read by its
  // speakers.
  std::set<std::string> JapaneseShown() {
    std::set<std::string> out;
    auto japanese = [](const std::string& t) {
      for (unsigned char c : t)
        if (c >= 0xE3 && c <= 0xE9) return true;
      return false;
    };
    for (engine::UILabel* l : engine().FindObjectsOfType<engine::UILabel>(false)) {
      if (!l->gameObject().activeInHierarchy() || l->text() == "日本語") continue;
      if (japanese(l->text())) out.insert(l->gameObject().name + ": " + l->text());
    }
    for (engine::UISprite* s : engine().FindObjectsOfType<engine::UISprite>(false)) {
      if (!s->gameObject().activeInHierarchy() || s->color.a <= 0) continue;
      const engine::ArtStyle& style = engine::ArtRules::Shared().Resolve(s->spriteName);
      for (const std::string& t : {style.words, style.mark})
        if (japanese(t)) out.insert(s->gameObject().name + " (" + s->spriteName + "): " + t);
    }
    return out;
  }
  // The words in Latin letters shown now: labels, and the words and marks pictures carry.
  std::set<std::string> LatinShown(const std::string& where) {
    std::set<std::string> out;
    auto latin = [](const std::string& t) {
      for (unsigned char c : t)
        if (std::isalpha(c)) return true;
      return false;
    };
    for (engine::UILabel* l : engine().FindObjectsOfType<engine::UILabel>(false)) {
      if (!l->gameObject().activeInHierarchy() || l->color.a <= 0) continue;
      if (latin(l->text()) && !PartsText(l->text()))
        out.insert(where + ": " + l->gameObject().name + ": " + l->text());
    }
    for (engine::UISprite* s : engine().FindObjectsOfType<engine::UISprite>(false)) {
      if (!s->gameObject().activeInHierarchy() || s->color.a <= 0) continue;
      const engine::ArtStyle& style = engine::ArtRules::Shared().Resolve(s->spriteName);
      for (const std::string& t : {style.words, style.mark})
        if (latin(t) && !PartsText(t))
          out.insert(where + ": " + s->gameObject().name + " (" + s->spriteName + "): " + t);
    }
    return out;
  }
  // Texts the game shows as they are in either language: the language control's own name,
  // the stage's "STAGE:" and "stage" numbers, the level meter's "MAX", the life timer's words,
  // counts ("x5"), the pause mark, the gear's "NEW" badge, the video's "Loading" and the game's
  // name. Buttons of our own speak Japanese ("OK" is no such text).
  static bool PartsText(const std::string& t) {
    static const std::regex kept(
        R"(English|STAGE(:\d+)?|stage\d+|Event|MAX|FULL|FREE|LEVEL UP!|Lv\.?\d*|x\d+|II|NEW|)"
        R"(Loading\.*|)"
        R"(fizz\[3d8fe0\]melt\[-\])");
    return std::regex_match(t, kept);
  }
  void Collect(std::set<std::string>& names) {
    for (engine::UISprite* s : engine().FindObjectsOfType<engine::UISprite>(true))
      names.insert(s->spriteName);
  }
  // A new engine with a game area of `width` x `height` pixels, drawn into `drawn`.
  void UseGameArea(int width, int height) {
    painter.reset();
    engine_.reset();
    engine::EngineOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    engine_ = std::make_unique<engine::Engine>(options);
    painter = std::make_unique<engine::SceneRenderer>(engine(), drawn);
    area = {width, height};
  }
  // The same label seen again behind another window is one finding.
  static void Note(const std::string& found, std::set<std::string>& seen, std::string& out) {
    for (size_t begin = 0, end; begin < found.size(); begin = end + 1) {
      end = found.find('\n', begin);
      std::string line = found.substr(begin, end - begin);
      if (seen.insert(line.substr(line.find(": ") + 2)).second) out += line + "\n";
    }
  }
  // The text drawn too small or outside its frame now, after the frames that let a window or
  // page finish opening.
  void Look(const std::string& where, int frames = 40) {
    Frames(frames);
    Note(testsupport::TooSmallText(drawn, where, area), seenSmall, small);
    Note(testsupport::TextOutsideFrame(drawn, where, kInside, area), seenOutside, outside);
    Note(testsupport::WordsBrokenAcrossLines(drawn, where), seenBroken, broken);
    if (lookForOverlaps)
      Note(testsupport::OverlappingItems(drawn, where, area), seenOverlap, overlap);
    if (onLook) onLook(where);
  }
  // Each menu of a kind opened, looked at and folded again.
  template <class Menu>
  void OpenEach(const std::string& where) {
    for (Menu* menu : engine().FindObjectsOfType<Menu>(true)) {
      engine::Handle<Menu> h(menu);
      menu->Open();
      Look(where);
      if (Menu* m = h.Get()) m->Close();
      Frames(40);
    }
  }
  // Every window of the screen opened in turn, each page of each help read, and the house's
  // notices with their words, as a player meets them.
  void OpenWindows(const std::string& scene) {
    std::vector<engine::Handle<MessageWindow>> windows;
    for (MessageWindow* w : engine().FindObjectsOfType<MessageWindow>(true))
      if (!w->openFlag()) windows.emplace_back(w);
    for (auto& h : windows) {
      if (MessageWindow* w = h.Get()) w->Open();
      Look(scene + " " + (h.Get() ? h.Get()->gameObject().name : "?"));
      if (MessageWindow* w = h.Get()) w->Close();
      Frames(40);
    }
    for (HelpManager* help : engine().FindObjectsOfType<HelpManager>(true)) {
      engine::Handle<HelpManager> h(help);
      for (size_t tab = 0; tab < help->helpStatusList.size(); ++tab) {
        if (!h.Get()) break;
        h.Get()->ChangeHelp(std::to_string(tab));
        h.Get()->OpenHelp();
        for (int page = 1; h.Get() && page <= h.Get()->PaperMax(); ++page) {
          Look(scene + " help " + std::to_string(tab) + "/" + std::to_string(page), 10);
          if (h.Get()) h.Get()->NextPaper();
        }
        if (h.Get()) h.Get()->ClosePaper();
        Frames(10);
      }
    }
    // The gear menus slide open rather than pop up.
    OpenEach<GearSetting>(scene + " gear menu");
    OpenEach<GearSetting2>(scene + " gear menu");
    // The gimmicks' help is read over the open book.
    for (GimmickEncyclopedia* book : engine().FindObjectsOfType<GimmickEncyclopedia>(true)) {
      engine::Handle<GimmickEncyclopedia> b(book);
      book->Open();
      Frames(40);
      engine::Handle<GimmickHelpManager> h(b.Get() ? b.Get()->help.Get() : nullptr);
      if (h.Get()) h.Get()->OpenHelp();
      for (size_t page = 1; h.Get() && page <= h.Get()->pageList.size(); ++page) {
        Look(scene + " gimmick help " + std::to_string(page));
        if (h.Get()) h.Get()->NextPaper();
      }
      if (h.Get()) h.Get()->EndPaper();
      if (b.Get()) b.Get()->Close();
      Frames(40);
    }
    if (CageManager* house = engine().FindObjectOfType<CageManager>()) {
      engine::Handle<CageManager> h(house);
      CageManager::TiredFirst = true;
      house->OpenUserTiredMaxWindow();
      Look(scene + " tired cat (first time)");
      if (CageManager* c = h.Get())
        if (MessageWindow* w = c->userTiredMaxWindow.Get()) w->Close();
      Frames(40);
      if (CageManager* c = h.Get()) c->OpenUserTiredWindow();
      Look(scene + " tired cat");
    }
  }

  // Letters that touch the rim of their frame read as crowding it: they keep this many pixels
  // clear.
  static constexpr float kInside = 2;
  std::function<void(const std::string&)> onLook;
  bool lookForOverlaps = false;
  std::set<std::string> seenSmall, seenOutside, seenBroken, seenOverlap;
  engine::HeadlessRenderer drawn;
  std::unique_ptr<engine::SceneRenderer> painter =
      std::make_unique<engine::SceneRenderer>(engine(), drawn);
  testsupport::GameArea area;
  std::string small, outside, broken, overlap;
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

TEST_F(ArtCatalogueTest, AJapanesePlayerReadsJapaneseOnEveryScreenAndWindow) {
  engine().preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageJapanese);
  engine().preferences().SetInt(MainManager::settingButtonLanguageKey,
                                MainManager::languageJapanese);
  engine().LoadSceneNow("Start");
  Frames(3);
  std::set<std::string> latin;
  // The screens a new player walks: the title, the map with its login bonus, ready window and
  // settings, a stage with its result, the house.
  for (const char* scene : {"Title", "StageSelect000", "Stage", "Cage"}) {
    engine().LoadSceneNow(scene);
    Frames(20);
    latin.merge(LatinShown(scene));
    onLook = [&](const std::string& where) {
      // The information dialog and the install rewards speak as the server and the country
      // say.
      if (where.find("Information Dialog") == std::string::npos &&
          where.find("Reward List") == std::string::npos) {
        // A share's text carries its store link and tag, which are Latin in every language.
        for (const std::string& l : LatinShown(where))
          if (l.find(": Share Text: ") == std::string::npos) latin.insert(l);
      }
    };
    OpenWindows(scene);
    onLook = nullptr;
  }
  std::string list;
  for (auto& l : latin) list += l + "\n";
  EXPECT_EQ(list, "");
}

TEST_F(ArtCatalogueTest, EveryScreenWindowAndHelpPageInBothLanguagesDrawsReadableTextInItsFrame) {
  lookForOverlaps = true;
  for (auto [width, height] : {std::pair{540, 960}, std::pair{518, 921}}) {
    const std::string size = " " + std::to_string(width) + "x" + std::to_string(height);
    UseGameArea(width, height);
    for (int language : {MainManager::languageJapanese, MainManager::languageEnglish}) {
      const std::string tag =
          (language == MainManager::languageEnglish ? " (en" : " (ja") + size + ")";
      engine().preferences().SetInt(MainManager::settingLanguageKey, language);
      engine().preferences().SetInt(MainManager::settingButtonLanguageKey, language);
      engine().LoadSceneNow("Start");
      Frames(3);
      for (auto& scene : engine::SceneRegistry::Names()) {
        if (scene == "Start") continue;
        engine().LoadSceneNow(scene);
        Look(scene + tag, 20);
        OpenWindows(scene + tag);
      }
    }
  }
  EXPECT_EQ(small, "");
  EXPECT_EQ(outside, "");
  EXPECT_EQ(broken, "");
  EXPECT_EQ(overlap, "") << "labels and buttons over one another or past their frame";
}

// No label reads like a name from the code: a word that joins capitalised parts
// ("ContinueTicket") or parts with an underscore ("logo_20"). The shop's English titles that
// are written that way stay as the catalogue gives them.
TEST_F(ArtCatalogueTest, NoScreenOrWindowShowsANameFromTheCode) {
  // A hashtag of a share text is the players' own kind of word, underscores and all.
  static const std::regex identifier(
      R"((^|[^A-Za-z0-9#])([a-z]+[A-Z]|[A-Z][a-z]+[A-Z][a-z]|\w+_\w))");
  static const std::set<std::string> catalogue = {
      "AllColorBubble", "AllColorBubble x3", "BombBubble",           "BombBubble x3",
      "BreakBubble",    "BreakBubble x3",    "ContinueTicket",       "LifeLimit+3",
      "LifePoint x5",   "NewAnimal",         "SameColorBreakBubble", "SameColorBreakBubble x3",
      "StageUnlock"};
  std::set<std::string> found;
  onLook = [&](const std::string& where) {
    for (engine::UILabel* l : engine().FindObjectsOfType<engine::UILabel>(false)) {
      if (!l->gameObject().activeInHierarchy() || l->color.a <= 0) continue;
      const std::string& t = l->text();
      if (std::regex_search(t, identifier) && !catalogue.count(t))
        found.insert(where + ": " + l->gameObject().name + ": " + t);
    }
  };
  for (int language : {MainManager::languageJapanese, MainManager::languageEnglish}) {
    engine().preferences().SetInt(MainManager::settingLanguageKey, language);
    engine().preferences().SetInt(MainManager::settingButtonLanguageKey, language);
    engine().LoadSceneNow("Start");
    Frames(3);
    for (auto& scene : engine::SceneRegistry::Names()) {
      if (scene == "Start") continue;
      engine().LoadSceneNow(scene);
      Look(scene, 20);
      OpenWindows(scene);
    }
  }
  onLook = nullptr;
  std::string list;
  for (auto& f : found) list += f + "\n";
  EXPECT_EQ(list, "");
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

// The header's way home or out and the settings button wear the player's language; the
// settings are a gear in both.
TEST(ArtCatalogue, TheJapaneseFacesOfTheHeaderAndSettingsButtons) {
  auto& rules = engine::ArtRules::Shared();
  for (const char* name : {"go_home_jp", "go_out_jp"}) {
    const engine::ArtStyle& style = rules.Resolve(name);
    std::string letters = style.words + style.mark;
    EXPECT_FALSE(letters.empty()) << name;
    for (unsigned char c : letters) EXPECT_FALSE(std::isalpha(c)) << name << ": " << letters;
  }
  EXPECT_NE(rules.Resolve("go_home").mark, rules.Resolve("go_home_jp").mark);
  EXPECT_EQ(rules.Resolve("menu_setting_jp").shape, engine::ArtShape::Gear);
  EXPECT_EQ(rules.Resolve("menu_setting").shape, engine::ArtShape::Gear);
}
