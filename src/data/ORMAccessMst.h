#pragma once
// Read-only access to the master database (cat kinds and player levels). The copy shipped with
// the game is put in place when the stored one is older or missing.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "data/DatabaseRecords.h"

namespace engine::sql {
class Database;
}

class ORMAccessMst {
 public:
  enum SpecialStageNo : int {
    EventOnly = -1,
    Purchase = -2,
    Mix = -3,
    StageStart = -4,
    StageContinue = -5,
    Badge = -6,
    Love = -7,
  };
  enum ConditionType : int { Stage = 1 };
  enum ItemType : int { Diamond = 1 };

  static constexpr int DBver = 17;
  static constexpr const char* FileUnit = ".bytes";
  static constexpr const char* kAssetName = "master";

  ORMAccessMst();
  ~ORMAccessMst();
  ORMAccessMst(const ORMAccessMst&) = delete;
  ORMAccessMst& operator=(const ORMAccessMst&) = delete;

  // Copies `shipped` to <dbFolder>/master.bytes when the stored copy is older or missing, then
  // opens the stored copy read-only.
  bool Open(const std::filesystem::path& dbFolder, const std::filesystem::path& shipped);
  static bool CopyShipped(const std::filesystem::path& shipped,
                          const std::filesystem::path& target);
  engine::sql::Database* dbManager() const { return db_.get(); }

  // The kind of a cat number (the master row's image_id).
  Mst_Cat GetMstCat(int catNo);
  std::vector<Mst_Cat> GetMstCatAll();
  std::vector<Mst_Cat> GetMstCatStageCondition();
  std::optional<Mst_Cat> GetMstCatStageCondition(int stageNo);
  std::vector<Mst_Cat> GetMstCatStageConditionAll(int stageNo);
  std::optional<Mst_Level> GetMstLevel(int level);
  std::vector<Mst_Level> GetMstLevelAll();

 private:
  std::vector<Mst_Cat> Cats(const std::string& sql);
  std::unique_ptr<engine::sql::Database> db_;
};
