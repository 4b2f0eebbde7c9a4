// What opening the databases does with a file it cannot use: damage is set aside and a new
// record starts; any other failure leaves the player's file alone and the run does not save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <random>
#include <set>

#include "DataFixture.h"
#include "data/ORMAccessMst.h"
#include "support/DiamondCountForTests.h"
#include "support/FaultyVfs.h"
#include "support/LogCapture.h"
#include "support/ReadOnlyFolder.h"

namespace {

using OpenFaultTest = DataFixture;

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void Overwrite(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every page but the first (the header and the schema) overwritten with noise: SQLite opens it
// and lists its tables, but the rows are gone.
std::string PageDamaged(const std::string& whole) {
  std::string out = whole;
  std::mt19937 rng(3);
  for (size_t i = 4096; i < out.size(); ++i) out[i] = static_cast<char>(rng());
  return out;
}

std::vector<std::filesystem::path> SetAside(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind("user.db.corrupt-", 0) == 0 &&
        entry.path().extension() != ".db-wal")
      out.push_back(entry.path());
  }
  return out;
}

int Mode(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return static_cast<int>(st.st_mode & 0777);
}

TEST_F(OpenFaultTest, DamagedFilesAreSetAsideAndANewRecordStarts) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 77);
  ASSERT_TRUE(s->Save());
  DestroySave();
  const std::string whole = Bytes(UserDb());
  ASSERT_GT(whole.size(), 8192u);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"text", std::string(8192, 'x')},
      {"one byte", "S"},
      {"no bytes", ""},
      {"damaged data pages", PageDamaged(whole)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& old : SetAside(dir.path() / "DB")) std::filesystem::remove(old);
    Overwrite(UserDb(), c.bytes);
    testsupport::LogCapture log;
    s = CreateSave();
    EXPECT_TRUE(log.Contains("is damaged")) << c.what;
    auto aside = SetAside(dir.path() / "DB");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes(aside[0]), c.bytes);
    EXPECT_NE(s->data.diamondPoint, 77);
    // The new file takes saves again.
    DiamondCountForTests::Set(s->data.diamondPoint, 3);
    EXPECT_TRUE(s->Save());
    EXPECT_EQ(Restart()->data.diamondPoint, 3);
    DestroySave();
  }
}

TEST_F(OpenFaultTest, SetAsideFilesNeverReplaceEachOther) {
  std::filesystem::create_directories(dir.path() / "DB");
  for (const char* junk : {"first junk", "second junk"}) {
    Overwrite(UserDb(), std::string(4096, junk[0]) + junk);
    ORMAccess db;
    ASSERT_TRUE(db.Open(UserDb()));
  }
  auto aside = SetAside(dir.path() / "DB");
  ASSERT_EQ(aside.size(), 2u);
  std::set<std::string> kept{Bytes(aside[0]), Bytes(aside[1])};
  EXPECT_EQ(kept.count(std::string(4096, 'f') + "first junk"), 1u);
  EXPECT_EQ(kept.count(std::string(4096, 's') + "second junk"), 1u);
}

TEST_F(OpenFaultTest, AFullDiskAtStartKeepsThePlayersFileAndPlaysItsRecordWithoutSaving) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 41);
  ASSERT_TRUE(s->Save());
  DestroySave();
  const std::string before = Bytes(UserDb());
  {
    // The write-ahead log of the healthy file cannot be made, as on a full disk.
    testsupport::FaultyVfs vfs;
    vfs.FailSideFiles(true);
    testsupport::LogCapture log;
    s = CreateSave();
    EXPECT_TRUE(log.Contains("it is kept as it is and this run does not save"));
    EXPECT_FALSE(log.Contains("is damaged"));
    ASSERT_NE(s->oRMAccess, nullptr);
    EXPECT_TRUE(s->oRMAccess->readOnly());
    EXPECT_EQ(s->data.diamondPoint, 41);  // the player's own record plays
    EXPECT_FALSE(s->Save());
    DestroySave();
  }
  EXPECT_TRUE(SetAside(dir.path() / "DB").empty());
  EXPECT_EQ(Bytes(UserDb()), before);
  // Once there is room again the old progress is read and saved.
  s = CreateSave();
  EXPECT_EQ(s->data.diamondPoint, 41);
  EXPECT_FALSE(s->oRMAccess->readOnly());
  EXPECT_TRUE(s->Save());
}

