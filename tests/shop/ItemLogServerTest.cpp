// The item log and the reports of granted items through the real request layer to the stand-in
// server, and what the server keeps of them.
#include <gtest/gtest.h>

#include "Routes.h"
#include "ShopFixture.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "support/DiamondCountForTests.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"

namespace {

using T = ShopItemType;

// Each test spends diamonds through the shop code, lets frames run while the requests travel, then
// reads the rows straight from the server's own database file. The server keeps its data in a
// folder below the fixture's temporary directory, so a test starts with an empty log.
class ItemLogServerTest : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    server = std::make_unique<testsupport::ServerProcess>(dir.path() / "server");
    ASSERT_TRUE(server->ok());
    // The address exists only once the server process is up, so this follows the ok() check. With
    // the null poster below, reports travel over HTTP instead of being collected by the fixture.
    ServerLocation::SetBaseUrl(server->url());
    SaveData::UsePoster(nullptr);  // the real request layer
    ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
  }
  void TearDown() override {
    server.reset();
    ShopFixture::TearDown();
  }
  // The server's item log rows, oldest first.
  std::vector<engine::sql::Row> Logged() {
    // Opened anew on each call, beside the running server. A database that can't be opened counts
    // as no rows, so WaitForLogged simply tries again on the next frame.
    auto db = engine::sql::Database::Open(dir.path() / "server" / "server.db");
    if (!db) return {};
    return db->Query("SELECT * FROM user_items ORDER BY id");
  }
  bool WaitForLogged(size_t n) {
    return testsupport::RunFramesUntil(
        *engine, [&] { return Logged().size() >= n; }, 10);
  }

  std::unique_ptr<testsupport::ServerProcess> server;
};

// The price of 15 takes 40 diamonds to 25. The state fields hold the amount granted, the stock
// before and the stock after: 3, 2 and 2 + 3 = 5.
TEST_F(ItemLogServerTest, APurchaseArrivesWithEveryField) {
  DiamondCountForTests::Set(Data().diamondPoint, 40);
  Data().reflectionPoint = 2;
  ASSERT_TRUE(BuyDiamondButton::Purchase(T::Reflection));
  ASSERT_TRUE(WaitForLogged(1));
  // Copied, not bound by reference: the vector returned by Logged() is gone after this statement.
  auto row = Logged().front();
  EXPECT_EQ(row.GetText("device_id"), "dev-shop");
  EXPECT_EQ(row.GetInt("item_category"), 12);
  EXPECT_EQ(row.GetInt("item_id"), 0);
  EXPECT_EQ(row.GetInt("coin_type"), 0);
  EXPECT_EQ(row.GetInt("coin_usage"), 15);
  EXPECT_EQ(row.GetInt("coin_before"), 40);
  EXPECT_EQ(row.GetInt("coin_after"), 25);
  EXPECT_EQ(row.GetInt("user_state01"), 3);
  EXPECT_EQ(row.GetInt("user_state02"), 2);
  EXPECT_EQ(row.GetInt("user_state03"), 5);
  EXPECT_EQ(row.GetText("app_ver"), "1");
}

// The balances chain in purchase order, whatever the order of arrival: 100 - 10 = 90 after the
// unlock, then 90 - 40 = 50 after the capacity.
TEST_F(ItemLogServerTest, UnlocksCapacitiesAndFurnitureAreLoggedAndSettled) {
  DiamondCountForTests::Set(Data().diamondPoint, 100);
  Data().playLockStage = 12;
  Data().catCapacityCurrent = 4;
  ASSERT_TRUE(BuyDiamondButton::Purchase(T::StagePlayUnlock));
  ASSERT_TRUE(BuyDiamondButton::Purchase(T::CatCapacity5));
  ASSERT_TRUE(BuyDiamondButton::Purchase(T::Bed2));
  ASSERT_TRUE(WaitForLogged(3));
  // The three requests run side by side, so they may arrive in any order.
  std::vector<engine::sql::Row> rows;
  // Puts the rows back in purchase order: 31 is the stage unlock, 18 the capacity, 42 the bed. The
  // size check after the loop catches a missing or doubled row before the indexing.
  for (int category : {31, 18, 42}) {
    for (const auto& row : Logged())
      if (row.GetInt("item_category") == category) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].GetInt("item_category"), 31);
  EXPECT_EQ(rows[0].GetInt("user_state01"), 99999);
  EXPECT_EQ(rows[0].GetInt("user_state02"), 12);
  EXPECT_EQ(rows[0].GetInt("user_state03"), 12 + 99999);
  EXPECT_EQ(rows[0].GetInt("coin_before"), 100);
  EXPECT_EQ(rows[0].GetInt("coin_after"), 90);
  EXPECT_EQ(rows[1].GetInt("item_category"), 18);
  EXPECT_EQ(rows[1].GetInt("user_state02"), 4);
  EXPECT_EQ(rows[1].GetInt("user_state03"), 5);
  EXPECT_EQ(rows[1].GetInt("coin_after"), 50);
  EXPECT_EQ(rows[2].GetInt("item_category"), 42);
  EXPECT_EQ(rows[2].GetInt("user_state02"), 0);
  EXPECT_EQ(rows[2].GetInt("user_state03"), 2);
  // The bed waits for the server's answer to its report, then is owned.
  ASSERT_TRUE(testsupport::RunFramesUntil(
      *engine, [&] { return ItemRow(2, 2)->use_flag == ORMAccess::Get; }, 10));
}

// Calls the route's handler directly on a fresh database, with no server process or network
// between.
TEST(ItemLogOperation, RecordsThatAreNotWholeNumbersAreRefused) {
  testsupport::TempDir dir;
  auto db = engine::sql::Database::Open(dir / "server.db");
  ASSERT_TRUE(db);
  auto table = server::BuildRouteTable();
  for (const auto& sql : table.schema()) ASSERT_TRUE(db->ExecScript(sql));
  const auto* handler = table.Find("/Fizzmelt_2Web/rest/history/insertUserItems");
  ASSERT_NE(handler, nullptr);
  auto fields = BuyDiamondWindow::UserItemsFields(12, 0, 0, 3, 2, 5, 15, 40, 25);
  auto form = [&](const std::string& name, const std::string& value) {
    std::vector<std::pair<std::string, std::string>> f;
    // The fields are a flat list of name, value, name, value. One named field is swapped or, for
    // "<absent>", left out; the others keep their valid values.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
      if (fields[i] == name) {
        if (value != "<absent>") f.emplace_back(fields[i], value);
      } else {
        f.emplace_back(fields[i], fields[i + 1]);
      }
    }
    return server::Form(f);
  };
  for (auto [name, value] :
       {std::pair<std::string, std::string>{"coin_usage", "15; DROP TABLE user_items"},
        {"item_category", ""},
        {"user_state02", "<absent>"},
        {"coin_after", "2.5"}}) {
    SCOPED_TRACE(name + "=" + value);
    EXPECT_EQ((*handler)(form(name, value), *db)["status"], false);
  }
  EXPECT_EQ(db->Query("SELECT * FROM user_items").size(), 0u);
  // Only device_id differs from the valid record, and it is text, so the quote is stored
  // unchanged. Acceptance here also shows that the table still exists and that the refusals above
  // came from the altered field.
  EXPECT_EQ((*handler)(form("device_id", "o'brien"), *db)["status"], true);
  EXPECT_EQ(db->QueryFirst("SELECT device_id FROM user_items")->GetText("device_id"), "o'brien");
}

}  // namespace
