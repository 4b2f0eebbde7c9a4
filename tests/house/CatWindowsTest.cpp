// The house's cat windows as the player meets them: the selection grid and its states, putting
// cats in and out against the capacity, a mixing day from the map to the newborn's name and
// profile, the good-bye rules, and the master rows keyed on their picture numbers.
#include <algorithm>
#include <filesystem>

#include "data/ORMAccessMst.h"
#include "engine/Clock.h"
#include "engine/Database.h"
#include "engine/UIButton.h"
#include "engine/UIInput.h"
#include "foundation/BreathMove.h"
#include "house/CatGoodBye.h"
#include "house/CatIcon.h"
#include "house/CatMixing.h"
#include "house/CatSelectWindow.h"
#include "house/CatStatusWindow.h"
#include "house/CouplingCheckWindow.h"
#include "house/HouseFixture.h"
#include "house/NameInputWindow.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/SceneManager2.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "stage/StageServices.h"
#include "support/DiamondCountForTests.h"
#include "support/LogCapture.h"

namespace housetest {
namespace {

// Keeps each report's answer to hand it back later, as a slow server does.
class HoldingPoster : public FormPoster {
 public:
  struct Held {
    std::vector<std::string> fields;
    std::function<void(const std::string&)> success;
  };
  bool PostForm(const std::string& operation, const std::vector<std::string>& fields,
                std::function<void(const std::string&)> success, std::function<void()>) override {
    sent.push_back(operation);
    if (success) held.push_back({fields, std::move(success)});
    return true;
  }
  // Answers the report of (category, catNo, identityNo) with its echo.
  bool Answer(int category, int catNo, int identityNo) {
    for (auto it = held.begin(); it != held.end(); ++it) {
      auto value = [&](const std::string& key) {
        for (size_t i = 0; i + 1 < it->fields.size(); i += 2)
          if (it->fields[i] == key) return it->fields[i + 1];
        return std::string();
      };
      if (value("action_state01") != std::to_string(category) ||
          value("action_state02") != std::to_string(catNo) ||
          value("action_state03") != std::to_string(identityNo))
        continue;
      auto success = std::move(it->success);
      held.erase(it);
      success("{\"action_state01\":" + std::to_string(category) + ",\"action_state02\":" +
              std::to_string(catNo) + ",\"action_state03\":" + std::to_string(identityNo) + "}");
      return true;
    }
    return false;
  }
  std::vector<std::string> sent;
  std::vector<Held> held;
};

class CatWindowsTest : public HouseTest {
 protected:
  void SetUp() override {
    testsupport::UseTestSaveData(dir.path(), &holding);
    StartIn(dir, 1);
    stage::StageRecords::UsePoster(&holding);
    engine::GameObject* o = engine->CreateObject("SceneManager2");
    engine->KeepAcrossLoads(o);
    o->SetActive(false);
    o->AddComponent<SceneManager2>()->fadeTime = 0;
    o->SetActive(true);
    engine->preferences().SetInt(CageManager::CatTutorialFlagKey, 1);
    engine::Clock::SetOverride([this] { return now; });
    save->data.newUser = 0;
    DiamondCountForTests::Set(save->data.diamondPoint, 50);
  }
  void TearDown() override {
    engine::Clock::SetOverride({});
    stage::StageRecords::UsePoster(nullptr);
    HouseTest::TearDown();
  }
  void AddCat(int catNo, int identity, int useFlag, int scale = 0, int strokes = 0, int eats = 0) {
    Db().InsertDataItem(ORMAccess::Cat, catNo, strokes, eats, identity, scale, 0, useFlag);
    save->LoadUserCat();
  }
  int FlagOf(int catNo, int identity) {
    auto row = Db().GetDataItemOne(ORMAccess::Cat, catNo, identity);
    return row ? row->use_flag : 99;
  }
  CatSelectWindow* Select() { return House()->catSelectWindow.Get(); }
  CatStatusWindow* Status() { return House()->catStatusWindow.Get(); }
  CouplingCheckWindow* Check() { return Select()->couplingCheckWindow.Get(); }
  // Cats 3 and 7 mixed, the mix's time already run out, and its popup open in the house.
  void OpenFinishedMix() {
    AddCat(3, 0, ORMAccess::Get);
    AddCat(7, 0, ORMAccess::Get);
    ASSERT_EQ(house::CatMixing::Start(*save, {3, 0}, {7, 0}), house::MixStart::Started);
    save->InitCouplingCat(SaveData::CouplingTime, true);
    OpenHouse();
    Select()->OpenCoupling();
    engine->RunFrames(30);
    ASSERT_TRUE(Check()->IsOpen());
  }
  CatIcon* Icon(int catNo, int identity = 0) { return Select()->GetCatIcon(catNo, identity); }
  bool Shown(const engine::Handle<engine::UISprite>& s) {
    return s && s->gameObject().activeInHierarchy();
  }
  bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
  bool Shown(const engine::Handle<engine::UILabel>& l) {
    return l && l->gameObject().activeInHierarchy();
  }
  void OpenSelection() {
    House()->OpenCatSelectWindow();
    engine->RunFrames(30);
    ASSERT_TRUE(Select()->IsOpen());
  }
  bool NoticeSays(const std::string& text) {
    MessageWindow* notice = House()->catOverWindow.Get();
    return notice->openFlagValue && notice->textMesh->text() == text;
  }
  // A player's tap on a button: a finger down and up at its screen point through the event
  // system, only when the button is what the finger would meet there.
  ::testing::AssertionResult Click(engine::GameObject* button) {
    if (!button || !button->activeInHierarchy())
      return ::testing::AssertionFailure() << "no button shown";
    engine::Camera* cam = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras())
      if (c->SeesLayer(button->layer) && c->eventReceiver) cam = c;
    if (!cam) return ::testing::AssertionFailure() << button->name << ": no camera";
    engine::Vector3 at = button->transform().position();
    if (auto* box = button->GetComponent<engine::UIBoxCollider>())
      at = button->transform().TransformPoint(box->center);
    engine::Vector3 p = cam->WorldToScreenPoint(at);
    engine::GameObject* hit = engine::UIEventSystem::ObjectAt(*engine, {p.x, p.y});
    if (hit != button)
      return ::testing::AssertionFailure()
             << button->name << " is covered by " << (hit ? hit->name : std::string("nothing"));
    input.Tap({p.x, p.y});
    engine->RunFrames(3);
    return ::testing::AssertionSuccess();
  }
  // The player's back key (Escape), then the second the key waits before it takes another.
  void Back(int frames = 3) {
    input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    engine->RunFrames(frames);
  }
  // A finger down and up at a button's point, whatever lies over it there.
  void TapAt(engine::GameObject* button) {
    engine::Camera* cam = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras())
      if (c->SeesLayer(button->layer) && c->eventReceiver) cam = c;
    ASSERT_NE(cam, nullptr);
    engine::Vector3 p = cam->WorldToScreenPoint(button->transform().position());
    input.Tap({p.x, p.y});
    engine->RunFrames(3);
  }
  engine::GameObject* ButtonIn(MessageWindow* popup, const std::string& name) {
    engine::Transform* t = popup->window->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
  }
  void TapCat(CatIcon* icon) {
    engine::Camera* cam = House()->catCamera.Get();
    engine::Vector3 p = cam->WorldToScreenPoint(icon->catManager->transform().position());
    input.Tap({p.x, p.y});
    engine->RunFrames(3);
  }

