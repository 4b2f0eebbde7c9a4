// Buying through the exchange dialog: exactly the price, one short, a double tap, refunds,
// long presses, the success and close lists, and the record saved at once.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/GameObject.h"
#include "shell/MessageWindow.h"
#include "shell/TouchMessage.h"
#include "support/DiamondCountForTests.h"

namespace {

using T = ShopItemType;

// Counts the messages a scene object receives.
class Recorder : public engine::Behaviour<Recorder> {
 public:
  // Kept in order of arrival, so a test can check the sequence of calls as well as their number.
  std::vector<std::string> heard;
  void OnClick() { heard.push_back("OnClick"); }
  void Extra(const std::string& p) { heard.push_back("Extra:" + p); }
  void Closed(const std::string&) { heard.push_back("Closed"); }
  void Pressed() { heard.push_back("Pressed"); }
  // Messages name their method by a string, so a method missing here could not be reached from a
  // sendObjects entry or a method list.
  static void BindMethods(engine::MethodTable& t) {
    t.Bind("OnClick", &Recorder::OnClick);
    t.Bind("Extra", &Recorder::Extra);
    t.Bind("Closed", &Recorder::Closed);
    t.Bind("Pressed", &Recorder::Pressed);
  }
};

// Builds the dialog by hand and links one button to it. Sell() plays the tap on the shop's button
// and dialog->OnClick() the tap on yes. Two recorders tell the outcomes apart: plus hears the
// offer of more diamonds, listener the calls that follow a purchase. The dialog has no popup
// window unless a test gives it one.
class PurchaseTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    dialogObject = engine->CreateObject("BuyDiamondWindow");
    auto label = [&](const char* name) {
      auto* o = engine->CreateObject(name);
      o->transform().SetParent(&dialogObject->transform());
      return o->AddComponent<engine::UILabel>();
    };
    auto* titleLabel = label("Title");
    auto* textLabel = label("Text");
    auto* questionLabel = label("Question");
    auto* priceLabel = label("Price");
    auto* icon = engine->CreateObject("Icon")->AddComponent<engine::UISprite>();
    yes = engine->CreateObject("Yes");
    // Off centre on purpose, so that the centring done on opening shows as a change of x from -80
    // to 0.
    yes->transform().localPosition = {-80, -120, 0};
    // The plus button tells the diamond shop (here a recorder) to open.
    plus = engine->CreateObject("DiamondShop")->AddComponent<Recorder>();
    auto* plusButton = engine->CreateObject("Plus")->AddComponent<TouchMessage>();
    plusButton->sendObjects.push_back({&plus->gameObject(), "OnClick"});
    listener = engine->CreateObject("Listener")->AddComponent<Recorder>();
    dialog = dialogObject->AddComponent<BuyDiamondWindow>();
    dialog->title = titleLabel;
    dialog->text = textLabel;
    dialog->text2 = questionLabel;
    dialog->diamondText = priceLabel;
    dialog->itemSprite = icon;
    dialog->yesButton = yes;
    dialog->plusButton = &plusButton->gameObject();
    dialog->buyCloseMethodList.push_back({&listener->gameObject(), "Closed", ""});
    // Tests begin with a closed dialog. This close does not reach the listener, which is why later
    // tests can expect exactly one "Closed" for a purchase.
    dialog->Close();
    button = engine->CreateObject("Button")->AddComponent<BuyDiamondButton>();
    button->buyDiamondWindow = dialog;
  }
  // Goes through the button's OnClick, so the button's flags apply: by default this only opens the
  // dialog, while with immediateFlag it already buys.
  void Sell(T type) {
    button->itemType = type;
    button->OnClick();
  }

  engine::GameObject* dialogObject = nullptr;
  engine::GameObject* yes = nullptr;
  BuyDiamondWindow* dialog = nullptr;
  BuyDiamondButton* button = nullptr;
  Recorder* plus = nullptr;
  Recorder* listener = nullptr;
};

