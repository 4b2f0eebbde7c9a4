#pragma once
// Access to the user database: the player record's key/value rows, the stage stars, the owned
// cats and furniture and the local score list. Values travel as `?` parameters; the few
// integers written into statement text are C++ ints, never outside text.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DatabaseRecords.h"

namespace engine::sql {
class Database;
}

class ORMAccess {
 public:
  enum CategoryType : int {
    Cat = 1,
    Bed = 2,
    Bowl = 3,
    Board = 4,
    Floor = 5,
    Curtain = 6,
    Food = 7,
    Wall = 8,
    Window = 9,
    Mat = 10,
    Dangle = 11,
    Toy = 12,
    Max = 13,
  };
  enum UseFlagType : int {
    Sell = -5,
    CouplingEnd = -4,
    Coupling = -3,
    Waiting = -2,
    Get = -1,
    Cage1 = 0
  };
  enum StateType : int { Stroke = 1, Eat = 2, IdentityNo = 3, Scale = 4, CoupleTime = 5 };

  static constexpr int DBverData = 2;
  static constexpr const char* kFileName = "user.db";

  ORMAccess();
  ~ORMAccess();
  ORMAccess(const ORMAccess&) = delete;
  ORMAccess& operator=(const ORMAccess&) = delete;

  // Opens (or creates) the user database file and makes sure its tables exist. A damaged file
  // (SQLite finds it is no database or corrupt, at open or by the quick integrity check) is
  // renamed aside (never overwritten) and a new one is started. A file that cannot be opened for
  // writing (no space, no permission) is left exactly as it is and read as it stands
  // (readOnly()): the player's record plays, and nothing is saved until WriteAgain succeeds.
  // Such a read cannot take in the changes a killed run left in the write-ahead log
  // (missedLog()); the file then stays read-only for the whole run, as saving the older record
  // would write over them, and the next start reads them in.
  // False when there is nothing to read either.
  bool Open(const std::filesystem::path& file);
  void Close();
  bool readOnly() const { return readOnly_; }
  bool missedLog() const { return missedLog_; }
  // A file that was only read: tries to open it for writing again (the disk has room again);
  // true when writes go through from now on. Never once the log was missed.
  bool WriteAgain();
  engine::sql::Database* dbManager() const { return db_.get(); }

  void TblItemAdd();
  void CreateTblCreateStage();

  // Stage stars.
  Tbl_Stage GetStage(int gamemode, int stageid);
  std::vector<Tbl_Stage> GetStageList(int gamemode);
  bool UpdateStage(int gamemode, int stage, int stagestatus);
  void DeleteStage();
  void DeleteStageType(int gamemode);

  // Record rows.
  std::vector<Tbl_Data_Int> GetDataInt();
  // Rows whose Data column is not an integer: they are reported and skipped by the load.
  std::vector<int> badIntRows;
  Tbl_Data_Int GetDataInt(int id);
  bool InsertDataInt2(int id, int data);
  bool UpdateDataInt2(int id, int data);
  std::vector<Tbl_Data_Str> GetDataStr();
  Tbl_Data_Str GetDataStr(int id);
  bool InsertDataStr2(int id, const std::optional<std::string>& data);
  bool UpdateDataStr2(int id, const std::optional<std::string>& data);

  // Score list.
  std::vector<Tbl_Score> GetDataScore();
  void UpdateDataScore(int score, const std::string& userName, const std::string& country);

  // Owned items. An insert answers the item number, or -1 when the row was not stored.
  int InsertDataItem(int categoryType, int itemNo, int state01, int state02, int identityNo,
                     int state04, int state05, int useFlagType);
  void UpdateDataItem(int categoryType, int catNo, int identityNo, int useFlagType);
  void UpdateName(int categoryType, int itemNo, int identityNo, const std::string& name);
  int AddDataState(int categoryType, int itemNo, int identityNo, int stateNo, int value);
  void UpdateDataState(int categoryType, int itemNo, int identityNo, int stateNo, int value);
  void UpdateRestTime(int categoryType, int itemNo, int identityNo, int restTime, int useFlagType);
  // Moves one row from `fromFlag` to `toFlag` with its rest time; false when the row is not at
  // `fromFlag` (or the write failed), so a repeated or stale call changes nothing.
  bool MoveUseFlag(int categoryType, int itemNo, int identityNo, int fromFlag, int toFlag,
                   int restTime);
  // The same without touching the rest time: a late server answer promotes a row only while it
  // still waits for that answer.
  bool MoveUseFlag(int categoryType, int itemNo, int identityNo, int fromFlag, int toFlag);
  std::vector<Tbl_User_Item> GetDataItemList(int categoryID);
  std::vector<Tbl_User_Item> GetDataItemListByFlag(int categoryID, int useFlagType);
  int GetDataItemOneId(int categoryID, int useFlagType);
  std::optional<Tbl_User_Item> GetDataItemOne(int categoryType, int catNo, int identityNo);
  // None (not an empty list) when the player owns no such item.
  std::optional<std::vector<Tbl_User_Item>> GetDataItemListByNo(int categoryType, int catNo);
  void DeleteUserItem();

  // The column name of a state number; none for anything outside 1 to 5.
  static const char* StateColumn(int stateNo);

 private:
  // The normal open; none when the file must be left alone (`damaged` tells why it failed).
  std::unique_ptr<engine::sql::Database> OpenForWriting(const std::filesystem::path& file,
                                                        bool quiet);
  std::unique_ptr<engine::sql::Database> db_;
  std::filesystem::path file_;
  bool readOnly_ = false;
  bool missedLog_ = false;
};