  HoldingPoster holding;
  int64_t now = 638'000'000'000'000'000;
  const int64_t s = engine::Clock::kTicksPerSecond;
};

TEST_F(CatWindowsTest, TheGridDrawsEveryStateOfEveryKind) {
  AddCat(2, 0, ORMAccess::Get, 0, 10000, 500);  // love max
  AddCat(2, 1, ORMAccess::Waiting, 60);         // a kitten awaiting the server
  AddCat(3, 0, ORMAccess::Coupling);            // mixing
  AddCat(4, 0, ORMAccess::Sell, 70);            // said good-bye: no icon
  Db().UpdateName(ORMAccess::Cat, 2, 1, "Chibi");
  // The stage side's request: the selection opens by itself on the house's first frames.
  CatSelectWindow::CatSelectOpenFlag = true;
  OpenHouse(30);
  EXPECT_FALSE(CatSelectWindow::CatSelectOpenFlag);
  ASSERT_TRUE(Select()->IsOpen());

  // One icon a kind, a second for kitten 2_1, none for the two event-only kinds not owned and
  // none for 4, whose only cat is gone.
  EXPECT_EQ(Select()->catIconList.size(), 29u);
  EXPECT_EQ(Icon(4), nullptr);
  EXPECT_TRUE(Shown(Icon(1)->checkSprite));  // the house cat
  CatIcon* kitten = Icon(2, 1);
  ASSERT_NE(kitten, nullptr);
  EXPECT_TRUE(Shown(kitten->babySprite));
  EXPECT_FALSE(Shown(kitten->lockSprite));  // awaiting is shown as owned
  EXPECT_EQ(kitten->useFlag, ORMAccess::Get);
  EXPECT_FLOAT_EQ(kitten->catManager->Scale, 0.6f);
  EXPECT_EQ(kitten->nameLabel->text(), "Chibi");
  EXPECT_TRUE(Shown(Icon(2)->loveSprite));
  EXPECT_FALSE(Shown(Icon(2)->babySprite));
  EXPECT_TRUE(Shown(Icon(3)->heartSprite));
  EXPECT_FALSE(Shown(Icon(3)->checkSprite));

  CatIcon* locked = Icon(7);
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(Shown(locked->lockSprite));
  EXPECT_EQ(locked->catManager->catSprite->color.r, 0);  // a silhouette
  EXPECT_EQ(locked->nameLabel->text(), "");
  EXPECT_EQ(Icon(21)->lockSprite->color.g, 1);  // bought: green
  EXPECT_EQ(Icon(24)->lockSprite->color.r, 1);  // bred: orange
  EXPECT_EQ(Icon(30)->lockSprite->spriteName, "add_life");
  EXPECT_EQ(Icon(29)->lockSprite->spriteName, "event_badge");
  EXPECT_EQ(Icon(27), nullptr);  // event only, not owned

  // Grid order and pitch: the 4th icon starts the second row.
  auto& fourth = Select()->catIconList[3]->transform().localPosition;
  EXPECT_FLOAT_EQ(fourth.x, -120);
  EXPECT_FLOAT_EQ(fourth.y, Select()->iconStartY - 120);

  // A locked kind tells how it is found; the kind for sale offers itself for 15 diamonds.
  Icon(7)->SelectCat();
  EXPECT_TRUE(House()->catOverWindow->openFlagValue);
  House()->catOverWindow->Close();
  engine->RunFrames(20);
  Icon(21)->SelectCat();
  EXPECT_TRUE(Shown(Select()->catBuyButtonObject));
  EXPECT_EQ(Select()->valueLabel->text(), "x15");
}

