/*
 * Runs SQL on SQLite connections, with SQLCipher's encryption. Execute and the Query calls borrow
 * a prepared statement by its SQL text, bind every parameter, step it, and give it back when the
 * Statement is destroyed. SQL failures are not thrown: they are logged and kept as the
 * connection's last error, while the caller sees false, no row or a short list. A borrowed
 * Statement and a Transaction reach back into their Database when destroyed, so the Database must
 * outlive them.
 */
#include "engine/Database.h"

#include <sqlcipher/sqlite3.h>

#include <charconv>
#include <cstring>
#include <mutex>

#include "engine/Log.h"

namespace engine::sql {
namespace {
// How long a statement waits for another connection's lock before it fails.
constexpr int kBusyWaitMs = 2000;
}  // namespace

// ------------------------------------------------------------------ Row

const Value* Row::Get(const std::string& column) const {
  // The pointer leads into this row, so it must not be kept longer than the row.
  auto it = columns_.find(column);
  return it == columns_.end() ? nullptr : &it->second;
}

bool Row::IsNull(const std::string& column) const {
  const Value* v = Get(column);
  // A column the row does not have counts as null, so a misspelt name reads as null too.
  return !v || std::holds_alternative<Null>(*v);
}

bool Row::IsInteger(const std::string& column) const {
  const Value* v = Get(column);
  return v && std::holds_alternative<int64_t>(*v);
}

bool Row::IsText(const std::string& column) const {
  const Value* v = Get(column);
  return v && std::holds_alternative<std::string>(*v);
}

int64_t Row::GetInt64(const std::string& column, int64_t fallback) const {
  const Value* v = Get(column);
  if (!v) return fallback;
  if (auto* i = std::get_if<int64_t>(v)) return *i;
  // The fraction is cut off toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* d = std::get_if<double>(v)) return static_cast<int64_t>(*d);
  if (auto* s = std::get_if<std::string>(v)) {
    int64_t out = 0;
    auto r = std::from_chars(s->data(), s->data() + s->size(), out);
    // The number must reach the last character: "12" gives 12, while "12a", " 12" and empty text
    // give the fallback.
    return r.ec == std::errc() && r.ptr == s->data() + s->size() ? out : fallback;
  }
  return fallback;
}

double Row::GetDouble(const std::string& column, double fallback) const {
  const Value* v = Get(column);
  if (!v) return fallback;
  if (auto* d = std::get_if<double>(v)) return *d;
  if (auto* i = std::get_if<int64_t>(v)) return static_cast<double>(*i);
  if (auto* s = std::get_if<std::string>(v)) {
    double out = 0;
    auto r = std::from_chars(s->data(), s->data() + s->size(), out);
    return r.ec == std::errc() && r.ptr == s->data() + s->size() ? out : fallback;
  }
  return fallback;
}

std::string Row::GetText(const std::string& column, const std::string& fallback) const {
  const Value* v = Get(column);
  if (!v) return fallback;
  if (auto* s = std::get_if<std::string>(v)) return *s;
  if (auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(v)) {
    char buf[32];
    // Writes the shortest digits that read back as the same double, so 0.1 gives "0.1"; that form
    // always fits in 32 characters.
    auto r = std::to_chars(buf, buf + sizeof buf, *d);
    return std::string(buf, r.ptr);
  }
  if (auto* b = std::get_if<Blob>(v)) return std::string(b->begin(), b->end());
  return fallback;
}

Blob Row::GetBlob(const std::string& column) const {
  const Value* v = Get(column);
  if (!v) return {};
  if (auto* b = std::get_if<Blob>(v)) return *b;
  if (auto* s = std::get_if<std::string>(v)) return Blob(s->begin(), s->end());
  return {};
}

// ------------------------------------------------------------------ Statement

Statement::~Statement() {
  Release();
}

void Statement::Release() {
  if (!stmt_) return;
  // A borrowed statement belongs to the cache, and finalizing it here would leave the cache a dead
  // pointer. Clearing both fields afterwards makes a second Release do nothing.
  if (lent_)
    db_->GiveBack(stmt_, lent_);
  else
    sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  lent_ = nullptr;
}

Statement::Statement(Statement&& o) noexcept
    : db_(o.db_), stmt_(o.stmt_), failed_(o.failed_), lent_(o.lent_) {
  // The source must be left owning nothing, or both destructors would release the same statement.
  o.stmt_ = nullptr;
  o.lent_ = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept {
  if (this != &o) {
    // Whatever this one held goes back first; overwriting the pointer would leak it or leave it
    // marked as lent for good.
    Release();
    db_ = o.db_;
    stmt_ = o.stmt_;
    failed_ = o.failed_;
    lent_ = o.lent_;
    o.stmt_ = nullptr;
    o.lent_ = nullptr;
  }
  return *this;
}

bool Statement::Bind(int index, const Param& p) {
  if (!stmt_) return false;
  int rc = SQLITE_OK;
  const Value& v = p.value();
  if (std::holds_alternative<Null>(v)) {
    rc = sqlite3_bind_null(stmt_, index);
  } else if (auto* i = std::get_if<int64_t>(&v)) {
    rc = sqlite3_bind_int64(stmt_, index, *i);
  } else if (auto* d = std::get_if<double>(&v)) {
    rc = sqlite3_bind_double(stmt_, index, *d);
  } else if (auto* s = std::get_if<std::string>(&v)) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, since the parameter may be gone by the time
    // the statement is stepped.
    rc = sqlite3_bind_text(stmt_, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  } else if (auto* b = std::get_if<Blob>(&v)) {
    rc = sqlite3_bind_blob(stmt_, index, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
  }
  if (rc != SQLITE_OK) {
    // Step refuses a failed statement, so one with a parameter that did not bind never runs.
    failed_ = true;
    db_->Fail("bind");
    return false;
  }
  return true;
}

bool Statement::BindAll(std::initializer_list<Param> params) {
  return BindAll(std::vector<Param>(params));
}

bool Statement::BindAll(const std::vector<Param>& params) {
  if (!stmt_) return false;
  // SQLite would run a parameter left unbound as NULL, so a wrong count is refused before anything
  // is bound.
  if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt_)) {
    failed_ = true;
    db_->lastError_ = "wrong number of parameters";
    Log::Error("database: wrong number of parameters for: " + std::string(sqlite3_sql(stmt_)));
    return false;
  }
  // SQLite numbers parameters from 1.
  int index = 1;
  for (auto& p : params) {
    if (!Bind(index++, p)) return false;
  }
  return true;
}

// True while there is a row to read. False means either the end or a failure, which failed() tells
// apart. Callers stop at the first false, because SQLite starts a finished statement over when it
// is stepped again.
bool Statement::Step() {
  if (!stmt_ || failed_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    failed_ = true;
    db_->Fail("step");
  }
  return false;
}

Row Statement::CurrentRow() const {
  Row row;
  if (!stmt_) return row;
  int n = sqlite3_column_count(stmt_);
  for (int i = 0; i < n; ++i) {
    const char* name = sqlite3_column_name(stmt_, i);
    switch (sqlite3_column_type(stmt_, i)) {
      case SQLITE_INTEGER:
        row.Set(name, static_cast<int64_t>(sqlite3_column_int64(stmt_, i)));
        break;
      case SQLITE_FLOAT:
        row.Set(name, sqlite3_column_double(stmt_, i));
        break;
      case SQLITE_TEXT: {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        // The text is fetched before its length, because fetching may convert it and the length is
        // that of the converted form. Passing the length keeps zero bytes inside the text.
        row.Set(name, std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, i))));
        break;
      }
      case SQLITE_BLOB: {
        auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, i));
        // SQLite gives a null pointer for an empty blob; with length 0 that makes an empty range.
        row.Set(name, Blob(p, p + sqlite3_column_bytes(stmt_, i)));
        break;
      }
      default:
        row.Set(name, Null{});
    }
  }
  return row;
}