TEST_F(PurchaseTest, TheDialogShowsTheRowAndExactlyThePriceBuysIt) {
  DiamondCountForTests::Set(Data().diamondPoint, 15);
  Sell(T::Reflection);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->title->text(), "反射 x3");
  EXPECT_EQ(dialog->text->text(), "ターゲットが壁に\n反射するようになります");
  EXPECT_EQ(dialog->text2->text(), "ダイヤモンドと交換しますか？");
  EXPECT_EQ(dialog->diamondText->text(), "x15");
  EXPECT_EQ(dialog->itemSprite->spriteName, "reflect");
  EXPECT_EQ(dialog->itemNo, static_cast<int>(T::Reflection));

  // The texts are chosen on opening, so the language change shows only after the second Sell().
  SetJapanese(false);
  Sell(T::Reflection);
  EXPECT_EQ(dialog->title->text(), "Reflection x3");
  EXPECT_EQ(dialog->text->text(), "Target will be to reflect on the wall");
  EXPECT_EQ(dialog->text2->text(), "Do you want to use this?");

  dialog->OnClick();
  EXPECT_EQ(Data().diamondPoint, 0);
  EXPECT_EQ(Data().reflectionPoint, 3);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(buySounds, 1);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Closed"}));
  EXPECT_TRUE(plus->heard.empty());
  // Saved at once: a crash now loses nothing.
  auto* again = Restart();
  // Read through the restarted save, not through Data(), so the values come from what was stored.
  EXPECT_EQ(again->data.diamondPoint, 0);
  EXPECT_EQ(again->data.reflectionPoint, 3);
}

// With 14 diamonds against a price of 15 the balance must stay whole. The dialog remains open, so
// the player can return to the same item after getting more.
TEST_F(PurchaseTest, OneShortTakesNothingAndOffersMoreDiamonds) {
  DiamondCountForTests::Set(Data().diamondPoint, 14);
  Sell(T::Reflection);
  dialog->OnClick();
  EXPECT_EQ(Data().diamondPoint, 14);
  EXPECT_EQ(Data().reflectionPoint, 0);
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(plus->heard, (std::vector<std::string>{"OnClick"}));
  EXPECT_TRUE(listener->heard.empty());
  EXPECT_EQ(buySounds, 0);
}

// The repeats come once within the same frame and once a frame later. A single LifeUp costs 10 and
// adds 10 points; a second sale would leave 80 diamonds and 20 points.
TEST_F(PurchaseTest, ASecondTapOnYesBuysNothing) {
  DiamondCountForTests::Set(Data().diamondPoint, 100);
  Sell(T::LifeUp);
  dialog->OnClick();
  dialog->OnClick();
  engine->Frame();
  dialog->OnClick();
  EXPECT_EQ(Data().diamondPoint, 90);
  EXPECT_EQ(Data().chancePoint, 10);
  EXPECT_EQ(listener->heard.size(), 1u);
}

// Here a popup with a closing animation lies between the purchase and the end of the dialog, which
// leaves many frames in which yes can still be tapped.
TEST_F(PurchaseTest, TapsWhileThePopupClosesBuyNothing) {
  auto* popupObject = engine->CreateObject("Popup");
  auto* popup = popupObject->AddComponent<MessageWindow>();
  popup->openTweenType = MessageWindow::TweenType::Scale;
  popup->closeTweenType = MessageWindow::TweenType::Scale;
  popup->tweenTime = 0.3f;
  // Starts hidden, so that the opening is the dialog's doing and the last check can tell a
  // finished close by the inactive object.
  popupObject->SetActive(false);
  dialog->window = popup;
  dialogObject->SetActive(true);
  DiamondCountForTests::Set(Data().diamondPoint, 100);
  Sell(T::StarBubble);
  engine->RunFrames(30);
  ASSERT_TRUE(dialog->IsOpen());
  dialog->OnClick();
  // Taps in each frame, during the animation and after it. One sale at 18 leaves 82 diamonds and 3
  // star bubbles; a second would leave 64 and 6.
  for (int i = 0; i < 30; ++i) {
    dialog->OnClick();
    engine->Frame();
  }
  EXPECT_EQ(Data().diamondPoint, 82);
  EXPECT_EQ(Data().starBubblePoint, 3);
  EXPECT_FALSE(popupObject->activeSelf()) << "the popup has closed";
}