TEST_F(OpenFaultTest, ARunThatCannotReadTheKilledRunsLogNeverSavesOverIt) {
  // A run that saved `diamonds` and was killed before it closed the database: the save is only
  // in the write-ahead log, the file itself still holds the record before it.
  auto killedAfterSaving = [this](int diamonds) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Log::SetConsole(false);
      SaveData* s = CreateSave();
      DiamondCountForTests::Set(s->data.diamondPoint, diamonds);
      ::_exit(s->Save() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  };
  std::vector<std::string> notices;
  DataNeeds::Get().sayNotSaved = [&](const std::string&, const std::string& english) {
    notices.push_back(english);
  };
  struct Case {
    const char* what;
    bool shmGone;  // a full disk also lost the log's index
  };
  for (const Case c : {Case{"read-only folder", false}, Case{"full disk", true}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.path() / "DB");
    notices.clear();
    auto* s = CreateSave();
    DiamondCountForTests::Set(s->data.diamondPoint, 200);
    ASSERT_TRUE(s->Save());
    DestroySave();
    killedAfterSaving(500);
    ASSERT_GT(std::filesystem::file_size(UserDb().string() + "-wal"), 0u);
    if (c.shmGone) std::filesystem::remove(UserDb().string() + "-shm");
    {
      std::optional<testsupport::ReadOnlyFolder> readOnly;
      std::optional<testsupport::FaultyVfs> disk;
      if (c.shmGone) {
        disk.emplace();
        disk->FailSideFiles(true);
      } else {
        readOnly.emplace(dir.path());
        if (!readOnly->ok()) GTEST_SKIP() << "this process writes whatever the modes say";
      }
      testsupport::LogCapture log;
      s = CreateSave();
      ASSERT_NE(s->oRMAccess, nullptr);
      EXPECT_TRUE(s->oRMAccess->readOnly());
      EXPECT_TRUE(s->oRMAccess->missedLog());
      EXPECT_EQ(s->data.diamondPoint, 200);  // the file without its log
      // Write access given back during the run: the older record is not saved over the log.
      readOnly.reset();
      if (disk) disk->FailSideFiles(false);
      DiamondCountForTests::Set(s->data.diamondPoint, 210);
      EXPECT_FALSE(s->Save());
      EXPECT_FALSE(s->Save());
      EXPECT_TRUE(s->oRMAccess->readOnly());
      EXPECT_TRUE(log.Contains("they are kept for the next start"));
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_NE(notices[0].find("it is kept and\ncomes back when the game starts again"),
                std::string::npos);
      DestroySave();
    }
    // The next start reads the log in, and saves again.
    s = CreateSave();
    EXPECT_FALSE(s->oRMAccess->readOnly());
    EXPECT_EQ(s->data.diamondPoint, 500);
    DiamondCountForTests::Set(s->data.diamondPoint, 520);
    EXPECT_TRUE(s->Save());
    EXPECT_EQ(Restart()->data.diamondPoint, 520);
    DestroySave();
  }
}

TEST_F(OpenFaultTest, ASetAsideThatFailsSaysSoAndLeavesTheFile) {
  // A name so long that its set-aside name is refused by the file system (as a read-only
  // folder refuses any rename).
  auto file = dir.path() / (std::string(240, 'u') + ".db");
  Overwrite(file, "not a database at all, not a database at all, not a database at all, and more");
  testsupport::LogCapture log;
  ORMAccess db;
  EXPECT_FALSE(db.Open(file));
  EXPECT_TRUE(log.Contains("could not be set aside"));
  EXPECT_FALSE(log.Contains("kept it as"));
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(OpenFaultTest, ADamagedMasterCopyIsPutBackFromTheShippedOne) {
  auto shipped = std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db";
  auto folder = dir.path() / "DB";
  ORMAccessMst mst;
  ASSERT_TRUE(mst.Open(folder, shipped));
  auto stored = folder / "master.bytes";
  for (const std::string& bytes :
       {PageDamaged(Bytes(stored)), std::string("junk"), std::string()}) {
    Overwrite(stored, bytes);
    ASSERT_TRUE(mst.Open(folder, shipped));
    EXPECT_EQ(mst.GetMstCatAll().size(), 31u);
    EXPECT_EQ(Bytes(stored), Bytes(shipped));
  }
}

TEST_F(OpenFaultTest, AMissingShippedMasterIsReportedToThePlayer) {
  auto folder = dir.path() / "DB";
  testsupport::LogCapture log;
  bool development = engine::Log::IsDevelopment();
  engine::Log::SetDevelopment(false);  // a player's run
  ORMAccessMst mst;
  EXPECT_FALSE(mst.Open(folder, dir.path() / "nowhere" / "master.db"));
  engine::Log::SetDevelopment(development);
  EXPECT_TRUE(log.Contains("the shipped master database")) << log.lines().size();
  EXPECT_TRUE(log.Contains("cannot be opened"));
}

TEST_F(OpenFaultTest, TheCredentialsFileIsOwnerOnlyAndOldLooseModesAreTightened) {
  CreateSave()->Save();
  DestroySave();
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
  std::filesystem::permissions(dir.path() / "DB", std::filesystem::perms(0755));
  std::filesystem::permissions(UserDb(), std::filesystem::perms(0644));
  CreateSave()->Save();
  EXPECT_EQ(Mode(dir.path()), 0700);
  EXPECT_EQ(Mode(dir.path() / "DB"), 0700);
  EXPECT_EQ(Mode(UserDb()), 0600);
  for (const char* extra : {"-wal", "-shm"}) {
    auto side = UserDb().string() + extra;
    if (std::filesystem::exists(side)) {
      EXPECT_EQ(Mode(side), 0600) << extra;
    }
  }
}

}  // namespace
