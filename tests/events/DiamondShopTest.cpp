// The shop configuration's switches: what each row sets, what a later reply without it leaves,
// and that a failed or unreadable reply changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "CannedServer.h"
#include "EventsFixture.h"
#include "shell/UiBuilder.h"
#include "shop/DiamondShopWindow.h"
#include "stage/StageServices.h"
#include "support/ServerProcess.h"

namespace {

using D = DiamondShop;
using Row = D::ProductInfo::ProductData;

// Arguments left out stay 0 or empty, so each case names only the values its id reads. For example
// MakeRow(118, 3, 2, "4") ends up as the AnyTime policy, a daily number of 2 and a heart maximum
// of 4.
Row MakeRow(int id, int volume = 0, int priceJp = 0, std::string descriptionJp = "") {
  Row r;
  r.id = id;
  r.volume = volume;
  r.priceJp = priceJp;
  r.descriptionJp = std::move(descriptionJp);
  return r;
}

// The rows keep their order, which matters because a later row of one id wins over an earlier one.
// The list elements are optional, so a test can also append std::nullopt to stand for a null row.
D::ProductInfo Reply(std::vector<Row> rows) {
  D::ProductInfo info;
  for (auto& r : rows) info.othersList.emplace_back(r);
  return info;
}

// The enum value is used as the index into the static reward list, so the order of TapjoyPlace and
// of that list must agree.
bool Offer(D::TapjoyPlace place) {
  return D::TapjoyAndCARewardList[static_cast<size_t>(place)].show;
}

class DiamondShopTest : public EventsFixture {};

// The check is a function and not a stored result because each case asks it three times: after the
// reset, after its own row and after a later reply without that row.
struct SwitchCase {
  Row row;
  std::function<bool()> set;
  // A later reply without the row puts the switch back to its reset value.
  bool clearedByLaterReply;
};

// Every case goes from reset to its row to a reply of other ids. Row 109 shows one outcome, as
// SaleFlag stays on after the later reply; row 110 shows the other, as EventButtonActive goes off
// again.
TEST_F(DiamondShopTest, EachRowSetsItsSwitchAndALaterReplyWithoutItClearsOnlyTheResetOnes) {
  std::vector<SwitchCase> cases = {
      {MakeRow(101, 1), [] { return D::RewardDispFlag && D::RewardTopFlag; }, true},
      {MakeRow(102), [] { return Offer(D::TapjoyPlace::DiamondShop); }, true},
      {MakeRow(103), [] { return Offer(D::TapjoyPlace::NoLife); }, true},
      {MakeRow(104), [] { return Offer(D::TapjoyPlace::StageSelect); }, true},
      {MakeRow(105), [] { return Offer(D::TapjoyPlace::FurnitureShop); }, true},
      {MakeRow(106), [] { return Offer(D::TapjoyPlace::NormalShop); }, true},
      {MakeRow(108, 10), [] { return D::AdDispStage() == 10; }, false},
      {MakeRow(109, 1), [] { return D::SaleFlag; }, false},
      {MakeRow(110), [] { return D::EventButtonActive; }, true},
      {MakeRow(112, 1), [] { return D::DifficultStageButtonActive && D::DifficultStageFree; },
       true},
      {MakeRow(113, 30, 2), [] { return D::IconFooterparsent == 30 && D::IconFooterNum == 2; },
       false},
      {MakeRow(114, 1), [] { return D::rouletteTwitterFlag; }, false},
      {MakeRow(118, 3, 2, "4"),
       [] {
         // Row 118 spreads three settings over its fields: volume 3 selects AnyTime, priceJp 2 is
         // the daily number, and the text "4" is read as the heart maximum.
         return D::videoAdType == D::VideoAdType::AnyTime && D::VideoAdDailyDispNum == 2 &&
                D::VideoAdHeartMaxNum == 4;
       },
       true},
      {MakeRow(123, 10, 20),
       [] { return D::StageRewardStart == 10 && D::StageRewardParcent == 20; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.id);
    // The switches are static and some outlast a reply, so without a reset a case could find its
    // switch already on.
    D::ResetState();
    // The advertisement stage has a key in the preferences as well, so that key is deleted before
    // the case for row 108 expects the stage to be unset.
    engine->preferences().DeleteKey(D::AdDispStageKey);
    EXPECT_FALSE(c.set());
    D::ApplyProductInfo(Reply({c.row}));
    EXPECT_TRUE(c.set());
    // Ids without an effect, and a null row, change nothing else.
    auto later = Reply({MakeRow(111, 1), MakeRow(119, 1), MakeRow(122, 1)});
    later.othersList.emplace_back(std::nullopt);
    D::ApplyProductInfo(later);
    EXPECT_EQ(c.set(), !c.clearedByLaterReply);
  }
}

// One reply sets four rows, then an empty one follows. The switches of rows 112 and 104 fall back,
// while the footer value 40 from row 113 stays.
TEST_F(DiamondShopTest, TheStageAndTheMapReadTheSameSwitches) {
  D::ApplyProductInfo(
      Reply({MakeRow(112, 1), MakeRow(104), MakeRow(113, 40, 3), MakeRow(123, 5, 50)}));
  auto offerShown = [] {
    return D::TapjoyAndCARewardList[static_cast<size_t>(D::TapjoyPlace::StageSelect)].show;
  };
  EXPECT_TRUE(D::DifficultStageFree);
  EXPECT_EQ(D::IconFooterparsent, 40);
  EXPECT_EQ(D::StageRewardParcent, 50);
  EXPECT_TRUE(offerShown());
  D::ApplyProductInfo(Reply({}));
  EXPECT_FALSE(D::DifficultStageFree);
  EXPECT_FALSE(offerShown());
  EXPECT_EQ(D::IconFooterparsent, 40);  // not reset by a reply
}

TEST_F(DiamondShopTest, RowValuesThatSwitchOffOrAreOutOfRange) {
  // A volume of 0 does not mean the same for each id. Rows 101 and 112 still turn on their display
  // switch by being present and lose only the second one, while row 109 turns its single switch
  // off.
  D::ApplyProductInfo(Reply({MakeRow(101, 0), MakeRow(112, 0), MakeRow(109, 0)}));
  EXPECT_TRUE(D::RewardDispFlag);
  EXPECT_FALSE(D::RewardTopFlag);
  EXPECT_TRUE(D::DifficultStageButtonActive);
  EXPECT_FALSE(D::DifficultStageFree);
  EXPECT_FALSE(D::SaleFlag);
  // Out of range: the policy, the daily number and the hearts keep their reset values.
  D::ApplyProductInfo(Reply({MakeRow(118, 7, 0, "five")}));
  EXPECT_EQ(D::videoAdType, D::VideoAdType::None);
  EXPECT_EQ(D::VideoAdDailyDispNum, 1);
  EXPECT_EQ(D::VideoAdHeartMaxNum, 5);
  // The volume 1 is valid and selects Daily, but "6x" is not a number as a whole, so the hearts
  // stay at 5 and are not read as 6.
  D::ApplyProductInfo(Reply({MakeRow(118, 1, 3, "6x")}));
  EXPECT_EQ(D::videoAdType, D::VideoAdType::Daily);
  EXPECT_EQ(D::VideoAdHeartMaxNum, 5);
  // A reply with "3" comes before each bad value, so ending at 5 shows that the reset value
  // returns and the previous reply's maximum does not linger.
  for (const char* hearts : {"0", "-2"}) {
    D::ApplyProductInfo(Reply({MakeRow(118, 1, 3, "3")}));
    D::ApplyProductInfo(Reply({MakeRow(118, 1, 3, hearts)}));
    EXPECT_EQ(D::VideoAdHeartMaxNum, 5) << hearts;
  }
  // Later rows of one id overwrite earlier ones.
  D::ApplyProductInfo(Reply({MakeRow(109, 1), MakeRow(109, 0)}));
  EXPECT_FALSE(D::SaleFlag);
}

TEST_F(DiamondShopTest, AdvertisementGateAndVideoPolicies) {
  EXPECT_EQ(D::AdDispStage(), 99999);
  D::ApplyProductInfo(Reply({MakeRow(108, 10)}));
  // With a volume of 10 the first argument allowed is 9, one less than the row's number. A change
  // to either side of this comparison moves the gate by a stage.
  EXPECT_FALSE(D::AdsAllowed(8));
  EXPECT_TRUE(D::AdsAllowed(9));

  Data().chanceMax = 8;
  Data().chancePoint = 5;
  D::videoAdType = D::VideoAdType::AnyTime;
  EXPECT_FALSE(D::VideoAdActive());  // five lives, whatever the maximum
  Data().chancePoint = 4;
  EXPECT_TRUE(D::VideoAdActive());

  D::videoAdType = D::VideoAdType::Daily;
  D::VideoAdDailyDispNum = 2;
  // One of the two daily videos is used, so one is left. Switching the offer off counts it, 1 to
  // 2, and a second call leaves the count at the limit.
  Data().videoAdDaily = 1;
  EXPECT_TRUE(D::VideoAdActive());
  D::SetVideoAdActive(false);
  EXPECT_EQ(Data().videoAdDaily, 2);
  EXPECT_FALSE(D::VideoAdActive());
  D::SetVideoAdActive(false);
  EXPECT_EQ(Data().videoAdDaily, 2);

  // Start: offered from the first fetch of a run until the first heart of that run.
  D::SetVideoAdStart(false);
  // No frame runs before the offer is checked, so it is the call itself that turns the offer on,
  // not the server's reply.
  D::LoadProductInfo();
  D::videoAdType = D::VideoAdType::Start;
  EXPECT_TRUE(D::VideoAdActive());
  D::SetVideoAdActive(false);
  EXPECT_FALSE(D::VideoAdActive());
  D::LoadProductInfo();  // not the first fetch of the run
  EXPECT_FALSE(D::VideoAdStart());
}

TEST_F(DiamondShopTest, TheShellReadsTheSwitchesThroughItsSeam) {
  // The shell's needs are filled here, so this has to come before shopSwitch is called.
  scenes::InstallOwners();
  D::ApplyProductInfo(Reply({MakeRow(110), MakeRow(109, 1), MakeRow(106)}));
  auto& needs = shell::ShellNeeds::Get();
  EXPECT_TRUE(needs.shopSwitch("EventButtonActive"));
  EXPECT_TRUE(needs.shopSwitch("SaleFlag"));
  EXPECT_TRUE(needs.shopSwitch("TapjoyNormalShop"));
  EXPECT_FALSE(needs.shopSwitch("TapjoyFurnitureShop"));
  EXPECT_FALSE(needs.shopSwitch("DifficultStageButtonActive"));
  EXPECT_FALSE(needs.shopSwitch("AlreadyNameInput"));  // not a shop switch
}

TEST_F(DiamondShopTest, AFailedOrUnreadableReplyChangesNothing) {
  CannedServer canned;
  ServerLocation::SetBaseUrl(canned.url());
  D::ApplyProductInfo(Reply({MakeRow(110), MakeRow(112, 1), MakeRow(101, 1)}));
  // The loads below then count as later fetches of the run, not as its first.
  D::firstLoad = false;
  // Three ways to be unreadable: not JSON at all, a list that is a number, and a proper list whose
  // row has a text for its id.
  for (const char* body :
       {"<html>busy</html>", R"({"othersList": 5})", R"({"othersList": [{"id": "x"}]})"}) {
    SCOPED_TRACE(body);
    canned.Answer(body);
    // The server's counts add up over the loop, so each round waits for a count above its own
    // starting value.
    int before = canned.Count("/user/loadProductInfo");
    D::LoadProductInfo();
    ASSERT_TRUE(RunUntil([&] { return canned.Count("/user/loadProductInfo") > before; }));
    // The count rises when the request reaches the server, before the client has handled the
    // answer. The extra frames give a wrong change time to show.
    engine->RunFrames(5);
    EXPECT_TRUE(D::EventButtonActive);
    EXPECT_TRUE(D::DifficultStageFree);
    EXPECT_TRUE(D::RewardDispFlag);
  }
  // A readable reply with an empty list is a reply without rows: the reset switches go off.
  canned.Answer(R"({"othersList": []})");
  D::LoadProductInfo();
  // The switch going off is the sign that the reply was applied, so the next check can read its
  // result at once.
  ASSERT_TRUE(RunUntil([] { return !D::EventButtonActive; }));
  EXPECT_FALSE(D::DifficultStageFree);
}

TEST_F(DiamondShopTest, TheStandInServerSwitchesTheEventAndDifficultButtonsOn) {
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  D::LoadProductInfo();
  // All rows come in one reply, so once this switch is on the others can be read without a further
  // wait.
  ASSERT_TRUE(RunUntil([] { return D::EventButtonActive; }));
  EXPECT_TRUE(D::DifficultStageButtonActive);
  EXPECT_FALSE(D::DifficultStageFree);
  EXPECT_FALSE(D::SaleFlag);
  EXPECT_EQ(D::videoAdType, D::VideoAdType::Daily);
  EXPECT_EQ(D::VideoAdHeartMaxNum, 5);
  EXPECT_EQ(D::StageRewardStart, 10);
  EXPECT_EQ(D::AdDispStage(), 99999);  // no row 108: no advertisements
}

}  // namespace

namespace {

using D = DiamondShop;

// The three cases cover no reward row, the reward row last (row 101 with volume 0) and the reward
// row first (volume 1).
TEST_F(DiamondShopTest, TheShopWindowShowsItsRowsByTheSwitchesWithTheRewardRowFirstOrLast) {
  struct Case {
    std::vector<Row> rows;
    bool reward, top, offer;
  };
  const Case cases[] = {{{}, false, false, false},
                        {{MakeRow(101, 0)}, true, false, false},
                        {{MakeRow(101, 1), MakeRow(102)}, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.size());
    D::ApplyProductInfo(Reply(c.rows));
    const shell::UiBuilder ui{*engine};
    engine::GameObject* window = ui.Node(&Root()->transform(), {.name = "Shop Window"});
    // The window stays inactive while its rows are added, so the layout at its start finds the
    // complete set of rows.
    window->SetActive(false);
    engine::GameObject* message =
        &ui.Label(&window->transform(), {.name = "Message", .pos = {0, 60, 0}})->gameObject();
    engine::GameObject* second = ui.Node(&window->transform(), {.name = "Second", .pos = {0, -30}});
    D* shop = shop::AddDiamondShopRows(*engine, window, {message, second}, nullptr, 10);
    window->SetActive(true);  // the window opens: the rows are laid out as it starts
    engine->RunFrames(1);
    engine::GameObject* reward = shop->rewardObject.Get();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->activeSelf(), c.reward);
    EXPECT_EQ(shop->tapJoyObject->activeSelf(), c.offer);
    auto y = [](engine::GameObject* o) { return o->transform().localPosition.y; };
    // Without a reward row both rows keep the heights they were built with. With one, slots are
    // counted from the first row's height of 60 in steps of DistanceY, so the second row leaves
    // -30 even when the reward comes last.
    if (!c.reward) {
      EXPECT_FLOAT_EQ(y(message), 60);
      EXPECT_FLOAT_EQ(y(second), -30);
    } else if (c.top) {
      EXPECT_FLOAT_EQ(y(reward), 60);
      EXPECT_FLOAT_EQ(y(message), 60 + D::DistanceY);
      EXPECT_FLOAT_EQ(y(second), 60 + 2 * D::DistanceY);
    } else {
      EXPECT_FLOAT_EQ(y(message), 60);
      EXPECT_FLOAT_EQ(y(second), 60 + D::DistanceY);
      EXPECT_FLOAT_EQ(y(reward), 60 + 2 * D::DistanceY);
    }
    engine->Destroy(window);
    engine->RunFrames(1);
  }
}

}  // namespace
