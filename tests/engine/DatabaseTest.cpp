#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/Database.h"
#include "support/TempDir.h"

using namespace engine::sql;

namespace {

TEST(Database, ParametersRowsByNameAndTypes) {
  auto db = Database::Open("");
  ASSERT_TRUE(db);
  ASSERT_TRUE(
      db->ExecScript("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, score REAL, data BLOB)"));
  // A value that looks like SQL stays a value.
  ASSERT_TRUE(db->Execute("INSERT INTO t (name, score, data) VALUES (?, ?, ?)",
                          {"x'); DROP TABLE t; --", 2.5, Blob{1, 2, 3}}));
  EXPECT_EQ(db->LastInsertRowId(), 1);
  auto rows = db->Query("SELECT * FROM t WHERE id = ?", {1});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].GetText("name"), "x'); DROP TABLE t; --");
  EXPECT_DOUBLE_EQ(rows[0].GetDouble("score"), 2.5);
  EXPECT_EQ(rows[0].GetBlob("data"), (Blob{1, 2, 3}));
  EXPECT_TRUE(rows[0].IsInteger("id"));
  EXPECT_EQ(rows[0].GetInt("missing", -1), -1);
  EXPECT_TRUE(db->TableExists("t"));
}

TEST(Database, WrongParameterCountAndBadSqlFailCleanly) {
  auto db = Database::Open("");
  ASSERT_TRUE(db->ExecScript("CREATE TABLE t (a INTEGER)"));
  EXPECT_FALSE(db->Execute("INSERT INTO t VALUES (?)", {}));
  EXPECT_FALSE(db->Execute("INSERT INTO nowhere VALUES (?)", {1}));
  EXPECT_FALSE(db->lastError().empty());
  EXPECT_TRUE(db->Query("SELECT * FROM nowhere").empty());
}

TEST(Database, TransactionRollsBackUnlessCommitted) {
  auto db = Database::Open("");
  ASSERT_TRUE(db->ExecScript("CREATE TABLE t (a INTEGER)"));
  {
    Transaction tx(*db);
    ASSERT_TRUE(tx.ok());
    db->Execute("INSERT INTO t VALUES (?)", {1});
  }
  EXPECT_EQ(db->QueryFirst("SELECT count(*) AS n FROM t")->GetInt("n"), 0);
  {
    Transaction tx(*db);
    db->Execute("INSERT INTO t VALUES (?)", {2});
    EXPECT_TRUE(tx.Commit());
  }
  EXPECT_EQ(db->QueryFirst("SELECT count(*) AS n FROM t")->GetInt("n"), 1);
}

TEST(Database, ATransactionInsideAnotherUndoesOnlyItsOwnChanges) {
  auto db = Database::Open("");
  ASSERT_TRUE(db->ExecScript("CREATE TABLE t (a INTEGER)"));
  {
    Transaction outer(*db);
    db->Execute("INSERT INTO t VALUES (1)");
    {
      Transaction kept(*db);
      db->Execute("INSERT INTO t VALUES (2)");
      EXPECT_TRUE(kept.Commit());
    }
    {
      Transaction dropped(*db);
      ASSERT_TRUE(dropped.ok());
      db->Execute("INSERT INTO t VALUES (3)");
    }
    EXPECT_TRUE(outer.Commit());
  }
  EXPECT_EQ(db->QueryFirst("SELECT group_concat(a) AS v FROM t")->GetText("v"), "1,2");
  {
    Transaction outer(*db);
    Transaction inner(*db);
    db->Execute("INSERT INTO t VALUES (4)");
    EXPECT_TRUE(inner.Commit());
  }  // the outer one was never committed
  EXPECT_EQ(db->QueryFirst("SELECT count(*) AS n FROM t")->GetInt("n"), 2);
}

