// The help pages: their order, the page counter and buttons, the tabs, the read-to-the-end
// flag, the back key, and the stand-in pages themselves.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "foundation/ResourceFolder.h"
#include "shell/BackKeyLayers.h"
#include "shell/HelpManager.h"
#include "shell/HelpPages.h"

namespace {

// Puts the help directly into the engine, without loading a scene. The small readers below look at
// the live objects at each call, so they can be used again after a page turn.
class HelpPagesTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    // The resource folder is static state. It is cleared before and after a test, so that files
    // registered elsewhere do not change which pages are found here.
    foundation::ResourceFolder::Clear();
    help = shell::AddHelpPages(engine(), nullptr, shell::BubbleHelpTabs(), "HelpFlagKey", 400);
    Frames(1);
  }
  void TearDown() override { foundation::ResourceFolder::Clear(); }

  std::string Counter() { return help->pageIndexLabel.Get()->text(); }
  // Gives an empty text while no page is loaded, so a failed check reads as a difference and not
  // as a crash.
  std::string Page() {
    engine::GameObject* p = help->resourceFolderBytesLoader.Get()->page();
    return p ? p->name : "";
  }
  bool Shown(engine::Handle<engine::UISprite>& s) { return s.Get()->gameObject().activeSelf(); }
  bool EndShown() { return help->endObject.Get()->activeSelf(); }
  // Every text of the page shown, in order.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    engine::GameObject* p = help->resourceFolderBytesLoader.Get()->page();
    // Visits an object before its children, so the first text in the list is the page's title. The
    // function has to be a named std::function because it calls itself.
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
      if (auto* l = o.GetComponent<engine::UILabel>()) out.push_back(l->text());
      for (auto* c : o.transform().children()) walk(c->gameObject());
    };
    if (p) walk(*p);
    return out;
  }

  HelpManager* help = nullptr;
};

TEST_F(HelpPagesTest, PagesComeInOrderWithTheCounterAndTheButtonsOfEachPage) {
  EXPECT_FALSE(help->shown());
  help->OpenHelp();
  ASSERT_TRUE(help->shown());
  // A tab shown for the first time starts at page 1, though its stored page is -1.
  EXPECT_EQ(Page(), "help_jp_1");
  EXPECT_EQ(Counter(), "1/6");
  EXPECT_FALSE(Shown(help->prevPaperButton));
  EXPECT_TRUE(Shown(help->nextPaperButton));
  EXPECT_FALSE(EndShown());
  EXPECT_EQ(help->endLabel.Get()->text(), "閉じる");
  std::vector<std::string> titles;
  // The sixth round calls NextPaper on the last page too; the checks after the loop show that the
  // help stays on page 6.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(Page(), "help_jp_" + std::to_string(i));
    EXPECT_EQ(Counter(), std::to_string(i) + "/6");
    titles.push_back(Texts().front());
    help->NextPaper();
    Frames(1);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"ねらってうつ", "3つつなげる", "おとす",
                                              "足あとのバブル", "バブルを交換", "手数と星"}));
  // The last page: next is held there and hidden, the end button shows.
  EXPECT_EQ(Page(), "help_jp_6");
  EXPECT_FALSE(Shown(help->nextPaperButton));
  EXPECT_TRUE(Shown(help->prevPaperButton));
  EXPECT_TRUE(EndShown());
  help->PrevPaper();
  Frames(1);
  EXPECT_EQ(Counter(), "5/6");
  EXPECT_FALSE(EndShown());
}

TEST_F(HelpPagesTest, EachTabKeepsItsPageAndAnUnknownTabChangesNothing) {
  help->OpenHelp();
  // Two steps take the first tab from page 1 to page 3, the page expected when the test comes back
  // to it at the end.
  help->NextPaper();
  help->NextPaper();
  help->ChangeHelp("1");
  Frames(1);
  EXPECT_EQ(Page(), "help_item_jp_1");
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_EQ(help->helpStatusList[1].tabLabelList[0].Get()->text(), "アイテム");
  EXPECT_EQ(help->helpStatusList[0].tabSpriteList[0].Get()->color, help->tabColorOff);
  EXPECT_EQ(help->helpStatusList[1].tabSpriteList[0].Get()->color, help->tabColorOn);
  // An index beyond the tabs and a text that is no number are both ignored, and the second tab
  // stays selected.
  help->ChangeHelp("7");
  help->ChangeHelp("x");
  EXPECT_EQ(help->statusIndex, 1);
  help->ChangeHelp("0");
  Frames(1);
  EXPECT_EQ(Page(), "help_jp_3");
}

