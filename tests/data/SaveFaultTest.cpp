// Damaged databases, failing saves and a process killed while saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "DataFixture.h"
#include "data/RecordRows.h"
#include "data/SaveDataIndex.h"
#include "support/DiamondCountForTests.h"
#include "support/LogCapture.h"

namespace {

using SaveFaultTest = DataFixture;

TEST_F(SaveFaultTest, MissingTablesAreMadeAgain) {
  // This first save puts the tables and the preference on disk, so the drops below hit a folder
  // that looks fully set up.
  CreateSave()->Save();
  DestroySave();
  {
    auto db = OpenUserDb();
    db->Execute("DROP TABLE Tbl_Stage");
    db->Execute("DROP TABLE Tbl_User_Item");
  }
  auto* s = CreateSave();  // the preference still says the item table exists
  EXPECT_EQ(s->tbl_user_catList.size(), 1u);
  // Writing a star and reading it back after Restart shows that Tbl_Stage exists in the file
  // again; a list held only in memory would not survive.
  EXPECT_TRUE(WorldManager::SaveStarData({3}, 1, 3));
  EXPECT_EQ(Restart()->data.stageStars, std::vector<int>{3});
}

TEST_F(SaveFaultTest, RowsOfTheWrongTypeKeepTheirDefaults) {
  CreateSave()->Save();
  DestroySave();
  {
    auto db = OpenUserDb();
    // SQLite accepts text in an integer column of an ordinary table, so 'lots' is stored without
    // complaint and has to be caught while loading. Integer row 2 feeds chancePoint, whose default
    // is 5, and row 13 feeds diamondPoint.
    db->Execute("UPDATE Tbl_Data_Int SET Data = 'lots' WHERE Id = 2");
    db->Execute("UPDATE Tbl_Data_Int SET Data = 77 WHERE Id = 13");
    db->Execute("UPDATE Tbl_Data_Str SET Data = 'soon' WHERE Id = 2");
    // The row with stage 'two' comes before a good one to show that it is skipped alone: stage 1
    // still gets its 2 stars.
    db->Execute("INSERT INTO Tbl_Stage VALUES (0, 'two', 3)");
    db->Execute("INSERT INTO Tbl_Stage VALUES (0, 1, 2)");
  }
  testsupport::LogCapture log;
  auto& d = CreateSave()->data;
  EXPECT_EQ(d.chancePoint, 5);
  EXPECT_EQ(d.diamondPoint, 77);
  EXPECT_EQ(d.playTime, 0);
  EXPECT_EQ(d.stageStars, std::vector<int>{2});
  EXPECT_TRUE(log.Contains("record row 2 does not hold an integer"));
  EXPECT_TRUE(log.Contains("playTime row does not hold a number"));
}

// RAISE(ABORT) undoes only the statement that failed and leaves the transaction open. Rows written
// earlier in the same save go back only if the save itself rolls back.
TEST_F(SaveFaultTest, FailedSaveRollsBackAndTheNextSaveWorks) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 10);
  s->data.chancePoint = 4;
  // The trigger fires on UPDATE only, so this save must already have stored the rows that the next
  // one changes.
  ASSERT_TRUE(s->Save());
  // A disk that refuses the write, part way through the record.
  s->oRMAccess->dbManager()->Execute(
      "CREATE TRIGGER full_disk BEFORE UPDATE ON Tbl_Data_Int WHEN NEW.Id = 40 BEGIN SELECT "
      "RAISE(ABORT, 'disk "
      "full'); END");
  DiamondCountForTests::Set(s->data.diamondPoint, 99);
  s->data.chancePoint = 1;
  testsupport::LogCapture log;
  EXPECT_FALSE(s->Save());
  EXPECT_TRUE(log.Contains("record not saved"));
  {
    // A second connection sees committed data only, so 10 and 4 here mean that neither 99 nor 1
    // reached the file.
    auto db = OpenUserDb();
    EXPECT_EQ(db->QueryFirst("SELECT Data FROM Tbl_Data_Int WHERE Id = 13")->GetInt("Data"), 10);
    EXPECT_EQ(db->QueryFirst("SELECT Data FROM Tbl_Data_Int WHERE Id = 2")->GetInt("Data"), 4);
  }
  // A trigger is part of the database file and would fail later saves too. The retry needs no new
  // values, because the record in memory still holds 99.
  s->oRMAccess->dbManager()->Execute("DROP TRIGGER full_disk");
  EXPECT_TRUE(s->Save());
  EXPECT_EQ(Restart()->data.diamondPoint, 99);
}