TEST_F(PurchaseTest, SuccessCallsFollowTheGrantInTheirOrder) {
  DiamondCountForTests::Set(Data().diamondPoint, 100);
  // The middle entry has no target. It is dropped when the button hands its list to the dialog, so
  // two of the three remain and the calls around the gap keep their order.
  button->buySccessMethodList = {{&listener->gameObject(), "Extra", "a"},
                                 {nullptr, "Extra", "lost"},
                                 {&listener->gameObject(), "Extra", "b"}};
  Sell(T::BombBubbleOne);
  ASSERT_EQ(dialog->buySccessMethodList.size(), 2u);
  dialog->OnClick();
  EXPECT_EQ(Data().bombBubblePoint, 1);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Extra:a", "Extra:b", "Closed"}));
  // The list is rebuilt on every opening.
  button->buySccessMethodList.clear();
  Sell(T::BombBubbleOne);
  EXPECT_TRUE(dialog->buySccessMethodList.empty());
}

// Centring sets x to 0 and keeps the y recorded first. After the move to (50, 300) a freshly read
// place would give y 300, but the button returns to -120.
TEST_F(PurchaseTest, TheYesButtonIsCentredOnItsFirstRecordedPlace) {
  Sell(T::ContinueTicket);
  EXPECT_EQ(yes->transform().localPosition, engine::Vector3(0, -120, 0));
  dialog->Close();
  yes->transform().localPosition = {50, 300, 0};
  Sell(T::ContinueTicket);
  EXPECT_EQ(yes->transform().localPosition, engine::Vector3(0, -120, 0));
}

// No tap on yes is needed: Sell() alone spends the 10 diamonds. The second try finds 0 left,
// grants nothing and offers more diamonds just as the dialog would.
TEST_F(PurchaseTest, ImmediateButtonsExchangeWithoutTheDialog) {
  button->immediateFlag = true;
  DiamondCountForTests::Set(Data().diamondPoint, 10);
  Sell(T::ContinueTicket);
  EXPECT_EQ(Data().continuePoint, 1);
  EXPECT_EQ(Data().diamondPoint, 0);
  Sell(T::ContinueTicket);
  EXPECT_EQ(Data().continuePoint, 1);
  EXPECT_EQ(plus->heard, (std::vector<std::string>{"OnClick"}));
}

// directFlag still needs the yes tap, unlike immediateFlag; the price is taken as usual and only
// the sound is left out.
TEST_F(PurchaseTest, DirectModeBuysWithoutTheSound) {
  button->directFlag = true;
  DiamondCountForTests::Set(Data().diamondPoint, 30);
  Sell(T::CatCapacity4);
  dialog->OnClick();
  EXPECT_EQ(Data().catCapacityCurrent, 2);
  EXPECT_EQ(Data().diamondPoint, 0);
  EXPECT_EQ(buySounds, 0);
}

TEST_F(PurchaseTest, RowsThatCannotBeGrantedTakeNoDiamonds) {
  DiamondCountForTests::Set(Data().diamondPoint, 100);
  // Furniture is kept in the database, so with it closed the bed can't be granted. That has to be
  // found out before the price is taken, since 100 diamonds are at hand.
  save->oRMAccess->Close();
  Sell(T::Bed2);
  dialog->OnClick();
  EXPECT_EQ(Data().diamondPoint, 100);
  EXPECT_TRUE(plus->heard.empty()) << "no more diamonds are offered for what cannot be sold";
}