void Statement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps the bound values, so they are cleared separately and cannot slip into the
  // next run.
  sqlite3_clear_bindings(stmt_);
  failed_ = false;
}

// ------------------------------------------------------------------ Transaction

// Inside another transaction a Transaction is a savepoint: it undoes only its own changes, and
// its commit keeps them for the outer one to commit or undo.
Transaction::Transaction(Database& db) : db_(db) {
  // Autocommit is off while the connection has a transaction open, however it was begun. SQLite
  // cannot nest BEGIN, hence the savepoint. BEGIN IMMEDIATE takes the write lock at once, so
  // waiting for another writer happens here and not at the first change.
  nested_ = sqlite3_get_autocommit(db_.db_) == 0;
  began_ = db_.Execute(nested_ ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (!began_ || done_) return;
  // A commit that failed on a full disk or an I/O error may have rolled the whole transaction
  // back already: there is nothing left to roll back.
  if (sqlite3_get_autocommit(db_.db_) != 0) return;
  if (nested_) {
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow to
    // remove it. Savepoints share one name and SQLite picks the innermost, so nested transactions
    // must end in the reverse order of their start.
    db_.Execute("ROLLBACK TO nested");
    db_.Execute("RELEASE nested");
  } else {
    db_.Execute("ROLLBACK");
  }
}

bool Transaction::Commit() {
  if (!began_ || done_) return false;
  if (!db_.Execute(nested_ ? "RELEASE nested" : "COMMIT")) {
    // A failed commit may leave the transaction open; the destructor rolls it back if so.
    return false;
  }
  done_ = true;
  return true;
}

// ------------------------------------------------------------------ Database

namespace {

// SQLite's page cache starts each connection with a block of pages set aside at once (about
// 440 KiB here) whether the connection reads that much or not; the game and its in-process
// server keep half a dozen connections open, most of which only ever touch a few pages. Without
// the block, pages are allocated as they are read, up to the same cache size. Nothing reads
// SQLite's memory statistics, and keeping them takes one lock for the whole process on every
// allocation and free of every connection: the server's threads would queue on it.
void ConfigureOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  });
}

}  // namespace

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, Mode mode,
                                         std::string* error) {
  // Must come before the first open, which initialises SQLite: sqlite3_config is refused after
  // that.
  ConfigureOnce();
  // Threads may share the connection, as SQLite lets one call in at a time. A sequence of calls is
  // not held together: a transaction, the last error and the change count belong to all of its
  // users.
  int flags = SQLITE_OPEN_FULLMUTEX;
  switch (mode) {
    case Mode::ReadWriteCreate:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
    case Mode::ReadWrite:
      flags |= SQLITE_OPEN_READWRITE;
      break;
    case Mode::ReadOnly:
      flags |= SQLITE_OPEN_READONLY;
      break;
    case Mode::Snapshot:
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      break;
  }
  // No path gives a database in memory, which is gone once the connection closes.
  std::string name = file.empty() ? ":memory:" : file.string();
  if (mode == Mode::Snapshot && !file.empty()) {
    // A file URI: the characters a URI gives a meaning to are escaped in the path.
    std::string uri = "file:";
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(file, ec);
    for (unsigned char c : (ec ? file : full).string()) {
      static const char* hex = "0123456789ABCDEF";
      // Spaces, control characters and bytes outside ASCII are escaped as well: "a b#1.db" becomes
      // "a%20b%231.db".
      if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7F) {
        uri += '%';
        uri += hex[c >> 4];
        uri += hex[c & 0xF];
      } else {
        uri += static_cast<char>(c);
      }
    }
    // immutable=1 makes SQLite skip locking and the check for changes, so the file must stay
    // unchanged while it is open this way.
    name = uri + "?immutable=1";
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle. It holds the message, which is copied out
    // before the close frees it, and it has to be closed like any other.
    if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (db) sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyWaitMs);
  sqlite3_extended_result_codes(db, 1);
  return std::unique_ptr<Database>(new Database(db, file));
}

