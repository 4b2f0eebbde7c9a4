#pragma once
// One SQLite connection for the whole run: copies a prepared database from the read-only data
// folder into the writable one (through a temporary file and a rename), opens the copy, and can
// set or change its encryption key. Failures answer false with the reason logged and kept in
// lastError(); nothing throws.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Database.h"

namespace Zorvan::SQLite {

class SingleDatabaseSQLiteManager : public engine::Behaviour<SingleDatabaseSQLiteManager> {
 public:
  static constexpr const char* DatabeseFileUnit = ".db";

  // Set in the scene: the prepared database's name (without ".db"); empty means none.
  std::string databaseFile;
  bool overwriteIfExists = false;
  std::string databaseFilePath;  // carried for holders
  // Where the prepared file is read from and the copy written to.
  std::filesystem::path readOnlyFolder;
  std::filesystem::path writableFolder;

  static SingleDatabaseSQLiteManager* Instance();

  void Start() override;
  void OnDestroy() override { Close(); }

  bool Open(const std::string& filename);
  bool Key(const std::string& hexkey);
  bool Rekey(const std::string& hexkey);
  engine::sql::Database* Connection() const { return db_.get(); }
  std::optional<int64_t> LastInsertRowId();
  void Close() { db_.reset(); }
  const std::string& lastError() const { return error_; }

 private:
  bool Fail(std::string message);
  std::unique_ptr<engine::sql::Database> db_;
  std::string error_;
};

}  // namespace Zorvan::SQLite
