#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