TEST(Database, KeyedFileNeedsItsKeyAndCorruptFileIsDetected) {
  testsupport::TempDir dir;
  {
    auto db = Database::Open(dir / "k.db");
    ASSERT_TRUE(db->Key("secret"));
    ASSERT_TRUE(db->ExecScript("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (7);"));
  }
  {
    auto db = Database::Open(dir / "k.db");
    ASSERT_TRUE(db->Key("wrong"));
    EXPECT_FALSE(db->Check());
  }
  {
    auto db = Database::Open(dir / "k.db");
    ASSERT_TRUE(db->Key("secret"));
    EXPECT_EQ(db->QueryFirst("SELECT a FROM t")->GetInt("a"), 7);
  }
  std::ofstream(dir / "bad.db") << "this is not a database file at all, not even close........";
  auto bad = Database::Open(dir / "bad.db");
  ASSERT_TRUE(bad);  // opening is lazy; the first read tells
  EXPECT_FALSE(bad->Check());
}

// Statements are kept prepared between calls: each call must bind afresh, give its snapshot
// back even when it read only the first row, and follow a schema changed by someone else.
TEST(Database, ReusedStatementsBindAfreshHoldNoLockAndFollowTheSchema) {
  testsupport::TempDir dir;
  auto db = Database::Open(dir / "r.db");
  auto other = Database::Open(dir / "r.db");
  ASSERT_TRUE(db->ExecScript("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1), (2), (3);"));
  const std::string first = "SELECT * FROM t WHERE a >= ? ORDER BY a";
  EXPECT_EQ(db->QueryFirst(first, {1})->GetInt("a"), 1);
  EXPECT_EQ(db->QueryFirst(first, {2})->GetInt("a"), 2);
  EXPECT_FALSE(db->Execute("INSERT INTO t VALUES (?)", {}));  // a failed call spoils no later one
  EXPECT_TRUE(db->Execute("INSERT INTO t VALUES (?)", {4}));
  EXPECT_EQ(db->Query(first, {3}).size(), 2u);
  // A statement still holding its read would keep the other connection from writing.
  EXPECT_TRUE(
      other->ExecScript("BEGIN EXCLUSIVE; ALTER TABLE t ADD COLUMN b INTEGER DEFAULT 7;"
                        " COMMIT;"));
  auto row = db->QueryFirst(first, {1});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->GetInt("b"), 7);
  {
    Transaction tx(*db);
    ASSERT_TRUE(tx.ok());
    EXPECT_TRUE(db->Execute("DELETE FROM t WHERE a = ?", {1}));
  }
  EXPECT_EQ(db->QueryFirst(first, {1})->GetInt("a"), 1);  // rolled back
}

// A connection that only checkpoints copies a writer's commits from the log into the file itself
// without parsing the schema, once it has read the file's header.
TEST(Database, ACheckpointCopiesTheLogBackWithoutReadingTheSchema) {
  testsupport::TempDir dir;
  auto file = dir.path() / "log.db";
  auto writer = Database::Open(file, Database::Mode::ReadWriteCreate);
  ASSERT_TRUE(writer);
  ASSERT_TRUE(writer->ExecScript(
      "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE t (a INTEGER);"
      "CREATE TRIGGER t_added AFTER INSERT ON t BEGIN SELECT new.a; END;"));
  auto copier = Database::Open(file, Database::Mode::ReadWriteCreate);
  ASSERT_TRUE(copier);
  ASSERT_TRUE(copier->ExecScript("PRAGMA schema_version;"));
  ASSERT_TRUE(writer->Execute("INSERT INTO t VALUES (?)", {7}));
  // The file alone (without its log) does not have the row yet; after the checkpoint it does.
  auto fileAlone = [&] {
    auto copy = dir.path() / "alone.db";
    std::filesystem::remove(copy);
    std::filesystem::copy_file(file, copy);
    auto db = Database::Open(copy, Database::Mode::ReadOnly);
    auto row = db ? db->QueryFirst("SELECT count(*) AS n FROM t") : std::nullopt;
    return row ? row->GetInt("n") : -1;
  };
  EXPECT_NE(fileAlone(), 1);
  ASSERT_TRUE(copier->CheckpointLog());
  EXPECT_EQ(fileAlone(), 1);
  int schemaBytes = -1, highest = 0;
  sqlite3_db_status(copier->handle(), SQLITE_DBSTATUS_SCHEMA_USED, &schemaBytes, &highest, 0);
  EXPECT_EQ(schemaBytes, 0);
}

}  // namespace