Database::~Database() {
  // Cached statements are finalized first, since SQLite puts off the real closing while any
  // statement is left.
  for (auto& [sql, entry] : cache_) sqlite3_finalize(entry.stmt);
  if (db_) sqlite3_close_v2(db_);
}

// An idle cached statement is marked as lent and handed out; an unknown text is prepared and kept
// while there is room. When the cache is full, or the same text is already in use (a query run
// again inside its own loop), a one-off is prepared, which its Statement finalizes. Nothing is
// dropped here to make room, so values belong in parameters: texts that differ by a value would
// fill the cache.
Statement Database::Lend(const std::string& sql) {
  {
    std::lock_guard lock(cacheMutex_);
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second.lent) {
      it->second.lent = true;
      // The Statement keeps the flag's address, so cache_ must leave its entries in place when
      // others are added.
      return Statement(this, it->second.stmt, &it->second.lent);
    }
    if (it == cache_.end() && cache_.size() < kCacheMax) {
      Statement fresh = Prepare(sql);
      // A text that does not compile is not cached, so it is tried afresh next time, perhaps once
      // its table exists.
      if (!fresh.valid()) return fresh;
      auto& entry = cache_[sql];
      entry.stmt = fresh.stmt_;
      entry.lent = true;
      // The cache owns the statement now; otherwise fresh would finalize it on the way out.
      fresh.stmt_ = nullptr;
      return Statement(this, entry.stmt, &entry.lent);
    }
  }
  return Prepare(sql);
}

