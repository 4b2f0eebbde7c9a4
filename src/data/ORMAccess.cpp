#include "data/ORMAccess.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/Clock.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/SetAside.h"
#include "foundation/Debug.h"

namespace {

constexpr const char* kUserItemCreate =
    "CREATE TABLE [Tbl_User_Item] ([category_id] INTEGER NOT NULL,[item_id] INTEGER NOT "
    "NULL,[use_flag] INTEGER NOT "
    "NULL,[name] VARCHAR(20),[state01] INTEGER NOT NULL,[state02] INTEGER NOT NULL,[state03] "
    "INTEGER NOT "
    "NULL,[state04] INTEGER NOT NULL,[state05] INTEGER NOT NULL)";

// The tables the shipped starting database holds; a missing one is made again.
constexpr const char* kShippedSchema =
    "CREATE TABLE IF NOT EXISTS Tbl_Data_Int (Id INTEGER PRIMARY KEY NOT NULL, Data INTEGER);"
    "CREATE TABLE IF NOT EXISTS Tbl_Data_Str (Id INTEGER PRIMARY KEY NOT NULL, Data TEXT);"
    "CREATE TABLE IF NOT EXISTS Tbl_Stage (Game_Mode INTEGER, Stage_Id INTEGER, Stage_Data "
    "INTEGER);"
    "CREATE INDEX IF NOT EXISTS Tbl_Stage_Mode ON Tbl_Stage (Game_Mode, Stage_Id);"
    "CREATE TABLE IF NOT EXISTS Tbl_Score (Score INTEGER, Name TEXT, CountryCode TEXT, InsertTime "
    "TEXT);";

std::string LocalTimeText() {
  int64_t ticks = engine::Clock::NowTicks();
  std::time_t secs = static_cast<std::time_t>((ticks - engine::Clock::kUnixEpochTicks) /
                                              engine::Clock::kTicksPerSecond);
  std::tm tm{};
  gmtime_r(&secs, &tm);  // the ticks are local time already
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Whether a write-ahead log beside the file may hold commits. One whose size cannot be told is
// taken to hold some: losing them costs more than a run without saving.
bool HoldsLog(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path log = file.string() + "-wal";
  auto size = std::filesystem::file_size(log, ec);
  if (!ec) return size > 0;
  return std::filesystem::exists(log, ec) || ec;
}

}  // namespace

ORMAccess::ORMAccess() = default;
ORMAccess::~ORMAccess() = default;

const char* ORMAccess::StateColumn(int stateNo) {
  static constexpr const char* kColumns[] = {"state01", "state02", "state03", "state04", "state05"};
  if (stateNo < 1 || stateNo > 5) return nullptr;
  return kColumns[stateNo - 1];
}

bool ORMAccess::Open(const std::filesystem::path& file) {
  db_.reset();
  file_ = file;
  readOnly_ = false;
  missedLog_ = false;
  auto db = OpenForWriting(file, false);
  if (!db) {
    // The player's progress is still in the file: read it as it stands, without a lock or a
    // side file, so the record plays and the file stays exactly as it is.
    std::string error;
    db = engine::sql::Database::Open(file, engine::sql::Database::Mode::Snapshot, &error);
    if (!db || !db->TableExists("Tbl_Data_Int")) return false;
    missedLog_ = HoldsLog(file);
    if (missedLog_)
      engine::Log::Warning("user database " + file.string() +
                           " has changes in its write-ahead log that cannot be read now; they "
                           "are kept for the next start");
    readOnly_ = true;
    db_ = std::move(db);
    return true;
  }
  db_ = std::move(db);
  TblItemAdd();
  return true;
}

bool ORMAccess::WriteAgain() {
  if (!readOnly_) return db_ != nullptr;
  // Opened for writing, SQLite would read the log in under the record this run plays, and the
  // next save would write that older record over it.
  if (missedLog_) return false;
  // Never under a transaction someone holds on the connection being read.
  if (db_ && !sqlite3_get_autocommit(db_->handle())) return false;
  auto db = OpenForWriting(file_, true);
  if (!db) return false;
  engine::Log::Info("user database " + file_.string() + " can be written again");
  db_ = std::move(db);
  readOnly_ = false;
  TblItemAdd();
  return true;
}

std::unique_ptr<engine::sql::Database> ORMAccess::OpenForWriting(const std::filesystem::path& file,
                                                                 bool quiet) {
  using engine::sql::Database;
  std::string error;
  std::error_code ec;
  bool existed = std::filesystem::exists(file, ec);
  std::unique_ptr<Database> db;
  Database::Health health = Database::Health::Sound;
  if (existed && engine::TooShortForADatabase(file)) {
    health = Database::Health::Damaged;
    error = "only " + std::to_string(std::filesystem::file_size(file, ec)) + " bytes";
  } else {
    db = Database::Open(file, existed ? Database::Mode::ReadWrite : Database::Mode::ReadWriteCreate,
                        &error);
    if (!db) {
      health = Database::Health::Unavailable;
    } else if (existed) {
      health = db->Inspect();
      if (health != Database::Health::Sound) error = db->lastError();
    }
  }
  if (health == Database::Health::Unavailable) {
    // Not damage: a full disk, a missing permission or a lock. The file still holds the player's
    // progress, so it stays untouched and nothing is saved until it can be opened for writing.
    if (!quiet)
      engine::Log::Error("user database " + file.string() + " cannot be opened (" + error +
                         "); it is kept as it is and this run does not save");
    return nullptr;
  }
  if (health == Database::Health::Damaged) {
    db.reset();
    std::string why;
    auto aside = engine::SetAside(file, "corrupt", &why);
    if (!aside) {
      engine::Log::Error("user database " + file.string() + " is damaged (" + error +
                         ") and could not be set aside (" + why + "); this run does not save");
      return nullptr;
    }
    engine::Log::Error("user database " + file.string() + " is damaged (" + error +
                       "); kept it as " + aside->string() + " and started a new one");
    db = Database::Open(file, Database::Mode::ReadWriteCreate, &error);
    if (!db) {
      engine::Log::Error("user database " + file.string() + " cannot be made: " + error);
      return nullptr;
    }
  }
  // It holds the account's device and registered ids.
  engine::MakePrivateFile(file);
  // A killed process must leave the last committed record: the write-ahead log keeps every
  // commit whole, and NORMAL sync is safe against a crash of the process.
  db->ExecScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
  if (!db->ExecScript(kShippedSchema)) {
    if (!quiet) Debug::LogError("user database tables cannot be made: " + db->lastError());
    return nullptr;
  }
  engine::MakePrivateFile(file);
  return db;
}

void ORMAccess::Close() {
  db_.reset();
}

void ORMAccess::TblItemAdd() {
  if (!db_) return;
  auto* engine = engine::Engine::CurrentOrNull();
  int version = engine ? engine->preferences().GetInt("DBver_Data", 0) : 0;
  // The preference alone cannot be trusted: a replaced database file would lack the table.
  if (version >= DBverData && db_->TableExists("Tbl_User_Item")) return;
  CreateTblCreateStage();
  if (engine) engine->preferences().SetInt("DBver_Data", DBverData);
}

void ORMAccess::CreateTblCreateStage() {
  if (!db_ || db_->TableExists("Tbl_User_Item")) return;
  if (!db_->Execute(kUserItemCreate))
    Debug::LogError("Tbl_User_Item cannot be made: " + db_->lastError());
}

// ---- stage stars

Tbl_Stage ORMAccess::GetStage(int gamemode, int stageid) {
  if (!db_) return {};
  auto row = db_->QueryFirst(" SELECT * FROM Tbl_Stage where Game_Mode = ? and Stage_id = ?",
                             {gamemode, stageid});
  return row ? DatabaseRecords::ToStage(*row) : Tbl_Stage{};
}

std::vector<Tbl_Stage> ORMAccess::GetStageList(int gamemode) {
  std::vector<Tbl_Stage> out;
  if (!db_) return out;
  // Ordered by stage: the position in the list is the stage number.
  for (auto& row :
       db_->Query(" SELECT * FROM Tbl_Stage where Game_Mode = ? order by Stage_Id asc, rowid asc",
                  {gamemode})) {
    if (!row.IsInteger("Stage_Id") || !row.IsInteger("Stage_Data")) {
      Debug::LogWarning("a stage row of world " + std::to_string(gamemode) +
                        " does not hold integers; skipped");
      continue;
    }
    out.push_back(DatabaseRecords::ToStage(row));
  }
  return out;
}

bool ORMAccess::UpdateStage(int gamemode, int stage, int stagestatus) {
  if (!db_) return false;
  auto found = db_->QueryFirst(" SELECT * FROM Tbl_Stage where Game_Mode = ? and Stage_Id = ? ",
                               {gamemode, stage});
  bool ok =
      found
          ? db_->Execute(
                " Update Tbl_Stage set Stage_Data = ?  Where   Game_Mode = ? and Stage_Id = ?",
                {stagestatus, gamemode, stage})
          : db_->Execute(" INSERT INTO Tbl_Stage VALUES(?, ?, ?);", {gamemode, stage, stagestatus});
  if (!ok) Debug::LogError("stage stars not stored: " + db_->lastError());
  return ok;
}

void ORMAccess::DeleteStage() {
  if (db_) db_->Execute(" delete from Tbl_Stage");
}

void ORMAccess::DeleteStageType(int gamemode) {
  if (db_) db_->Execute(" delete from Tbl_Stage where Game_Mode = " + std::to_string(gamemode));
}

// ---- record rows

std::vector<Tbl_Data_Int> ORMAccess::GetDataInt() {
  std::vector<Tbl_Data_Int> out;
  badIntRows.clear();
  if (!db_) return out;
  for (auto& row : db_->Query(" SELECT * FROM Tbl_Data_Int order by Id asc")) {
    if (!row.IsInteger("Data")) {
      badIntRows.push_back(row.GetInt("Id"));
      continue;
    }
    out.push_back({row.GetInt("Id"), row.GetInt("Data")});
  }
  return out;
}

Tbl_Data_Int ORMAccess::GetDataInt(int id) {
  if (!db_) return {};
  auto row = db_->QueryFirst(" SELECT * FROM Tbl_Data_Int Where Id = ?", {id});
  return row ? Tbl_Data_Int{row->GetInt("Id"), row->GetInt("Data")} : Tbl_Data_Int{};
}

bool ORMAccess::InsertDataInt2(int id, int data) {
  if (!db_) return false;
  if (db_->QueryFirst(" SELECT * FROM Tbl_Data_Int Where Id = ?", {id}))
    return UpdateDataInt2(id, data);
  return db_->Execute(" INSERT INTO Tbl_Data_Int VALUES(?, ?);", {id, data}) && db_->Changes() == 1;
}

bool ORMAccess::UpdateDataInt2(int id, int data) {
  return db_ && db_->Execute(" Update Tbl_Data_Int set Data = ?  Where Id = ?;", {data, id});
}

std::vector<Tbl_Data_Str> ORMAccess::GetDataStr() {
  std::vector<Tbl_Data_Str> out;
  if (!db_) return out;
  for (auto& row : db_->Query(" SELECT * FROM Tbl_Data_Str order by Id asc")) {
    Tbl_Data_Str r{row.GetInt("Id"), std::nullopt};
    if (!row.IsNull("Data")) r.Data = row.GetText("Data");
    out.push_back(std::move(r));
  }
  return out;
}

Tbl_Data_Str ORMAccess::GetDataStr(int id) {
  if (!db_) return {};
  auto row = db_->QueryFirst(" SELECT * FROM Tbl_Data_Str Where ID = ?", {id});
  if (!row) return {};
  Tbl_Data_Str r{row->GetInt("Id"), std::nullopt};
  if (!row->IsNull("Data")) r.Data = row->GetText("Data");
  return r;
}

namespace {
engine::sql::Param TextParam(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}
}  // namespace

bool ORMAccess::InsertDataStr2(int id, const std::optional<std::string>& data) {
  if (!db_) return false;
  if (db_->QueryFirst(" SELECT * FROM Tbl_Data_Str Where Id = ?", {id}))
    return UpdateDataStr2(id, data);
  return db_->Execute(" INSERT INTO Tbl_Data_Str VALUES(?, ?);", {id, TextParam(data)});
}

bool ORMAccess::UpdateDataStr2(int id, const std::optional<std::string>& data) {
  return db_ &&
         db_->Execute(" Update Tbl_Data_Str set Data = ?  Where Id = ?", {TextParam(data), id});
}

// ---- score list

std::vector<Tbl_Score> ORMAccess::GetDataScore() {
  std::vector<Tbl_Score> out;
  if (!db_) return out;
  for (auto& row : db_->Query(" SELECT * FROM Tbl_Score order by Score desc "))
    out.push_back(DatabaseRecords::ToScore(row));
  return out;
}

void ORMAccess::UpdateDataScore(int score, const std::string& userName,
                                const std::string& country) {
  if (!db_) return;
  db_->Execute(" INSERT INTO Tbl_Score VALUES(?, ?, ?, ?);",
               {score, userName, country, LocalTimeText()});
}

// ---- owned items

int ORMAccess::InsertDataItem(int categoryType, int itemNo, int state01, int state02,
                              int identityNo, int state04, int state05, int useFlagType) {
  if (!db_) return -1;
  if (!db_->Execute(
          " INSERT INTO Tbl_User_Item VALUES(?, ?, ?, '', ?, ?, ?, ?, ?)",
          {categoryType, itemNo, useFlagType, state01, state02, identityNo, state04, state05})) {
    Debug::LogError("item row not stored: " + db_->lastError());
    return -1;
  }
  return itemNo;
}

void ORMAccess::UpdateDataItem(int categoryType, int catNo, int identityNo, int useFlagType) {
  if (!db_) return;
  db_->Execute(
      " Update Tbl_User_Item set use_flag = ? WHERE item_id = ? and category_id = ? and state03 = "
      "?",
      {useFlagType, catNo, categoryType, identityNo});
}

void ORMAccess::UpdateName(int categoryType, int itemNo, int identityNo, const std::string& name) {
  if (!db_) return;
  db_->Execute(
      " Update Tbl_User_Item set name = ? WHERE item_id = ? and category_id = ? and state03 = ?",
      {name, itemNo, categoryType, identityNo});
}

int ORMAccess::AddDataState(int categoryType, int itemNo, int identityNo, int stateNo, int value) {
  if (!db_) return -1;
  const char* column = StateColumn(stateNo);
  if (!column) {
    Debug::LogError("state number " + std::to_string(stateNo) +
                    " names no column; nothing changed");
    return -1;
  }
  std::string col = column;
  db_->Execute(" Update Tbl_User_Item set " + col + " = " + col +
                   " + ? WHERE item_id = ? and category_id = ? and state03 = ?",
               {value, itemNo, categoryType, identityNo});
  auto row = db_->QueryFirst(
      "select " + col +
          " as id from Tbl_User_Item where item_id = ? and category_id = ? and state03 = ?",
      {itemNo, categoryType, identityNo});
  return row ? row->GetInt("id") : -1;
}

void ORMAccess::UpdateDataState(int categoryType, int itemNo, int identityNo, int stateNo,
                                int value) {
  if (!db_) return;
  const char* column = StateColumn(stateNo);
  if (!column) {
    Debug::LogError("state number " + std::to_string(stateNo) +
                    " names no column; nothing changed");
    return;
  }
  db_->Execute(std::string(" Update Tbl_User_Item set ") + column +
                   " = ? WHERE item_id = ? and category_id = ? and state03 = ?",
               {value, itemNo, categoryType, identityNo});
}

void ORMAccess::UpdateRestTime(int categoryType, int itemNo, int identityNo, int restTime,
                               int useFlagType) {
  if (!db_) return;
  db_->Execute(
      " Update Tbl_User_Item set state05 = ?, use_flag = ? WHERE item_id = ? and category_id = ? "
      "and state03 = ?",
      {restTime, useFlagType, itemNo, categoryType, identityNo});
}

bool ORMAccess::MoveUseFlag(int categoryType, int itemNo, int identityNo, int fromFlag, int toFlag,
                            int restTime) {
  if (!db_) return false;
  bool ok = db_->Execute(
      " Update Tbl_User_Item set state05 = ?, use_flag = ? WHERE item_id = ? and category_id = ? "
      "and state03 = ? and use_flag = ?",
      {restTime, toFlag, itemNo, categoryType, identityNo, fromFlag});
  return ok && db_->Changes() == 1;
}

bool ORMAccess::MoveUseFlag(int categoryType, int itemNo, int identityNo, int fromFlag,
                            int toFlag) {
  if (!db_) return false;
  bool ok = db_->Execute(
      " Update Tbl_User_Item set use_flag = ? WHERE item_id = ? and category_id = ? and state03 = "
      "? and use_flag = ?",
      {toFlag, itemNo, categoryType, identityNo, fromFlag});
  return ok && db_->Changes() == 1;
}

namespace {
std::vector<Tbl_User_Item> Items(engine::sql::Database& db, const std::string& sql) {
  std::vector<Tbl_User_Item> out;
  for (auto& row : db.Query(sql)) out.push_back(DatabaseRecords::ToUserItem(row));
  return out;
}
}  // namespace

std::vector<Tbl_User_Item> ORMAccess::GetDataItemList(int categoryID) {
  if (!db_) return {};
  return Items(*db_, " SELECT * FROM Tbl_User_Item WHERE category_id = " +
                         std::to_string(categoryID) + " order by item_id asc ");
}

std::vector<Tbl_User_Item> ORMAccess::GetDataItemListByFlag(int categoryID, int useFlagType) {
  if (!db_) return {};
  return Items(*db_,
               " SELECT * FROM Tbl_User_Item WHERE use_flag = " + std::to_string(useFlagType) +
                   " and category_id = " + std::to_string(categoryID) +
                   " order by category_id asc, item_id asc ");
}

int ORMAccess::GetDataItemOneId(int categoryID, int useFlagType) {
  auto rows = GetDataItemListByFlag(categoryID, useFlagType);
  return rows.empty() ? -1 : rows.front().item_id;
}

std::optional<Tbl_User_Item> ORMAccess::GetDataItemOne(int categoryType, int catNo,
                                                       int identityNo) {
  if (!db_) return std::nullopt;
  auto rows = Items(
      *db_, " SELECT * FROM Tbl_User_Item WHERE category_id = " + std::to_string(categoryType) +
                " and item_id = " + std::to_string(catNo) + " and state03 = " +
                std::to_string(identityNo) + " order by category_id asc, item_id asc ");
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::optional<std::vector<Tbl_User_Item>> ORMAccess::GetDataItemListByNo(int categoryType,
                                                                         int catNo) {
  if (!db_) return std::nullopt;
  auto rows = Items(
      *db_, " SELECT * FROM Tbl_User_Item WHERE category_id = " + std::to_string(categoryType) +
                " and item_id = " + std::to_string(catNo) +
                " order by category_id asc, item_id asc ");
  if (rows.empty()) return std::nullopt;
  return rows;
}

void ORMAccess::DeleteUserItem() {
  if (db_) db_->Execute(" delete from Tbl_User_Item");
}