// Contrasts the ways to close: EndPaper sets the flag, while the back key closes without setting
// it. The flag then decides whether the read mark shows at the next opening.
TEST_F(HelpPagesTest, TheEndButtonRecordsTheReadingAndTheBackKeyOnlyCloses) {
  auto readMarkShown = [&] { return help->flagEndObject.Get()->activeInHierarchy(); };
  help->OpenHelp();
  EXPECT_FALSE(readMarkShown());
  // The result tells whether there was a layer to close; the second call finds none and answers
  // false.
  EXPECT_TRUE(shell::BackKeyLayers::CloseTopmost());
  EXPECT_FALSE(help->shown());
  EXPECT_FALSE(help->HelpFlag());
  EXPECT_FALSE(shell::BackKeyLayers::CloseTopmost()) << "nothing left to close";
  help->OpenHelp();
  EXPECT_FALSE(readMarkShown()) << "closed, not read to the end";
  help->EndPaper();
  EXPECT_FALSE(help->shown());
  EXPECT_TRUE(help->HelpFlag());
  help->OpenHelp();
  EXPECT_TRUE(readMarkShown()) << "read to the end before";
  help->ClosePaper();
  // Once set, the flag ignores a request to clear it.
  help->SetHelpFlag(false);
  EXPECT_TRUE(help->HelpFlag()) << "the flag is never taken back";
  EXPECT_FALSE(shell::BackKeyLayers::AnyOpen());
}

TEST_F(HelpPagesTest, EnglishPagesAndCaptionsFollowTheLanguagesAtTheNextOpening) {
  help->OpenHelp();
  engine().preferences().SetInt(MainManager::settingLanguageKey, 1);
  engine().preferences().SetInt(MainManager::settingButtonLanguageKey, 1);
  // The new language is already stored, yet turning the page stays with the Japanese files,
  // because the language is taken up when the help opens.
  help->NextPaper();
  EXPECT_EQ(Page(), "help_jp_2") << "the open help keeps its files";
  help->ClosePaper();
  help->OpenHelp();
  // The page number outlives closing and the change of language: page 2 was open before, so page 2
  // comes up in English.
  EXPECT_EQ(Page(), "help_en_2");
  EXPECT_EQ(Texts().front(), "Connect three");
  EXPECT_EQ(help->endLabel.Get()->text(), "Close");
  EXPECT_EQ(help->helpStatusList[0].tabLabelList[0].Get()->text(), "How to play");
}

TEST_F(HelpPagesTest, EveryStandInPageHasItsTextAndAMissingPageHidesTheQuad) {
  for (const auto& tab : shell::BubbleHelpTabs()) {
    for (const std::string& prefix : {tab.prefixJp, tab.prefixEn}) {
      const auto* book = shell::StandInHelpBook(prefix);
      ASSERT_TRUE(book) << prefix;
      // The tab's page count feeds the counter and the last-page check, so a book of another
      // length would leave pages unreachable or missing.
      ASSERT_EQ(static_cast<int>(book->size()), tab.pages) << prefix;
      for (const auto& page : *book) {
        EXPECT_FALSE(page.title.empty());
        EXPECT_FALSE(page.text.empty());
        EXPECT_FALSE(page.picture.empty()) << page.title;
      }
    }
  }
  help->OpenHelp();
  // Sets the loader directly, past the help's own page index. The index therefore still stands at
  // 1, and NextPaper leads to page 2 and shows the quad again.
  help->resourceFolderBytesLoader.Get()->Set("help_jp_99");
  EXPECT_FALSE(help->resourceFolderBytesLoader.Get()->gameObject().activeSelf());
  help->NextPaper();
  EXPECT_TRUE(help->resourceFolderBytesLoader.Get()->gameObject().activeSelf());
  EXPECT_EQ(Counter(), "2/6");
}

}  // namespace
