// The gift box against the stand-in server: presents listed, received once (a second request
// grants nothing), hostile receive replies settled against the history, a present
// this client cannot show without a button, and a crash between the grant and its save settled
// at the next start, exactly once.
#include <gtest/gtest.h>

#include "CannedServer.h"
#include "EventsFixture.h"
#include "events/GiftLedger.h"
#include "events/GiftWinodw.h"
#include "support/ServerProcess.h"

namespace {

class GiftBoxTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    Global::deviceId = "dev-gift";
  }
  std::filesystem::path ServerDir() const { return dir.path() / "server"; }
  int AddPresent(int category, int item, int amount, const std::string& device = "dev-gift") {
    auto id = testsupport::RunServerCommand(
        ServerDir(),
        {"add-present", "--device", device, "--category", std::to_string(category), "--item",
         std::to_string(item), "--amount", std::to_string(amount), "--message", "おめでとう"});
    EXPECT_TRUE(id);
    return id ? std::stoi(*id) : -1;
  }
  GiftWinodw* Open() {
    GiftWinodw* w = events::AddGiftBox(*engine, *Root(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return !w->indexList.empty() || w->jsonOperation == nullptr; }, 5));
    return w;
  }
  GiftIndex* Row(GiftWinodw* w, size_t i) {
    return i < w->indexList.size() ? w->indexList[i].Get() : nullptr;
  }
};

TEST_F(GiftBoxTest, PresentsAreReceivedOnceAndGrantedThroughTheCentralGrant) {
  int first = AddPresent(21, 1, 50);
  AddPresent(5, 1, 3);
  testsupport::ServerProcess server(ServerDir());
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  GiftWinodw* w = Open();
  ASSERT_TRUE(RunUntil([&] { return w->indexList.size() == 2; }));
  GiftIndex* row = Row(w, 0);
  EXPECT_EQ(row->id, first);
  EXPECT_EQ(row->textLabel->text(), "おめでとう");
  EXPECT_EQ(row->getCountLabel->text(), "50");
  float y0 = row->gameObject().transform().localPosition.y;
  EXPECT_FLOAT_EQ(Row(w, 1)->gameObject().transform().localPosition.y, y0 - 105);
  EXPECT_EQ(engine->preferences().GetInt(GiftWinodw::PresentIconActiveKey, 0), 1);

  int diamonds = Data().diamondPoint;
  row->OnClick();
  row->OnClick();  // a second tap while the first request runs sends nothing more
  ASSERT_TRUE(RunUntil([&] { return row->getFlag; }));
  EXPECT_EQ(Data().diamondPoint, diamonds + 50);
  EXPECT_FALSE(row->getButton.Get());

  // The same present asked for again (another device of the account, a replayed request): the
  // server answers without the hand-over and nothing more is granted.
  GiftIndex* again = GiftIndex::Build(*engine, &Root()->transform(), "Again");
  again->id = first, again->presentType = 21, again->elementId = 1, again->elementVolume = 50;
  again->GetGift();
  ASSERT_TRUE(RunUntil([&] { return again->jsonOperation && again->jsonOperation->isComplete; }));
  engine->RunFrames(2);
  EXPECT_FALSE(again->getFlag);
  EXPECT_EQ(Data().diamondPoint, diamonds + 50);
  // The record on disk has the grant.
  SaveData* reloaded = Restart();
  EXPECT_EQ(reloaded->data.diamondPoint, diamonds + 50);
}

