// The house tutorial as a new player meets it: from the first visit through the stroke, the
// carry, the feeding, the bed in the furniture shop and the shop's close to the house name, and
// the house afterwards (strokes count, the back key works, no tutorial on the next visit).
#include "engine/Renderer.h"
#include "engine/SceneRenderer.h"
#include "engine/UIPanel.h"
#include "engine/WindowStack.h"
#include "house/CatSelectWindow.h"
#include "house/HouseFixture.h"
#include "house/NameInputWindow.h"
#include "shell/Header.h"
#include "shell/HelpManager.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/ShellNeeds.h"
#include "shop/ShopWindow.h"
#include "support/OnTop.h"

namespace housetest {
namespace {

using Type = CatManager::MotionType;

class HouseTutorialTest : public HouseTest {
 protected:
  void SetUp() override {
    tutorialDone = false;
    HouseTest::SetUp();
  }
  void UseLanguage(int language) {
    engine->preferences().SetInt(MainManager::settingLanguageKey, language);
    engine->preferences().SetInt(MainManager::settingButtonLanguageKey, language);
  }
  const std::string& Text(int i) const { return CageManager::TutorialMessages()[size_t(i)]; }
  void Tap(const engine::Transform& t, int frames = 2) {
    input.Tap(ScreenOf(t));
    engine->RunFrames(frames);
  }
  MessageWindow* Shop() {
    return engine->FindIncludingInactive("Furniture Shop")->GetComponent<MessageWindow>();
  }
  ShopWindow* ShopList() { return Shop()->window->GetComponent<ShopWindow>(); }
  const engine::Transform& CloseButton() { return House()->shopCloseButton->transform(); }
  int StoredStrokes() { return Db().GetDataItemOne(ORMAccess::Cat, 1, 0)->state01; }
  bool Shown(const engine::Handle<engine::GameObject>& h) {
    return h && h.Get()->activeInHierarchy();
  }
  // From the first visit's stroke step to the food in the bowl.
  void PlayToTheMeal() {
    CageManager* house = House();
    CatManager* cat = Cat();
    // A stroke is not counted during the tutorial; its end moves to the carry.
    cat->ChangeMotion(Type::None);
    Tap(cat->transform());
    EXPECT_EQ(cat->motionType, Type::Stroke);
    ASSERT_TRUE(RunUntil([&] { return house->tutorialNum == 1; }, 300));
    EXPECT_EQ(StoredStrokes(), 0);
    EXPECT_EQ(house->TutorialText(), Text(2));

    // Carrying the cat and putting it down leads to the bowl.
    engine::Vector2 at = ScreenOf(cat->transform());
    input.Down(at).NextFrame();
    for (int i = 0; i < 40; ++i) input.NextFrame();
    engine->RunFrames(41);
    ASSERT_TRUE(cat->catchFlag);
    EXPECT_EQ(house->tutorialNum, 2);
    EXPECT_EQ(house->TutorialText(), "");
    input.Up(at).NextFrame();
    engine->RunFrames(2);
    EXPECT_EQ(house->tutorialNum, 3);
    EXPECT_EQ(house->TutorialText(), Text(3));
    EXPECT_EQ(house->fingerIndex(), 4);
    EXPECT_TRUE(Shown(house->tutorialbowl));

    // Food in the bowl: the cat goes there and eats.
    Tap(house->bowl->transform());
    EXPECT_EQ(house->tutorialNum, 4);
    EXPECT_EQ(house->TutorialText(), Text(4));
  }
  bool BackKeyHeld() { return engine->Service<engine::WindowStack>().HoldsBackKey(); }
  void PressBack() {
    input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    engine->RunFrames(65);  // the key's one-second lock runs out, the window's animation ends
  }
  // Runs frames until the condition holds, at most `limit`.
  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) engine->Frame();
    return done();
  }
};