TEST_F(CatWindowsTest, ALongPressOpensTheProfileAndTheHintGoesAfterThree) {
  AddCat(2, 0, ORMAccess::Get);
  OpenHouse();
  OpenSelection();
  ASSERT_TRUE(Shown(Select()->desLabel));
  engine::Camera* cam = House()->catCamera.Get();
  engine::Vector3 at = cam->WorldToScreenPoint(Icon(2)->catManager->transform().position());
  Hold({at.x, at.y}, 45);
  Release({at.x, at.y});
  engine->RunFrames(20);
  ASSERT_TRUE(Status()->IsOpen());
  EXPECT_EQ(Status()->iconSprite->catNo, 2);
  EXPECT_EQ(FlagOf(2, 0), ORMAccess::Get);  // the release was no tap on the icon
  // A long press on a locked kind opens nothing.
  Status()->catStatusWindow->Close();
  engine->RunFrames(20);
  House()->OpenCatStatusWindow(7, 0, 1);
  EXPECT_FALSE(Status()->IsOpen());
  for (int n = 2; n <= 3; ++n) {
    EXPECT_TRUE(Shown(Select()->desLabel)) << n;
    House()->OpenCatStatusWindow(2, 0, 1);
    engine->RunFrames(20);
    Status()->catStatusWindow->Close();
    engine->RunFrames(20);
  }
  EXPECT_FALSE(Shown(Select()->desLabel));
  EXPECT_EQ(engine->preferences().GetInt(CatSelectWindow::CatSelectDesKey, 0), 3);
}

TEST_F(CatWindowsTest, PutInAndTakeOutAgainstTheCapacity) {
  AddCat(2, 0, ORMAccess::Get);
  save->data.catCapacityCurrent = 1;
  OpenHouse();
  OpenSelection();
  BuyDiamondWindow* dialog = Select()->button->buyDiamondWindow.Get();
  ASSERT_NE(dialog, nullptr);

  // Full: a tap on another cat (a real tap on its picture) offers the second place.
  TapCat(Icon(2));
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->itemNo, static_cast<int>(ShopItemType::CatCapacity2));
  EXPECT_EQ(FlagOf(2, 0), ORMAccess::Get);
  dialog->Close();
  engine->RunFrames(20);

  // The shown cat leaves; then cat 2 comes in.
  Icon(1)->SelectCat();
  EXPECT_FALSE(Shown(Icon(1)->checkSprite));
  EXPECT_EQ(FlagOf(1, 0), ORMAccess::Get);
  EXPECT_EQ(CageManager::catNum, 0);
  Icon(2)->SelectCat();
  EXPECT_TRUE(Shown(Icon(2)->checkSprite));
  EXPECT_EQ(FlagOf(2, 0), ORMAccess::Cage1);
  EXPECT_EQ(Cat()->catNo, 2);
  EXPECT_EQ(CageManager::catNum, 1);

  // With places left another cat is not swapped in: the shown one goes out first.
  save->data.catCapacityCurrent = 2;
  Icon(1)->SelectCat();
  EXPECT_EQ(FlagOf(1, 0), ORMAccess::Get);
  EXPECT_FALSE(dialog->IsOpen());

  // Every kitten place taken, asked from outside the selection: the notice leads to it.
  Select()->catSelectWindow->Close();
  engine->RunFrames(20);
  for (int k = 0; k < 30; ++k) AddCat(11, k + 1, ORMAccess::Get, 60);
  save->data.babyCatCapacityCurrent = 30;
  EXPECT_TRUE(Select()->CheckBabyCapacity());
  EXPECT_TRUE(NoticeSays("こどもがいっぱいです。\nこれ以上拡張出来ません。"));
  ASSERT_TRUE(Shown(Select()->selectButtonObject));
  EXPECT_EQ(Select()->selectButtonLabel->text(), "お別れする");
  House()->catOverWindow->Close();
  engine->RunFrames(20);
  House()->OpenCatSelectWindow();
  engine->RunFrames(30);
  EXPECT_TRUE(Select()->IsOpen());

  // The largest house says it is full instead of offering.
  save->data.catCapacityCurrent = 12;
  CageManager::catNum = 12;
  Icon(1)->SelectCat();
  EXPECT_TRUE(NoticeSays("どうぶつがいっぱいです。\nこれ以上拡張出来ません。"));
  EXPECT_FALSE(dialog->IsOpen());
}