// The button's row bought by name (a scene's message) is the whole purchase: it takes the price,
// and grants nothing it cannot pay for or cannot grant.
TEST_F(PurchaseTest, ABySuccessMessageIsTheWholePurchaseNeverAGrantAlone) {
  // Price and amount are read from the row, so the test holds when the shop's table changes. It
  // tries price - 1 first, then exactly the price, which must leave 0.
  const int price = BuyDiamondButton::GetPriceButton(T::ReflectionOne);
  const int per = BuyDiamondButton::Row(T::ReflectionOne).addNum;
  Data().reflectionPoint = 0;
  DiamondCountForTests::Set(Data().diamondPoint, price - 1);
  button->itemType = T::ReflectionOne;
  button->gameObject().SendMessage("BuySccessItem");
  EXPECT_EQ(Data().diamondPoint, price - 1);
  EXPECT_EQ(Data().reflectionPoint, 0);
  DiamondCountForTests::Set(Data().diamondPoint, price);
  button->gameObject().SendMessage("BuySccessItem");
  EXPECT_EQ(Data().diamondPoint, 0);
  EXPECT_EQ(Data().reflectionPoint, per);
  // A row that cannot be granted takes nothing.
  DiamondCountForTests::Set(Data().diamondPoint, 100);
  save->oRMAccess->Close();
  button->itemType = T::Toy2;
  button->gameObject().SendMessage("BuySccessItem");
  EXPECT_EQ(Data().diamondPoint, 100);
}

// Only the step differs between the two clicks: at 2 the dialog stays closed, at 3 it opens.
TEST_F(PurchaseTest, TheHouseTutorialStepTwoBlocksTheClick) {
  ShopNeeds::Get().houseTutorialShopStep = [] { return 2; };
  Sell(T::LifeUp);
  EXPECT_FALSE(dialog->IsOpen());
  // Set by hand, so that the second click depends on the tutorial step alone.
  button->onClickFlag = true;
  ShopNeeds::Get().houseTutorialShopStep = [] { return 3; };
  Sell(T::LifeUp);
  EXPECT_TRUE(dialog->IsOpen());
}

// The held time must exceed 1.2 s: twelve frames of 0.1 s only reach it, the thirteenth passes it.
// The press then opens the dialog and sends the button's own message.
TEST_F(PurchaseTest, ALongPressFiresOnceAfterItsDuration) {
  button->longTapFlag = true;
  button->onClickFlag = false;
  button->sendObject = &listener->gameObject();
  button->methodName = "Pressed";
  button->OnPress(true);
  for (int i = 0; i < 12; ++i) engine->Frame(0.1f);
  EXPECT_FALSE(dialog->IsOpen()) << "1.2 s exactly is not yet a long press";
  engine->Frame(0.1f);
  EXPECT_TRUE(dialog->IsOpen());
  // Another 2 s of holding would be enough for a second long press if the time were counted again.
  // The click that follows must not send the message either.
  for (int i = 0; i < 20; ++i) engine->Frame(0.1f);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Pressed"}));
  button->OnClick();
  EXPECT_EQ(listener->heard.size(), 1u);
}

// The item is not sellable while no mixing runs. One payment of 10 then ends both mixings, not one
// each.
TEST_F(PurchaseTest, MixingShorteningEndsEveryRunningMixing) {
  DiamondCountForTests::Set(Data().diamondPoint, 10);
  EXPECT_FALSE(BuyDiamondButton::IsSellable(T::CouplingShortening));
  save->oRMAccess->InsertDataItem(1, 3, 0, 0, 0, 0, 40000, ORMAccess::Coupling);
  save->oRMAccess->InsertDataItem(1, 5, 0, 0, 0, 0, 40000, ORMAccess::Coupling);
  // The rows went straight into the database, so the lists in memory are loaded again before the
  // purchase looks for running mixings.
  save->LoadUserCat();
  save->LoadCouplingCat();
  ASSERT_EQ(save->couplingCatList.size(), 2u);
  EXPECT_TRUE(BuyDiamondButton::Purchase(T::CouplingShortening));
  EXPECT_TRUE(save->couplingCatList.empty());
  // The end is written to the item's database row too; clearing only the list in memory would
  // bring the mixing back at the next load.
  EXPECT_EQ(ItemRow(1, 3)->use_flag, ORMAccess::CouplingEnd);
  EXPECT_EQ(Data().diamondPoint, 0);
}

}  // namespace