TEST_F(HouseTutorialTest, AFirstVisitLeadsFromTheCatToTheBedAndNeverRunsAgain) {
  UseLanguage(MainManager::languageJapanese);
  OpenHouse();
  CageManager* house = House();
  CatManager* cat = Cat();
  ASSERT_TRUE(Shown(house->tutorialobj));
  EXPECT_TRUE(BackKeyHeld()) << "the back key waits";
  // The new player's first cat is already in the house: the tutorial begins with the stroke.
  EXPECT_EQ(house->TutorialText(), Text(1));
  EXPECT_TRUE(house->tutorialNadeFlag);
  EXPECT_GT(house->tutorialAnimalPanel->depth, 3) << "the cat is drawn over the filter";

  PlayToTheMeal();
  if (HasFatalFailure()) return;
  // The meal comes soon and is not counted.
  ASSERT_TRUE(RunUntil([&] { return house->tutorialNum == 5; }, 20 * 60));
  EXPECT_EQ(Db().GetDataItemOne(ORMAccess::Cat, 1, 0)->state02, 0);
  EXPECT_EQ(house->TutorialText(), Text(5));
  EXPECT_FALSE(Shown(house->tutorialbowl));

  // Five seconds later the shop step: only the shop button is open to the player.
  engine->RunFrames(320);
  EXPECT_EQ(house->tutorialshopNum, 2);
  EXPECT_EQ(house->TutorialText(), Text(6));
  EXPECT_EQ(house->fingerIndex(), 5);
  Tap(house->shopButton->transform(), 40);
  ASSERT_TRUE(Shop()->openFlag());
  // Bed 1 is owned already, so the shop goes straight to placing.
  EXPECT_EQ(house->tutorialshopNum, 4);
  EXPECT_EQ(house->TutorialText(), Text(7));
  ShopWindow* shop = ShopList();
  // The finger shows the way: the bed's button.
  EXPECT_TRUE(house->finger->gameObject().activeInHierarchy());
  EXPECT_EQ(house->fingerIndex(), 7);
  // Other tabs, the close button and the back key wait until a bed is placed.
  Tap(shop->TabOf(ShopCategory::Bowl)->transform());
  EXPECT_EQ(shop->baseCategory, ShopCategory::Bed);
  Tap(CloseButton(), 40);
  EXPECT_TRUE(Shop()->openFlag());
  PressBack();
  EXPECT_TRUE(Shop()->openFlag());

  // Bed 1 stands in the house: taken out and placed again, which frees the close button.
  ShopItem* bed = shop->RowOf(ShopItemType::Bed1);
  ASSERT_TRUE(bed->useFlag);
  Tap(bed->useButton->transform());
  EXPECT_FALSE(bed->useFlag);
  EXPECT_EQ(house->tutorialshopNum, 4);
  Tap(bed->useButton->transform());
  EXPECT_TRUE(bed->useFlag);
  EXPECT_EQ(house->tutorialshopNum, 5);
  EXPECT_EQ(house->fingerIndex(), 8);
  // Now the back key closes the shop as its close button would.
  PressBack();
  EXPECT_FALSE(Shop()->openFlag());
  EXPECT_EQ(engine->activeSceneName(), "Cage");
  EXPECT_EQ(house->tutorialshopNum, 6);
  EXPECT_EQ(house->TutorialText(), Text(8));

  // A tap ends it: the root goes, the finish is stored and the house-name window opens.
  input.Tap({20, 500});
  engine->RunFrames(30);
  EXPECT_FALSE(Shown(house->tutorialobj));
  EXPECT_FALSE(BackKeyHeld()) << "the back key works again";
  EXPECT_EQ(engine->preferences().GetInt(CageManager::CatTutorialFlagKey, 0), 1);
  EXPECT_TRUE(house->nameInputWindow->window->openFlag());
  house->nameInputWindow->window->Close();
  engine->RunFrames(30);

  // From now on strokes count, and the next visit has no tutorial.
  cat->ChangeMotion(Type::None);
  Tap(cat->transform());
  EXPECT_EQ(StoredStrokes(), 1);
  Restart();
  OpenHouse();
  EXPECT_FALSE(Shown(House()->tutorialobj));
  EXPECT_FALSE(House()->tutorialRunning());
}