// From the map into the house, a pair mixed, half a day with the clock moved both ways, the
// birth, the newborn's name, and its profile.
TEST_F(CatWindowsTest, RoadFromTheMapToANamedNewborn) {
  AddCat(3, 0, ORMAccess::Get);
  AddCat(7, 0, ORMAccess::Get);
  AddCat(8, 0, ORMAccess::Get, 60);  // a kitten: cannot be a parent
  save->data.stageStars = {3, 2};
  engine->LoadSceneNow("StageSelect000");
  engine->RunFrames(5);
  engine::GameObject* houseButton = engine->Find("UI Root/Header/Scene Move Button");
  ASSERT_NE(houseButton, nullptr);
  for (engine::Camera* c : engine::Camera::allCameras()) {
    if (!c->SeesLayer(houseButton->layer)) continue;
    engine::Vector3 p = c->WorldToScreenPoint(houseButton->transform().position());
    input.Tap({p.x, p.y});
    break;
  }
  engine->RunFrames(40);
  ASSERT_EQ(engine->activeSceneName(), "Cage");
  OpenSelection();

  Select()->CloseNormalAndOpenCoupling();
  engine->RunFrames(30);
  ASSERT_TRUE(Select()->couplingFlag);
  ASSERT_TRUE(Select()->IsOpen());
  Icon(3)->SelectCat();
  Icon(3)->SelectCat();  // picked again: out of its slot
  EXPECT_FALSE(Select()->couplingCatList[0]);
  Icon(8)->SelectCat();  // the kitten is ignored
  EXPECT_FALSE(Select()->couplingCatList[0]);
  Icon(3)->SelectCat();
  Select()->AddCouplingCatArray(Icon(3));  // a slot refuses a cat the other holds
  EXPECT_FALSE(Select()->couplingCatList[1]);
  Icon(7)->SelectCat();
  Icon(1)->SelectCat();
  EXPECT_TRUE(NoticeSays("二匹までだよ！"));
  House()->catOverWindow->Close();
  engine->RunFrames(2);
  EXPECT_TRUE(Shown(Select()->couplingButton));

  Select()->OpenCouplingDes();
  engine->RunFrames(20);
  ASSERT_TRUE(Check()->IsOpen());
  EXPECT_TRUE(Shown(Check()->textObject));
  Select()->StartCoupling();
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::Coupling);
  EXPECT_EQ(FlagOf(7, 0), ORMAccess::Coupling);
  engine->RunFrames(40);
  // The progress reopens by itself once the confirmation has closed.
  ASSERT_TRUE(Check()->IsOpen());
  EXPECT_TRUE(Shown(Check()->parameterObject));
  EXPECT_EQ(Check()->restTimeLabel->text().substr(0, 5), "11:59");
  EXPECT_TRUE(Shown(Check()->babyFooterObject));
  EXPECT_FALSE(Shown(Check()->nextObject));
  Select()->FinishCoupling();  // too early: nothing
  EXPECT_FALSE(Check()->bornBabyAnimation);

  // Six hours away, then the clock set back: no time is given away, nothing goes negative.
  auto away = [&](int64_t leave, int64_t back) {
    now = leave;
    save->SaveCouplingCat();
    save->data.logoutTime = now;
    now = back;
    house::CatMixing::AdvanceAway(*save, save->data.logoutTime, now);
    engine->RunFrames(2);
  };
  away(now, now + 6 * 3600 * s);
  EXPECT_EQ(Check()->restTimeLabel->text().substr(0, 5), "05:59");
  away(now, now - 10 * 3600 * s);
  EXPECT_EQ(Check()->restTimeLabel->text().substr(0, 5), "05:59");
  EXPECT_EQ(CouplingCheckWindow::RestTimeText(-5), "00:00:00");
  away(now, now + 7 * 3600 * s);
  EXPECT_EQ(Check()->restTimeLabel->text(), "ミックス完了！");
  EXPECT_TRUE(Shown(Check()->nextObject));
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::CouplingEnd);

  // The birth: the bred-only kinds miss, a kitten of the left parent at 0.8.
  std::vector<int> draws = {99, 99, 99, 3, 0};
  Select()->draw = [&draws](int, int) {
    int v = draws.front();
    draws.erase(draws.begin());
    return v;
  };
  size_t rows = Db().GetDataItemList(ORMAccess::Cat).size();
  // The big heart breathes while the window waits.
  engine::Transform& heartPicture = Check()->heartSprite->transform();
  float breathFrom = heartPicture.localScale.x;
  engine->RunFrames(20);
  EXPECT_NE(heartPicture.localScale.x, breathFrom);
  Select()->FinishCoupling();
  ASSERT_TRUE(Check()->bornBabyAnimation);
  // The birth stills it, and each parent's name walks in with the parent.
  EXPECT_FALSE(Check()->heartBreathMove->enabled());
  EXPECT_EQ(heartPicture.localScale.x, Check()->heartBreathMove->sclDef.x);
  engine->RunFrames(30);
  for (auto [cat, name] :
       {std::pair{Check()->afterLeftSprite.Get(), Check()->afterLeftNameLabel.Get()},
        std::pair{Check()->afterRightSprite.Get(), Check()->afterRightNameLabel.Get()}}) {
    ASSERT_TRUE(cat && name);
    EXPECT_NE(cat->transform().localPosition.x, 0);  // still on its way
    EXPECT_FLOAT_EQ(name->transform().localPosition.x, cat->transform().localPosition.x);
  }
  Select()->FinishCoupling();  // a second collect gives nothing
  EXPECT_EQ(Db().GetDataItemList(ORMAccess::Cat).size(), rows + 1);
  auto baby = Db().GetDataItemOne(ORMAccess::Cat, 3, 1);
  ASSERT_TRUE(baby);
  EXPECT_EQ(baby->state04, 80);
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::Get);
  EXPECT_EQ(FlagOf(7, 0), ORMAccess::Get);
  engine->RunFrames(150);  // heart beats and the pop
  ASSERT_TRUE(Shown(Check()->finishButtonObject));
  EXPECT_EQ(Check()->bornLabel->text(), "子供が生まれました！");
  EXPECT_TRUE(Check()->flutteringParticle->activeInHierarchy());
  Check()->BornBaby();
  EXPECT_FALSE(Check()->flutteringParticle->activeSelf());
  engine->RunFrames(80);
  NameInputWindow* input = Check()->babyCatNameInputWindow.Get();
  ASSERT_TRUE(input->window->openFlagValue);
  input->inputName->setValue("Mimi");
  input->SaveUserName();
  engine->RunFrames(10);
  EXPECT_EQ(Db().GetDataItemOne(ORMAccess::Cat, 3, 1)->name, "Mimi");

  // The house reloaded: the newborn has its icon and its profile.
  ASSERT_NE(House(), nullptr);
  OpenSelection();
  CatIcon* newborn = Icon(3, 1);
  ASSERT_NE(newborn, nullptr);
  EXPECT_EQ(newborn->nameLabel->text(), "Mimi");
  EXPECT_TRUE(Shown(newborn->babySprite));
  House()->OpenCatStatusWindow(3, 1, newborn->scale());
  engine->RunFrames(20);
  ASSERT_TRUE(Status()->IsOpen());
  EXPECT_EQ(Status()->catNameLabel->text(), "Mimi");
  EXPECT_TRUE(Shown(Status()->sellButton));
  EXPECT_FALSE(Shown(Check()->babyFooterObject));
}

