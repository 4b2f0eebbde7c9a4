#include "data/ORMAccessMst.h"

#include <string>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Debug.h"

ORMAccessMst::ORMAccessMst() = default;
ORMAccessMst::~ORMAccessMst() = default;

bool ORMAccessMst::CopyShipped(const std::filesystem::path& shipped,
                               const std::filesystem::path& target) {
  std::string bytes;
  std::string error;
  // A player's run (not only a development one) hears of these: without the master data the
  // game has no cats, levels or stages to show.
  if (!engine::ReadWholeFile(shipped, bytes) || bytes.empty()) {
    engine::Log::Error("the shipped master database " + shipped.string() +
                       " is missing or empty; reinstall the game");
    Debug::LogError("データベース読み込み失敗");
    return false;
  }
  // Through a temporary file and a rename: a crash leaves the old copy or the new one.
  if (!engine::WriteFileAtomically(target, bytes, &error)) {
    engine::Log::Error("master database not copied to " + target.string() + ": " + error);
    Debug::LogError("データベース読み込み失敗");
    return false;
  }
  return true;
}

bool ORMAccessMst::Open(const std::filesystem::path& dbFolder,
                        const std::filesystem::path& shipped) {
  db_.reset();
  std::error_code ec;
  std::filesystem::create_directories(dbFolder, ec);
  auto target = dbFolder / (std::string(kAssetName) + FileUnit);
  auto* engine = engine::Engine::CurrentOrNull();
  int stored = engine ? engine->preferences().GetInt("DBVer", 1) : 1;
  if (stored < DBver || !std::filesystem::exists(target, ec)) {
    if (CopyShipped(shipped, target) && engine) engine->preferences().SetInt("DBVer", DBver);
  }
  using engine::sql::Database;
  std::string error;
  auto open = [&]() -> std::unique_ptr<Database> {
    auto db = Database::Open(target, Database::Mode::ReadOnly, &error);
    if (db && db->Inspect() != Database::Health::Sound) {
      error = db->lastError();
      db.reset();
    }
    // An empty file (a copy cut short by a full disk) opens as an empty database: without the
    // master tables it is no copy at all.
    if (db && !db->QueryFirst("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                              {std::string("mst_cat")})) {
      error = "it holds no master tables";
      db.reset();
    }
    return db;
  };
  auto db = open();
  // The stored copy is only a copy: whatever broke it, the shipped one is put back.
  if (!db) {
    engine::Log::Warning("master database " + target.string() + " cannot be read (" + error +
                         "); copied again from the shipped one");
    if (CopyShipped(shipped, target)) {
      if (engine) engine->preferences().SetInt("DBVer", DBver);
      db = open();
    }
  }
  if (!db) {
    engine::Log::Error("master database " + target.string() + " cannot be opened: " + error);
    return false;
  }
  db_ = std::move(db);
  return true;
}

std::vector<Mst_Cat> ORMAccessMst::Cats(const std::string& sql) {
  std::vector<Mst_Cat> out;
  if (!db_) return out;
  for (auto& row : db_->Query(sql)) out.push_back(DatabaseRecords::ToMstCat(row));
  return out;
}

Mst_Cat ORMAccessMst::GetMstCat(int catNo) {
  if (!db_) return {};
  auto row = db_->QueryFirst(" SELECT * FROM mst_cat where image_id = ?", {catNo});
  return row ? DatabaseRecords::ToMstCat(*row) : Mst_Cat{};
}

std::vector<Mst_Cat> ORMAccessMst::GetMstCatAll() {
  return Cats(" SELECT * FROM mst_cat");
}

std::vector<Mst_Cat> ORMAccessMst::GetMstCatStageCondition() {
  return Cats(" SELECT * FROM mst_cat WHERE stage_no >= " + std::to_string(0));
}

std::optional<Mst_Cat> ORMAccessMst::GetMstCatStageCondition(int stageNo) {
  auto cats = GetMstCatStageConditionAll(stageNo);
  if (cats.empty()) return std::nullopt;
  return cats.front();
}

std::vector<Mst_Cat> ORMAccessMst::GetMstCatStageConditionAll(int stageNo) {
  return Cats(" SELECT * FROM mst_cat WHERE stage_no = " + std::to_string(stageNo));
}

std::optional<Mst_Level> ORMAccessMst::GetMstLevel(int level) {
  if (!db_) return std::nullopt;
  auto row = db_->QueryFirst(" SELECT * FROM mst_level where id = ?", {level});
  if (!row) return std::nullopt;
  return DatabaseRecords::ToMstLevel(*row);
}

std::vector<Mst_Level> ORMAccessMst::GetMstLevelAll() {
  std::vector<Mst_Level> out;
  if (!db_) return out;
  for (auto& row : db_->Query(" SELECT * FROM mst_level order by id asc"))
    out.push_back(DatabaseRecords::ToMstLevel(row));
  return out;
}