// Hostile answers to receiving present 7 (asked as 10 diamonds): a clear hand-over grants what
// it hands over, a clear refusal (ended by the server's "eof") forgets, and anything else keeps the
// present asked and settles it against the history at once, granting what the history says was
// handed over.
TEST_F(GiftBoxTest, GarbledReceiveRepliesAreSettledAgainstTheHistory) {
  CannedServer canned;
  ServerLocation::SetBaseUrl(canned.url());
  const std::string inHistory =
      R"({"page_max":1,"present_list":[{"id":7,"presentType":21,"elementId":1,"elementVolume":12}]})";
  const std::string notInHistory = R"({"page_max":1,"present_list":[]})";
  const std::string handedOver =
      R"("present":{"id":7,"presentType":21,"elementId":1,"elementVolume":25})";
  struct Case {
    std::string name, reply, history;
    int granted;  // diamonds
    bool asksHistory;
  } cases[] = {
      {"a clear hand-over", R"({"result":1,)" + handedOver + R"(,"eof":true})", inHistory, 25,
       false},
      {"a clear refusal", R"({"result":0,"eof":true})", inHistory, 0, false},
      {"an empty object", "{}", inHistory, 12, true},
      {"another reply's status", R"({"status":true})", inHistory, 12, true},
      {"a refusal cut before its end", R"({"result":0})", inHistory, 12, true},
      {"a hand-over cut before its end", R"({"result":1,)" + handedOver + "}", inHistory, 12, true},
      {"a hand-over cut inside", R"({"result":1,"present":{"id":7,"elementVolume":25}, "eo)",
       inHistory, 12, true},
      {"an empty object for a present never handed over", "{}", notInHistory, 0, true},
      {"a web page", "<html><body>502 Bad Gateway</body></html>", inHistory, 12, true},
      {"the result as text", R"({"result":"1",)" + handedOver + "}", inHistory, 12, true},
      {"the result as a fraction", R"({"result":1.0,)" + handedOver + "}", inHistory, 12, true},
      {"the result as true", R"({"result":true,)" + handedOver + "}", notInHistory, 0, true},
      {"no present object", R"({"result":1})", inHistory, 12, true},
      {"another present", R"({"result":1,"present":{"id":8,"elementVolume":25}})", inHistory, 12,
       true},
      {"no amount", R"({"result":1,"present":{"id":7}})", inHistory, 12, true},
      {"no result key", "{" + handedOver + "}", inHistory, 12, true},
      {"not the record", R"({"result":"yes"})", notInHistory, 0, true},
      {"an unreadable history", R"({"result":"1"})", "not json", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Global::deviceId = "dev-gift";
    int diamonds = Data().diamondPoint;
    canned.Answer(c.reply);
    canned.AnswerAt("requestPresentHistory", c.history);
    int historyAsked = canned.Count("requestPresentHistory");
    GiftIndex* row = GiftIndex::Build(*engine, &Root()->transform(), c.name);
    row->id = 7, row->presentType = 21, row->elementId = 1, row->elementVolume = 10;
    row->GetGift();
    ASSERT_TRUE(RunUntil([&] {
      return row->getFlag || GiftLedger::Pending().empty() ||
             canned.Count("requestPresentHistory") > historyAsked;
    }));
    ASSERT_TRUE(RunUntil([&] { return row->jsonOperation && row->jsonOperation->isComplete; }));
    engine->RunFrames(2);
    EXPECT_EQ(Data().diamondPoint, diamonds + c.granted);
    EXPECT_EQ(row->getFlag, c.granted > 0);
    EXPECT_EQ(canned.Count("requestPresentHistory") > historyAsked, c.asksHistory);
    EXPECT_EQ(GiftLedger::Granted(7), c.granted > 0);
    // Only an unreadable history leaves the present asked, for the next opening of the box.
    EXPECT_EQ(GiftLedger::Pending().size(), c.history == "not json" ? 1u : 0u);
    // On disk as well.
    EXPECT_EQ(Restart()->data.diamondPoint, diamonds + c.granted);
    // Each case starts as a new player's database would.
    if (auto* db = SaveData::instance->oRMAccess->dbManager())
      db->Execute("DELETE FROM tbl_user_present");
  }
}