TEST_F(CatWindowsTest, TheShorteningEndsTheMixForTenDiamonds) {
  AddCat(3, 0, ORMAccess::Get);
  AddCat(7, 0, ORMAccess::Get);
  ASSERT_EQ(house::CatMixing::Start(*save, {3, 0}, {7, 0}), house::MixStart::Started);
  OpenHouse();
  // The house screen's indicator leads to the progress.
  ASSERT_TRUE(Shown(Check()->babyFooterObject));
  Select()->OpenCoupling();
  engine->RunFrames(30);
  ASSERT_TRUE(Check()->IsOpen());
  ASSERT_TRUE(Shown(Check()->buyShortObject));
  BuyDiamondWindow* dialog = Check()->buyShortButton->buyDiamondWindow.Get();
  ASSERT_TRUE(Click(&Check()->buyShortButton->gameObject()));
  engine->RunFrames(20);
  ASSERT_TRUE(dialog->IsOpen());
  ASSERT_TRUE(Click(dialog->yesButton.Get()));
  engine->RunFrames(30);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(save->data.diamondPoint, 40);  // ten, once
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::CouplingEnd);
  EXPECT_EQ(FlagOf(7, 0), ORMAccess::CouplingEnd);
  EXPECT_EQ(Check()->restTimeLabel->text(), "ミックス完了！");
  EXPECT_TRUE(Shown(Check()->nextObject));
  EXPECT_FALSE(Shown(Check()->buyShortObject));
}

// The kind for sale, bought as the player does it: its offer's Use, then the exchange's yes.
TEST_F(CatWindowsTest, TheUseOfTheKindForSaleBuysItOnceThroughTaps) {
  OpenHouse();
  OpenSelection();
  Icon(22)->SelectCat();
  engine->RunFrames(20);
  ASSERT_TRUE(Shown(Select()->catBuyButtonObject));
  engine::Transform* use = Select()->catBuyButtonObject->transform().Find("Buy");
  ASSERT_NE(use, nullptr);
  BuyDiamondWindow* dialog =
      use->gameObject().GetComponent<BuyDiamondButton>()->buyDiamondWindow.Get();
  ASSERT_TRUE(Click(&use->gameObject()));
  engine->RunFrames(20);
  EXPECT_FALSE(House()->catOverWindow->openFlagValue);  // the offer gives way to the exchange
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(save->data.diamondPoint, 50);  // nothing taken before the yes
  ASSERT_TRUE(Click(dialog->yesButton.Get()));
  engine->RunFrames(40);
  EXPECT_EQ(save->data.diamondPoint, 35);
  EXPECT_EQ(Db().GetDataItemList(ORMAccess::Cat).size(), 2u);  // the first cat and the new one
  auto bought = Db().GetDataItemOne(ORMAccess::Cat, 22, 0);
  ASSERT_TRUE(bought);
  // The house came back with the new kind owned.
  ASSERT_NE(House(), nullptr);
  OpenSelection();
  ASSERT_NE(Icon(22), nullptr);
  EXPECT_FALSE(Shown(Icon(22)->lockSprite));
}

TEST_F(CatWindowsTest, ProfileShowsLoveAndAKittenSaysGoodByeOnce) {
  AddCat(5, 0, ORMAccess::Get, 0, 12000, 250);
  AddCat(5, 1, ORMAccess::Cage1 - 1, 90);
  OpenHouse();
  OpenSelection();
  House()->OpenCatStatusWindow(5, 0, 1.0f);
  engine->RunFrames(20);
  EXPECT_FLOAT_EQ(Status()->loveBarSprite->fillAmount, 0.75f);
  EXPECT_FALSE(Shown(Status()->loveMaxLabel));
  EXPECT_FALSE(Shown(Status()->sellButton));  // adults stay
  EXPECT_EQ(house::CatGoodBye::Send(*save, {5, 0}), house::GoodBye::NotKitten);
  // A tap on the grid is ignored while the profile is open.
  Icon(5, 1)->SelectCat();
  EXPECT_EQ(FlagOf(5, 1), ORMAccess::Get);
  // A name given in the name input shows within a second, on the icon too.
  Db().UpdateName(ORMAccess::Cat, 5, 0, "Goma");
  engine->RunFrames(70);
  EXPECT_EQ(Status()->catNameLabel->text(), "Goma");
  EXPECT_EQ(Icon(5)->nameLabel->text(), "Goma");
  Status()->catStatusWindow->Close();
  engine->RunFrames(20);

  House()->OpenCatStatusWindow(5, 1, 0.9f);
  engine->RunFrames(20);
  ASSERT_TRUE(Shown(Status()->sellButton));
  Status()->OpenCheckWindow();
  engine->RunFrames(20);
  ASSERT_TRUE(Status()->checkWindow->openFlagValue);
  Status()->OepnGoodByeWindow();
  engine->RunFrames(8 * 60 + 30);  // the walk to the other house, then the reload
  EXPECT_EQ(FlagOf(5, 1), ORMAccess::Sell);
  EXPECT_EQ(save->data.diamondPoint, 51);
  EXPECT_NE(std::find(holding.sent.begin(), holding.sent.end(), "/history/insertUserAction"),
            holding.sent.end());
  // A second run (a repeated completion, a stale window) changes nothing.
  EXPECT_EQ(house::CatGoodBye::Send(*save, {5, 1}), house::GoodBye::Gone);
  EXPECT_EQ(save->data.diamondPoint, 51);
  ASSERT_NE(House(), nullptr);
  OpenSelection();
  EXPECT_EQ(Icon(5, 1), nullptr);
}

