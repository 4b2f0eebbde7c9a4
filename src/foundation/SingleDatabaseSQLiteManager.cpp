/*
 * Prepares the database file and owns the one connection to it. Open must succeed before a key can
 * be set or changed or a row id read, and Close or the end of the object releases the connection.
 * Fail is the common way out for errors that are kept in lastError().
 */
#include "foundation/SingleDatabaseSQLiteManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/Debug.h"

namespace Zorvan::SQLite {

// Finds the manager by object name, inactive objects included, so a switched-off one is reused and
// not doubled. The component is added if the object lacks it; without an engine the answer is
// null.
SingleDatabaseSQLiteManager* SingleDatabaseSQLiteManager::Instance() {
  auto* e = engine::Engine::CurrentOrNull();
  if (!e) return nullptr;
  auto* object = e->FindIncludingInactive("SingleDatabaseSQLiteManager");
  if (!object) object = e->CreateObject("SingleDatabaseSQLiteManager");
  if (auto* m = object->GetComponent<SingleDatabaseSQLiteManager>()) return m;
  return object->AddComponent<SingleDatabaseSQLiteManager>();
}

void SingleDatabaseSQLiteManager::Start() {
  // Without this a scene load could destroy the object, and OnDestroy would close the connection.
  engine().KeepAcrossLoads(&gameObject());
}

// Answers false so that a caller can record the reason and return in one statement.
bool SingleDatabaseSQLiteManager::Fail(std::string message) {
  error_ = std::move(message);
  engine::Log::Error(error_);
  return false;
}

// The file opened comes from databaseFile: "game" gives "game.db" in both folders. The argument
// appears only in the error message. A second Open is refused until Close is called.
bool SingleDatabaseSQLiteManager::Open(const std::string& filename) {
  if (db_) return Fail("Error database already open!");
  if (databaseFile.empty()) {
    Debug::Log("データベースが設定されていません。");
    return false;
  }
  namespace fs = std::filesystem;
  fs::path source = readOnlyFolder / (databaseFile + DatabeseFileUnit);
  fs::path target = writableFolder / (databaseFile + DatabeseFileUnit);
  std::error_code ec;
  // With overwriteIfExists set, each Open puts the prepared file back and drops what was written
  // to the copy before.
  if (!fs::exists(target, ec) || overwriteIfExists) {
    // Copy beside the target, then rename over it, so a failed copy never leaves half a database.
    fs::create_directories(writableFolder, ec);
    // The temporary file lies in the target's own folder, so the rename need not cross file
    // systems.
    fs::path temp = target;
    temp += ".tmp";
    // A temporary file left by an interrupted run is overwritten. This call also resets the error
    // code, so a folder that could not be made shows up as a failed copy.
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temp, target, ec);
    if (ec) {
      fs::remove(temp, ec);
      return Fail("cannot copy " + source.string() + " to " + target.string() + ": " +
                  ec.message());
    }
  }
  std::string why;
  db_ = engine::sql::Database::Open(target, engine::sql::Database::Mode::ReadWrite, &why);
  if (!db_) return Fail("Error with opening database " + filename + " ! " + why);
  return true;
}

bool SingleDatabaseSQLiteManager::Key(const std::string& hexkey) {
  if (!db_) return false;
  if (!db_->Key(hexkey)) return Fail("the database key could not be set");
  return true;
}

bool SingleDatabaseSQLiteManager::Rekey(const std::string& hexkey) {
  if (!db_) return false;
  if (!db_->Rekey(hexkey)) return Fail("the database could not be re-keyed");
  return true;
}

std::optional<int64_t> SingleDatabaseSQLiteManager::LastInsertRowId() {
  if (!db_) {
    Fail("Error database not ready!");
    return std::nullopt;
  }
  return db_->LastInsertRowId();
}

}  // namespace Zorvan::SQLite