TEST_F(SaveFaultTest, ReadOnlyFileKeepsTheOldRecord) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 5);
  ASSERT_TRUE(s->Save());
  // Permissions are checked when a file is opened, so the save is closed before the change and
  // made again after it.
  DestroySave();
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  std::filesystem::permissions(UserDb(), std::filesystem::perms::owner_read);
  s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 6);
  EXPECT_FALSE(s->Save());
  std::filesystem::permissions(
      UserDb(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Restart()->data.diamondPoint, 5);
}

TEST_F(SaveFaultTest, FullDiskKeepsTheOldRecord) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 10);
  ASSERT_TRUE(s->Save());
  auto* db = s->oRMAccess->dbManager();
  // Capping the file at its present size still lets rows change in place; only growth fails. The
  // limit belongs to this connection, so it must be set on the one the save uses.
  int pages = db->QueryFirst("PRAGMA page_count")->GetInt("page_count");
  db->Query("PRAGMA max_page_count = " + std::to_string(pages));
  DiamondCountForTests::Set(s->data.diamondPoint, 99);
  s->data.userName = std::string(200000, 'x');  // needs pages the disk does not have
  testsupport::LogCapture log;
  EXPECT_FALSE(s->Save());
  EXPECT_TRUE(log.Contains("record not saved"));
  EXPECT_EQ(OpenUserDb()->QueryFirst("SELECT Data FROM Tbl_Data_Int WHERE Id = 13")->GetInt("Data"),
            10);
  db->Query("PRAGMA max_page_count = 1073741823");
  EXPECT_TRUE(s->Save());
  EXPECT_EQ(Restart()->data.diamondPoint, 99);
}

// Every integer row of a save made with the value v holds a value derived from v.
void FillRecord(SaveDataRecord& d, int v) {
  // Each field has its own offset, so rows from two saves cannot pass as one: with v = 7,
  // chancePoint must be 8, and a 9 would come from the save of 8.
  DiamondCountForTests::Set(d.diamondPoint, v);
  d.chancePoint = v + 1;
  d.continuePoint = v + 2;
  d.videoAdHeartNum = v + 3;
  d.sameColorBubblePoint = v + 4;
  d.userName = "name" + std::to_string(v);
  d.playTime = v;
}

void SaveWhole(ORMAccess& db, SaveDataRecord& d, int v) {
  FillRecord(d, v);
  engine::sql::Transaction tx(*db.dbManager());
  for (auto& [id, value] : RecordRows::IntRows(d)) db.InsertDataInt2(id, value);
  for (auto& [id, text] : RecordRows::StrRows(d, v)) db.InsertDataStr2(id, text);
  tx.Commit();
}

TEST_F(SaveFaultTest, KilledWhileSavingLeavesAWholeRecord) {
  std::filesystem::create_directories(dir.path() / "DB");
  {
    ORMAccess db;
    ASSERT_TRUE(db.Open(UserDb()));
    SaveDataRecord d;
    // This seeds a record that fits the pattern, so the checks hold even if the first child dies
    // before it commits anything.
    SaveWhole(db, d, 0);
  }
  std::mt19937 rng(7);
  int progressed = 0;  // rounds in which the child got some saves through before it died
  for (int round = 0; round < 25; ++round) {
    // Each ORMAccess in the parent ends with its block, since an SQLite connection must not be
    // carried across a fork. The child never leaves its loop, so it cannot run on into the rest of
    // the test.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Log::SetConsole(false);
      auto* s = CreateSave();
      // Rounds start 100000 apart: round 3 begins at 300001, so a diamondPoint above 300000 was
      // saved by that round's child and not left by an earlier one.
      for (int v = round * 100000 + 1;; ++v) {
        FillRecord(s->data, v);
        s->Save();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 30000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    // The child has been reaped by now, so its file locks are gone and SQLite can undo a
    // half-written transaction when the file is read.
    ORMAccess db;
    ASSERT_TRUE(db.Open(UserDb())) << round;
    SaveDataRecord r;
    for (auto& row : db.GetDataInt())
      RecordRows::ApplyIntRow(r, row.Id, row.Data, DiamondCountForTests::Rows());
    for (auto& row : db.GetDataStr()) RecordRows::ApplyStrRow(r, row.Id, row.Data, nullptr);
    int v = r.diamondPoint;
    if (v > round * 100000) ++progressed;
    EXPECT_EQ(r.chancePoint, v + 1) << round;
    EXPECT_EQ(r.continuePoint, v + 2) << round;
    EXPECT_EQ(r.videoAdHeartNum, v + 3) << round;
    EXPECT_EQ(r.sameColorBubblePoint, v + 4) << round;
    EXPECT_EQ(r.userName, "name" + std::to_string(v)) << round;
    EXPECT_EQ(r.playTime, v) << round;
  }
  // Without this check the test could pass on the seed record alone, with every child killed too
  // early.
  EXPECT_GT(progressed, 0);
}

}  // namespace