// A cat that walks faces the way it goes (the pictures face left; mirrored, they face right).
// The kitten's good-bye walks it right, from the player's house to the other one, and on the
// way it stops and looks about.
TEST_F(CatWindowsTest, TheWalkingCatFacesWhereItGoes) {
  AddCat(5, 1, ORMAccess::Get, 60);
  OpenHouse();
  OpenSelection();
  House()->OpenCatStatusWindow(5, 1, 0.6f);
  engine->RunFrames(20);
  Status()->OpenCheckWindow();
  engine->RunFrames(20);
  // Handles: the reload at the end takes the window away.
  engine::Handle<CatManager> baby = Status()->babySprite;
  engine::Handle<engine::GameObject> move = Status()->babyMove;
  Status()->OepnGoodByeWindow();
  int walking = 0, backwards = 0, turns = 0;
  float lastX = move->transform().localPosition.x;
  bool lastRight = false;
  for (int frame = 0; frame < 8 * 60 && baby.Get() && move.Get(); ++frame) {
    engine->RunFrames(1);
    if (!baby.Get() || !move.Get()) break;
    float x = move->transform().localPosition.x;
    bool right = baby->catSprite->mirroredX();
    if (baby->motionType == CatManager::MotionType::Walk && x > lastX) {
      ++walking;
      if (!right) ++backwards;
    }
    if (baby->motionType == CatManager::MotionType::Look && right != lastRight) ++turns;
    lastX = x;
    lastRight = right;
  }
  EXPECT_GT(walking, 3 * 60);  // two walks of two seconds
  EXPECT_EQ(backwards, 0);
  EXPECT_GE(turns, 2);  // it looks one way and the other
}

// The mix's collect as the player taps it: the first kind only mixing gives is born, and each
// parent walks back to its place facing it.
TEST_F(CatWindowsTest, ANewKindIsBornAndItsParentsWalkHomeFacingIt) {
  for (const char* key : {MainManager::settingLanguageKey, MainManager::settingButtonLanguageKey})
    engine->preferences().SetInt(key, MainManager::languageEnglish);
  ASSERT_NO_FATAL_FAILURE(OpenFinishedMix());
  ASSERT_TRUE(Shown(Check()->nextObject));
  // Every draw at its lowest: the first bred-only kind wins at any chance above nothing.
  Select()->draw = [](int min, int) { return min; };
  ASSERT_TRUE(Click(&Check()->nextObject->transform().Find("Collect Button")->gameObject()));
  ASSERT_TRUE(Check()->bornBabyAnimation);
  auto born = Db().GetDataItemOne(ORMAccess::Cat, 24, 0);
  ASSERT_TRUE(born);
  EXPECT_EQ(born->state04, 100);

  CatManager* left = Check()->afterLeftSprite.Get();
  CatManager* right = Check()->afterRightSprite.Get();
  const float leftFrom = left->transform().localPosition.x;
  const float rightFrom = right->transform().localPosition.x;
  EXPECT_LT(leftFrom, -150);
  EXPECT_GT(rightFrom, 150);
  int wrongWay = 0;
  float leftLast = leftFrom, rightLast = rightFrom;
  for (int frame = 0; frame < 120; ++frame) {
    engine->RunFrames(1);
    float l = left->transform().localPosition.x, r = right->transform().localPosition.x;
    if (l > leftLast && !left->catSprite->mirroredX()) ++wrongWay;
    if (r < rightLast && right->catSprite->mirroredX()) ++wrongWay;
    EXPECT_GE(l, leftLast);
    EXPECT_LE(r, rightLast);
    leftLast = l;
    rightLast = r;
  }
  EXPECT_EQ(wrongWay, 0);
  EXPECT_NEAR(leftLast, 0, 4);  // home, and standing
  EXPECT_NEAR(rightLast, 0, 4);
  EXPECT_EQ(left->motionType, CatManager::MotionType::None);
  EXPECT_EQ(right->motionType, CatManager::MotionType::None);
  engine->RunFrames(120);  // heart beats and the pop
  ASSERT_TRUE(Shown(Check()->bornLabel));
  EXPECT_EQ(Check()->bornLabel->text(), "New Animal was born!");
}

// Once the birth has begun it plays to its end: neither the back key nor the popup's × cuts it,
// the newborn's name window waits for its OK, and then the house reloads with the kitten named
// and the mixing footer gone.
TEST_F(CatWindowsTest, TheBirthPlaysToItsEndUnderTheBackKeyAndTheClose) {
  ASSERT_NO_FATAL_FAILURE(OpenFinishedMix());
  MessageWindow* popup = Check()->window.Get();
  engine::GameObject* close = ButtonIn(popup, "Close Button");
  ASSERT_TRUE(close);
  // Before the birth the × closes the progress as ever.
  ASSERT_TRUE(Click(close));
  engine->RunFrames(30);
  ASSERT_FALSE(Check()->IsOpen());
  Select()->OpenCoupling();
  engine->RunFrames(30);
  std::vector<int> draws = {99, 99, 99, 3, 0};  // a kitten of the left parent
  Select()->draw = [&draws](int, int) {
    int v = draws.front();
    draws.erase(draws.begin());
    return v;
  };
  ASSERT_TRUE(Click(&Check()->nextObject->transform().Find("Collect Button")->gameObject()));
  ASSERT_TRUE(Check()->bornBabyAnimation);
  EXPECT_FALSE(Click(close)) << "the filter holds the × during the birth";
  TapAt(close);
  Back();
  engine->RunFrames(70);
  Back();
  ASSERT_EQ(engine->activeSceneName(), "Cage");
  ASSERT_NE(House(), nullptr);
  ASSERT_TRUE(Check()->IsOpen());
  engine->RunFrames(100);  // the heart beats and the pop go on
  ASSERT_TRUE(Shown(Check()->finishButtonObject));
  ASSERT_TRUE(Click(Check()->finishButtonObject.Get()));
  engine->RunFrames(80);
  NameInputWindow* input = Check()->babyCatNameInputWindow.Get();
  ASSERT_TRUE(input->window->openFlagValue);
  Back(70);
  ASSERT_TRUE(input->window->openFlagValue) << "the newborn's name waits for its OK";
  EXPECT_TRUE(Check()->IsOpen());
  input->inputName->setValue("Mimi");
  ASSERT_TRUE(Click(ButtonIn(input->window.Get(), "OK")));
  engine->RunFrames(10);

  EXPECT_EQ(Db().GetDataItemOne(ORMAccess::Cat, 3, 1)->name, "Mimi");
  ASSERT_NE(House(), nullptr);
  EXPECT_FALSE(Check()->bornBabyAnimation);  // a house of its own again
  EXPECT_FALSE(Shown(Check()->babyFooterObject));
  OpenSelection();
  ASSERT_NE(Icon(3, 1), nullptr);
  EXPECT_EQ(Icon(3, 1)->nameLabel->text(), "Mimi");
}