// The feeding step lights the bowl as it does the cat: the bowl and its food are drawn over the
// dim at their middles (the highlight rings them, it does not cover them) and take the tap, the
// eating cat is drawn over all of them, and after the meal the bowl sorts with the room again.
TEST_F(HouseTutorialTest, TheFeedingStepShowsTheBowlAndItsFoodOverTheDim) {
  UseLanguage(MainManager::languageJapanese);
  OpenHouse();
  engine::HeadlessRenderer drawn;
  engine::SceneRenderer scene(*engine, drawn);
  CageManager* house = House();
  BowlManager* bowl = house->bowl.Get();
  ASSERT_NE(bowl, nullptr);
  engine::UIPanel* panel = bowl->gameObject().GetComponent<engine::UIPanel>();
  ASSERT_NE(panel, nullptr);
  const int atRest = panel->depth;
  PlayToTheMeal();
  if (HasFatalFailure()) return;
  engine->RunFrames(2);
  EXPECT_EQ(testsupport::NotOnTop(*engine, scene, bowl->gameObject(), true), "");
  EXPECT_EQ(testsupport::NotOnTop(*engine, scene, bowl->foodSprite->gameObject(), false), "");
  CatManager* cat = Cat();
  ASSERT_TRUE(RunUntil([&] { return cat->motionType == Type::Eat; }, 10 * 60));
  engine->RunFrames(2);
  EXPECT_EQ(testsupport::NotOnTop(*engine, scene, cat->gameObject(), false), "");
  ASSERT_TRUE(RunUntil([&] { return house->tutorialNum == 5; }, 20 * 60));
  EXPECT_EQ(panel->depth, atRest);
}

// A meal cut short (the cat stroked while it eats) ends the meal's step all the same.
// The first visit opens the house's help; until it was read to the end the house neither runs
// its tutorial, nor asks for its name, nor opens the cat selection by itself.
class HouseHelpTest : public HouseTutorialTest {
 protected:
  void SetUp() override {
    houseHelpRead = false;
    HouseTutorialTest::SetUp();
  }
};

TEST_F(HouseHelpTest, TheFirstVisitOpensTheHelpAndItsEndBeginsTheTutorial) {
  UseLanguage(MainManager::languageJapanese);
  CatSelectWindow::CatSelectOpenFlag = true;
  OpenHouse(20);
  CageManager* house = House();
  HelpManager* help = house->catHelpManager.Get();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(help->shown());
  EXPECT_EQ(help->PaperMax(), 4);
  EXPECT_EQ(help->pageIndexLabel->text(), "1/4");
  EXPECT_FALSE(Shown(house->tutorialobj));
  EXPECT_FALSE(house->catSelectWindow->IsOpen());
  EXPECT_FALSE(house->nameInputWindow->window->openFlagValue);
  for (int page = 1; page < 4; ++page) help->NextPaper();
  engine::GameObject* end = help->endObject.Get();
  ASSERT_TRUE(end && end->activeInHierarchy());
  Tap(end->transform(), 5);
  EXPECT_FALSE(help->shown());
  EXPECT_TRUE(help->HelpFlag());
  ASSERT_TRUE(Shown(house->tutorialobj));
  EXPECT_EQ(house->TutorialText(), Text(1));

  // The next visit goes straight to the house.
  engine->LoadSceneNow("Cage");
  engine->RunFrames(5);
  EXPECT_FALSE(House()->catHelpManager->shown());
}

// Leaving the help before its end, by its close mark or by the back key, begins the tutorial all
// the same; the help counts as read only at its end.
TEST_F(HouseHelpTest, TheCloseMarkAndTheBackKeyBothBeginTheTutorial) {
  UseLanguage(MainManager::languageJapanese);
  CatSelectWindow::CatSelectOpenFlag = true;
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "close mark");
    OpenHouse(70);
    CageManager* house = House();
    HelpManager* help = house->catHelpManager.Get();
    ASSERT_TRUE(help && help->shown());
    if (backKey) {
      PressBack();
    } else {
      engine::Transform* close = help->transform().Find("Help Paper/Help Close");
      ASSERT_NE(close, nullptr);
      Tap(*close, 5);
    }
    EXPECT_FALSE(help->shown());
    EXPECT_FALSE(help->HelpFlag());
    EXPECT_TRUE(Shown(house->tutorialobj));
    EXPECT_EQ(house->TutorialText(), Text(1));
    StartOver(1);
  }
}

// The header's help button of the house is built hidden, and opens the house's pages when told.
TEST_F(HouseTutorialTest, TheHeadersHouseHelpButtonIsHiddenAndOpensTheHousesHelp) {
  OpenHouse();
  CageManager* house = House();
  HelpManager* help = house->catHelpManager.Get();
  ASSERT_NE(help, nullptr);
  EXPECT_NE(help->endPanel.Get(), nullptr);
  Header* header = engine->FindObjectOfType<Header>();
  ASSERT_NE(header, nullptr);
  engine::GameObject* button = header->catHelpButton.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(help->shown());
  button->SetActive(true);
  button->SendMessage("OnClick");
  EXPECT_TRUE(help->shown());
}