void Database::GiveBack(sqlite3_stmt* stmt, bool* lent) {
  // A statement left mid-way would hold its read snapshot (and block a checkpoint) until reused.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  // The flag is cleared last: from then on another thread may borrow the statement, which must
  // already be reset.
  std::lock_guard lock(cacheMutex_);
  *lent = false;
}

void Database::Fail(const std::string& what) {
  // Read straight after the failure, because the next call on the connection replaces SQLite's
  // error.
  lastErrorCode_ = sqlite3_extended_errcode(db_);
  lastError_ = what + ": " + sqlite3_errmsg(db_);
  Log::Error("database " + file_.filename().string() + ": " + lastError_);
}

Statement Database::Prepare(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  // Only the first statement in the text is compiled and the rest is ignored; several at once need
  // ExecScript.
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) !=
      SQLITE_OK) {
    Fail("prepare");
    if (stmt) sqlite3_finalize(stmt);
    return Statement(this, nullptr);
  }
  return Statement(this, stmt);
}

bool Database::Execute(const std::string& sql, std::initializer_list<Param> params) {
  return Execute(sql, std::vector<Param>(params));
}

bool Database::Execute(const std::string& sql, const std::vector<Param>& params) {
  Statement s = Lend(sql);
  if (!s.valid() || !s.BindAll(params)) return false;
  // Rows are thrown away, but the stepping has to go on to the end for the statement to complete.
  while (s.Step()) {
  }
  return !s.failed();
}

bool Database::ExecScript(const std::string& sql) {
  char* message = nullptr;
  // Runs the statements in order and stops at the first that fails; the earlier ones stay in
  // effect unless the script opened a transaction itself.
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    lastErrorCode_ = sqlite3_extended_errcode(db_);
    lastError_ = message ? message : "exec failed";
    sqlite3_free(message);
    Log::Error("database " + file_.filename().string() + ": " + lastError_);
    return false;
  }
  return true;
}

bool Database::CheckpointLog() {
  // A passive checkpoint copies what it can without waiting for readers or writers, so true does
  // not mean that the whole log was copied.
  if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
      SQLITE_OK) {
    lastErrorCode_ = sqlite3_extended_errcode(db_);
    lastError_ = sqlite3_errmsg(db_);
    Log::Error("database " + file_.filename().string() + ": " + lastError_);
    return false;
  }
  return true;
}

bool Database::RestartLog(std::chrono::milliseconds wait) {
  // A restart waits for readers to leave the log, so that the next writer can begin at its start.
  // The caller's limit replaces the usual one for this call and is then put back.
  sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
  int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  sqlite3_busy_timeout(db_, kBusyWaitMs);
  if (rc == SQLITE_OK) return true;
  // Busy only means that others held on for the whole wait: it answers false without a log entry,
  // and the last error stays as it was.
  if (rc != SQLITE_BUSY) {
    lastErrorCode_ = sqlite3_extended_errcode(db_);
    lastError_ = sqlite3_errmsg(db_);
    Log::Error("database " + file_.filename().string() + ": " + lastError_);
  }
  return false;
}