TEST_F(GiftBoxTest, ACrashBetweenTheGrantAndItsSaveIsSettledOnceAtTheNextStart) {
  int id = AddPresent(21, 1, 40);
  testsupport::ServerProcess server(ServerDir());
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  int diamonds = Data().diamondPoint;
  GiftWinodw* w = Open();
  ASSERT_TRUE(RunUntil([&] { return w->indexList.size() == 1; }));
  // The process dies after the server handed the present over, before the grant was saved.
  bool stopped = false;
  GiftLedger::beforeCommit = [&] { return !(stopped = true); };
  Row(w, 0)->OnClick();
  ASSERT_TRUE(RunUntil([&] { return stopped; }));
  GiftLedger::beforeCommit = nullptr;
  // The next start reads the record from disk: no diamonds yet, the present asked for.
  SaveData* restarted = Restart();
  Global::deviceId = "dev-gift";
  EXPECT_EQ(restarted->data.diamondPoint, diamonds);
  ASSERT_EQ(GiftLedger::Pending().size(), 1u);
  // Opening the gift box settles it against the server's history: granted, once.
  GiftWinodw* again = Open();
  ASSERT_TRUE(RunUntil([&] { return GiftLedger::Granted(id); }));
  EXPECT_EQ(SaveData::instance->data.diamondPoint, diamonds + 40);
  EXPECT_TRUE(again->indexList.empty());  // no longer waiting on the server
  GiftWinodw* third = Open();
  engine->RunFrames(5);
  (void)third;
  EXPECT_EQ(Restart()->data.diamondPoint, diamonds + 40);
}

TEST_F(GiftBoxTest, APresentThisClientCannotShowHasNoButton) {
  CannedServer canned;
  canned.Answer(R"({"page_max":1,"present_list":[{"id":3,"presentType":99,"elementId":1,)"
                R"("elementVolume":1,"userMessage":"?"}, null]})");
  ServerLocation::SetBaseUrl(canned.url());
  GiftWinodw* w = Open();
  ASSERT_TRUE(RunUntil([&] { return w->indexList.size() == 1; }));
  EXPECT_FALSE(Row(w, 0)->getButton.Get());
  // The tabs: present -> history -> present asks each time; the tab shown asks nothing.
  int lists = canned.Count("/user/requestPresentList");
  w->GetList();
  EXPECT_EQ(canned.Count("/user/requestPresentList"), lists);
  w->GetHistory();
  ASSERT_TRUE(RunUntil([&] { return canned.Count("/user/requestPresentHistory") == 1; }));
  w->GetList();
  ASSERT_TRUE(RunUntil([&] { return canned.Count("/user/requestPresentList") == lists + 1; }));
}

TEST_F(GiftBoxTest, AnEmptyTabSaysSoInsteadOfAnEmptyFrame) {
  CannedServer canned;
  canned.Answer(R"({"page_max":1,"present_list":[]})");
  canned.AnswerAt("requestPresentHistory",
                  R"({"page_max":1,"present_list":[{"id":1,"presentType":21,"elementId":1,)"
                  R"("elementVolume":5,"userMessage":"hi"}]})");
  ServerLocation::SetBaseUrl(canned.url());
  SetJapanese(false);
  GiftWinodw* w = Open();
  ASSERT_TRUE(RunUntil([&] { return Active(w->emptyGiftLine); }));
  EXPECT_EQ(w->emptyGiftLine->GetComponent<engine::UILabel>()->text(), "No gifts for now");
  EXPECT_FALSE(Active(w->emptyHistoryLine));
  // A tab with rows says nothing; the other tab's line goes with its tab.
  w->GetHistory();
  EXPECT_FALSE(Active(w->emptyGiftLine));
  ASSERT_TRUE(RunUntil([&] { return w->indexHistoryList.size() == 1; }));
  EXPECT_FALSE(Active(w->emptyHistoryLine));
  canned.AnswerAt("requestPresentHistory", R"({"page_max":1,"present_list":[]})");
  w->GetList();
  ASSERT_TRUE(RunUntil([&] { return Active(w->emptyGiftLine); }));
  MainManager::SetLanguageEverywhere(*engine, true);
  w->GetHistory();
  ASSERT_TRUE(RunUntil([&] { return Active(w->emptyHistoryLine); }));
  EXPECT_FALSE(Active(w->emptyGiftLine));
  EXPECT_EQ(w->emptyHistoryLine->GetComponent<engine::UILabel>()->text(),
            "受け取ったプレゼントはありません");
}

}  // namespace
