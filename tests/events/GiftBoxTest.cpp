// The gift box against the stand-in server: presents listed, received once (a second request
// grants nothing), a reply without the server's explicit hand-over granting nothing, a present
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

TEST_F(GiftBoxTest, AReplyWithoutTheResultKeyGrantsNothing) {
  CannedServer canned;
  ServerLocation::SetBaseUrl(canned.url());
  int diamonds = Data().diamondPoint;
  struct Case {
    const char* name;
    const char* body;
  } cases[] = {{"no result key", R"({"present":{"id":7}})"},
               {"result 0", R"({"result":0,"present":{"id":7}})"},
               {"another present", R"({"result":1,"present":{"id":8}})"},
               {"not the record", R"({"result":"yes"})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    canned.Answer(c.body);
    GiftIndex* row = GiftIndex::Build(*engine, &Root()->transform(), c.name);
    row->id = 7, row->presentType = 21, row->elementId = 1, row->elementVolume = 10;
    row->GetGift();
    ASSERT_TRUE(RunUntil([&] { return row->jsonOperation && row->jsonOperation->isComplete; }));
    engine->RunFrames(2);
    EXPECT_FALSE(row->getFlag);
    EXPECT_TRUE(row->present);  // its button does nothing more until the list is rebuilt
    EXPECT_EQ(Data().diamondPoint, diamonds);
    EXPECT_TRUE(GiftLedger::Pending().empty());
  }
  // The explicit hand-over grants.
  canned.Answer(R"({"result":1,"present":{"id":7}})");
  GiftIndex* row = GiftIndex::Build(*engine, &Root()->transform(), "granted");
  row->id = 7, row->presentType = 21, row->elementId = 1, row->elementVolume = 10;
  row->GetGift();
  ASSERT_TRUE(RunUntil([&] { return row->getFlag; }));
  EXPECT_EQ(Data().diamondPoint, diamonds + 10);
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

}  // namespace