std::vector<Row> Database::Query(const std::string& sql, std::initializer_list<Param> params) {
  return Query(sql, std::vector<Param>(params));
}

std::vector<Row> Database::Query(const std::string& sql, const std::vector<Param>& params) {
  std::vector<Row> rows;
  Statement s = Lend(sql);
  // An empty list means no rows or a failure, and a failure midway returns the rows read so far.
  if (!s.valid() || !s.BindAll(params)) return rows;
  while (s.Step()) rows.push_back(s.CurrentRow());
  return rows;
}

std::optional<Row> Database::QueryFirst(const std::string& sql,
                                        std::initializer_list<Param> params) {
  return QueryFirst(sql, std::vector<Param>(params));
}

std::optional<Row> Database::QueryFirst(const std::string& sql, const std::vector<Param>& params) {
  Statement s = Lend(sql);
  if (!s.valid() || !s.BindAll(params)) return std::nullopt;
  // The row is a copy, so it outlives the statement, which is reset on return without reading
  // further.
  if (s.Step()) return s.CurrentRow();
  return std::nullopt;
}

bool Database::TableExists(const std::string& table) {
  // The name is compared with its case, though SQLite ignores case when a statement names a table.
  // Views do not count.
  return QueryFirst("SELECT name FROM sqlite_master WHERE type='table' AND name=?", {table})
      .has_value();
}

bool Database::Key(const std::string& key) {
  // This only hands the key over: a wrong one still answers true, and shows when the first page is
  // read. It must come before any other use of the connection; Check then tells whether the key
  // fits.
  if (sqlite3_key(db_, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
    Fail("key");
    return false;
  }
  return true;
}

bool Database::Rekey(const std::string& key) {
  // Writes the database anew under the new key, so the current key must already have been given.
  if (sqlite3_rekey(db_, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
    Fail("rekey");
    return false;
  }
  return true;
}

bool Database::Check() {
  // Counting the schema's rows makes SQLite read the file, so a wrong key or a file that is no
  // database fails here. An empty database passes with n = 0.
  return QueryFirst("SELECT count(*) AS n FROM sqlite_master").has_value();
}

// Damaged is kept for errors about the file's content; a lock or a failed read gives Unavailable.
// A wrong key counts as Damaged too, since SQLite cannot tell it from a file that is no database.
Database::Health Database::Inspect() {
  auto damaged = [this] {
    // The low byte of an extended code is its general kind: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = lastErrorCode_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  };
  if (!Check()) return damaged() ? Health::Damaged : Health::Unavailable;
  // quick_check reads every page (without the index cross-checks of integrity_check), so damage
  // inside the data is found now rather than by the first save that touches it.
  Statement s = Prepare("PRAGMA quick_check(1)");
  if (!s.valid()) return damaged() ? Health::Damaged : Health::Unavailable;
  std::string verdict;
  if (s.Step()) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt_, 0));
    verdict = text ? text : "";
  }
  if (s.failed()) return damaged() ? Health::Damaged : Health::Unavailable;
  // The check itself succeeds on a damaged file and reports the problem as a row, so the error is
  // recorded by hand. No verdict at all counts as damage.
  if (verdict != "ok") {
    lastErrorCode_ = SQLITE_CORRUPT;
    lastError_ = "quick_check: " + verdict.substr(0, 200);
    return Health::Damaged;
  }
  return Health::Sound;
}

int64_t Database::LastInsertRowId() const {
  // Belongs to the connection, so it must be read before another insert; 0 when there was none.
  return sqlite3_last_insert_rowid(db_);
}
int Database::Changes() const {
  // Counts the rows of the latest INSERT, UPDATE or DELETE; a SELECT in between leaves it
  // unchanged.
  return sqlite3_changes(db_);
}

}  // namespace engine::sql