TEST_F(HouseTutorialTest, AMealCutShortStillMovesOn) {
  UseLanguage(MainManager::languageJapanese);
  OpenHouse();
  CageManager* house = House();
  PlayToTheMeal();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(RunUntil([&] { return Cat()->motionType == Type::Eat; }, 20 * 60));
  Tap(Cat()->transform());
  EXPECT_NE(Cat()->motionType, Type::Eat);
  EXPECT_EQ(house->tutorialNum, 5);
  EXPECT_EQ(house->TutorialText(), Text(5));
}

TEST_F(HouseTutorialTest, TheBackKeyWaitsWhileTheTutorialRuns) {
  UseLanguage(MainManager::languageJapanese);
  OpenHouse();
  input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
  engine->RunFrames(5);
  EXPECT_EQ(engine->activeSceneName(), "Cage");
  EXPECT_TRUE(Shown(House()->tutorialobj));
}

// The tutorial's texts exist in Japanese only: any other player has it finished as soon as a cat
// is in the house, and an empty house shows the finger alone.
TEST_F(HouseTutorialTest, ForAPlayerNotInJapaneseItEndsWithTheFirstCat) {
  UseLanguage(MainManager::languageEnglish);
  OpenHouse();
  EXPECT_FALSE(Shown(House()->tutorialobj));
  EXPECT_EQ(engine->preferences().GetInt(CageManager::CatTutorialFlagKey, 0), 1);
  EXPECT_FALSE(BackKeyHeld()) << "the back key works";

  Restart();
  UseLanguage(MainManager::languageEnglish);
  engine->preferences().SetInt(CageManager::CatTutorialFlagKey, 0);
  for (const auto& row : Db().GetDataItemList(ORMAccess::Cat))
    Db().UpdateDataItem(ORMAccess::Cat, row.item_id, row.state03, ORMAccess::Get);
  OpenHouse();
  CageManager* house = House();
  ASSERT_TRUE(Shown(house->tutorialobj));
  EXPECT_EQ(house->TutorialText(), "");
  EXPECT_TRUE(house->finger->gameObject().activeInHierarchy());
  EXPECT_FALSE(Shown(house->blackfilter));
  MessageWindow* selection = house->catSelectWindow->catSelectWindow.Get();
  Tap(engine->Find("Cat Select Button")->transform(), 40);
  ASSERT_TRUE(selection->openFlag());
  ASSERT_EQ(house->ChangeCatAtlas(1, 0, 1), house::PutInAction::PutIn);
  selection->Close();
  engine->RunFrames(40);
  EXPECT_FALSE(Shown(house->tutorialobj));
  EXPECT_EQ(engine->preferences().GetInt(CageManager::CatTutorialFlagKey, 0), 1);
}

TEST_F(HouseTutorialTest, AnEmptyHouseWaitsForACatFromTheSelection) {
  UseLanguage(MainManager::languageJapanese);
  for (const auto& row : Db().GetDataItemList(ORMAccess::Cat))
    Db().UpdateDataItem(ORMAccess::Cat, row.item_id, row.state03, ORMAccess::Get);
  OpenHouse();
  CageManager* house = House();
  EXPECT_EQ(house->TutorialText(), Text(0));
  EXPECT_EQ(house->fingerIndex(), 0);
  EXPECT_FALSE(Shown(house->fotterfilter)) << "the selection's button stays free";
  MessageWindow* selection = house->catSelectWindow->catSelectWindow.Get();
  auto openAndClose = [&](bool putCatIn) {
    Tap(engine->Find("Cat Select Button")->transform(), 40);
    ASSERT_TRUE(selection->openFlag());
    if (putCatIn) {
      ASSERT_EQ(house->ChangeCatAtlas(1, 0, 1), house::PutInAction::PutIn);
      EXPECT_EQ(house->fingerIndex(), 2);
      EXPECT_FLOAT_EQ(Cat()->transform().localPosition.x, -21);
    }
    selection->Close();
    engine->RunFrames(40);
  };
  // Closing the selection without a cat brings the finger back; with one, the stroke step.
  openAndClose(false);
  EXPECT_EQ(house->fingerIndex(), 0);
  EXPECT_EQ(house->TutorialText(), Text(0));
  openAndClose(true);
  EXPECT_EQ(house->TutorialText(), Text(1));
  EXPECT_TRUE(house->tutorialNadeFlag);
  EXPECT_TRUE(Shown(house->fotterfilter));
}

}  // namespace
}  // namespace housetest
