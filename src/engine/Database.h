#pragma once
// A thin layer over SQLite (the SQLCipher build: plain SQLite plus key/rekey). Statements are
// prepared and take `?` parameters only; rows come back keyed by column name; a Transaction
// rolls back unless committed. No call throws: failures answer false/empty and keep the message
// in lastError(). Execute, Query and QueryFirst keep their statements prepared for the next call
// with the same text (a bounded cache per connection), so a busy caller does not parse its SQL
// again on every call.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sql {

using Blob = std::vector<uint8_t>;
struct Null {
  bool operator==(const Null&) const = default;
};
using Value = std::variant<Null, int64_t, double, std::string, Blob>;

// Parameters convert from the usual C++ types.
class Param {
 public:
  Param(std::nullptr_t) : v_(Null{}) {}                   // NOLINT
  Param(int v) : v_(static_cast<int64_t>(v)) {}           // NOLINT
  Param(int64_t v) : v_(v) {}                             // NOLINT
  Param(bool v) : v_(static_cast<int64_t>(v ? 1 : 0)) {}  // NOLINT
  Param(double v) : v_(v) {}                              // NOLINT
  Param(float v) : v_(static_cast<double>(v)) {}          // NOLINT
  Param(const char* v) : v_(std::string(v)) {}            // NOLINT
  Param(std::string v) : v_(std::move(v)) {}              // NOLINT
  Param(Blob v) : v_(std::move(v)) {}                     // NOLINT
  Param(Value v) : v_(std::move(v)) {}                    // NOLINT
  const Value& value() const { return v_; }

 private:
  Value v_;
};

class Row {
 public:
  bool Has(const std::string& column) const { return columns_.count(column) != 0; }
  bool IsNull(const std::string& column) const;
  // Integers and reals convert to each other; texts that hold a number are read as one;
  // a missing column or NULL answers the fallback.
  int64_t GetInt64(const std::string& column, int64_t fallback = 0) const;
  int GetInt(const std::string& column, int fallback = 0) const {
    return static_cast<int>(GetInt64(column, fallback));
  }
  double GetDouble(const std::string& column, double fallback = 0) const;
  std::string GetText(const std::string& column, const std::string& fallback = "") const;
  Blob GetBlob(const std::string& column) const;
  const Value* Get(const std::string& column) const;
  // The column's storage class: exact types matter when a caller must refuse a wrong one.
  bool IsInteger(const std::string& column) const;
  bool IsText(const std::string& column) const;
  void Set(std::string column, Value v) { columns_[std::move(column)] = std::move(v); }

 private:
  std::map<std::string, Value> columns_;
};

class Database;

class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(Statement&& o) noexcept;
  Statement& operator=(Statement&& o) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool valid() const { return stmt_ != nullptr; }
  bool Bind(int index, const Param& p);  // 1-based, as SQLite counts
  bool BindAll(std::initializer_list<Param> params);
  bool BindAll(const std::vector<Param>& params);
  // True while a row is available; false at the end or on error (see done()/failed()).
  bool Step();
  bool failed() const { return failed_; }
  Row CurrentRow() const;
  void Reset();

 private:
  friend class Database;
  Statement(Database* db, sqlite3_stmt* stmt, bool* lent = nullptr)
      : db_(db), stmt_(stmt), lent_(lent) {}
  void Release();
  Database* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
  bool* lent_ = nullptr;  // lent from the connection's cache: given back there, not finalised
};

// BEGIN IMMEDIATE ... COMMIT; opened inside another transaction, a savepoint of it.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();  // rolls back unless committed
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool ok() const { return began_; }
  bool Commit();

 private:
  Database& db_;
  bool began_ = false;
  bool done_ = false;
  bool nested_ = false;  // a savepoint inside a transaction already open
};

class Database {
 public:
  // Snapshot reads a file that must be left exactly as it is, where even a reader's side files
  // cannot be made (a folder that may only be read, a full disk): no lock, no write-ahead log
  // or shared-memory file, nothing written; what a leftover log holds is not seen.
  enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly, Snapshot };

  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Answers none (with the reason in *error) when the file cannot be opened or is not a
  // database. An empty path or ":memory:" opens a private in-memory database.
  static std::unique_ptr<Database> Open(const std::filesystem::path& file,
                                        Mode mode = Mode::ReadWriteCreate,
                                        std::string* error = nullptr);

  Statement Prepare(const std::string& sql);
  // Runs one statement with parameters (no rows expected).
  bool Execute(const std::string& sql, std::initializer_list<Param> params = {});
  bool Execute(const std::string& sql, const std::vector<Param>& params);
  // Runs a script of several statements without parameters (schema set-up).
  bool ExecScript(const std::string& sql);
  // A passive checkpoint of a log-mode file: copies back what no reader still needs, never
  // waiting. Unlike the pragma it reads no schema (which a connection keeps parsed for its life);
  // the connection must have read the file once (its header will do), or there is no log to copy.
  bool CheckpointLog();
  // Copies the whole log back and has the next commit write it from its start, waiting at most
  // `wait` for readers of older commits to finish; false when they did not (nothing is lost: the
  // log just goes on growing until the next try) or it failed. Holds off other writers meanwhile.
  bool RestartLog(std::chrono::milliseconds wait);
  std::vector<Row> Query(const std::string& sql, std::initializer_list<Param> params = {});
  std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params);
  std::optional<Row> QueryFirst(const std::string& sql, std::initializer_list<Param> params = {});
  std::optional<Row> QueryFirst(const std::string& sql, const std::vector<Param>& params);
  bool TableExists(const std::string& table);

  // The encrypting build's key calls; answer false (and log nothing secret) on failure.
  bool Key(const std::string& key);
  bool Rekey(const std::string& key);
  // Checks the file really is a readable database (a wrong key or a corrupt file fails here).
  bool Check();
  // What opening found: a sound database, a damaged one (SQLite says it is not a database or is
  // corrupt, or the quick integrity check finds a fault), or one that cannot be read right now
  // for another reason (no space, no permission, locked): that file must be left alone.
  enum class Health { Sound, Damaged, Unavailable };
  Health Inspect();

  int64_t LastInsertRowId() const;
  int Changes() const;
  const std::string& lastError() const { return lastError_; }
  // SQLite's extended result code of the last failure (0 when none was recorded).
  int lastErrorCode() const { return lastErrorCode_; }
  const std::filesystem::path& file() const { return file_; }
  sqlite3* handle() const { return db_; }

 private:
  friend class Statement;
  friend class Transaction;
  Database(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  void Fail(const std::string& what);
  // A prepared statement for `sql` from the cache (prepared on first use); a fresh one when the
  // cached one is lent out or the cache is full.
  Statement Lend(const std::string& sql);
  void GiveBack(sqlite3_stmt* stmt, bool* lent);

  struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool lent = false;
  };
  static constexpr size_t kCacheMax = 128;

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  std::string lastError_;
  int lastErrorCode_ = 0;
  std::mutex cacheMutex_;
  std::unordered_map<std::string, CachedStatement>
      cache_;  // nodes stay put: `lent` flags are pointed at
};

}  // namespace engine::sql