// The good-bye plays to its end under the back key: one diamond, the row given away, the house
// reloaded. One whose record cannot be saved closes its popup, and the profile can ask again.
TEST_F(CatWindowsTest, TheGoodByePlaysToItsEndUnderTheBackKey) {
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "the disk refuses" : "as it should");
    const int catNo = refused ? 6 : 5;
    AddCat(catNo, 1, ORMAccess::Get, 90);
    OpenHouse();
    OpenSelection();
    DiamondCountForTests::Set(save->data.diamondPoint, 50);
    House()->OpenCatStatusWindow(catNo, 1, 0.9f);
    engine->RunFrames(20);
    ASSERT_TRUE(Click(Status()->sellButton.Get()));
    engine->RunFrames(20);
    MessageWindow* check = Status()->checkWindow.Get();
    ASSERT_TRUE(check->openFlagValue);
    if (refused) {
      ASSERT_TRUE(save->oRMAccess->dbManager()->Execute(
          "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Tbl_Data_Int BEGIN "
          "SELECT RAISE(ABORT, 'refused'); END;"));
    }
    ASSERT_TRUE(Click(ButtonIn(check, "Yes")));
    engine->RunFrames(60);
    engine::Handle<MessageWindow> bye = Status()->goodByeWindow;
    ASSERT_TRUE(bye->openFlagValue);
    Back();
    engine->RunFrames(70);
    Back();
    ASSERT_EQ(engine->activeSceneName(), "Cage");
    ASSERT_TRUE(bye.Get());
    EXPECT_TRUE(bye->openFlagValue);
    engine->RunFrames(8 * 60);
    if (!refused) {
      EXPECT_EQ(FlagOf(catNo, 1), ORMAccess::Sell);
      EXPECT_EQ(save->data.diamondPoint, 51);
      ASSERT_NE(House(), nullptr);
      OpenSelection();
      EXPECT_EQ(Icon(catNo, 1), nullptr);
      continue;
    }
    EXPECT_EQ(FlagOf(catNo, 1), ORMAccess::Get);
    EXPECT_EQ(save->data.diamondPoint, 50);
    ASSERT_TRUE(bye.Get());
    EXPECT_FALSE(bye->openFlagValue);
    EXPECT_FALSE(Status()->leaving());
    EXPECT_TRUE(Status()->IsOpen());
    Back(70);  // the notice that nothing could be saved
    // Asked again, the good-bye plays again.
    ASSERT_TRUE(Click(Status()->sellButton.Get()));
    engine->RunFrames(20);
    ASSERT_TRUE(Click(ButtonIn(check, "Yes")));
    engine->RunFrames(20);
    EXPECT_TRUE(bye->openFlagValue);
  }
}

// The profile is shorter for an adult than for a kitten; its heading and × stay on it either way.
TEST_F(CatWindowsTest, TheProfilesHeadingAndCloseStayOnItsFrame) {
  AddCat(5, 0, ORMAccess::Get);
  AddCat(5, 1, ORMAccess::Get, 60);
  OpenHouse();
  OpenSelection();
  for (auto [identity, scale] : {std::pair{0, 1.0f}, std::pair{1, 0.6f}}) {
    SCOPED_TRACE(identity == 0 ? "adult" : "kitten");
    House()->OpenCatStatusWindow(5, identity, scale);
    engine->RunFrames(30);
    ASSERT_TRUE(Status()->IsOpen());
    auto frame = Status()->background->worldCorners();
    auto inside = [&](const engine::UIWidget& w) {
      auto c = w.worldCorners();
      return c[0].x >= frame[0].x && c[2].x <= frame[2].x && c[0].y >= frame[0].y &&
             c[2].y <= frame[2].y;
    };
    EXPECT_TRUE(inside(*Status()->titleLabel));
    engine::Transform* close = Status()->catStatusWindow->window->transform().Find("Close Button");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(inside(*close->gameObject().GetComponent<engine::UISprite>()));
    Status()->catStatusWindow->Close();
    engine->RunFrames(30);
  }
}

// Each house swells as the kitten leaves or enters it, and settles back to its own size.
TEST_F(CatWindowsTest, TheGoodByeHousesSwellAndSettle) {
  AddCat(5, 1, ORMAccess::Get, 90);
  Db().UpdateName(ORMAccess::Cat, 5, 1, "Chibi");
  OpenHouse();
  OpenSelection();
  House()->OpenCatStatusWindow(5, 1, 0.9f);
  engine->RunFrames(20);
  // Handles, not pointers: the reload at the end takes the window away.
  engine::Handle<engine::UISprite> mine = Status()->myHouseSprite;
  engine::Handle<engine::UISprite> other = Status()->otherHouseSprite;
  ASSERT_TRUE(mine.Get() && other.Get());
  const float mineAtRest = mine->transform().localScale.x;
  const float otherAtRest = other->transform().localScale.x;
  Status()->OpenCheckWindow();
  engine->RunFrames(20);
  Status()->OepnGoodByeWindow();
  engine->RunFrames(2);
  // The kitten's name walks with it and goes with it: none stays under the other house.
  engine::Handle<engine::GameObject> scale = Status()->babyScale;
  engine::Transform* found = Status()->babyMove->transform().Find("Baby Scale/Name");
  ASSERT_NE(found, nullptr);
  engine::Handle<engine::UILabel> name(found->gameObject().GetComponent<engine::UILabel>());
  EXPECT_EQ(name->text(), "Chibi");
  float mineLargest = 0, otherLargest = 0, mineAfter = 0;
  bool grown = false, nameLeftBehind = false;
  for (int frame = 0; frame < 9 * 60; ++frame) {
    engine->RunFrames(1);
    if (!mine.Get() || !other.Get()) break;
    if (scale.Get() && name.Get()) {
      const float kitten = scale->transform().lossyScale().x;
      grown = grown || kitten > 0.9f;
      if (grown && kitten < 0.01f && name->isVisible() && name->transform().lossyScale().x > 0.01f)
        nameLeftBehind = true;
    }
    mineLargest = std::max(mineLargest, mine->transform().localScale.x);
    otherLargest = std::max(otherLargest, other->transform().localScale.x);
    if (frame == 4 * 60) mineAfter = mine->transform().localScale.x;
  }
  EXPECT_NEAR(mineLargest, mineAtRest * CatStatusWindow::heartScaleUp, 0.01f);
  EXPECT_NEAR(mineAfter, mineAtRest, 0.001f);
  EXPECT_NEAR(otherLargest, otherAtRest * CatStatusWindow::heartScaleUp, 0.01f);
  EXPECT_TRUE(grown);
  EXPECT_FALSE(nameLeftBehind);
}

