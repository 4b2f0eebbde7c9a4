// The app manager's backup against the real stand-in server: the first-start restore and its
// flag, the uploads on pause and exit, and restores that fail or come back broken.
#include <filesystem>
#include <fstream>

#include "backup/BackupFixture.h"
#include "data/SaveDataIndex.h"
#include "engine/AtomicFile.h"
#include "shell/HouseFurniture.h"
#include "support/DiamondCountForTests.h"
#include "support/LogCapture.h"

namespace {

class BackupServer : public BackupFixture {
 protected:
  void SetUp() override {
    BackupFixture::SetUp();
    UseServer();
  }
  // A device that already has a backup on the server, and a local record that has not been
  // restored yet.
  std::string ExistingAccount(const std::string& stars, const std::string& items = "") {
    std::string device = ServerAccount(stars, items);
    EXPECT_FALSE(device.empty());
    save->data.deviceId = device;
    Global::deviceId = device;
    MainManager::SetLoadUserStatusFirst(true);
    return device;
  }
  std::string ServerStars(const std::string& device) {
    auto backup = ServerBackup(device);
    return backup ? backup->userAchieve : "<none>";
  }
};

TEST_F(BackupServer, TheFirstStartRestoresMergesAndThenUploads) {
  std::string device = ExistingAccount("321", "6_0_0_5_12");
  save->data.stageStars = {1, 3, 1, 2};
  ASSERT_TRUE(Pending());
  AddManager();
  Settle();
  EXPECT_FALSE(Pending());
  EXPECT_EQ(engine->preferences().GetInt("LoadUserStatusKestrin12Key", 0), 1);
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{3, 3, 1, 2}));
  EXPECT_EQ(save->data.continuePoint, 6);
  EXPECT_EQ(save->data.diamondPoint, 12);
  // The merged record is the new backup.
  EXPECT_EQ(ServerStars(device), "3312");
}

TEST_F(BackupServer, AFirstStartWithoutABackupKeepsTheRecordAndBecomesTheBackup) {
  save->data.stageStars = {2, 2};
  DiamondCountForTests::Set(save->data.diamondPoint, 7);
  AddManager();
  Settle();
  EXPECT_FALSE(Pending());
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{2, 2}));
  EXPECT_EQ(save->data.diamondPoint, 7);
  // The server gave this device its account, and the record took it.
  ASSERT_FALSE(Global::deviceId.empty());
  EXPECT_EQ(save->data.deviceId.value_or(""), Global::deviceId);
  EXPECT_EQ(save->data.resisteredId.value_or("").size(), 10u);
  EXPECT_GT(save->data.user_id, 0);
  EXPECT_EQ(ServerStars(Global::deviceId), "22");
}

// A kill after the last upload leaves the record newer than the server's backup. However the
// preferences file is lost then, the next start keeps the record and uploads it; only a record
// nothing has happened to takes the backup.
TEST_F(BackupServer, ALostOrDamagedPreferencesFileNeverRollsTheRecordBack) {
  enum class MarkIn { Preferences, Record, Nowhere };
  struct Case {
    const char* what;
    MarkIn mark;    // where the last run left the mark that the first restore came down
    bool cutShort;  // the preferences file damaged (else removed)
    int diamonds;   // the record's diamonds after the last run (0: a record just made)
    int expected;   // after the next start
  };
  const Case cases[] = {
      {"a record nothing has happened to takes the backup", MarkIn::Nowhere, false, 0, 500},
      {"an older build's mark, the file removed", MarkIn::Preferences, false, 550, 550},
      {"an older build's mark, the file cut short", MarkIn::Preferences, true, 550, 550},
      {"the record's own mark, the file removed", MarkIn::Record, false, 550, 550},
      {"the record's own mark, the file cut short", MarkIn::Record, true, 550, 550},
  };
  const auto prefsFile = dir / "preferences.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string device = ServerAccount("", "0_0_0_5_500");
    ASSERT_FALSE(device.empty());
    // The last run: the record on this device with its diamonds, stored, then a kill.
    save->oRMAccess->dbManager()->Execute("DELETE FROM Tbl_Data_Int WHERE Id = ?",
                                          {SaveDataIndex::kFirstRestoreRow});
    save->data.deviceId = device;
    Global::deviceId = device;
    DiamondCountForTests::Set(save->data.diamondPoint, c.diamonds);
    engine->preferences().DeleteKey(MainManager::loadUserStatusKestrin12Key);
    if (c.mark == MarkIn::Preferences)
      engine->preferences().SetInt(MainManager::loadUserStatusKestrin12Key, 1);
    else if (c.mark == MarkIn::Record)
      MainManager::SetLoadUserStatusFirst(false);
    ASSERT_TRUE(save->Save());
    ASSERT_TRUE(engine->preferences().Save());
    DestroySave();
    if (c.cutShort) {
      std::string text;
      ASSERT_TRUE(engine::ReadWholeFile(prefsFile, text));
      std::ofstream(prefsFile, std::ios::trunc) << text.substr(0, text.size() / 2);
    } else {
      std::filesystem::remove(prefsFile);
    }

    testsupport::LogCapture log;
    engine->preferences().Load();
    CreateSave();
    AddManager();
    Settle();
    EXPECT_FALSE(Pending());
    EXPECT_EQ(save->data.diamondPoint, c.expected);
    auto backup = ServerBackup(device);
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->userItems.rfind("0_0_0_5_" + std::to_string(c.expected) + "_", 0), 0u)
        << "the record is the backup now: " << backup->userItems.substr(0, 20);
    if (c.cutShort) {
      EXPECT_TRUE(log.Contains("is unreadable; kept as")) << "the file set aside";
    }
    // An older build's record with progress and no mark left says what it keeps.
    EXPECT_EQ(log.Contains("the record holds progress, so it is kept"),
              c.mark == MarkIn::Preferences);
    engine->Destroy(&manager->gameObject());
    manager = nullptr;
  }
}

