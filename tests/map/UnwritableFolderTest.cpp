// A data folder the game may only read, and a full disk: the player's own record plays (the map's
// header shows its hearts and diamonds), the player is told once that nothing is saved, the files
// stay exactly as they were, and on a full disk the next save once there is room goes through.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "MapFixture.h"
#include "data/ORMAccess.h"
#include "shell/Header.h"
#include "shell/NativeDialogs.h"
#include "support/DiamondCountForTests.h"
#include "support/FaultyVfs.h"
#include "support/ReadOnlyFolder.h"

namespace maptest {
namespace {

class UnwritableFolderTest : public MapEngineTest {
 protected:
  SaveData* MakeSave() {
    engine::GameObject* o = engine->CreateObject("SaveData");
    engine->KeepAcrossLoads(o);
    return o->AddComponent<SaveData>();
  }
  // An earlier run left a player with 6 hearts and 200 diamonds.
  void StorePlayer() {
    SaveData* s = MakeSave();
    s->data.chancePoint = 6;
    DiamondCountForTests::Set(s->data.diamondPoint, 200);
    ASSERT_TRUE(s->Save());
    engine->Destroy(&s->gameObject());
    engine->RunFrames(1);
    engine->preferences().Save();
  }
  // The map with its header, as the player sees it.
  Header* OpenMap() {
    engine->LoadSceneNow("StageSelect000");
    engine->RunFrames(5);
    return engine->FindObjectOfType<Header>();
  }
  int NoticesShown() {
    int n = 0;
    for (auto* d : shell::NativeDialogs::Shown(*engine))
      n += d->view.message.find("cannot be saved") != std::string::npos;
    return n;
  }
};

TEST_F(UnwritableFolderTest, AReadOnlyFolderPlaysThePlayersOwnRecordAndIsLeftUntouched) {
  StorePlayer();
  Language(false);
  const auto before = testsupport::FolderContents(dir.path());
  {
    testsupport::ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.ok()) GTEST_SKIP() << "this process writes whatever the modes say";
    SaveData* s = MakeSave();
    ASSERT_NE(s->oRMAccess, nullptr);
    EXPECT_TRUE(s->oRMAccess->readOnly());
    Header* header = OpenMap();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->lifeNum->text(), "6");
    EXPECT_EQ(header->diamondNum->text(), "200");
    // Playing on: a heart spent and a save tried, twice; the player heard it once.
    s->data.chancePoint = 5;
    EXPECT_FALSE(s->Save());
    EXPECT_FALSE(s->Save());
    EXPECT_EQ(NoticesShown(), 1);
    engine->Destroy(&s->gameObject());
    engine->RunFrames(1);
  }
  EXPECT_TRUE(testsupport::FolderContents(dir.path()) == before)
      << "the read-only folder was changed";
}

TEST_F(UnwritableFolderTest, AFullDiskPlaysTheRecordSaysAFailedSaveAndSavesOnceThereIsRoom) {
  StorePlayer();
  Language(false);
  const auto before = testsupport::FolderContents(dir / "DB");
  SaveData* s = nullptr;
  {
    testsupport::FaultyVfs disk;  // nothing can be made or written, as on a full disk
    disk.FailSideFiles(true);
    disk.FailWrites(true);
    s = MakeSave();
    ASSERT_NE(s->oRMAccess, nullptr);
    Header* header = OpenMap();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->lifeNum->text(), "6");
    EXPECT_EQ(header->diamondNum->text(), "200");
    s->data.chancePoint = 4;
    EXPECT_FALSE(s->Save());
    EXPECT_EQ(NoticesShown(), 1);
    EXPECT_TRUE(testsupport::FolderContents(dir / "DB") == before)
        << "a failed save changed the files";
    // Room again: the next save goes through (the database opened meanwhile goes first, as the
    // disk's stand-in must outlive what it opened).
    disk.FailSideFiles(false);
    disk.FailWrites(false);
    EXPECT_TRUE(s->Save());
    engine->Destroy(&s->gameObject());
    engine->RunFrames(1);
  }
  ORMAccess db;
  ASSERT_TRUE(db.Open(dir / "DB" / ORMAccess::kFileName));
  EXPECT_FALSE(db.readOnly());
  EXPECT_EQ(db.GetDataInt(SaveDataIndex::chancePoint).Data, 4);
  EXPECT_EQ(db.GetDataInt(SaveDataIndex::diamondPoint).Data, 200);
}

}  // namespace
}  // namespace maptest