// A good-bye the disk refuses leaves the kitten, the diamonds and the player's other unsaved
// changes (a heart taken meanwhile) as they were.
TEST_F(CatWindowsTest, AFailedGoodByeKeepsTheRecordAsItWas) {
  AddCat(5, 1, ORMAccess::Get, 90);
  OpenHouse();
  ASSERT_TRUE(save->oRMAccess->dbManager()->Execute(
      "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Tbl_Data_Int BEGIN "
      "SELECT RAISE(ABORT, 'refused'); END;"));
  save->data.chancePoint = 2;
  save->data.hammerPoint = 7;
  EXPECT_FALSE(save->Save());
  size_t posts = holding.sent.size();
  EXPECT_EQ(house::CatGoodBye::Send(*save, {5, 1}), house::GoodBye::Failed);
  EXPECT_EQ(save->data.diamondPoint, 50);
  EXPECT_EQ(save->data.chancePoint, 2);
  EXPECT_EQ(save->data.hammerPoint, 7);
  EXPECT_EQ(FlagOf(5, 1), ORMAccess::Get);
  EXPECT_EQ(holding.sent.size(), posts);
}

TEST_F(CatWindowsTest, AwaitingKittensStayAndALateAnswerKeepsWhatThePlayerDid) {
  save->data.catCapacityCurrent = 2;
  // Two kittens granted, their reports still unanswered.
  ASSERT_TRUE(BuyDiamondWindow::GetCatGift(ORMAccess::Cat, 9, 60));
  ASSERT_TRUE(BuyDiamondWindow::GetCatGift(ORMAccess::Cat, 10, 70));
  OpenHouse();
  ASSERT_EQ(FlagOf(9, 0), ORMAccess::Waiting);
  EXPECT_EQ(house::CatGoodBye::Send(*save, {9, 0}), house::GoodBye::Awaiting);
  EXPECT_EQ(FlagOf(9, 0), ORMAccess::Waiting);
  EXPECT_EQ(save->data.diamondPoint, 50);
  OpenSelection();
  House()->OpenCatStatusWindow(9, 0, 0.6f);
  engine->RunFrames(20);
  Status()->OpenCheckWindow();
  EXPECT_FALSE(Status()->checkWindow->openFlagValue);
  EXPECT_TRUE(NoticeSays("通信しています。"));
  Status()->catStatusWindow->Close();
  engine->RunFrames(20);

  // Kitten 9 moves into the house meanwhile; the answers arrive late.
  Icon(1)->SelectCat();
  Icon(9)->SelectCat();
  ASSERT_EQ(FlagOf(9, 0), ORMAccess::Cage1);
  ASSERT_TRUE(holding.Answer(ORMAccess::Cat, 9, 0));
  ASSERT_TRUE(holding.Answer(ORMAccess::Cat, 10, 0));
  EXPECT_EQ(FlagOf(9, 0), ORMAccess::Cage1);  // not pulled back out of the house
  EXPECT_EQ(FlagOf(10, 0), ORMAccess::Get);   // the one still waiting becomes owned
  EXPECT_EQ(house::CatGoodBye::Send(*save, {10, 0}), house::GoodBye::Done);
  EXPECT_EQ(save->data.diamondPoint, 51);
}

TEST_F(CatWindowsTest, MasterRowsAreFoundByTheirPictureNumber) {
  // A master table whose ids no longer match the picture numbers.
  auto edited = dir / "edited-master.db";
  std::filesystem::copy_file(std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db", edited);
  {
    auto db = engine::sql::Database::Open(edited, engine::sql::Database::Mode::ReadWrite);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute("UPDATE mst_cat SET id = id + 100"));
  }
  testsupport::LogCapture log;
  Stop();
  engine::ResetForTests::RunAll();
  testsupport::TempDir fresh;
  testsupport::UseTestSaveData(fresh.path(), &holding);
  SaveData::UseShippedMaster(edited);
  StartIn(fresh, 1);
  engine->preferences().SetInt(CageManager::CatTutorialFlagKey, 1);
  EXPECT_TRUE(log.Contains("picture number"));
  ASSERT_NE(save->SearchCat(21), nullptr);
  EXPECT_EQ(save->SearchCat(21)->id, 121);
  EXPECT_EQ(save->oRMAccessMst->GetMstCat(21).image_id, 21);
  OpenHouse();
  OpenSelection();
  EXPECT_EQ(Icon(21)->lockSprite->color.g, 1);  // still the kind for sale
}

}  // namespace
}  // namespace housetest