TEST_F(BackupServer, PauseAndExitUploadTheRecord) {
  std::string device = ExistingAccount("1");
  MainManager::SetLoadUserStatusFirst(false);
  AddManager();
  Settle();
  save->data.stageStars = {3, 3};
  engine->SetPaused(true);
  Settle();
  EXPECT_EQ(ServerStars(device), "33");
  engine->SetPaused(false);
  engine->RunFrames(1);

  save->data.stageStars = {3, 3, 2};
  manager->ApplicationQuit();
  for (double end = engine::Clock::Monotonic() + 5;
       engine::HttpClient::Shared().running() > 0 && engine::Clock::Monotonic() < end;) {
    engine::HttpClient::Shared().Wait(20);
    engine::HttpClient::Shared().Poll();
  }
  EXPECT_EQ(ServerStars(device), "332");
}

TEST_F(BackupServer, AFailedRestoreChangesNothingAndBlocksUploads) {
  std::string device = ExistingAccount("333");
  save->data.stageStars = {1};
  ServerLocation::SetBaseUrl("http://127.0.0.1:1");  // nothing listens there
  AddManager();
  Settle();
  EXPECT_TRUE(Pending());
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{1}));
  // While the restore is pending, a pause sends nothing that could overwrite the backup.
  ServerLocation::SetBaseUrl(server->url());
  engine->SetPaused(true);
  Settle();
  EXPECT_EQ(ServerStars(device), "333");
}

TEST_F(BackupServer, ABrokenBackupIsNotMergedAndTheRestoreStaysPending) {
  std::string device = ExistingAccount("3x3", "1_2");
  save->data.stageStars = {1};
  save->data.continuePoint = 4;
  AddManager();
  Settle();
  EXPECT_TRUE(Pending());
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{1}));
  EXPECT_EQ(save->data.continuePoint, 4);
  EXPECT_EQ(ServerStars(device), "3x3");
}

TEST_F(BackupServer, CatsAndFurnitureGoUpBesideTheRecord) {
  std::string device = ExistingAccount("1");
  MainManager::SetLoadUserStatusFirst(false);
  auto& orm = *save->oRMAccess;
  orm.InsertDataItem(ORMAccess::Cat, 7, 12, 3, 0, 110, 0, ORMAccess::Get);
  orm.UpdateName(ORMAccess::Cat, 7, 0, "ta&m_a");
  orm.InsertDataItem(ORMAccess::Bed, 3, 0, 0, 0, 0, 0, ORMAccess::Get);
  AddManager();
  Settle();
  auto backup = ServerBackup(device);
  ASSERT_TRUE(backup && backup->userCats);
  bool found = false;
  for (const auto& cat : *backup->userCats) {
    if (!cat || cat->no != 7) continue;
    found = true;
    EXPECT_EQ(cat->name, "tama");  // the separators of the upload are taken out of names
    EXPECT_EQ(cat->st01, 12);
    EXPECT_EQ(cat->st04, 110);
  }
  EXPECT_TRUE(found);
  ASSERT_TRUE(backup->h1Array);
  ASSERT_EQ(backup->h1Array->size(), 4u);
  EXPECT_EQ((*backup->h1Array)[2].value_or(-9), 0);   // owned
  EXPECT_EQ((*backup->h1Array)[1].value_or(-9), -1);  // not owned
}

TEST_F(BackupServer, EveryFurnitureCategoryGoesUpAndComesBackThroughTheOneTable) {
  // The server keeps its own table of the categories: the game's upload of each row's last
  // item must land in the array the game's restore reads for that row.
  std::string device = ExistingAccount("1");
  MainManager::SetLoadUserStatusFirst(false);
  auto& orm = *save->oRMAccess;
  for (const auto& f : shell::HouseFurniture::All()) {
    if (f.itemCount > 0) orm.InsertDataItem(f.category, f.itemCount, 0, 0, 0, 0, 0, ORMAccess::Get);
  }
  AddManager();
  Settle();
  auto backup = ServerBackup(device);
  ASSERT_TRUE(backup);
  orm.DeleteUserItem();
  ASSERT_TRUE(manager->ApplyUserStatusItems(*backup));
  for (const auto& f : shell::HouseFurniture::All()) {
    if (f.itemCount == 0) continue;
    SCOPED_TRACE(f.name);
    const auto& array = (*backup).*f.array;
    ASSERT_TRUE(array);
    ASSERT_EQ(array->size(), static_cast<size_t>(f.itemCount));
    // Owned (the value is the use flag plus one; a fresh house already has its food placed).
    int uploaded = (*array)[static_cast<size_t>(f.itemCount - 1)].value_or(-9);
    EXPECT_GE(uploaded, 0);
    auto restored = Row(f.category, f.itemCount);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->use_flag, uploaded - 1);
  }
}

}  // namespace
